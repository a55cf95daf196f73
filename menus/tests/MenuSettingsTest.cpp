// The settings menus: fresh-install defaults read back through the SQLite preference
// file, the reversible edits (preview, OK, Cancel), the region rule, the crash-report
// entries and the resolution list.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/dialogs/InfoBox.h"
#include "menus/tests/MenuRigOptions.h"
#include "core/GlobalVars.h"
#include "menus/settings/MenuGameSettings_D.h"
#include "menus/settings/MenuGameSettings_M.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using platform::Resolution;

// Runs the settings values and both menu variants against a real preference file in a temporary
// folder, so a check on a saved key looks at the same store the menus write to. The desktop tests
// share one cycle: Open activates the menu, a control's setter previews an edit, and Ok or Cancel
// ends it. The phone test wires its popups by hand and raises their change events itself. Values
// and menus borrow the store by reference or raw pointer, so the SqliteStore has to outlive them.
// The mobile flag in GlobalVars is shared by the whole process and is put back to false after use.
struct SqliteStore {
    // Declared before store because Reopen builds the file path from it, and destroyed after it,
    // so the database object is gone before its folder is.
    testsupport::TempDir folder;
    std::shared_ptr<platform::SqliteKeyValueStore> store;
    SqliteStore() { Reopen(); }
    // Drops the old store before creating the new one. Without the reset, make_shared would open
    // the file while the previous store object still existed. Anything built on the old *store
    // must be gone before this runs, since the shared pointer here is its owner.
    void Reopen() {
        store.reset();
        store = std::make_shared<platform::SqliteKeyValueStore>(folder / "preferences.sqlite");
    }
};

TEST(MenuSettingValues, FreshInstallReadsDefaultsAndWritesNothing) {
    SqliteStore file;
    platform::ScriptedDisplaySettings display;
    // The largest mode sits in the middle, so picking either the first or the last entry would
    // give a wrong default.
    display.modes = {{1920, 1080, 60}, {2560, 1440, 60}, {1280, 720, 60}};
    {
        // The inner block ends the life of v before Reopen destroys the store it was built on.
        MenuGameSettingValues v(*file.store);
        EXPECT_TRUE(v.AllowDataCollection.Value());
        EXPECT_EQ(v.AutosaveImage.Value(), AutoSaveImage::None);
        EXPECT_FALSE(v.PEnableClassicBGM.Value());
        EXPECT_FLOAT_EQ(v.MusicVolume.Value(), 0.5f);
        EXPECT_FLOAT_EQ(v.SoundVolume.Value(), 0.5f);
        EXPECT_EQ(v.ServerRegionLimiter.Value(), ServerRegion::Global);
        EXPECT_FALSE(v.FullScreen.Value());
        EXPECT_TRUE(v.HighLineQuality.Value());
        EXPECT_FALSE(v.CharacterShadows.Value());
        EXPECT_EQ(v.MaxFPS.Value(), 120);
        EXPECT_FALSE(v.UsePenPressure.Value());
        // Reading a default must leave its key absent. The key is streamed into the message to
        // name the one that failed. The screen size is not in this list because reading it does
        // store a value, as the ScreenY check after the reopen shows.
        for (const char* key : {"data_collection", "autoimgsave", "classicbgm", "musicVol3", "soundVol3",
                                "serverRegionLimiterNew", "full", "linequality", "char_shadow", "mfps", "penpressure"})
            EXPECT_FALSE(file.store->HasKey(key)) << key;
        // The largest size, not the last one reported.
        EXPECT_EQ(v.Screen.ScreenWidth(display), 2560);
        EXPECT_EQ(v.Screen.ScreenHeight(display), 1440);
    }
    file.Reopen();
    MenuGameSettingValues again(*file.store);
    EXPECT_EQ(again.Screen.ScreenWidth(display), 2560);
    EXPECT_EQ(file.store->GetInt("ScreenY"), 1440);
    // With no display modes the answer is 1280x720, even though the file already holds the
    // 2560x1440 default. The fallback wins over the stored size.
    platform::ScriptedDisplaySettings none;
    MenuGameSettingValues headless(*file.store);
    EXPECT_EQ(headless.Screen.ScreenWidth(none), 1280);
    EXPECT_EQ(headless.Screen.ScreenHeight(none), 720);

    // The line quality key was never written, so this reads the default, which is true on desktop
    // and false on mobile. The flag is set before phone is built, so the result holds whether the
    // default is picked at construction or on reading.
    GlobalVars::SetIsMobile(true);
    MenuGameSettingValues phone(*file.store);
    EXPECT_FALSE(phone.HighLineQuality.Value());
    GlobalVars::SetIsMobile(false);
}

