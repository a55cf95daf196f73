// The lobby screen's small decorations: random pictures, leaning cards and pop-in cues.
#include "lobby/screen/LobbyDecorations.h"

#include <algorithm>

#include "core/collections/ArrayExtensions.h"
#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

void RandomImage::OnStarted() { Pick(); }

// Enabling before the start does nothing here, since OnStarted makes the first pick itself;
// without the check a picture could be picked twice.
void RandomImage::OnEnabled() {
    if (HasStarted() && SetNewImageOnEnable) Pick();
}

void RandomImage::Pick() {
    if (auto* image = Object().GetComponent<platform::Image>())
        image->SetSprite(ArrayExtensions::RandomElement(Choices));
}

platform::SceneObject* RotateAlternate::TargetTransform() { return Object().Parent(); }

// The sign starts at -1 on every call and the angle is set rather than added, so calling this
// again gives the same lean. With Rotation 0.5, three children get -0.5, 0.5 and -0.5 degrees.
void RotateAlternate::Rotate() {
    platform::SceneObject* target = TargetTransform();
    if (target == nullptr) return;
    float sign = -1;
    for (platform::SceneObject* child : target->Children()) {
        platform::RectTransform::Of(*child).SetLocalEulerAngles({0, 0, sign * Rotation});
        sign = -sign;
    }
}

void ScaleAppear::OnEnabled() {
    if (AnimateOnEnable) Animate();
}

// Only a cue that plays on enabling is re-armed by disabling; the others stay marked as played
// until Reset is called.
void ScaleAppear::OnDisabled() {
    if (AnimateOnEnable) isAlreadyScaled_ = false;
}

void ScaleAppear::Animate() {
    if (isAlreadyScaled_) return;
    isAlreadyScaled_ = true;
    // After a Reset an earlier growth may still be running; it is stopped so that two steps do not
    // write the scale in turn.
    StopStep(step_);
    step_ = StartStep(Grow());
}

platform::TimedStep ScaleAppear::Grow() {
    auto& rect = platform::RectTransform::Of(Object());
    rect.SetLocalScale(OriginScale);
    co_await platform::NextFrame();
    if (!Clips.empty() && Sounds != nullptr) Sounds->PlayOneShot(ArrayExtensions::RandomElement(Clips), Volume, 1);
    double passed = 0;
    const platform::Vector3 one{1, 1, 1};
    while (passed < AnimationTime) {
        passed += GetRuntime().DeltaTime();
        const float fraction = AnimationTime > 0 ? static_cast<float>(passed / AnimationTime) : 1.0f;
        // Ease-in quint raises the fraction to the fifth power: with AnimationTime 0.2 and 0.1
        // passed the fraction is 0.5 and t about 0.03, so nearly all the growth falls in the last
        // frames. The clamp holds t at 1 when the last frame overshoots.
        const float t = std::clamp(EasingFunction::EaseInQuint(0, 1, fraction), 0.0f, 1.0f);
        rect.SetLocalScale({OriginScale.x + (one.x - OriginScale.x) * t, OriginScale.y + (one.y - OriginScale.y) * t,
                            OriginScale.z + (one.z - OriginScale.z) * t});
        // No wait follows the last step, so the exact full scale below is set in the same frame.
        if (passed < AnimationTime) co_await platform::NextFrame();
    }
    rect.SetLocalScale(one);
}

// Creation counts as a pop: a Notify within the first CoolDownSeconds is dropped.
void ShakeVisualCue::OnCreated() { lastNotificationTime_ = NowSeconds(); }

double ShakeVisualCue::NowSeconds() const {
    return clock != nullptr ? clock->UnscaledTime() : GetRuntime().UnscaledTime();
}

void ShakeVisualCue::Notify() {
    // This check comes before the time is stored, so a cue on a hidden object does not use up the
    // cool-down.
    if (!Object().ActiveInHierarchy()) return;
    const double now = NowSeconds();
    if (now - lastNotificationTime_ < CoolDownSeconds) return;
    lastNotificationTime_ = now;
    StopStep(step_);
    step_ = StartStep(Pop());
}

platform::TimedStep ShakeVisualCue::Pop() {
    auto& rect = platform::RectTransform::Of(Object());
    double passed = 0;
    while (passed < Duration) {
        const float t = std::clamp(static_cast<float>(Duration > 0 ? passed / Duration : 1.0), 0.0f, 1.0f);
        // With ScaleInitial 1.2 the scale is 1.2 at the start and 1.1 halfway through Duration.
        // Only x and y change; z keeps its value.
        const float scale = ScaleInitial + (1 - ScaleInitial) * t;
        rect.SetLocalScale({scale, scale, rect.LocalScale().z});
        co_await platform::NextFrame();
        passed += GetRuntime().DeltaTime();
    }
    rect.SetLocalScale({1, 1, rect.LocalScale().z});
}

void StartRoboInstant::OnStarted() {
    // Without a request no step starts, so an ordinary lobby keeps its mode.
    if (takeRequest()) StartStep(Run());
}

platform::TimedStep StartRoboInstant::Run() {
    co_await platform::WaitSeconds(1.0);
    switchToMlAndConfirm();
}

}  // namespace scrivora
