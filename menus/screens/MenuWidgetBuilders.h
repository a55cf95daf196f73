#pragma once
// Builders of the menus' widgets from plain platform widgets, for the screens built in
// code: a shortcut row, a popup selector over fixed captions with its choose dialogue,
// and a number-field filter with its drop-down panel. Positions are in the parent's
// pixels from its centre. Object names and sibling order are the storage keys of the
// widgets' values: keep them when changing a screen.
#include <cstdint>
#include <string>
#include <vector>

#include "menus/filters/FilterControls.h"
#include "menus/keyboard/KeyboardButtonLink.h"
#include "menus/selectors/PopupSelector.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

// Where a shortcut row puts its parts, in the row's pixels from its centre.
struct ShortcutRowGeometry {
    platform::Vector2 size{760, 56};
    float descX = -200, descWidth = 360, keyX = 130, keyWidth = 260, resetX = 330, resetWidth = 100, font = 30;
};

// The action's name, its binding on a button that records a new one, and a reset button.
KeyboardButtonLink* BuildShortcutRow(platform::SceneObject& parent, KeyboardConfiguration& config, ShortcutType action,
                                     platform::Vector2 centre, const ShortcutRowGeometry& geometry = {});
// The settings were confirmed / cancelled: every live row applies / discards.
void ApplyShortcutRows(KeyboardConfiguration& config);
void DiscardShortcutRows(KeyboardConfiguration& config);

// "<", the current caption (opens the dialogue), ">"; the dialogue lists the captions
// and closes with its OK button. The selection is loaded when the selector starts.
PopupSelectorText* BuildTextPopup(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                  std::vector<std::string> captions, std::vector<std::int32_t> defaults,
                                  MenuWidgetServices services);

// A header button with `caption` that opens a panel with a number field.
InputfieldNumberFilterControl* BuildNumberFieldFilter(platform::SceneObject& parent, const std::string& name,
                                                      platform::Vector2 centre, const std::string& caption,
                                                      MenuWidgetServices services);

// Loads its popup's stored selection when it starts (after the screen is built).
class LoadSelectionOnStart final : public platform::Component {
public:
    platform::Handle<PopupSelector> Popup;

protected:
    void OnStarted() override {
        if (auto* popup = Popup.Get()) popup->LoadData();
    }
};

}  // namespace scrivora
