// Creates one clickable notch per choice, spaced evenly over the slider's measured full width.
#include "ui/forms/pickers/SlottedSlider.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using platform::RectTransform;
using platform::SceneObject;

// Builds the notches once, on start or at the first setter call, whichever comes first; a direct
// CreateButtons call rebuilds them. A notch click goes through its Owner to SetValue, which moves
// the slider silently, stores the index and then raises OnValueChanged. The partial variant joins
// at the end of a completed build through OnButtonsCreated and narrows the slider, so notch
// positions and widths are worked out from the stored laid-out width.
void SlottedSlider::OnStarted() {
    if (!buttonsCreated_) CreateButtons();
}

void SlottedSlider::CreateButtons() {
    if (auto* host = ButtonHost.Get()) host->SetActive(ButtonCount > 0);
    platform::Slider* slider = Slider.Get();
    if (AdjustWidthToEntries && slider != nullptr) {
        auto& rect = RectTransform::Of(slider->Object());
        rect.SetSizeDelta({WidthPerEntry * static_cast<float>(ButtonCount), rect.SizeDelta().y});
    }
    // Set before the maximum changes: if that makes the slider report a new value,
    // SetValueBySlider ends in SetValueWithoutNotify, which would start a second build while this
    // is still false.
    buttonsCreated_ = true;
    if (slider != nullptr) slider->SetMaxValue(static_cast<float>(ButtonCount - 1));
    notches_.clear();
    SceneObject* host = ButtonHost.Get();
    if (host != nullptr) {
        for (SceneObject* child : host->Children()) SceneObject::DestroyImmediate(child);
    }
    if (ButtonCount <= 0 || host == nullptr) return;

    // The full width is measured once (or set by the entries): a partial slider narrows
    // the slider afterwards, and a rebuild must not lay the notches out on that.
    if (slider != nullptr && (AdjustWidthToEntries || !widthMeasured_)) {
        laidOutWidth_ = RectTransform::Of(slider->Object()).Width();
        widthMeasured_ = true;
    }
    const float width = laidOutWidth_;
    for (int i = 0; i < ButtonCount; ++i) {
        SceneObject* notch = SceneObject::Instantiate(ButtonProto, host);
        notches_.emplace_back(notch);
        ConfigureNotch(*notch, i);
        auto& rect = RectTransform::Of(*notch);
        // A single slot sits at the start: the spacing divides by the slot count minus one.
        const float step = ButtonCount > 1 ? (width - rect.Width()) / static_cast<float>(ButtonCount - 1) : 0.0f;
        // With a width of 400 and five notches 40 wide the step is 90, so the last one starts at
        // 360 and ends at the full width.
        rect.SetAnchoredPosition({static_cast<float>(i) * step, 0});
    }
    OnButtonsCreated();
}

void SlottedSlider::ConfigureNotch(SceneObject& notch, int index) {
    if (auto* image = notch.GetComponent<platform::Image>()) {
        const bool special = std::find(SpecialIndices.begin(), SpecialIndices.end(), index) != SpecialIndices.end();
        // A special index wins over the editable last slot, and such a notch keeps its sprite.
        if (special) {
            image->color = {0, 0, 0, 1};
        } else if (EditableNotch && index == ButtonCount - 1) {
            image->SetSprite(nullptr);
            image->color = {0, 0, 0, 1};
        } else {
            image->color = NotchColor;
        }
    }
    if (auto* marker = notch.GetComponent<SlottedSliderNotch>()) {
        marker->Idx = index;
        marker->Owner = this;
    }
}

void SlottedSlider::SetValueWithoutNotify(int index) {
    // The build sets the slider's maximum, so it has to come before the value.
    if (!buttonsCreated_) CreateButtons();
    if (auto* slider = Slider.Get()) slider->SetValueWithoutNotify(static_cast<float>(index));
    selectedValue_ = index;
}

void SlottedSlider::SetValue(int index) {
    SetValueWithoutNotify(index);
    OnValueChanged.Invoke(index);
}

void SlottedSlider::SetValueBySlider() {
    if (auto* slider = Slider.Get()) SetValue(static_cast<int>(slider->Value()));
}

void SlottedSliderNotch::Click() {
    if (auto* owner = Owner.Get()) owner->SetValue(Idx);
}

void SlottedPartialSlider::SetAvailableButtons(int count) {
    AvailableButtons = count;
    const auto& notches = Notches();
    if (notches.empty()) return;
    const int total = static_cast<int>(notches.size());
    // A count of 0 still leaves the first notch selectable. AvailableButtons keeps the unclamped
    // count, which the next build applies to its own number of notches.
    const int available = std::clamp(count, 1, total);
    for (int i = 0; i < total; ++i) {
        SceneObject* notch = notches[static_cast<std::size_t>(i)].Get();
        if (notch == nullptr) continue;
        if (auto* image = notch->GetComponent<platform::Image>())
            image->color = i < available ? AvailableColor : UnavailableColor;
        if (auto* button = notch->GetComponent<platform::Button>()) button->SetInteractable(i < available);
    }
    platform::Slider* slider = Slider.Get();
    const float width = LaidOutWidth();
    // A one-notch slider is wholly selectable.
    const float f = total > 1 ? static_cast<float>(available - 1) / static_cast<float>(total - 1) : 1.0f;
    // With three of five notches available f is 2/4, so a width of 400 splits into 200 and 200.
    float selectableWidth = f * width;
    if (auto* bg = SelectableBG.Get()) bg->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, selectableWidth);
    if (auto* bg = UnselectableBG.Get()) bg->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, (1 - f) * width);
    if (slider != nullptr) {
        slider->SetMaxValue(static_cast<float>(available - 1));
        // The added share of a notch makes the slider end at the last available notch's right
        // edge: 0.5 * 40 + 200 = 220, where the third notch spans 180 to 220.
        const float notchWidth = notches.front() ? RectTransform::Of(*notches.front().Get()).Width() : 0.0f;
        RectTransform::Of(slider->Object())
            .SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, (1 - f) * notchWidth + selectableWidth);
    }
}

}  // namespace scrivora
