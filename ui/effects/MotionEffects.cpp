// Small widget motions: zoom, shoo away and back, a confirmation pulse, a throw and following eyes.
#include "ui/effects/MotionEffects.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "core/scene/TransformExtensions.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

using platform::RectTransform;

// Moves, scales and turns single widgets, mostly with steps that add up frame time, set an
// interpolated value and wait for the next frame. Starting a zoom, a shoo or a pulse first stops
// the component's running steps, so an older motion does not keep writing to the same widget. The
// eye tracker uses no step: it places the pupil anew on each update, from a rest position taken at
// creation.
void ZoomByScale::Zoom(bool in) {
    StopAllSteps();
    StartStep(in ? ScaleStep(ZoomOutScale, ZoomInScale) : ScaleStep(ZoomInScale, ZoomOutScale));
    // Runs beside the scale step with the same time and curve, so size and position change in
    // step.
    if (ApplyOffset)
        StartStep(in ? MoveStep(ZoomOutPos.XY(), ZoomInPos.XY()) : MoveStep(ZoomInPos.XY(), ZoomOutPos.XY()));
}

platform::TimedStep ZoomByScale::ScaleStep(platform::Vector3 from, platform::Vector3 to) {
    auto& rect = RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < TransitionTime) {
        elapsed += anim::FrameTime(*this);
        rect.SetLocalScale(anim::Lerp(from, to, anim::ClampedEased(Transition, elapsed / TransitionTime)));
        co_await platform::NextFrame();
    }
    // Writes the exact end value. With a TransitionTime of 0 the loop never runs, so nothing is
    // divided by it and this line alone applies the target.
    rect.SetLocalScale(to);
}

platform::TimedStep ZoomByScale::MoveStep(platform::Vector2 from, platform::Vector2 to) {
    auto& rect = RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < TransitionTime) {
        elapsed += anim::FrameTime(*this);
        rect.SetAnchoredPosition(anim::Lerp(from, to, anim::ClampedEased(Transition, elapsed / TransitionTime)));
        co_await platform::NextFrame();
    }
    rect.SetAnchoredPosition(to);
}

void ShooAway::ShowButtons(bool retrieve) {
    if (auto* b = RetrieveButton.Get()) b->SetActive(retrieve);
    if (auto* b = ShooButton.Get()) b->SetActive(!retrieve);
}

void ShooAway::Shoo() {
    sounds_.ButtonBack();
    StopAllSteps();
    StartStep(Move(TherePosition, AwayPosition));
    ShowButtons(true);
}

void ShooAway::Retrieve() {
    sounds_.ButtonClick();
    ShowButtons(false);
    StartStep(Move(AwayPosition, TherePosition));
}

void ShooAway::RetrieveInstant() {
    ShowButtons(false);
    if (auto* t = Transform.Get()) t->SetAnchoredPosition(TherePosition);
}

platform::TimedStep ShooAway::Move(platform::Vector2 from, platform::Vector2 to) {
    float elapsed = 0;
    while (elapsed < AnimTime) {
        elapsed += anim::FrameTime(*this);
        // Looked up again on each pass, because the panel may be gone after a frame's wait.
        if (auto* t = Transform.Get())
            t->SetAnchoredPosition(anim::Lerp(from, to, anim::ClampedEased(Ease::EaseInOutCirc, elapsed / AnimTime)));
        co_await platform::NextFrame();
    }
    if (auto* t = Transform.Get()) t->SetAnchoredPosition(to);
}

void SubtleConfirm::Do() {
    StopAllSteps();
    StartStep(Pulse());
}

// With the defaults, 0.05 s into the pulse the scale is halfway, 1.05 on each axis. The last pass
// has elapsed at or beyond AnimationTime, so the clamped fraction is 1 and the scale settles
// without a write after the loop.
platform::TimedStep SubtleConfirm::Pulse() {
    auto& rect = RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < AnimationTime) {
        elapsed += anim::FrameTime(*this);
        rect.SetLocalScale(anim::Lerp(NotifyScale, {1, 1, 1}, platform::Clamp01(elapsed / AnimationTime)));
        co_await platform::NextFrame();
    }
}

// Takes the spot where the widget stands on enabling as the landing point. This has to come before
// Throw, which moves the widget to its start point.
void ThrowableObject::OnEnabled() {
    const auto p = RectTransform::Of(Object()).LocalPosition();
    end_ = {p.x, p.y};
}

platform::TimedStep ThrowableObject::Throw() {
    auto& rect = RectTransform::Of(Object());
    rect.SetLocalPosition({ThrowStartPos.x, ThrowStartPos.y, 0});
    // Not awaited, unlike the translation below: the spin runs on this component beside the
    // flight, for the same FlightTime.
    if (Rotate) TransformExtensions::RotateAsync(rect, *this, FlightTime, RotationsPerSecOnStart, true, ThrowEaseFunc);
    co_await TransformExtensions::_TranslateAsync(rect, {end_.x, end_.y, 0}, FlightTime, true, ThrowEaseFunc);
    if (!MoveAwayAfterwards) co_return;
    co_await platform::WaitSeconds(RestTime);
    co_await TransformExtensions::_TranslateAsync(rect, {SlideAwayTargetPos.x, SlideAwayTargetPos.y, 0}, SlideTime,
                                                  true, Ease::Linear);
}

void EyeTracker::OnCreated() {
    if (GlobalVars::IsMobile()) {
        platform::Component::Destroy(this);
        return;
    }
    // Taken once, before the tracker first moves the pupil; offsets are added to this fixed point,
    // so they do not pile up from frame to frame.
    start_ = RectTransform::Of(Object()).AnchoredPosition();
}

void EyeTracker::OnUpdate() {
    auto& in = input != nullptr ? *input : platform::Input::Main();
    if (!in.MousePresent()) return;
    auto& rect = RectTransform::Of(Object());
    platform::Vector2 p;
    if (!rect.ScreenPointToLocalPoint(in.MousePosition(), camera, p)) return;
    // Distance scales the mouse's offset down: at 10, a mouse 50 units to the right asks for a
    // shift of 5, before the limits apply.
    platform::Vector2 offset = (p - start_) / Distance;
    // std::clamp requires a low bound no greater than the high one. The max lifts a too small
    // maximum to the minimum, so limits of (3, 1) hold the offset at 3.
    offset.x = std::clamp(offset.x, XLimits.x, std::max(XLimits.x, XLimits.y));
    offset.y = std::clamp(offset.y, YLimits.x, std::max(YLimits.x, YLimits.y));
    rect.SetAnchoredPosition(start_ + offset);
}

}  // namespace scrivora
