// Small components of the AI modes' scenery: the sliding tablet, appearing panels with their
// sounds, and the difficulty stars.
#include "modes/ai/widgets/TabletWidgets.h"

#include <cmath>

#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

// Jumps to the shown place without a slide and without raising the finish event.
void TabletMover::SetAppeared() {
    Object().SetActive(true);
    platform::RectTransform::Of(Object()).SetAnchoredPosition(Appeared);
    Up = true;
}

// Moves the panel away but leaves the object active, unlike a finished hiding slide, which
// switches it off.
void TabletMover::SetDisappeared() {
    platform::RectTransform::Of(Object()).SetAnchoredPosition(Away);
    Up = false;
}

void TabletMover::Appear() {
    if (Up) return;
    // Set when the slide starts, not when it ends, so a second call during the slide returns early
    // instead of restarting it.
    Up = true;
    Object().SetActive(true);
    // Two slides running at once would both write the position each frame.
    StopAllSteps();
    StartStep(Slide(Away, Appeared, true));
}

void TabletMover::Disappear() {
    if (!Up) return;
    Up = false;
    StopAllSteps();
    StartStep(Slide(Appeared, Away, false));
}

// Moves the panel over `AppearTime` seconds of frame time: with 0.3 s, 0.1 s in is a third of the
// way. A time of zero skips the loop and goes straight to `to`, still raising the event.
platform::TimedStep TabletMover::Slide(platform::Vector2 from, platform::Vector2 to, bool up) {
    auto& rect = platform::RectTransform::Of(Object());
    float elapsed = 0;
    rect.SetAnchoredPosition(from);
    while (elapsed < AppearTime) {
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
        rect.SetAnchoredPosition(anim::Lerp(from, to, platform::Clamp01(anim::Fraction(elapsed, AppearTime))));
    }
    // Ends exactly on the target, whatever rounding the last step left.
    rect.SetAnchoredPosition(to);
    OnTabletFinishedAnim(up);
    // Comes after the event, so listeners to a hide still find the object active.
    if (!up) Object().SetActive(false);
}

void AppAppear::SetDisappeared() {
    platform::RectTransform::Of(Object()).SetLocalScale({DisappearX, DisappearY, 1});
    Appeared = false;
}

void AppAppear::SetAppeared() {
    platform::RectTransform::Of(Object()).SetLocalScale({1, 1, 1});
    Appeared = true;
}

// Silent when there is no sound player or the clip is empty.
void AppAppear::Play(const UiClip& clip, float volume) const {
    if (sounds_ != nullptr && clip) sounds_->PlayOneShot(clip, volume, 1.0f);
}

void AppAppear::Appear() {
    if (Appeared) return;
    Play(AppearSound, kAppearVolume);
    Object().SetActive(true);
    Appeared = true;
    StopAllSteps();
    StartStep(Scale({DisappearX, DisappearY}, {1, 1}, false));
}

void AppAppear::Disappear() {
    if (!Appeared) return;
    Play(DisappearSound, kDisappearVolume);
    Appeared = false;
    StopAllSteps();
    StartStep(Scale({1, 1}, {DisappearX, DisappearY}, true));
}

// Same scheme as the tablet's slide, on the x and y scale; z stays 1.
platform::TimedStep AppAppear::Scale(platform::Vector2 from, platform::Vector2 to, bool deactivateAtEnd) {
    auto& rect = platform::RectTransform::Of(Object());
    float elapsed = 0;
    rect.SetLocalScale({from.x, from.y, 1});
    while (elapsed < AppearTime) {
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
        const platform::Vector2 s = anim::Lerp(from, to, platform::Clamp01(anim::Fraction(elapsed, AppearTime)));
        rect.SetLocalScale({s.x, s.y, 1});
    }
    rect.SetLocalScale({to.x, to.y, 1});
    if (deactivateAtEnd) Object().SetActive(false);
}

void StarArray::SetEasy() {
    Difficult = false;
    for (std::size_t i = 0; i < StarFillings.size(); ++i) {
        // Goes by list position: a dead handle is skipped but still uses up its place.
        if (auto* star = StarFillings[i].Get()) star->SetActive(i < 2);
    }
}

void StarArray::SetDifficult() {
    Difficult = true;
    for (auto& filling : StarFillings) {
        if (auto* star = filling.Get()) star->SetActive(true);
    }
}

void GlowPulse::OnCreated() { image_ = Object().GetComponent<platform::Image>(); }

void GlowPulse::OnUpdate() {
    platform::Image* image = image_.Get();
    if (image == nullptr) return;
    const auto time = static_cast<float>(GetRuntime().Time());
    // The absolute sine lies between 0 and 1, so with a bound of 0.7 a sine of -0.5 gives 0.7 +
    // 0.3 x 0.5 = 0.85. Taking it absolute makes one breath last pi / `Coefficient` seconds.
    image->color.a = LowerAlphaBound + (1.0f - LowerAlphaBound) * std::abs(std::sin(time * Coefficient));
    image->SetVerticesDirty();
}

}  // namespace scrivora
