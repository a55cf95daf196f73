// The ships' own motion: a random hover around an anchor that never overshoots its target, and the
// phones' scaling.
#include "modes/ai/royale/ships/ShipMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Moves ships in two independent ways that meet in the hover anchors. Each frame a hovering ship
// picks a random point around its anchor and takes one damped step toward it, carrying its
// velocity over to the next frame. The zoom moves and scales the whole group over several frames
// and resets the anchors after each step, so that the hover continues from the new place. In and
// Out switch between the two zoom ends, and each stops the running zoom before starting its own.
platform::Vector3 SmoothDamp(platform::Vector3 current, platform::Vector3 target, platform::Vector3& velocity,
                             float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    // With no time passed the velocity stays as it was, and the division by deltaTime further down
    // cannot meet a zero.
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const platform::Vector3 change = current - target;
    const platform::Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    platform::Vector3 output = target + (change + temp) * decay;
    // Arriving past the target would overshoot: stop on it.
    const platform::Vector3 toTarget = target - current, past = output - target;
    // The dot product is positive when the output lies beyond the target as seen from the start.
    // From 0 toward 1 with an output of 1.2 it is 1 * 0.2, so the step ends on 1.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        output = target;
        // The output equals the target by now, so this sets the velocity to zero and the next step
        // starts from rest.
        velocity = (output - target) * (1.0f / deltaTime);
    }
    return output;
}

// ---- ShipHover

std::vector<platform::Handle<ShipHover>>& ShipHover::ShipHovers(const BRSceneryServices& scenery) {
    auto& hovers = scenery.tables->hovers;
    // Each access drops dead handles, so a call can shrink the list under a loop that is walking
    // it.
    std::erase_if(hovers, [](const platform::Handle<ShipHover>& h) { return h.Get() == nullptr; });
    return hovers;
}

void ShipHover::OnStarted() {
    ShipHovers(*services_).emplace_back(this);
    _targetPosition = platform::RectTransform::Of(Object()).Position();
    _currentVelocity = {0, 0, 0};
}

void ShipHover::OnDestroyed() {
    std::erase_if(ShipHovers(*services_), [this](const platform::Handle<ShipHover>& h) { return h.Get() == this; });
}

// Takes the position as it is now, including the drift the hover has added, and leaves the
// velocity alone.
void ShipHover::UpdatePosition() { _targetPosition = platform::RectTransform::Of(Object()).Position(); }

void ShipHover::OnUpdate() {
    auto& rect = platform::RectTransform::Of(Object());
    // The square root spreads the points evenly over the disc. A draw of 0.25 gives half the
    // radius, and the inner half holds just a quarter of the area; without the root, targets would
    // crowd around the anchor.
    const float radius = std::sqrt(services_->Random01()) * hoverRadius;
    const float angle = services_->Random01() * 2.0f * std::numbers::pi_v<float>;
    const platform::Vector3 target{_targetPosition.x + radius * std::cos(angle),
                                   _targetPosition.y + radius * std::sin(angle), _targetPosition.z};
    // The default speed of 0.15 gives a smoothing time of about 6.7 s, so a ship barely follows
    // any single target.
    const float smoothTime = HoverSpeed > 0 ? 1.0f / HoverSpeed : 0.0f;
    rect.SetPosition(SmoothDamp(rect.Position(), target, _currentVelocity, smoothTime,
                                static_cast<float>(GetRuntime().DeltaTime())));
}

// ---- ScaleShips_M

void ScaleShips_M::OnStarted() { StartStep(Opening()); }

void ScaleShips_M::ShowUI() {
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(true);
}

platform::TimedStep ScaleShips_M::Opening() {
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(false);
    co_await platform::WaitSeconds(kOpeningWaitSeconds);
    co_await Zoom(OrigPos, OrigScale, TargetPos, TargetScale);
    // Set only after the zoom has ended, so In still acts during the opening and Out does nothing
    // until then.
    IsZoomedIn = true;
    ShowUI();
}

void ScaleShips_M::In() {
    if (IsZoomedIn) return;
    StopAllSteps();
    // A round that starts during the opening ends it: the interface it hid comes back.
    ShowUI();
    if (IsActiveAndEnabled()) StartStep(Zoom(OrigPos, OrigScale, TargetPos, TargetScale));
    IsZoomedIn = true;
}

void ScaleShips_M::Out() {
    if (!IsZoomedIn) return;
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(Zoom(TargetPos, TargetScale, OrigPos, OrigScale));
    IsZoomedIn = false;
}

platform::TimedStep ScaleShips_M::Zoom(platform::Vector3 fromPos, platform::Vector3 fromScale, platform::Vector3 toPos,
                                       platform::Vector3 toScale) {
    float elapsed = 0;
    while (elapsed < ZoomTime) {
        const float t = platform::Clamp01(EasingFunction::EaseInOutCubic(0, 1, anim::Fraction(elapsed, ZoomTime)));
        if (platform::RectTransform* ships = Ships.Get()) {
            ships->SetLocalPosition(anim::Lerp(fromPos, toPos, t));
            ships->SetLocalScale(anim::Lerp(fromScale, toScale, t));
        }
        // Anchors are world positions: left behind, they would pull the ships back to where they
        // hovered before the group moved. The loop runs over a copy of the shared list.
        for (const auto& hover : std::vector(ShipHover::ShipHovers(*services_)))
            if (ShipHover* h = hover.Get()) h->UpdatePosition();
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
    }
    // The loop stops without drawing the full fraction, so the exact end is set here. With a
    // ZoomTime of 0 this is the whole zoom.
    if (platform::RectTransform* ships = Ships.Get()) {
        ships->SetLocalPosition(toPos);
        ships->SetLocalScale(toScale);
    }
}

}  // namespace scrivora
