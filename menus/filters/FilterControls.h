#pragma once
// The seven filter controls. Stored forms: the binary control "1"/"0"; the toggle control
// the selected values joined by ","; the number controls the value in decimal; the
// number-field control an empty text or the clamped integer; the text control its text.
// A stored value that does not parse leaves the control as the scene built it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "menus/filters/FilterControl.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "platform/runtime/Event.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {

// The part the value-holding controls share: the current value, the value at the last
// apply (a change since marks the control dirty) and its stored form.
template <typename T>
class ValueFilterControl : public FilterControl {
public:
    T Value;

    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(Stored(Value)); }

protected:
    ValueFilterControl(MenuWidgetServices services, T initial)
        : FilterControl(services), Value(initial), prevValue(initial) {}
    static std::string Stored(const std::string& value) { return value; }
    static std::string Stored(std::int32_t value) { return std::to_string(value); }

    T prevValue;
};

// A whole-number control: the filter counts as set unless the value is the inactive one.
class NumberValueFilterControl : public ValueFilterControl<std::int32_t> {
public:
    std::int32_t NumberUsedAsFilterInactive;

protected:
    NumberValueFilterControl(MenuWidgetServices services, std::int32_t initial, std::int32_t inactive)
        : ValueFilterControl(services, initial), NumberUsedAsFilterInactive(inactive) {}
    void TakeNumber(std::int32_t value) {
        Value = value;
        FiltersSet = Value != NumberUsedAsFilterInactive;
        SetSpriteAndArrow();
    }
};

// No panel: a click flips the filter and applies at once; it stores only when asked.
class BinaryFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    bool IsDirty() override { return true; }
    void ResetDirty() override {}
    void Click() override;
    void RequestSaveData() override;
    void LoadData(const std::string& data) override;
};

class ToggleFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    platform::Handle<FilterMultiSelectToggleManager> MultiSelectToggleManager;

    std::vector<std::int32_t> GetSelectedValues() const;
    template <typename T>
    std::vector<T> GetSelectedValuesAs() const {
        std::vector<T> values;
        for (std::int32_t v : GetSelectedValues()) values.push_back(static_cast<T>(v));
        return values;
    }
    void SetHasFilter(bool has) { FiltersSet = has; }

    bool IsDirty() override { return GetSelectedValues() != prevValues; }
    void ResetDirty() override { prevValues = GetSelectedValues(); }
    void RequestSaveData() override;
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    std::vector<std::int32_t> prevValues;
    platform::Event<bool>::Scoped hasValues_;
};

// A plain slider's value truncated to an integer, also shown as text.
class NumberFilterControl final : public NumberValueFilterControl {
public:
    explicit NumberFilterControl(MenuWidgetServices services) : NumberValueFilterControl(services, 16, 16) {}
    platform::Handle<platform::Slider> Slider;
    platform::Handle<platform::Label> NumberText;

    void OnSliderChanged(float value);
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    platform::Event<float>::Scoped changed_;
};

// The selected notch of a partial notched slider.
class PartialNumberFilterControl final : public NumberValueFilterControl {
public:
    explicit PartialNumberFilterControl(MenuWidgetServices services) : NumberValueFilterControl(services, 16, 1) {}
    platform::Handle<SlottedPartialSlider> Slider;

    void OnSliderChanged(int slot);
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    platform::Event<int>::Scoped changed_;
};

// The mapped value chosen on a drop-down slider of round times.
class LabelSliderNumberFilterControl final : public NumberValueFilterControl {
public:
    explicit LabelSliderNumberFilterControl(MenuWidgetServices services)
        : NumberValueFilterControl(services, 86400, 16) {}
    // Ten options, each its own mapped value (86400 is the ninth and the tenth).
    static constexpr std::array<std::int32_t, 10> AvailableRoundTimeSecondsForDropdown{15,  30,  60,  90,    120,
                                                                                       180, 300, 900, 86400, 86400};
    platform::Handle<DropdownSlider> Slider;

    void OnValueChanged(int value);
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    platform::Event<int>::Scoped changed_;
};

// A number typed into a field, clamped to [MinValue, MaxValue]; blank means no filter.
class InputfieldNumberFilterControl final : public ValueFilterControl<std::string> {
public:
    explicit InputfieldNumberFilterControl(MenuWidgetServices services) : ValueFilterControl(services, {}) {}
    platform::Handle<platform::InputField> InputField;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 100;

    void OnTextChanged(const std::string& text);
    void OnEndEdit();
    void Click() override;
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;
    void OnEnabled() override;

private:
    platform::Event<const std::string&>::Scoped changed_, ended_;
};

// A text typed into a field; the header shows "{caption}: {text}".
class TextFilterControl final : public ValueFilterControl<std::string> {
public:
    explicit TextFilterControl(MenuWidgetServices services) : ValueFilterControl(services, {}) {}
    platform::Handle<platform::InputField> InputField;
    // Required: the header shows this localised caption before the typed text.
    RequiredHook<std::string()> HeaderLocText{"TextFilterControl", "HeaderLocText"};

    std::string FormattedHeader() const;
    void SetTextWithoutNotify(const std::string& text, bool formatHeader);
    void OnTextChanged(bool formatHeader = true);
    void Click() override;
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Event<const std::string&>::Scoped changed_;
    platform::Event<>::Scoped language_;
};

}  // namespace scrivora