TEST(MenuSettingValues, RegionReadsBackOnlyGlobalAndAsia) {
    SqliteStore file;
    ServerRegionLimiterValue region(*file.store);
    // ASIA is the one stored text here that reads back as itself. A valid name such as EMEA, a
    // number and an empty string fall back to Global.
    const struct {
        const char* stored;
        ServerRegion reads;
    } cases[] = {{"ASIA", ServerRegion::ASIA},
                 {"EMEA", ServerRegion::Global},
                 {"Global", ServerRegion::Global},
                 {"2", ServerRegion::Global},
                 {"", ServerRegion::Global}};
    // One region object serves the whole loop while the key changes underneath it, so Value has to
    // read the store again on each call and may not cache.
    for (const auto& c : cases) {
        file.store->SetString("serverRegionLimiterNew", c.stored);
        EXPECT_EQ(region.Value(), c.reads) << c.stored;
    }
    // Writing and reading are not symmetric: OCE is saved by name, yet the next read gives Global.
    region.SetValue(ServerRegion::OCE);
    EXPECT_EQ(file.store->GetString("serverRegionLimiterNew"), "OCE");
    EXPECT_EQ(region.Value(), ServerRegion::Global);
}

// A desktop settings menu built from plain controls over a dialog manager.
struct DesktopMenu {
    // First member, so it is destroyed last, after the rig and the menu that hold a raw pointer to
    // its store.
    SqliteStore file;
    testing::DialogRig rig;
    platform::ScriptedDisplaySettings display;
    MenuGameSettings_D* menu = nullptr;
    platform::Toggle *data = nullptr, *classic = nullptr, *lineQuality = nullptr, *fullScreen = nullptr;
    platform::Dropdown *language = nullptr, *region = nullptr, *fps = nullptr, *resolution = nullptr,
                       *autosave = nullptr;
    platform::SceneObject* capaButton = nullptr;
    // Gets one entry per consent write, so a test can check both how often it was written and with
    // what value.
    std::vector<bool> consents;
    bool capable = false;
    int relayUpdates = 0;
    bool inMainMenu = false;

    DesktopMenu() {
        // 1920x1080 appears at two refresh rates and the largest size is not last. Merged by size,
        // the options become 0 = 1280x720, 1 = 1920x1080 and 2 = 1600x900.
        display.modes = {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {1600, 900, 60}};
        display.frameRate = 120;
        MenuSettingsServices services;
        services.preferences = file.store.get();
        services.loc = rig.loc.get();
        services.boxes = rig.manager;
        services.display = &display;
        // The service lambdas capture this and read the members when called, so a test can flip a
        // flag on a menu that is already built. It also means a DesktopMenu must stay at the
        // address where it was constructed.
        services.mlCapable = [this] { return capable; };
        services.performMLCheck = [this] { capable = true; };
        services.writeDataAccepted = [this](bool on) { consents.push_back(on); };
        services.updateRelayForNewGames = [this] { ++relayUpdates; };
        services.inMainMenuScene = [this] { return inMainMenu; };
        // NA is disabled and DEV_LOCAL is enabled but still left out, which leaves Global, EMEA
        // and ASIA as options 0, 1 and 2. ASIA is fourth in this table but third in the dropdown,
        // so a table index cannot serve as an option index.
        services.regions = {{ServerRegion::Global, "UIKey.RegionGlobal", true},
                            {ServerRegion::EMEA, "UIKey.RegionEMEA", true},
                            {ServerRegion::NA, "UIKey.RegionNA", false},
                            {ServerRegion::ASIA, "UIKey.RegionASIA", true},
                            {ServerRegion::DEV_LOCAL, "UIKey.RegionDev", true}};
        auto* root = platform::SceneObject::Create(rig.scene.runtime, "Settings");
        // Inactive until Open, so the control fields below are filled in before the menu is first
        // activated.
        root->SetActive(false);
        // The services are moved into the menu; the local object must not be used after this line.
        menu = root->AddComponent<MenuGameSettings_D>(std::move(services));
        auto toggle = [&](const char* name) {
            return platform::SceneObject::Create(rig.scene.runtime, name, root)->AddComponent<platform::Toggle>();
        };
        auto dropdown = [&](const char* name) {
            return platform::SceneObject::Create(rig.scene.runtime, name, root)->AddComponent<platform::Dropdown>();
        };
        menu->ImageUploadToggle = data = toggle("Data");
        menu->ClassicBGM = classic = toggle("Classic");
        menu->LineQualityToggle = lineQuality = toggle("LineQuality");
        menu->FullScreenToggle = fullScreen = toggle("FullScreen");
        menu->LanguageDropdown = language = dropdown("Language");
        menu->RegionDropdown = region = dropdown("Region");
        menu->FPSDropdown = fps = dropdown("Fps");
        menu->ResolutionDropdown = resolution = dropdown("Resolution");
        menu->AutosaveImagesDropdown = autosave = dropdown("Autosave");
        capaButton = platform::SceneObject::Create(rig.scene.runtime, "TestClassifier", root);
        menu->AiCapaButtons.emplace_back(capaButton);
    }
    void Open() {
        menu->Object().SetActive(true);
        rig.Frames(2);
    }
    // Compares the whole message text, so callers must look up the expected text in the language
    // the box was made in. Boxes without an InfoBox or a message label are skipped.
    int InfoBoxesWith(const std::string& text) const {
        int n = 0;
        for (auto* box : rig.VariableBoxes())
            if (auto* info = box->GetComponent<InfoBox>(); info && info->Message && info->Message->Text() == text) ++n;
        return n;
    }
};

