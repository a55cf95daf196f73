// The seven filter controls and their stored forms; typed numbers are clamped, and text that is no
// whole number gives none.
#include "menus/filters/FilterControls.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "menus/widgets/MenuText.h"

namespace scrivora {
namespace {

// A typed number clamped to [min, max]; a number too long for 32 bits clamps by its sign.
// Nothing for text that is not a whole number (the field is meant to admit digits only).
std::optional<std::int32_t> ClampedNumber(const std::string& text, std::int32_t min, std::int32_t max) {
    // With a range of 0 to 100, "250" gives 100, while "-99999999999" does not fit 32 bits,
    // reaches the digit check below and gives 0.
    if (const auto value = TryParseInt(text)) return std::clamp(*value, min, max);
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // The test for empty is needed because all_of is true for an empty range: a lone "-" would
    // otherwise count as a number and give min.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return negative ? min : max;
}

}  // namespace

// --- binary ---

void BinaryFilterControl::Click() {
    // Replaces the base click entirely, so Active stays false and no panel or canvas is touched.
    // FiltersSet is itself the filter's value here.
    Services().ClickSound();
    FiltersSet = !FiltersSet;
    SetSpriteAndArrow();
    ApplyNow();
    RetractSiblings();
}

void BinaryFilterControl::RequestSaveData() { SaveData(FiltersSet ? "1" : "0"); }

void BinaryFilterControl::LoadData(const std::string& data) {
    const auto value = TryParseInt(data);
    if (!value) return;
    // Any number other than 0 counts as set. The list is filtered right away, ahead of the apply
    // that LoadPersistent schedules for the next frame.
    FiltersSet = *value != 0;
    SetSpriteAndArrow();
    ApplyNow();
}

// --- toggle tiles ---

void ToggleFilterControl::Wake() {
    if (auto* manager = MultiSelectToggleManager.Get())
        hasValues_ = {manager->OnHasValuesChanged, [this](bool has) { SetHasFilter(has); }};
}

std::vector<std::int32_t> ToggleFilterControl::GetSelectedValues() const {
    // IsDirty compares this list element by element, so the same values in another order count as
    // a change.
    if (auto* manager = MultiSelectToggleManager.Get()) return manager->SelectedValues();
    return {};
}

void ToggleFilterControl::RequestSaveData() { SaveData(JoinInts(GetSelectedValues())); }

void ToggleFilterControl::LoadData(const std::string& data) {
    std::vector<std::int32_t> values;
    // Parts that are no number are dropped: "3,x,7" restores 3 and 7. An empty text, stored when
    // nothing was selected, yields no values and leaves the tiles alone.
    for (const std::string& part : SplitOn(data, ','))
        if (const auto value = TryParseInt(part)) values.push_back(*value);
    if (!values.empty())
        if (auto* manager = MultiSelectToggleManager.Get()) manager->Restore(values);
    SetSpriteAndArrow();
}

// --- plain slider ---

void NumberFilterControl::Wake() {
    if (auto* slider = Slider.Get()) {
        // Set silently and before subscribing, so that set-up does not pass through
        // OnSliderChanged and mark the filter as set.
        slider->SetValueWithoutNotify(static_cast<float>(Value));
        changed_ = {slider->onValueChanged, [this](float v) { OnSliderChanged(v); }};
    }
    if (auto* text = NumberText.Get()) text->SetText(std::to_string(Value));
    // Value is public and may have been changed since construction; taking the baseline here lets
    // the control start out not dirty.
    prevValue = Value;
}

void NumberFilterControl::OnSliderChanged(float value) {
    // Drops the fraction toward zero, so 16.9 becomes 16; the label, the filter and the stored
    // text all use this number.
    const auto number = static_cast<std::int32_t>(std::trunc(value));
    if (auto* text = NumberText.Get()) text->SetText(std::to_string(number));
    TakeNumber(number);
}

void NumberFilterControl::LoadData(const std::string& data) {
    const auto value = TryParseInt(data);
    if (!value) return;
    if (auto* slider = Slider.Get()) {
        // OnSliderChanged is called directly after the silent set, so loading does not depend on
        // the slider raising its event.
        slider->SetValueWithoutNotify(static_cast<float>(*value));
        OnSliderChanged(slider->Value());  // the slider's range applies
    } else {
        OnSliderChanged(static_cast<float>(*value));
    }
}

// --- partial notched slider ---

void PartialNumberFilterControl::Wake() {
    if (auto* slider = Slider.Get()) {
        slider->SetValueWithoutNotify(Value);
        changed_ = {slider->OnValueChanged, [this](int slot) { OnSliderChanged(slot); }};
    }
    prevValue = Value;
}

void PartialNumberFilterControl::OnSliderChanged(int slot) {
    auto* slider = Slider.Get();
    // The slot argument counts only when there is no slider; otherwise the slider's selected value
    // is the filter's number.
    TakeNumber(slider ? slider->SelectedValue() : slot);
}

void PartialNumberFilterControl::LoadData(const std::string& data) {
    const auto value = TryParseInt(data);
    if (!value) return;
    if (auto* slider = Slider.Get()) slider->SetValue(*value);  // announces the change
    // Makes the load work without a slider, where the stored number is taken as it is. With one,
    // the argument is ignored and the slider is read back.
    OnSliderChanged(*value);
}

// --- drop-down slider of round times ---

void LabelSliderNumberFilterControl::Wake() {
    if (auto* slider = Slider.Get()) {
        const std::vector<int> options(AvailableRoundTimeSecondsForDropdown.begin(),
                                       AvailableRoundTimeSecondsForDropdown.end());
        // The options go in before the value, which is selected among them.
        slider->SetOptionsWithMapping(options);
        slider->SetSelectedValueWithoutNotify(Value, true);
        changed_ = {slider->OnValueChanged, [this](int v) { OnValueChanged(v); }};
    }
    prevValue = Value;
}

void LabelSliderNumberFilterControl::OnValueChanged(int value) { TakeNumber(value); }

void LabelSliderNumberFilterControl::LoadData(const std::string& data) {
    const auto value = TryParseInt(data);
    if (!value) return;
    if (auto* slider = Slider.Get()) slider->SetSelectedValueWithoutNotify(*value, true);
    // Takes the stored number itself and does not read the slider back, unlike the plain slider
    // control.
    OnValueChanged(*value);
}

// --- number field ---

void InputfieldNumberFilterControl::Wake() {
    if (auto* field = InputField.Get()) {
        changed_ = {field->onValueChanged, [this](const std::string& text) { OnTextChanged(text); }};
        ended_ = {field->onEndEdit, [this](const std::string&) { OnEndEdit(); }};
        field->SetTextWithoutNotify(Value);
    }
}

void InputfieldNumberFilterControl::OnEnabled() {
    // Shows the accepted value again whenever the control is enabled, replacing raw text left over
    // from an edit.
    if (auto* field = InputField.Get()) field->SetTextWithoutNotify(Value);
}

// Runs on each text change and updates only Value; the field keeps what was typed until OnEndEdit.
// Writing the clamped number back at once would spoil typing: with a minimum of 10, the "1" of
// "15" would turn into "10" before the "5" arrives.
void InputfieldNumberFilterControl::OnTextChanged(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
        Value.clear();
    } else if (const auto number = ClampedNumber(trimmed, MinValue, MaxValue)) {
        // Stored as plain decimal, so "007" and "7" are the same text and IsDirty sees no change
        // between them.
        Value = std::to_string(*number);
    } else {
        return;  // not a number: the filter keeps its value
    }
    // Only an empty text means no filter, so a typed 0 that lies within the range is a set filter.
    FiltersSet = !Value.empty();
    SetSpriteAndArrow();
}

