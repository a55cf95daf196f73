#pragma once
// The ground of a match canvas in the gravity mode, built in code: a static body along
// the bottom of the canvas's world box with a wall at each side, so falling strokes come
// to rest inside the canvas, and the line that shows the ground. It takes the box again
// each time it is shown (the screen may have changed size). Main thread only.
#include <functional>
#include <utility>

#include "core/RequiredHook.h"
#include "canvas/physics/GroundLine.h"
#include "drawing/physics/PhysicsWorld2D.h"

namespace scrivora {

class CanvasGroundFit final : public platform::Component {
public:
    // The box is given at construction: the fit runs as soon as the component is enabled.
    explicit CanvasGroundFit(std::function<bool(platform::Vector2& centre, platform::Vector2& size)> worldBox) {
        WorldBox = std::move(worldBox);
    }
    // The canvas's world box; false while it is not known. Required: the ground is fitted
    // to nothing else (BuildCanvasGround fills it).
    RequiredHook<bool(platform::Vector2& centre, platform::Vector2& size)> WorldBox{"CanvasGroundFit", "WorldBox"};
    platform::Handle<RigidBody2D> Body;
    platform::Handle<platform::PolylineShape> Line;

    void Fit();
    // The height of the ground's top above the box's bottom, as a share of the box.
    static constexpr float kGroundShare = 0.02f;

protected:
    void OnEnabled() override { Fit(); }
};

// A GroundLine under `parent` (a world object) on `physics`, its ground hidden until the
// canvas switches gravity on.
GroundLine& BuildCanvasGround(platform::SceneObject& parent, PhysicsWorld2D& physics,
                              std::function<bool(platform::Vector2&, platform::Vector2&)> worldBox);

}  // namespace scrivora