TEST(MenuGameSettingsDesktop, LanguagePreviewTwiceThenCancelReturnsToTheOpeningLanguage) {
    DesktopMenu m;
    m.Open();
    // Confirms that option 0 is the starting point, so the German pick below is a real change.
    ASSERT_EQ(m.language->Value(), 0);
    m.language->SetValue(static_cast<int>(Language::German));
    EXPECT_EQ(m.rig.loc->ActiveLanguage(), Language::German);
    // A second preview before Cancel: the menu must go back to English, not to German, the
    // language before the last pick.
    m.language->SetValue(static_cast<int>(Language::French));
    EXPECT_EQ(m.rig.loc->ActiveLanguage(), Language::French);
    m.menu->Cancel();
    EXPECT_EQ(m.rig.loc->ActiveLanguage(), Language::English);
    EXPECT_FALSE(m.menu->Object().ActiveSelf());

    // Outside the main menu a confirmed language change needs a restart; inside it does not.
    m.Open();
    m.language->SetValue(static_cast<int>(Language::German));
    m.menu->Ok();
    m.rig.Frames(3);
    // The expected notice is looked up after the switch, so it matches the text of the newly
    // active language.
    EXPECT_EQ(m.InfoBoxesWith(m.rig.loc->GetLoc(TranslateKey::RestartToApply)), 1);
    m.inMainMenu = true;
    m.Open();
    m.language->SetValue(static_cast<int>(Language::English));
    EXPECT_FALSE(m.menu->RestartReqChange);
}

TEST(MenuGameSettingsDesktop, RegionPicksStoreOnOkAndCancelRestores) {
    DesktopMenu m;
    m.Open();
    // Disabled entries and the development region are not offered.
    ASSERT_EQ(m.region->Options().size(), 3u);
    EXPECT_EQ(m.menu->RegionOfOption(2), ServerRegion::ASIA);
    // Indexes outside the list map to Global at both ends: -1 below it, and 3, one past the last
    // of three options.
    EXPECT_EQ(m.menu->RegionOfOption(-1), ServerRegion::Global);
    EXPECT_EQ(m.menu->RegionOfOption(3), ServerRegion::Global);

    m.region->SetValue(2);
    EXPECT_FALSE(m.file.store->HasKey("serverRegionLimiterNew"));  // not before OK
    m.menu->Ok();
    EXPECT_EQ(m.file.store->GetString("serverRegionLimiterNew"), "ASIA");
    EXPECT_EQ(m.relayUpdates, 1);

    m.Open();
    EXPECT_EQ(m.region->Value(), 2);
    m.region->SetValue(1);  // EMEA: stored by name, reads back Global
    m.menu->Ok();
    EXPECT_EQ(m.file.store->GetString("serverRegionLimiterNew"), "EMEA");
    EXPECT_EQ(m.menu->Values().ServerRegionLimiter.Value(), ServerRegion::Global);
    EXPECT_EQ(m.relayUpdates, 2);

    // Cancel stores the region read when the edit was made.
    m.Open();
    // EMEA was stored but reads back as Global, so the dropdown reopens on option 0 and not on the
    // option 1 picked before.
    EXPECT_EQ(m.region->Value(), 0);
    m.region->SetValue(2);
    m.menu->Cancel();
    EXPECT_EQ(m.menu->Values().ServerRegionLimiter.Value(), ServerRegion::Global);
    // Still 2: the two confirmed picks each updated the relay once, and the cancelled one did not.
    EXPECT_EQ(m.relayUpdates, 2);
}

