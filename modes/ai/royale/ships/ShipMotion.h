#pragma once
// How the battle-royale ships move by themselves.
//   ShipHover     a slow random drift around an anchor: every frame a fresh random target
//                 in a disc, approached with the critically damped smoothing step and a
//                 long smoothing time
//   ScaleShips_M  phones: the group of ships zooms in for drawing and out for waiting
// The hover set is this client's and holds weak handles. Main thread only.
#include <memory>
#include <vector>

#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// The critically damped smoothing step ("smooth damp") without a speed limit: moves
// `current` toward `target`, keeping `velocity` between calls; never overshoots.
platform::Vector3 SmoothDamp(platform::Vector3 current, platform::Vector3 target, platform::Vector3& velocity,
                             float smoothTime, float deltaTime);

class ShipHover final : public platform::Component {
public:
    explicit ShipHover(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    float hoverRadius = 2.0f;
    float HoverSpeed = 0.15f;
    platform::Vector3 _targetPosition;   // the anchor, a world position
    platform::Vector3 _currentVelocity;  // kept between frames

    // The current position becomes the new anchor.
    void UpdatePosition();
    // The live hovers of the scenery.
    static std::vector<platform::Handle<ShipHover>>& ShipHovers(const BRSceneryServices& scenery);

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<const BRSceneryServices> services_;
};

class ScaleShips_M final : public platform::Component {
public:
    static constexpr float kOpeningWaitSeconds = 3.0f;

    // The scenery's services: the zoom moves its hovers' anchors.
    explicit ScaleShips_M(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Vector3 OrigPos{0, 0, 0};
    platform::Vector3 OrigScale{1, 1, 1};
    platform::Vector3 TargetPos, TargetScale{1, 1, 1};
    platform::Handle<platform::SceneObject> UI;  // hidden during the opening zoom
    platform::Handle<platform::RectTransform> Ships;
    float ZoomTime = 2.0f;
    bool IsZoomedIn = false;

    void In();
    void Out();

protected:
    void OnStarted() override;

private:
    platform::TimedStep Opening();
    platform::TimedStep Zoom(platform::Vector3 fromPos, platform::Vector3 fromScale, platform::Vector3 toPos,
                             platform::Vector3 toScale);
    void ShowUI();

    std::shared_ptr<const BRSceneryServices> services_;
};

}  // namespace scrivora
