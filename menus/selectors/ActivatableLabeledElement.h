#pragma once
// The phone filter row: a toggle that switches a labelled value part on and off. The
// enabled flag is stored under the row's identifier with the row's own object name
// appended; the value part stores its own value (a typed text, or a popup's selection).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/PersistentSettings.h"
#include "menus/selectors/PopupSelector.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

class ReadOnlyHub;

class ActivatableLabeledElementValue : public platform::Component {
public:
    virtual std::optional<std::vector<std::string>> GetSelectedValues() = 0;
    virtual std::optional<std::vector<std::string>> LoadPersistedValues() = 0;
    bool HasSelectedValues() {
        const auto values = GetSelectedValues();
        return values && !values->empty();
    }
};

class ActivatableLabeledElementInpF final : public ActivatableLabeledElementValue {
public:
    explicit ActivatableLabeledElementInpF(MenuWidgetServices services) : services_(services) {}
    platform::Handle<platform::InputField> InputField;

    std::optional<std::vector<std::string>> GetSelectedValues() override;
    std::optional<std::vector<std::string>> LoadPersistedValues() override;
    // Bound to the field's edit events.
    void SaveData();

private:
    const std::string& Identifier();
    MenuWidgetServices services_;
    std::string pp_identifier;
};

class ActivatableLabeledElementPopup final : public ActivatableLabeledElementValue {
public:
    platform::Handle<PopupSelector> Popup;

    std::optional<std::vector<std::string>> GetSelectedValues() override;
    std::optional<std::vector<std::string>> LoadPersistedValues() override;
    template <typename T>
    std::vector<T> GetSelectedValuesAs() {
        auto* popup = Popup.Get();
        if (!popup) return {};
        if (!popup->SelectedItems) popup->LoadData();
        return popup->GetSelectedValues<T>();
    }
};

class ActivatableLabeledElement final : public platform::Component {
public:
    // `store`: the client's preference store, which keeps the enabled flag.
    explicit ActivatableLabeledElement(platform::KeyValueStore& store) : store_(store) {}

    platform::Handle<platform::Toggle> Toggle;
    platform::Handle<scrivora::ReadOnlyHub> ReadOnlyHub;
    platform::Handle<ActivatableLabeledElementValue> ValueElem;
    bool Enabled = false;

    // Reads the stored flag (first call: makes the setting) and the value part.
    bool LoadPersistentValue();
    bool HasSelectedValues() { return ValueElem && ValueElem->HasSelectedValues(); }
    std::optional<std::vector<std::string>> SelectedValues() {
        return ValueElem ? ValueElem->GetSelectedValues() : std::nullopt;
    }
    // Bound to the toggle.
    void OnValueChanged();
    const std::string& Identifier() const { return pp_identifier; }

protected:
    void OnStarted() override;

private:
    void ApplyReadOnly();

    platform::KeyValueStore& store_;
    std::string pp_identifier;
    std::optional<PersistentBool> PersistentActivated;
    platform::Event<bool>::Scoped toggled_;
};

}  // namespace scrivora
