// A number picker on a notched slider with a typed custom value on its last notch.
#include "ui/forms/pickers/DropdownSlider.h"

#include <algorithm>
#include <charconv>

namespace scrivora {

void DropdownSlider::OnStarted() {
    if (languageChanged_ != nullptr) {
        // A disabled picker can skip the language change because OnEnabled runs ResetLoc anyway.
        languageSubscription_ = platform::Event<>::Scoped(*languageChanged_, [this] {
            if (IsActiveAndEnabled()) ResetLoc();
        });
    }
}

void DropdownSlider::SetOptions(std::vector<int> options, LocalisationFunction localisation) {
    options_ = std::move(options);
    localisation_ = std::move(localisation);
    SetUp();
}

void DropdownSlider::SetOptionsWithMapping(std::vector<int> options) {
    // Copied before options is moved away. Here the numbers shown are also the numbers stored:
    // with 5, 10, 20, slot 1 shows and yields 10.
    std::vector<int> mapping = options;
    SetOptionsWithMapping(std::move(options), nullptr, std::move(mapping), "");
}

void DropdownSlider::SetOptionsWithMapping(std::vector<int> options, LocalisationFunction localisation,
                                           std::vector<int> mapping, std::string postfix) {
    // The mapping and the postfix must be in place before SetOptions, whose SetUp already reads
    // both to show the current value.
    MapOrValue.Mapping = std::move(mapping);
    postFix_ = std::move(postfix);
    SetOptions(std::move(options), std::move(localisation));
}

std::string DropdownSlider::OptionText(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(options_.size())) return {};
    const int option = options_[static_cast<std::size_t>(slot)];
    return localisation_ ? localisation_(option) : std::to_string(option);
}

std::string DropdownSlider::ValueWithPostfix(int value) const { return std::to_string(value) + " " + postFix_; }

// Without a mapping the value is the slot index itself. With the mapping 5, 10, 20, slot 2 gives
// 20, but a custom value of 35 takes precedence and gives 35. A slot beyond the end of the mapping
// falls back to its index.
int DropdownSlider::SelectedValue() const {
    if (!MapOrValue.Exists()) return selectedSlot_;
    if (MapOrValue.CustomSet) return MapOrValue.CustomValue;
    const auto& mapping = *MapOrValue.Mapping;
    if (selectedSlot_ >= 0 && selectedSlot_ < static_cast<int>(mapping.size())) {
        return mapping[static_cast<std::size_t>(selectedSlot_)];
    }
    return selectedSlot_;
}

bool DropdownSlider::OnEditableLastSlot(int slot) const {
    const auto* slider = SlottedSlider.Get();
    return slider != nullptr && slider->EditableNotch && slot == LastSlot() && MapOrValue.Exists();
}

void DropdownSlider::ShowInputField(bool show) {
    if (auto* field = InputField.Get()) field->Object().SetActive(show);
    if (auto* value = ValueText.Get()) value->Object().SetActive(!show);
}

void DropdownSlider::SetValueText(const std::string& text) {
    if (auto* value = ValueText.Get()) value->SetText(text);
}

void DropdownSlider::SetUp() {
    if (options_.empty()) return;
    if (auto* slider = SlottedSlider.Get()) {
        slider->ButtonCount = static_cast<int>(options_.size());
        slider->CreateButtons();
    }
    // Applies the current value to the rebuilt slider. A custom value that the new mapping lists
    // becomes an ordinary slot again.
    SetSelectedValueWithoutNotify(SelectedValue(), MapOrValue.Exists());
    if (auto* slider = SlottedSlider.Get()) {
        // SetUp runs on every option change and ResetLoc, so without clearing, one slider move
        // would be reported several times. Clearing also drops listeners that others added to this
        // slider.
        slider->OnValueChanged.Clear();
        // The slider may outlive the picker: the handle then reports it gone.
        slider->OnValueChanged.Subscribe([self = platform::Handle<DropdownSlider>(this)](int slot) {
            if (auto* picker = self.Get()) picker->OnSlottedSliderChange(slot);
        });
    }
}

