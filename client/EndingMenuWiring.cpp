// Places the ending's settings, report and leave buttons beside Back to lobby, each with the click
// sound.
#include "client/EndingMenuWiring.h"

#include <string>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "app/dialogs/BoxWidgets.h"
#include "match/ending/EndingHooks.h"
#include "platform/runtime/Handle.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {
namespace {

// Right of Back to lobby on the same top row, clear of the slides.
constexpr platform::Vector2 kRowCentre{-185, 320};
// Shared by the row and its buttons, so the buttons fill the row's height.
constexpr float kButtonHeight = 52;

}  // namespace

// The actions look up the boxes and scenes through `app` at each press, not when the hooks are
// made. `leaveGame` stays unset here.
MenuButtonHooks ClientMenuButtons(ClientApp& app, UiSounds* sounds) {
    MenuButtonHooks buttons;
    // A client without interface sounds clicks silently.
    buttons.clickSound = [sounds] {
        if (sounds != nullptr) sounds->ButtonClick();
    };
    buttons.showSettings = [&app] { app.Boxes().ShowSettings(); };
    buttons.showFeedback = [&app] { app.Boxes().ShowFeedback(MsgPriority::LowPriority); };
    buttons.loadMenu = [&app] { app.Scenes().LoadMenu(); };
    return buttons;
}

void ConnectEndingMenu(EndingHooks& hooks, MenuButtonHooks buttons, MatchContext& match) {
    // `texts` is copied while connecting, so `hooks.uiTexts` has to be filled before this call.
    // The hook keeps its own `buttons`, and each ending's component is given them anew.
    hooks.buildMenuButtons = [buttons = std::move(buttons), texts = hooks.uiTexts,
                              &match](platform::SceneObject& ending) {
        auto& row = boxwidgets::Place(ending, "EndingMenu", kRowCentre, {360, kButtonHeight});
        // The click handlers hold this handle and test it, so a press does nothing once the
        // component is gone.
        const platform::Handle<SettingsAndReturnToMenu> menu(
            row.Object().AddComponent<SettingsAndReturnToMenu>(buttons, match));
        // `row` is borrowed only while the buttons are built; the stored click handlers capture
        // `menu` alone.
        const auto button = [&row, texts](const std::string& name, float x, float width, const std::string& key,
                                          std::function<void()> onClick) {
            platform::Label* label = nullptr;
            boxwidgets::TextButton(row.Object(), name, {x, 0}, {width, kButtonHeight}, UiTextOf(texts, key),
                                   std::move(onClick), &label);
            if (label != nullptr) boxwidgets::ShrinkToFit(*label);
        };
        // Offsets are button centres within the 360 wide row: -125 with width 100 covers -175 to
        // -75, the next covers -71 to 59 and the last 63 to 175, which leaves gaps of 4.
        button("EndingMenu.Settings", -125, 100, "Settings", [menu] {
            if (auto* m = menu.Get()) m->OpenSettings();
        });
        button("EndingMenu.Feedback", -6, 130, "ReportIssueHeader", [menu] {
            if (auto* m = menu.Get()) m->OpenFeedback();
        });
        button("EndingMenu.MainMenu", 119, 112, "DialogMainMenu", [menu] {
            if (auto* m = menu.Get()) m->TryDisconnectAndGoToMenu();
        });
    };
}

}  // namespace scrivora
