#pragma once
// Small components that make the battle-royale scene move; none holds game state.
//   DataWireDestruct   a back ship's data wire: green and red pulses along its elements,
//                      and its burn-out (white, red, black, gone) when the ship empties or
//                      the judge turns giga
//   CircuitLightMover  a light dot that runs along one of several circuit paths, shrinks
//                      and waits
//   GravityVariance    a slowly varying gravity scale for a 2D physics body
//   LineAnimation      the growing line of a player tab entry
// The wire list is this client's and holds weak handles. Main thread only.
#include <memory>
#include <vector>

#include "drawing/physics/PhysicsWorld2D.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class DataWireDestruct final : public platform::Component {
public:
    static constexpr float kElementStepSeconds = 0.03f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kPulseHoldSeconds = 0.05f;
    static constexpr float kBurnStepSeconds = 0.3f;

    explicit DataWireDestruct(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Color Red{1.0f, 0.2f, 0.2f, 1};
    platform::Color Green{0.2f, 1.0f, 0.4f, 1};
    platform::Handle<platform::RectTransform> ShiftConnector;

    void PulseGreen();
    void PulseRed();
    platform::TimedStep Pulse(platform::Color target, bool reverse);
    // Burns out every listed wire of the scenery that still exists and is active; empties
    // the list.
    static void Destruct(const BRSceneryServices& scenery);
    // Leaves the list and burns out (when active).
    void DestroyOne();

    // Every wire of the scenery that has started and not left the list, in start order.
    static std::vector<platform::Handle<DataWireDestruct>>& AllWires(const BRSceneryServices& scenery);
    // The wire's image elements, reverse hierarchy order (taken at start).
    const std::vector<platform::Handle<platform::Image>>& Graphics() const { return graphics; }

protected:
    void OnStarted() override;

private:
    platform::TimedStep ColourPulse(platform::Handle<platform::Image> element, platform::Color target);
    platform::TimedStep BurnOut();
    platform::TimedStep BurnElement(platform::Handle<platform::Image> element);
    std::shared_ptr<const BRSceneryServices> services_;
    std::vector<platform::Handle<platform::Image>> graphics;
};

class CircuitLightMover final : public platform::Component {
public:
    static constexpr float kArrivedDistance = 0.05f;

    explicit CircuitLightMover(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<platform::RectTransform> LightDot;
    // The children of a path, in order, are its waypoints.
    std::vector<platform::Handle<platform::RectTransform>> Paths;
    float Speed = 0.1f;  // world units per frame, not scaled by frame time
    float DownScaleTime = 0.2f;
    float MinWait = 1.0f;
    float MaxWait = 3.0f;
    platform::Vector3 MyPosition;

    // Back to where the component was when created.
    void Fix();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    platform::TimedStep Run();
    std::shared_ptr<const BRSceneryServices> services_;
};

class GravityVariance final : public platform::Component {
public:
    explicit GravityVariance(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    float BaseGravity = 0.01f;
    float TimeScale = 1.0f;
    float RandomOffset = 0.0f;
    platform::Handle<RigidBody2D> rb;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    std::shared_ptr<const BRSceneryServices> services_;
};

class LineAnimation final : public platform::Component {
public:
    platform::Vector2 Zeroed{0, 0};
    platform::Vector2 Full{0, 0};
    float AnimTime = 0.2f;

    // Grows the element's size from Zeroed to Full; ends exactly on Full.
    platform::TimedStep Expand();
    void Animate();
};

}  // namespace scrivora