TEST(MenuGameSettingsDesktop, RestartNoticeOnlyOnOkAfterLineQuality) {
    DesktopMenu m;
    m.Open();
    const std::string notice = m.rig.loc->GetLoc(TranslateKey::RestartToApply);
    m.lineQuality->SetIsOn(false);
    m.menu->Cancel();
    // Frames run before counting, so a box that appears a little later would still be caught.
    m.rig.Frames(3);
    EXPECT_EQ(m.InfoBoxesWith(notice), 0);
    // Cancel leaves no key behind, not even one holding the default.
    EXPECT_FALSE(m.file.store->HasKey("linequality"));

    m.Open();
    EXPECT_TRUE(m.lineQuality->IsOn());
    m.lineQuality->SetIsOn(false);
    m.menu->Ok();
    m.rig.Frames(3);
    EXPECT_EQ(m.InfoBoxesWith(notice), 1);
    EXPECT_EQ(m.file.store->GetInt("linequality"), 0);
    // The flag is cleared once the notice has been given, so it does not carry over into the next
    // edit.
    EXPECT_FALSE(m.menu->RestartReqChange);
}

TEST(MenuGameSettingsDesktop, FrameRateCancelRestoresTheOpeningRate) {
    DesktopMenu m;
    m.Open();
    EXPECT_EQ(m.fps->Value(), 2);  // "120"
    m.fps->SetValue(1);            // 60
    EXPECT_EQ(m.display.frameRate, 60);
    // Option 1 is 60, 2 is 120 and 3 is 240. After two previews Cancel must return to 120, the
    // rate at opening, rather than to 60.
    m.fps->SetValue(3);  // 240
    EXPECT_EQ(m.display.frameRate, 240);
    m.menu->Cancel();
    EXPECT_EQ(m.display.frameRate, 120);
    // A preview changes the display alone; the preference is written on OK.
    EXPECT_FALSE(m.file.store->HasKey("mfps"));

    m.Open();
    m.fps->SetValue(1);
    m.menu->Ok();
    EXPECT_EQ(m.display.frameRate, 60);
    EXPECT_EQ(m.file.store->GetInt("mfps"), 60);
}

TEST(MenuGameSettingsDesktop, DataCollectionOffBlanksCrashEntriesAndWritesDeclinedConsent) {
    DesktopMenu m;
    m.Open();
    CrashIdentity identity{true, "TITLE1", "MASTER1", std::string("and_device")};
    // The same reporter is used for the three configurations, so the call with collection off has
    // to overwrite the ids left by the first one.
    platform::CrashReporter reporter;
    MenuGameSettings::ConfigureCrashAnalytics(reporter, m.menu->Values().AllowDataCollection.Value(), identity);
    EXPECT_EQ(reporter.Metadata("playerTitleId"), "TITLE1");
    EXPECT_EQ(reporter.Metadata("platformId"), "and_device");

    m.data->SetIsOn(false);
    EXPECT_TRUE(m.consents.empty());  // written on OK
    m.menu->Ok();
    EXPECT_EQ(m.consents, std::vector<bool>{false});
    EXPECT_EQ(m.file.store->GetInt("data_collection"), 0);
    MenuGameSettingValues after(*m.file.store);
    MenuGameSettings::ConfigureCrashAnalytics(reporter, after.AllowDataCollection.Value(), identity);
    for (const char* entry : {"playerTitleId", "playerMasterId", "platformId"}) EXPECT_EQ(reporter.Metadata(entry), "");
    std::ostringstream report;
    reporter.WriteReport(report);
    // The entries are blanked, not removed: the report still lists the three names, in
    // alphabetical order, with nothing after the colon.
    EXPECT_EQ(report.str(), "[metadata]\nplatformId: \nplayerMasterId: \nplayerTitleId: \n");

    // Logged out: the account ids are empty, the device id stays.
    MenuGameSettings::ConfigureCrashAnalytics(reporter, true, CrashIdentity{false, "", "", std::string("dev")});
    EXPECT_EQ(reporter.Metadata("playerTitleId"), "");
    EXPECT_EQ(reporter.Metadata("platformId"), "dev");
}

