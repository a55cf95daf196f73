// Builds the phone's first-run language picker over the splash, one flag button per language.
#include "menus/frontdoor/MobileLanguagePicker.h"

#include "app/dialogs/BoxWidgets.h"
#include "menus/settings/MenuGameSettings_D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/buttons/SmallButtons.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {
namespace {

using boxwidgets::Panel;
using boxwidgets::Text;
using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Lays out the backdrop, title, hidden button holder and confirm button on one canvas and attaches
// the panel that runs the choice. No flag button is made during the build: MakeFlagButton is
// stored in the services, and the panel calls it later for each button the holder lacks. Since a
// button takes its index, position and name from the holder's child count, the calls have to
// follow the flag order and nothing else may be parented to the holder.
constexpr int kColumns = 4;
constexpr Vector2 kFlagSize{230, 120};
constexpr Vector2 kFlagSpacing{250, 140};

// The flag button for the next language in the holder's order: its place in the grid
// follows the buttons already there.
ButtonWithSelector* MakeFlagButton(SceneObject& holder) {
    const int index = static_cast<int>(holder.Children().size());
    const int column = index % kColumns, row = index / kColumns;
    // Centres four columns at x -375, -125, 125 and 375, and puts rows 0 to 2 at y 140, 0 and
    // -140. Index 5 is column 1, row 1, so it lands at (-125, 0). Twelve buttons fill the three
    // rows; a thirteenth would start a row at -280, level with the confirm button.
    const Vector2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kFlagSpacing.x,
                     (1.0f - static_cast<float>(row)) * kFlagSpacing.y};
    auto* flag = Panel(holder, "Flag" + std::to_string(index), at, kFlagSize, Color{0.93f, 0.93f, 0.95f, 1});
    flag->preserveAspect = true;
    SceneObject& object = flag->Object();
    object.AddComponent<platform::Button>();
    const std::vector<std::string>& names = LanguageOptionTexts();
    // The name is found by position, so LanguageOptionTexts() has to list the languages in the
    // order of the panel's flags. An index past its end gives an empty label.
    const std::string name = index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "";
    auto* label = Text(object, "Name", {0, -kFlagSize.y / 2 + 20}, {kFlagSize.x - 10, 36}, name, 24);
    label->color = boxwidgets::InkColour();
    // The label lies over the flag; not being a raycast target, it lets a press on the name reach
    // the button.
    label->raycastTarget = false;
    auto* selector =
        Panel(object, "Selector", {0, -kFlagSize.y / 2 - 6}, {kFlagSize.x, 8}, Color{0.95f, 0.70f, 0.1f, 1});
    selector->raycastTarget = false;
    // Starts hidden; the panel switches on the mark of the preferred language when it fills the
    // grid.
    selector->Object().SetActive(false);
    auto* button = object.AddComponent<ButtonWithSelector>();
    button->Selector = &selector->Object();
    return button;
}

}  // namespace

MobileLanguageSelectPanel& BuildMobileLanguagePicker(platform::Runtime& runtime, LanguagePanelServices services,
                                                     const MobileLanguagePickerTexts& texts) {
    SceneObject& root = MakeScreenCanvas(runtime, "MobileLanguageSelectPanel", 50);
    // Over the whole splash, whatever the screen's shape.
    boxwidgets::Fill(Panel(root, "Backdrop", {0, 0}, {1280, 720}, Color{0.22f, 0.30f, 0.36f, 1})->Object());
    Text(root, "Title", {0, 280}, {900, 70}, texts.title, 44)->color = Color{1, 1, 1, 1};
    SceneObject& holder = boxwidgets::Place(root, "LanguageSelectorHolder", {0, 10}, {1000, 420}).Object();
    // The panel activates the holder once its buttons are filled. When a stored language is
    // applied instead, it stays hidden.
    holder.SetActive(false);
    // Has to be set before the services are moved into the panel on the next statement.
    services.createButton = [](SceneObject& parent) { return MakeFlagButton(parent); };
    auto* panel = root.AddComponent<MobileLanguageSelectPanel>(std::move(services));
    panel->LanguageSelectorHolder = &holder;
    boxwidgets::TextButton(root, "ConfirmLanguage", {0, -280}, {300, 70}, texts.confirm,
                           [panel] { panel->ConfirmLanguageSelection(); });
    return *panel;
}

}  // namespace scrivora
