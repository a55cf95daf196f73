#pragma once
// The dialogues behind a popup selector. The choose dialogue lists one entry per option:
// its highlight moves with clicks and steps (and steps hand the new selection to the
// selector at once), its chosen mark only with Load (opening, Ok, or the selector's
// SetValues). The multi-select dialogue is a set of on/off tiles. Entry creators fill a
// choose dialogue and reset its selector to the defaults.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/selectors/PopupSelector.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class PU_Dialogue : public platform::Component {
public:
    platform::Handle<PopupSelector> HostPopupSelector;

    virtual void Ok() = 0;
    // `chosen` unset: nothing chosen yet (the multi-select dialogue then selects all).
    virtual void Load(const std::optional<std::vector<std::int32_t>>& chosen, bool openDialogue) = 0;
    virtual void SetNextValue();
    virtual void SetPrevValue();
    // Hides the dialogue.
    void Cancel();
};

class PU_ChooseItemDialogue;

class PU_ChooseItemDialogueEntry final : public platform::Component {
public:
    std::int32_t Index = 0;
    bool CurrentlySelected = false;
    platform::Handle<PU_ChooseItemDialogue> HostDialogue;
    platform::Handle<platform::Image> Image;
    platform::Handle<platform::Label> Text;
    platform::Handle<platform::SceneObject> Selected;
    platform::Handle<platform::SceneObject> Glyph;
    std::shared_ptr<const platform::Sprite> AvailableSprite, NotAvailableSprite;
    platform::Color NotSelectedTextColor{57 / 255.0f, 87 / 255.0f, 165 / 255.0f, 1};
    platform::Color SelectedTextColor{0, 0, 0, 1};

    void Click();
    void SetSelected();
    void SetChosen();
    void SetUnselected(bool alsoGlyph);
    void SetAvailable(bool available);
    void CheckParentDialogue();
    std::string LocalText() const { return Text ? Text->Text() : std::string(); }
};

class PU_ChooseItemDialogue final : public PU_Dialogue {
public:
    std::vector<platform::Handle<PU_ChooseItemDialogueEntry>> Children;

    void Load(const std::optional<std::vector<std::int32_t>>& chosen, bool openDialogue) override;
    void Select(std::int32_t index);
    void SetNextValue() override;
    void SetPrevValue() override;
    void SetAvailableUntil(std::int32_t count);
    void Ok() override;
    PU_ChooseItemDialogueEntry* FindChild(std::int32_t index) const;
    std::int32_t SelectedIndex() const { return selectedIndex; }

private:
    void HandOver();
    std::int32_t selectedIndex = -1;
};

// Makes one entry under the parent (the template).
using ChooseEntryTemplate = Callback<PU_ChooseItemDialogueEntry*(platform::SceneObject& parent)>;

// Numbered entries captioned 1, 2, 3, ...
class PU_ChooseItemDialogueEntryCreator final : public platform::Component {
public:
    platform::Handle<PU_ChooseItemDialogue> ChooseItemDialogue;
    ChooseEntryTemplate Proto;
    platform::Handle<platform::SceneObject> Parent;
    std::int32_t AutoCreateCount = 0;

    void Create(std::int32_t count);

protected:
    void OnStarted() override;
};

// Entries captioned with names and showing pictures.
class PU_ChooseItemDialogueImageEntryCreator final : public platform::Component {
public:
    platform::Handle<PU_ChooseItemDialogue> ChooseItemDialogue;
    ChooseEntryTemplate Proto;
    platform::Handle<platform::SceneObject> Parent;

    void Create(const std::vector<std::string>& names,
                const std::vector<std::shared_ptr<const platform::Sprite>>& sprites);
};

class PU_MultiSelectDialogue final : public PU_Dialogue {
public:
    platform::Handle<FilterMultiSelectToggleManager> MultiSelectToggle;

    void Load(const std::optional<std::vector<std::int32_t>>& chosen, bool openDialogue) override;
    void Ok() override;
};

}  // namespace scrivora
