#pragma once
// The drawing context's view of one client's match: the scene predicates of the client's
// scene loader, the client's match pause, the drawing id of the local match player (none
// without a player or while its mode has no state, as after a disconnect) and the strokes'
// impact sound on the client's sound provider. The composition root makes one per client
// and hands it to the client's DrawingContext; it must outlive the drawing context's use.
//
//   auto hooks = ClientDrawingMatchHooks::Install(app, match, assetsFolder);  // kept by the root
//
// Main thread of the client only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "drawing/context/DrawingMatchHooks.h"
#include "platform/audio/AudioClip.h"

namespace scrivora {

class AudioContext;
class ClientApp;
class MatchContext;
class ModeScenes;

class ClientDrawingMatchHooks final : public DrawingMatchHooks {
public:
    // The game's clip the falling strokes play when they hit something.
    static constexpr const char* kImpactClip = "ui/stroke-impact.wav";

    ClientDrawingMatchHooks(ModeScenes& scenes, MatchContext& match, AudioContext& audio,
                            std::shared_ptr<const platform::AudioClip> impactClip);
    // Hooks over the client's application and match, with the impact clip of the assets
    // folder, set on the application's drawing context.
    static std::unique_ptr<ClientDrawingMatchHooks> Install(ClientApp& app, MatchContext& match,
                                                            const std::filesystem::path& assetsFolder);

    bool IsInMatchScene() const override;
    bool IsInP2PGameScene() const override;
    bool Paused() const override;
    std::optional<std::int32_t> TryGenDrawingId() override;
    void PlayImpactSound(float volume, float pitch) override;

private:
    ModeScenes& scenes_;
    MatchContext& match_;
    AudioContext& audio_;
    std::shared_ptr<const platform::AudioClip> impactClip_;
};

}  // namespace scrivora
