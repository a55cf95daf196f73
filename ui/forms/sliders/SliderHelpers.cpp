// Sliders that reset when shown, hide with nothing to scroll, or fire once when pushed to their
// end.
#include "ui/forms/sliders/SliderHelpers.h"

#include <cmath>

#include "core/ValueExtensions.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Puts sliders at fixed values, shows or hides them by content size, and ties them to scroll views
// and scrollbars. Visibility and the one-way copy of a scroll position are polled in OnUpdate; the
// two-way links react to change events instead. Those links are made in OnEnabled, which OnStarted
// calls again once the handles have been set, and are dropped in OnDisabled. ActionWhenSliderAtMax
// keeps a mark between its event handler and ResetBump, so one push to the end gives one OnBump.
platform::TimedStep PassThroughHalfAndBack(platform::Handle<platform::Slider> slider, float target) {
    co_await platform::NextFrame();
    if (auto* s = slider.Get()) {
        s->SetValue(0.5f);
        s->SetValue(target);
    }
}

}  // namespace

void ResetSliderOnEnable::OnEnabled() {
    if (!DoOnEnable) return;
    auto* slider = Object().GetComponent<platform::Slider>();
    if (slider == nullptr) return;
    slider->SetValue(TargetValue);
    StartStep(PassThroughHalfAndBack(slider, TargetValue));
}

void ResetSliderOnEnable::OnDisabled() {
    if (!DoOnDisable) return;
    if (auto* slider = Object().GetComponent<platform::Slider>()) slider->SetValue(TargetValue);
}

void DisableSlider::OnUpdate() {
    if (!Slider || !ViewPort || !Content) return;
    Slider->SetActive(Content->Height() > ViewPort->Height());
}

void HideSliderByViewport::OnUpdate() {
    if (!Slider || !ViewPort || !Entries) return;
    if (CheckX) {
        const bool wider = Entries->Width() > ViewPort->Width();
        Slider->SetActive(wider);
        // Overflow on x settles it: going on to the height test would hide the slider again for
        // entries that are wide but short.
        if (wider) return;
    }
    if (CheckY) Slider->SetActive(Entries->Height() > ViewPort->Height());
}

void ScrollWithSlider::OnEnabled() {
    if (!Rect || !ScrollSlider) return;
    sliderChanged_ = platform::Event<float>::Scoped(ScrollSlider->onValueChanged, [this](float v) {
        if (auto* view = Rect.Get()) view->SetVerticalNormalizedPosition(v);
    });
    scrollChanged_ = platform::Event<platform::Vector2>::Scoped(Rect->onValueChanged, [this](platform::Vector2 p) {
        // Written without notifying, so a scroll that came from the view does not return through
        // sliderChanged_ and set the view's position a second time.
        if (auto* slider = ScrollSlider.Get()) slider->SetValueWithoutNotify(p.y);
    });
}

void ScrollWithSlider::OnDisabled() {
    sliderChanged_.Reset();
    scrollChanged_.Reset();
}

void ScrollWithSliderInputField::OnEnabled() {
    if (!ProxyScrollbar || !ScrollSlider) return;
    constexpr float kTolerance = 0.0001f;
    sliderChanged_ = platform::Event<float>::Scoped(ScrollSlider->onValueChanged, [this](float v) {
        auto* bar = ProxyScrollbar.Get();
        if (bar != nullptr && !FloatExtensions::Approximately(bar->Value(), v, kTolerance)) bar->SetValue(v);
    });
    scrollbarChanged_ = platform::Event<float>::Scoped(ProxyScrollbar->onValueChanged, [this](float v) {
        auto* slider = ScrollSlider.Get();
        if (slider != nullptr && !FloatExtensions::Approximately(slider->Value(), v, kTolerance)) slider->SetValue(v);
    });
}

void ScrollWithSliderInputField::OnDisabled() {
    sliderChanged_.Reset();
    scrollbarChanged_.Reset();
}

void SyncSliderToScrollRect::OnUpdate() {
    if (Slider && rect) Slider->SetValue(rect->VerticalNormalizedPosition());
}

void ActionWhenSliderAtMax::Subscribe() {
    auto* slider = Slider.Get();
    // OnEnabled and OnStarted both lead here, so the same slider is not subscribed to twice. A
    // different slider assigned since then is picked up on the next call.
    if (slider == nullptr || subscribedTo_.Get() == slider) return;
    subscribedTo_ = slider;
    changed_ = platform::Event<float>::Scoped(slider->onValueChanged, [this](float v) { OnValue(v); });
}

void ActionWhenSliderAtMax::OnValue(float value) {
    if (bumped_) return;
    if (BumpAtZero ? value < 0.01f : value > 0.99f) {
        // Marked before the handlers run: one that moves the slider cannot cause a second bump,
        // and one that calls ResetBump finds the mark it needs to do its work.
        bumped_ = true;
        OnBump.Invoke();
    }
}

void ActionWhenSliderAtMax::ResetBump() {
    if (!bumped_) return;
    // Moved while still marked, so the move itself does not bump.
    if (auto* slider = Slider.Get()) slider->SetValue(BumpAtZero ? 0.2f : 0.8f);
    bumped_ = false;
}

}  // namespace scrivora
