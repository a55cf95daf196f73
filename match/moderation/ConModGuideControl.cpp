// ConMod: content moderation. The moderation help pager: one page at a time, buttons usable only
// where a page lies.
#include "match/moderation/ConModGuideControl.h"

#include <algorithm>

#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace {
void SetUsable(const platform::Handle<platform::Button>& handle, bool usable) {
    // With an inactive look the helper switches both; a plain button only its flag.
    auto* button = handle.Get();
    if (button == nullptr) return;
    if (button->Object().GetComponent<ZoButtonInactive_Abstract>() != nullptr)
        ZoButtonHelper::SetZoInteractable(*button, usable);
    else
        button->SetInteractable(usable);
}
}  // namespace

void ConModGuideControl::OnEnabled() {
    if (!subscribed_) {
        subscribed_ = true;
        if (auto* left = LeftButton.Get()) left_ = left->onClick.Subscribe([this] { Left(); });
        if (auto* right = RightButton.Get()) right_ = right->onClick.Subscribe([this] { Right(); });
        if (auto* slider = Slider.Get())
            slider_ = slider->OnValueChanged.Subscribe([this](int v) { OnSliderChanged(v); });
    }
    Refresh();
}

void ConModGuideControl::OnDestroyed() {
    if (auto* left = LeftButton.Get()) left->onClick.Unsubscribe(left_);
    if (auto* right = RightButton.Get()) right->onClick.Unsubscribe(right_);
    if (auto* slider = Slider.Get()) slider->OnValueChanged.Unsubscribe(slider_);
}

void ConModGuideControl::Refresh() {
    const int count = static_cast<int>(Pages.size());
    // A page index beyond the last page shows the last one.
    index_ = std::clamp(index_, 0, std::max(count - 1, 0));
    for (int i = 0; i < count; ++i)
        if (auto* page = Pages[static_cast<std::size_t>(i)].Get()) page->SetActive(i == index_);
    SetUsable(LeftButton, index_ > 0);
    SetUsable(RightButton, index_ < count - 1);
    if (auto* slider = Slider.Get()) slider->SetValueWithoutNotify(index_);
}

void ConModGuideControl::Left() {
    if (clickSound) clickSound();
    index_ = std::max(index_ - 1, 0);
    Refresh();
}

void ConModGuideControl::Right() {
    if (clickSound) clickSound();
    ++index_;
    Refresh();
}

void ConModGuideControl::OnSliderChanged(int notch) {
    if (clickSound) clickSound();
    index_ = std::max(notch, 0);
    Refresh();
}

}  // namespace scrivora
