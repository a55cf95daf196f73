#pragma once
// What the stroke tools and falling strokes ask of the match framework and the scene
// flow above drawing/: which scene is showing, the match pause, the local player's
// drawing id and the impact sound. The composition root fills it per client
// (client/ClientDrawingMatchHooks).
#include <cstdint>
#include <optional>

namespace scrivora {

class DrawingMatchHooks {
public:
    virtual ~DrawingMatchHooks() = default;
    virtual bool IsInMatchScene() const = 0;
    // A networked match scene (the falling strokes send their final positions there).
    virtual bool IsInP2PGameScene() const = 0;
    virtual bool Paused() const = 0;
    // The id of the local player's drawing in progress; none while disconnected.
    virtual std::optional<std::int32_t> TryGenDrawingId() = 0;
    virtual void PlayImpactSound(float volume, float pitch) = 0;
};

}  // namespace scrivora