void InputfieldNumberFilterControl::OnEndEdit() {
    if (auto* field = InputField.Get()) field->SetTextWithoutNotify(Value);
}

void InputfieldNumberFilterControl::Click() {
    FilterControl::Click();
    // The base click has just flipped the panel; the field takes the focus only if this click
    // opened it.
    if (!Active) return;
    if (auto* field = InputField.Get()) {
        field->Select();
        field->ActivateInputField();
    }
}

void InputfieldNumberFilterControl::LoadData(const std::string& data) {
    if (IsBlank(data)) return;
    if (auto* field = InputField.Get()) field->SetTextWithoutNotify(data);
    // Stored text takes the same path as typed text, so it is clamped to the current range even if
    // it was saved under another one.
    OnTextChanged(data);
}

// --- text field ---

std::string TextFilterControl::FormattedHeader() const {
    return (HeaderLocText ? HeaderLocText() : std::string()) + ": " + Value;
}

void TextFilterControl::Wake() {
    if (auto* field = InputField.Get())
        changed_ = {field->onValueChanged, [this](const std::string&) { OnTextChanged(true); }};
    OnEnabled();
}

void TextFilterControl::OnEnabled() {
    if (auto* field = InputField.Get()) field->SetTextWithoutNotify(Value);
    if (auto* header = HeaderText.Get()) header->SetText(FormattedHeader());
    // Listens only while enabled. A language change missed while disabled does no harm, because
    // the header is formatted anew just above on the next enable.
    if (auto* changed = Services().LanguageChanged()) language_ = {*changed, [this] { OnTextChanged(true); }};
}

void TextFilterControl::OnDisabled() { language_.Reset(); }

void TextFilterControl::OnTextChanged(bool formatHeader) {
    auto* field = InputField.Get();
    // Trims only the filter's copy: for " cat " Value is "cat" and the field keeps its spaces.
    // Without a field the old Value stays.
    Value = field ? Trimmed(field->Text()) : Value;
    if (auto* header = HeaderText.Get()) header->SetText(formatHeader ? FormattedHeader() : Value);
    FiltersSet = !IsBlank(Value);
    SetSpriteAndArrow();
}

void TextFilterControl::SetTextWithoutNotify(const std::string& text, bool formatHeader) {
    // Set silently because the field's own handler formats the header with the caption, whatever
    // formatHeader says here.
    if (auto* field = InputField.Get()) field->SetTextWithoutNotify(text);
    OnTextChanged(formatHeader);
}

void TextFilterControl::Click() {
    FilterControl::Click();
    if (!Active) return;
    if (auto* field = InputField.Get()) {
        field->Select();
        field->ActivateInputField();
    }
}

void TextFilterControl::LoadData(const std::string& data) {
    // A cleared filter is stored as an empty text and returns here with nothing to load.
    if (IsBlank(data)) return;
    SetTextWithoutNotify(data, true);
}

}  // namespace scrivora
