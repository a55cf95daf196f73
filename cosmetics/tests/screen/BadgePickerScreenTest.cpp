// The badge picker over the main menu, opened by the menu's Badge button with the shipped
// badge table, texts and icons: it lies over the play buttons, shows the owned badges and
// the option without badge, each with its title, and closes on Escape, on a click beside
// it (the Badge button among them) and on a choice. Drawn by the software renderer and
// compared with the reference (cosmetics/tests/data); SCRIVORA_UPDATE_SCREENSHOTS=1
// rewrites it. The makers' badge service is faked at the edge: the player owns two badges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "app/tests/DialogTestRig.h"
#include "cosmetics/badges/BadgeSelector.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "menus/screens/MainMenuScreen.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

struct BadgePickerScreen : ::testing::Test {
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    testing::DialogRig rig;
    RuntimeGameClock clock{rig.scene.runtime};
    platform::MemoryKeyValueStore preferences;
    std::shared_ptr<const SceneLookupTables> tables = LoadSceneTables(DefaultSceneTablesFile(kAssets));
    AssetSprites sprites{kAssets};
    std::unique_ptr<BadgeSelectorState> state;
    std::unique_ptr<BadgePickerOpener> opener;
    MainMenuScreen menu;
    platform::ScriptedInputSource script;

    void SetUp() override {
        ASSERT_TRUE(fonts);
        ASSERT_NE(tables, nullptr);
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        BadgeSelectorHooks hooks;
        hooks.preferences = &preferences;
        hooks.clock = &clock;
        hooks.fetchMedals = [](auto ok, auto) {
            ok({{BadgeType::HereFromTheStart, {}, 0}, {BadgeType::MLBRWinner, {}, 0}});
        };
        hooks.grantedNow = [](BadgeType type) { return Badge{type, {}, 0}; };
        state = std::make_unique<BadgeSelectorState>(hooks);
        BadgeViewServices view;
        view.badges = &tables->Badges;
        view.texts = rig.loc.get();
        view.sprite = [this](const std::string& path) { return sprites.Get(path); };
        view.keys = rig.keys;
        opener = std::make_unique<BadgePickerOpener>(*state, view);
        MainMenuScreenServices services;
        services.preferences = &preferences;
        services.menu.loc = rig.loc.get();
        services.openBadgePicker = [this](platform::SceneObject& page) { opener->Open(page); };
        menu = BuildMainMenu(rig.scene.runtime, std::move(services));
        platform::EventSystem* events = platform::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        events->SetInput(&rig.input);
        events->SetInputSource(&script);
        rig.Frames(3);
        ASSERT_NE(menu.badgeButton, nullptr);
    }
    void TearDown() override {
        // The menu and the picker on its page go before the badge state they listen to.
        if (menu.menu != nullptr) {
            platform::SceneObject* top = &menu.menu->Object();
            while (top->Parent() != nullptr) top = top->Parent();
            platform::SceneObject::DestroyImmediate(top);
        }
        platform::TextMeasurement::Install(nullptr);
    }

    void Click(platform::SceneObject& target) {
        platform::UiDriver::Click(script, platform::RectTransform::Of(target));
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(3);
    }
    // The topmost object a click at the widget's centre reaches.
    platform::SceneObject* HitAt(platform::SceneObject& widget) {
        platform::PointerEventData pointer;
        pointer.position = platform::UiDriver::ScreenCenter(platform::RectTransform::Of(widget));
        std::vector<platform::RaycastResult> hits;
        platform::EventSystem::Current()->RaycastAll(pointer, hits);
        return hits.empty() ? nullptr : hits.front().object.Get();
    }
    static bool Inside(const platform::SceneObject* object, const platform::SceneObject& root) {
        for (; object != nullptr; object = object->Parent())
            if (object == &root) return true;
        return false;
    }
    BadgeSelector& OpenPicker() {
        Click(*menu.badgeButton);
        BadgeSelector* picker = opener->Picker();
        EXPECT_NE(picker, nullptr);
        EXPECT_TRUE(picker && picker->Object().ActiveInHierarchy());
        return *picker;
    }
};

TEST_F(BadgePickerScreen, OpensOverThePlayButtonsWithTitledOptionsAndEveryWayOutClosesIt) {
    testsupport::ScopedLogCapture log;
    BadgeSelector& picker = OpenPicker();
    EXPECT_EQ(log.recorder->Text().find("disabling selector"), std::string::npos) << log.recorder->Text();
    BadgeSelectionOption* none = picker.NoBadgeOption();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Object().ActiveSelf()) << "the option without badge is always offered";
    EXPECT_EQ(none->TitleTMP.Get()->Text(), "No badge");
    EXPECT_EQ(picker.ShownOptions(), 3);
    for (BadgeSelectionOption* option : picker.SpawnedBadges()) {
        if (!option->Object().ActiveSelf()) continue;
        const std::string title = option->TitleTMP.Get()->Text();
        EXPECT_TRUE(title == "Here from the start" || title == "Battle royale winner") << title;
    }
    // On top of the menu: the play buttons under the panel are out of reach.
    platform::SceneObject& host = *menu.badgeButton->Parent()->Parent()->FindChild("Play")->FindChild("HostPublic");
    EXPECT_TRUE(Inside(HitAt(host), picker.Object()));
    EXPECT_TRUE(Inside(HitAt(none->Object()), none->Object()));
    platform::SoftwareRasterizer screen(kWidth, kHeight);
    platform::SceneRenderer(fonts).Render(screen);
    platform::testing::ExpectMatchesReferenceIn("cosmetics/tests/data", screen.Image(), "badge-picker-open.png", 24,
                                                0.01);

    rig.Escape();
    rig.Frames(2);
    EXPECT_FALSE(picker.Object().ActiveSelf()) << "Escape";

    OpenPicker();
    Click(*menu.badgeButton);  // Badge again: the click lands beside the panel
    EXPECT_FALSE(picker.Object().ActiveSelf()) << "Badge again";

    OpenPicker();
    opener->Open(*menu.badgeButton->Parent());  // the opener toggles where its button is reachable
    EXPECT_FALSE(picker.Object().ActiveSelf()) << "the opener again";

    OpenPicker();
    Click(*menu.badgeButton->Parent()->Parent()->FindChild("Title"));
    EXPECT_FALSE(picker.Object().ActiveSelf()) << "a click beside the panel";

    OpenPicker();
    Click(none->Object());  // on its picture, as a player aims
    EXPECT_FALSE(picker.Object().ActiveSelf()) << "a choice";
    EXPECT_EQ(BadgeSelectorState::ReadSelectedBadge(preferences), BadgeType::None);
}

}  // namespace
}  // namespace scrivora
