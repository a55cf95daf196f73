// The main menu with every button the client gives it, at the window's 1280 x 720 and at
// 1920 x 1080, and the settings opened over it: everything reachable and readable (the side
// row once ran off the window; the settings let the menu's buttons show through).
#include <gtest/gtest.h>

#include <memory>

#include "app/text/Localisation.h"
#include "menus/keyboard/ClientKeyboard.h"
#include "menus/screens/MainMenuScreen.h"
#include "menus/screens/SettingsMenuScreen.h"
#include "menus/settings/MenuGameSettings_D.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/ui/LayoutCheck.h"

namespace scrivora {
namespace {

// Builds the main menu and the desktop settings in a test scene and checks what can be seen and
// hit there at two window sizes. The fixture's constructor wires the services with fixed answers,
// builds the menu, then the settings under the same parent, and runs a few frames so that
// positions are settled before a test reads them. The tests then open the settings or switch the
// language and compare the layout findings with an empty list.
struct FullMainMenu {
    platform::MemoryKeyValueStore languageStore;
    platform::MemoryKeyValueStore preferences;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    std::unique_ptr<Localisation> loc;
    platform::Input input;
    platform::testing::UiTestScene scene;
    InstalledKeyboardShortcuts shortcuts;
    std::shared_ptr<KeyboardConfiguration> keyboard;
    MainMenuScreen menu;
    MenuGameSettings_D* settings = nullptr;