void DropdownSlider::SetSelectedValueWithoutNotify(int value, bool useMapping) {
    if (options_.empty()) return;
    // std::clamp needs MinValue to be no greater than MaxValue. Without a mapping the value is a
    // slot, so the limits apply to slot indexes too.
    value = std::clamp(value, MinValue, MaxValue);
    const int count = static_cast<int>(options_.size());
    auto showSlot = [&](int slot) {
        selectedSlot_ = slot;
        SetValueText(OptionText(slot));
        if (auto* slider = SlottedSlider.Get()) slider->SetValueWithoutNotify(slot);
    };
    if (!useMapping || !MapOrValue.Exists()) {
        // An index outside the options selects the middle one: with five options, 9 gives slot 2.
        showSlot(value < 0 || value >= count ? count / 2 : value);
        return;
    }
    const auto& mapping = *MapOrValue.Mapping;
    const auto found = std::find(mapping.begin(), mapping.end(), value);
    const int slot = found == mapping.end() ? -1 : static_cast<int>(found - mapping.begin());
    // A mapping may be longer than the options. A value found past the last option has no notch of
    // its own and is handled as a custom value below, with the field hidden.
    if (slot >= 0 && slot < count) {
        if (auto* field = InputField.Get()) field->Object().SetActive(false);
        MapOrValue.RemoveValue();
        showSlot(slot);
        return;
    }
    // Not a listed value: the last slot carries it as a custom value.
    if (auto* field = InputField.Get()) field->Object().SetActive(slot < 0 && !readOnly_);
    const int last = SlottedSlider ? SlottedSlider->ButtonCount - 1 : LastSlot();
    selectedSlot_ = last;
    // With the mapping 5, 10, 20 and a value of 35, the slider stands on slot 2 while
    // SelectedValue gives 35.
    MapOrValue.SetValue(value);
    if (auto* slider = SlottedSlider.Get()) slider->SetValueWithoutNotify(last);
    const std::string text = ValueWithPostfix(value);
    if (auto* field = InputField.Get()) {
        field->contentType = platform::ContentType::Standard;
        field->SetTextWithoutNotify(text);
    }
    SetValueText(text);
}

void DropdownSlider::ChangeValue(int slot) {
    if (options_.empty()) return;
    const bool editable = OnEditableLastSlot(slot);
    ShowInputField(editable && !readOnly_);
    if (editable) {
        // The user now types a value; nothing is chosen yet.
        if (auto* field = InputField.Get()) {
            field->contentType = platform::ContentType::Standard;
            field->SetTextWithoutNotify(ValueText ? ValueText->Text() : std::string());
        }
        // Returns before selectedSlot_ changes or listeners hear anything;
        // OnInputFieldValueEntered announces the typed number.
        return;
    }
    // Drop the custom value first, otherwise SelectedValue would go on returning it instead of the
    // new slot's number.
    MapOrValue.RemoveValue();
    selectedSlot_ = slot;
    SetValueText(OptionText(slot));
    OnValueChanged.Invoke(SelectedValue());
}

void DropdownSlider::OnSlottedSliderChange(int slot) {
    // Reports are slot indexes, also with a mapping, so a repeat is recognised by slot.
    if (slot == selectedSlot_) return;
    ChangeValue(slot);
}

void DropdownSlider::ValueClicked() {
    auto* slider = SlottedSlider.Get();
    if (slider != nullptr && slider->EditableNotch && MapOrValue.Exists()) slider->SetValue(slider->ButtonCount - 1);
}

void DropdownSlider::OnInputFieldFocus() {
    if (auto* field = InputField.Get()) {
        // While typing, the field holds the bare number. The postfix has to go because the parser
        // accepts only text that is a number from start to end.
        field->contentType = platform::ContentType::IntegerNumber;
        field->SetTextWithoutNotify(std::to_string(SelectedValue()));
    }
}

void DropdownSlider::OnInputFieldValueEntered() {
    auto* field = InputField.Get();
    if (field == nullptr) return;
    field->contentType = platform::ContentType::Standard;
    const std::string& text = field->Text();
    long long parsed = 0;
    // Parsing into long long lets a number too large for int be clamped: with a MaxValue of 100,
    // both 250 and 3000000000 become 100. Text such as 12a, or a number too large even for long
    // long, leaves the value as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) {
        const long long clamped = std::clamp<long long>(parsed, MinValue, MaxValue);
        MapOrValue.SetValue(static_cast<int>(clamped));
    }
    // Runs for refused input too: the field returns to the current value with its postfix, and
    // listeners are told that value again.
    field->SetTextWithoutNotify(ValueWithPostfix(SelectedValue()));
    OnValueChanged.Invoke(SelectedValue());
}

void DropdownSlider::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // The field shows only on an editable last slot of a writable picker; in the other cases the
    // plain text takes its place.
    ShowInputField(OnEditableLastSlot(selectedSlot_) && !readOnly);
}

void DropdownSlider::ResetLoc() {
    if (Label) {
        if (auto* caption = LabelText.Get()) caption->SetText(Label());
    }
    SetUp();
    // Called directly because OnSlottedSliderChange would ignore the unchanged slot as a repeat.
    // On an editable last slot this shows the field again, unless read-only, and announces
    // nothing.
    ChangeValue(selectedSlot_);
}

}  // namespace scrivora
