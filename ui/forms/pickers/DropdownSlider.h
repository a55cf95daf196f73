#pragma once
// A number picker on a notched slider: a caption, the current value as text and, on an
// editable last notch, a field for a typed value. It translates between slots and the
// numbers the page stores (a slot-to-value mapping and a custom value).
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "ui/forms/pickers/SlottedSlider.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class DropdownSlider final : public ReadOnlyBehaviour {
public:
    using LocalisationFunction = Callback<std::string(int)>;

    struct MappingOrValue {
        std::optional<std::vector<int>> Mapping;
        bool CustomSet = false;
        int CustomValue = 0;
        bool Exists() const { return Mapping.has_value(); }
        void SetValue(int v) {
            CustomValue = v;
            CustomSet = true;
        }
        void RemoveValue() { CustomSet = false; }
    };

    // languageChanged: the UI language's change event (Localisation::OnLanguageChanged),
    // or none where the texts never change.
    explicit DropdownSlider(platform::Event<>* languageChanged = nullptr) : languageChanged_(languageChanged) {}

    platform::Event<int> OnValueChanged;
    // The localised caption. Optional: a slider that has no caption row (the lobby's
    // filters by icon) shows none.
    OptionalHook<std::string()> Label;
    platform::Handle<scrivora::SlottedSlider> SlottedSlider;
    platform::Handle<platform::Label> LabelText, ValueText;
    platform::Handle<platform::InputField> InputField;
    int MinValue = INT_MIN;
    int MaxValue = INT_MAX;
    MappingOrValue MapOrValue;

    void SetOptions(std::vector<int> options, LocalisationFunction localisation);
    void SetOptionsWithMapping(std::vector<int> options);
    void SetOptionsWithMapping(std::vector<int> options, LocalisationFunction localisation, std::vector<int> mapping,
                               std::string postfix);
    void SetSelectedValueWithoutNotify(int value, bool useMapping);
    int SelectedValue() const;
    int SelectedSlot() const { return selectedSlot_; }
    void SetReadOnly(bool readOnly) override;

    void OnSlottedSliderChange(int slot);
    void ValueClicked();
    void OnInputFieldFocus();
    void OnInputFieldValueEntered();
    // Caption, rebuild and the current value announced again.
    void ResetLoc();

protected:
    void OnEnabled() override { ResetLoc(); }
    void OnStarted() override;
    void OnDestroyed() override { languageSubscription_.Reset(); }

private:
    void SetUp();
    void ChangeValue(int slot);
    std::string OptionText(int slot) const;
    std::string ValueWithPostfix(int value) const;
    int LastSlot() const { return static_cast<int>(options_.size()) - 1; }
    bool OnEditableLastSlot(int slot) const;
    void ShowInputField(bool show);
    void SetValueText(const std::string& text);

    platform::Event<>* languageChanged_;
    platform::Event<>::Scoped languageSubscription_;
    std::vector<int> options_;
    LocalisationFunction localisation_;
    std::string postFix_;
    int selectedSlot_ = 0;
    bool readOnly_ = false;
};

}  // namespace scrivora
