// Answers the drawing layer's match questions for this client's own match player, never whichever
// match context is bound.
#include "client/ClientDrawingMatchHooks.h"

#include <utility>

#include "app/ClientApp.h"
#include "app/audio/AudioAssets.h"
#include "app/audio/AudioContext.h"
#include "app/audio/SoundProvider.h"
#include "app/scenes/ModeScenes.h"
#include "match/MatchContext.h"
#include "match/round/ZoPlayer.h"

namespace scrivora {

// Each answer is read from the scenes, match or audio object at the moment of the call, so no
// match state is cached here. Install fetches the impact clip, builds the hooks and registers
// their raw pointer with the application's drawing context, while the returned unique_ptr keeps
// ownership with the caller. The scenes, match and audio references are not owned and have to
// outlive this object.
ClientDrawingMatchHooks::ClientDrawingMatchHooks(ModeScenes& scenes, MatchContext& match, AudioContext& audio,
                                                 std::shared_ptr<const platform::AudioClip> impactClip)
    : scenes_(scenes), match_(match), audio_(audio), impactClip_(std::move(impactClip)) {}

std::unique_ptr<ClientDrawingMatchHooks> ClientDrawingMatchHooks::Install(ClientApp& app, MatchContext& match,
                                                                          const std::filesystem::path& assetsFolder) {
    AudioAssets clips((assetsFolder / "audio").string());
    auto hooks = std::make_unique<ClientDrawingMatchHooks>(app.Scenes(), match, app.Audio(), clips.Clip(kImpactClip));
    app.Drawing().SetMatchHooks(hooks.get());
    return hooks;
}

bool ClientDrawingMatchHooks::IsInMatchScene() const { return scenes_.IsInMatchScene(); }

bool ClientDrawingMatchHooks::IsInP2PGameScene() const { return scenes_.IsInP2PGameScene(); }

bool ClientDrawingMatchHooks::Paused() const { return match_.Pause().Paused(); }

std::optional<std::int32_t> ClientDrawingMatchHooks::TryGenDrawingId() {
    // This client's player, not whichever match context happens to be bound.
    const ZoPlayer* local = match_.Round().localPlayer;
    std::int32_t id = 0;
    // The null test has to come first, since there may be no local player. Both failures give an
    // empty optional, so the initial 0 is not handed out as an id.
    if (local == nullptr || !local->TryGenDrawingId(id)) return std::nullopt;
    return id;
}

void ClientDrawingMatchHooks::PlayImpactSound(float volume, float pitch) {
    // A missing clip or a missing sound provider makes the stroke silent instead of failing.
    if (!impactClip_) return;
    if (SoundProvider* sounds = audio_.Sounds()) sounds->PlayOneShot(impactClip_, volume, pitch, false);
}

}  // namespace scrivora
