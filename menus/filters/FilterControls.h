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

#include "menus/filters/FilterControl.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "platform/runtime/Event.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {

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
class NumberFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    platform::Handle<platform::Slider> Slider;
    platform::Handle<platform::Label> NumberText;
    std::int32_t NumberUsedAsFilterInactive = 16;
    std::int32_t Value = 16;

    void OnSliderChanged(float value);
    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(std::to_string(Value)); }
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    std::int32_t prevValue = 16;
    platform::Event<float>::Scoped changed_;
};

// The selected notch of a partial notched slider.
class PartialNumberFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    platform::Handle<SlottedPartialSlider> Slider;
    std::int32_t NumberUsedAsFilterInactive = 1;
    std::int32_t Value = 16;

    void OnSliderChanged(int slot);
    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(std::to_string(Value)); }
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    std::int32_t prevValue = 16;
    platform::Event<int>::Scoped changed_;
};

// The mapped value chosen on a drop-down slider of round times.
class LabelSliderNumberFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    // Ten options, each its own mapped value (86400 is the ninth and the tenth).
    static constexpr std::array<std::int32_t, 10> AvailableRoundTimeSecondsForDropdown{15,  30,  60,  90,    120,
                                                                                       180, 300, 900, 86400, 86400};
    platform::Handle<DropdownSlider> Slider;
    std::int32_t NumberUsedAsFilterInactive = 16;
    std::int32_t Value = 86400;

    void OnValueChanged(int value);
    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(std::to_string(Value)); }
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;

private:
    std::int32_t prevValue = 86400;
    platform::Event<int>::Scoped changed_;
};

// A number typed into a field, clamped to [MinValue, MaxValue]; blank means no filter.
class InputfieldNumberFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    platform::Handle<platform::InputField> InputField;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 100;
    std::string Value;

    void OnTextChanged(const std::string& text);
    void OnEndEdit();
    void Click() override;
    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(Value); }
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;
    void OnEnabled() override;

private:
    std::string prevValue;
    platform::Event<const std::string&>::Scoped changed_, ended_;
};

// A text typed into a field; the header shows "{caption}: {text}".
class TextFilterControl final : public FilterControl {
public:
    using FilterControl::FilterControl;
    platform::Handle<platform::InputField> InputField;
    std::function<std::string()> HeaderLocText;  // the localised caption
    std::string Value;

    std::string FormattedHeader() const;
    void SetTextWithoutNotify(const std::string& text, bool formatHeader);
    void OnTextChanged(bool formatHeader = true);
    void Click() override;
    bool IsDirty() override { return Value != prevValue; }
    void ResetDirty() override { prevValue = Value; }
    void RequestSaveData() override { SaveData(Value); }
    void LoadData(const std::string& data) override;

protected:
    void Wake() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string prevValue;
    platform::Event<const std::string&>::Scoped changed_;
    platform::Event<>::Scoped language_;
};

}  // namespace scrivora