TEST(MenuGameSettingsDesktop, ResolutionListOffersEachSizeOnceAndPreviews) {
    DesktopMenu m;
    m.Open();
    ASSERT_EQ(m.resolution->Options().size(), 3u);
    EXPECT_EQ(m.resolution->Options()[1].text, "1920x1080");
    EXPECT_EQ(m.resolution->Options()[2].text, "1600x900");
    EXPECT_EQ(m.resolution->Value(), 1);  // the largest, stored as the default
    m.resolution->SetValue(2);
    EXPECT_EQ(m.display.current.width, 1600);
    m.menu->Cancel();
    EXPECT_EQ(m.display.current.width, 1920);
    // The stored width is the default written on opening; the previewed 1600 never reached the
    // file.
    EXPECT_EQ(m.file.store->GetInt("ScreenX"), 1920);
    m.Open();
    m.resolution->SetValue(0);
    m.menu->Ok();
    EXPECT_EQ(m.file.store->GetInt("ScreenX"), 1280);
    EXPECT_EQ(m.file.store->GetInt("ScreenY"), 720);
}

TEST(MenuGameSettingsDesktop, ClassifierCheckButtonHiddenOnceCapable) {
    DesktopMenu m;
    m.Open();
    EXPECT_TRUE(m.capaButton->ActiveSelf());
    // The confirmed check calls performMLCheck, which sets capable, and the button goes at once,
    // before any frame runs. Cancel does not undo this, so the button stays hidden on reopening.
    m.menu->OnConfirmPerformCheck();
    EXPECT_FALSE(m.capaButton->ActiveSelf());
    m.rig.Frames(3);
    EXPECT_EQ(m.InfoBoxesWith(m.rig.loc->GetLoc(TranslateKey::MLCapaSuccess)), 1);
    m.menu->Cancel();
    m.Open();
    EXPECT_FALSE(m.capaButton->ActiveSelf());
}

TEST(MenuGameSettingsPhone, LanguageAlwaysNeedsARestartAndRegionFollowsTheNumber) {
    SqliteStore file;
    testing::DialogRig rig(testing::PhoneRig());
    // Boxes, display and callbacks are left unset, so the language and region edits and Ok must
    // cope without them.
    MenuSettingsServices services;
    services.preferences = file.store.get();
    services.loc = rig.loc.get();
    services.regions = DefaultRegionChoices();
    auto* root = platform::SceneObject::Create(rig.scene.runtime, "Settings_M");
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuGameSettings_M>(services);
    auto* language = platform::SceneObject::Create(rig.scene.runtime, "Language", root)
                         ->AddComponent<PopupSelector>(MenuWidgetServices{.store = file.store.get()});
    auto* region = platform::SceneObject::Create(rig.scene.runtime, "Region", root)
                       ->AddComponent<PopupSelectorText>(MenuWidgetServices{.store = file.store.get()});
    menu->LanguagePopup = language;
    menu->RegionPopup = region;
    root->SetActive(true);
    rig.Frames(2);
    EXPECT_EQ(region->SingleItem(), 0);
    language->SetValue(static_cast<std::int32_t>(Language::Japanese));
    language->OnValueChanged.Invoke();
    EXPECT_EQ(rig.loc->ActiveLanguage(), Language::Japanese);
    EXPECT_TRUE(menu->RestartReqChange);
    // The phone popup takes the region's enum number, whereas the desktop dropdown takes a
    // position in the offered list. Both end up storing the name.
    region->SetValue(static_cast<std::int32_t>(ServerRegion::ASIA));
    region->OnValueChanged.Invoke();
    menu->Ok();
    EXPECT_EQ(file.store->GetString("serverRegionLimiterNew"), "ASIA");
    // The checks above are EXPECTs, which carry on after a failure, so this reset is reached. An
    // ASSERT added above would return before it.
    GlobalVars::SetIsMobile(false);
}

}  // namespace
}  // namespace scrivora