    // The order matters: the window size is set before anything is built for it, the tables are
    // started before the Localisation that reads them, and the keyboard exists before the settings
    // that take a pointer to it.
    explicit FullMainMenu(platform::Vector2 screen) {
        platform::ScreenSettings::Main().SetSizePixels(screen);
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(languageStore, tables);
        platform::SceneObject::Create(scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        KeyboardConfigurationServices keys;
        keys.input = &input;
        keys.loc = loc.get();
        keyboard =
            InstallKeyboardConfiguration(*platform::SceneObject::Create(scene.runtime, "Keyboard"), keys, shortcuts);

        MainMenuScreenServices s;
        s.preferences = &preferences;
        s.menu.loc = loc.get();
        auto yes = [] { return true; };
        // The answers are constants, so the menu's readiness does not depend on a real login,
        // version check or network.
        s.menu.state.initialized = s.menu.state.emailVerified = s.menu.state.userNameAvailable = yes;
        s.menu.state.birthYearAvailable = s.menu.state.acceptedToS = s.menu.state.hasVersionDataCached = yes;
        s.menu.state.clientHasMinVersion = s.menu.state.hasRelaysCached = yes;
        auto no = [] { return false; };
        MenuReadinessSources& state = s.menu.state;
        state.isBanned = state.requireRegistration = state.platformAvailable = state.platformAuthTicketAvailable = no;
        state.loginInProgress = state.initializedButNotFullyLoggedIn = no;
        state.versionCheckInProgress = state.isUpdatingRelayData = no;
        // No test here presses one of these buttons, so actions that do nothing are enough.
        auto nothing = [] {};
        s.menu.openShop = s.menu.openSketchbook = s.menu.openWordEditor = nothing;
        s.openSettings = s.openEvents = s.openWardrobe = nothing;
        s.openBadgePicker = [](platform::SceneObject&) {};
        s.discordLink = "https://community.example/discord";
        s.offerPoll = true;
        // `s` is moved from here; the settings' services below therefore take their pointers from
        // the fixture's members again.
        menu = BuildMainMenu(scene.runtime, std::move(s));
        MenuSettingsServices settingsServices;
        settingsServices.preferences = &preferences;
        settingsServices.loc = loc.get();
        settingsServices.keyboard = keyboard.get();
        settings = BuildDesktopSettingsMenu(*menu.menu->Object().Parent(), std::move(settingsServices));
        Frames();
    }
    // Members are destroyed in reverse order, which would drop `keyboard` before `scene`.
    // Unloading the scenes in the body lets the rows go while the configuration they refer to is
    // still held.
    ~FullMainMenu() {
        // The shortcut rows unregister from the keyboard configuration as they go.
        scene.runtime.Scenes().UnloadAllForShutdown();
        shortcuts.Install(nullptr);
    }
    void Frames() {
        for (int i = 0; i < 3; ++i) scene.Frame();
    }
    // `screen` must be the size the fixture was built with. Texts are returned rather than a
    // count, so a failed comparison with the empty list prints every finding that is not allowed.
    std::vector<std::string> Findings(platform::Vector2 screen) {
        std::vector<std::string> out;
        for (const auto& f : testsupport::FindLayoutFaults(screen.x, screen.y))
            if (!testsupport::LayoutAllowed(f)) out.push_back(testsupport::LayoutFindingText(f));
        return out;
    }
};

TEST(MainMenuLayout, EveryButtonIsOnTheWindowAndTheSettingsCoverTheMenu) {
    for (const platform::Vector2 screen : {platform::Vector2{1280, 720}, platform::Vector2{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // A new fixture for each size: the previous one has unloaded its scenes before the window
        // size changes.
        FullMainMenu m(screen);
        EXPECT_EQ(m.Findings(screen), std::vector<std::string>{}) << "the menu";
        m.settings->Object().SetActive(true);
        m.Frames();
        EXPECT_EQ(m.Findings(screen), std::vector<std::string>{}) << "the settings over the menu";
        // The menu's corner buttons lie beside the settings' sheet: the cover takes them.
        for (platform::SceneObject* corner : {m.menu.wardrobeButton, m.menu.badgeButton}) {
            // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (1100, 20) and
            // (1180, 100) give (1140, 60).
            const auto c = platform::RectTransform::Of(*corner).WorldCorners();
            const platform::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            const platform::SceneObject* top = platform::UiRaycaster::RaycastTop(centre).object.Get();
            // A miss must fail here, because a null result would also differ from `corner` and
            // pass the next check.
            ASSERT_NE(top, nullptr);
            EXPECT_NE(top, corner) << corner->Name() << " answers beside the settings";
        }
    }
}

TEST(MainMenuLayout, TheFooterShowsTheCommunityOfTheLanguageAndThePoll) {
    FullMainMenu m({1280, 720});
    ASSERT_NE(m.menu.footer, nullptr);
    ASSERT_NE(m.menu.pollButton, nullptr);
    EXPECT_TRUE(m.menu.pollButton->ActiveInHierarchy());
    platform::SceneObject* discord = m.menu.footer->DiscordButton.Get();
    platform::SceneObject* qq = m.menu.footer->QQButton.Get();
    ASSERT_TRUE(discord && qq);
    struct Step {
        Language language;
        bool qqShown;
    };
    // The expected state flips at every step, so a button stuck either shown or hidden fails at
    // the latest on the second one.
    for (const Step& step : {Step{Language::SChinese, true}, Step{Language::German, false},
                             Step{Language::TChinese, true}, Step{Language::English, false}}) {
        // No frame runs between the switch and the checks: the footer has to react within
        // SetLanguage itself.
        m.loc->SetLanguage(step.language);
        EXPECT_EQ(qq->ActiveSelf(), step.qqShown) << static_cast<int>(step.language);
        // Exactly one of the two is shown: for German the QQ button is off, so the Discord button
        // has to be on.
        EXPECT_NE(discord->ActiveSelf(), step.qqShown) << static_cast<int>(step.language);
    }
    // Without a configured address the QQ button shows but cannot be used.
    EXPECT_TRUE(discord->GetComponent<platform::Button>()->IsInteractable());
    EXPECT_FALSE(qq->GetComponent<platform::Button>()->IsInteractable());
    // The loop ended on English, which hides the QQ button; Chinese brings it back so that its
    // layout is measured too.
    m.loc->SetLanguage(Language::SChinese);
    m.Frames();
    EXPECT_EQ(m.Findings({1280, 720}), std::vector<std::string>{}) << "the footer in Chinese";
}

}  // namespace
}  // namespace scrivora
