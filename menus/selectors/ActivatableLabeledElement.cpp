// The phone filter row: a toggle switching a labelled value on and off, stored under the row's
// identifier.
#include "menus/selectors/ActivatableLabeledElement.h"

#include "core/scene/TransformExtensions.h"
#include "menus/widgets/MenuText.h"
#include "ui/forms/readonly/ReadOnlyHub.h"

namespace scrivora {

// --- typed value ---

const std::string& ActivatableLabeledElementInpF::Identifier() {
    // Worked out on first use and then kept, so the storage key stays the same if the object is
    // moved in the hierarchy later.
    if (pp_identifier.empty()) pp_identifier = TransformExtensions::GetObjectHierarchyIdentifier(Object());
    return pp_identifier;
}

std::optional<std::vector<std::string>> ActivatableLabeledElementInpF::GetSelectedValues() {
    auto* field = InputField.Get();
    // A blank text counts as no value, so the row then reports nothing selected.
    if (!field || IsBlank(field->Text())) return std::nullopt;
    return std::vector<std::string>{field->Text()};
}

void ActivatableLabeledElementInpF::SaveData() {
    // Stores the text as typed, blank or not; the blank check belongs to reading.
    if (auto* field = InputField.Get()) services_.SaveAndFlush(Identifier(), field->Text());
}

std::optional<std::vector<std::string>> ActivatableLabeledElementInpF::LoadPersistedValues() {
    auto* field = InputField.Get();
    const auto& store = services_.Store();
    std::optional<std::string> stored;
    if (store.HasKey(Identifier())) stored = store.GetString(Identifier());
    // A stored text goes into the field. With none stored, the field is cleared and the key is
    // written, so the next load finds it. The result is then read back from the field, so the
    // blank rule applies to loaded text too.
    if (field) {
        if (stored) {
            field->SetText(*stored);
        } else {
            field->SetText("");
            services_.SaveAndFlush(Identifier(), "");
        }
    }
    return GetSelectedValues();
}

// --- popup value ---

std::optional<std::vector<std::string>> ActivatableLabeledElementPopup::GetSelectedValues() {
    auto* popup = Popup.Get();
    if (!popup) return std::nullopt;
    // Loads only if no selection is held yet, so a current choice is not replaced by the stored
    // one.
    if (!popup->SelectedItems) popup->LoadData();
    std::vector<std::string> values;
    for (std::int32_t v : *popup->SelectedItems) values.push_back(std::to_string(v));
    return values;
}

std::optional<std::vector<std::string>> ActivatableLabeledElementPopup::LoadPersistedValues() {
    auto* popup = Popup.Get();
    if (!popup) return std::nullopt;
    std::vector<std::string> values;
    // Unlike GetSelectedValues, this loads each time, even over a selection already held.
    for (std::int32_t v : popup->LoadData()) values.push_back(std::to_string(v));
    return values;
}

// --- the row ---

void ActivatableLabeledElement::OnStarted() {
    if (auto* toggle = Toggle.Get()) {
        // Set silently and before subscribing, so the starting state raises no event; the direct
        // OnValueChanged call below does that work once.
        toggle->SetIsOnWithoutNotify(Enabled);
        toggled_ = {toggle->onValueChanged, [this](bool) { OnValueChanged(); }};
    }
    ApplyReadOnly();
    OnValueChanged();
}

void ActivatableLabeledElement::ApplyReadOnly() {
    if (auto* hub = ReadOnlyHub.Get()) hub->SetReadOnly(!Enabled);
}

// The toggle is the source: its state goes to Enabled, then to the stored flag, then to the
// read-only state. Before LoadPersistentValue has made the setting, nothing is stored.
void ActivatableLabeledElement::OnValueChanged() {
    if (auto* toggle = Toggle.Get()) Enabled = toggle->IsOn();
    if (PersistentActivated) PersistentActivated->SetValue(Enabled);
    ApplyReadOnly();
}

bool ActivatableLabeledElement::LoadPersistentValue() {
    if (!PersistentActivated) {
        // Passing this component gives the flag a key of its own, apart from the value part's.
        pp_identifier = TransformExtensions::GetObjectHierarchyIdentifier(Object(), this);
        PersistentActivated.emplace(store_, pp_identifier, false, false);
    }
    Enabled = PersistentActivated->Value();
    // Silent, so loading does not write the flag straight back.
    if (auto* toggle = Toggle.Get()) toggle->SetIsOnWithoutNotify(Enabled);
    if (auto* value = ValueElem.Get()) value->LoadPersistedValues();
    return Enabled;
}

}  // namespace scrivora
