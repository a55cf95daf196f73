// The lobby screen's match settings page with its second tab (time and tools, player
// limit, lock and region) in the software renderer: the host's editable tab and a client's
// read-only one compared with reference screenshots, the tabs never showing both sets of
// rows at once, the captions localised, and the host's lock, limit and region controls
// writing the record or the stored setting while a client's change nothing.
#include <gtest/gtest.h>

#include "lobby/browse/ServerRegionSetting.h"
#include "lobby/screen/LobbySettingsExtras.h"
#include "lobby/tests/screen/LobbyScreenRig.h"

namespace scrivora::lobby_test {
namespace {

struct ExtrasRig {
    LobbySettingsExtras extras;
    LobbyScreenRig rig;

    explicit ExtrasRig(bool host)
        : rig(3, false, host ? "p0" : "p1", "p0", [this](LobbyScreenDependencies& d) {
              auto build = ExtendLobbySettingsPage(d.party, d.preferences, d.context.limit);
              d.extendSettingsPage = [this, build](MatchSettingsPage& page, platform::SceneObject& window,
                                                   const MatchSettingsServices& services) {
                  build(page, window, services);
                  extras.morePage = window.FindChild("MorePage");
                  extras.moreTab = window.FindChild("MoreTab")->GetComponent<platform::Button>();
                  extras.gameTab = window.FindChild("GameTab")->GetComponent<platform::Button>();
              };
          }) {
        rig.Show();
        if (host) {
            rig.screen->RestoreHostSettings();
            rig.screen->Settings.options->OpenMatchOptions(false, true);
        } else {
            rig.sync->GameSpec->RoundCount = 3;
            rig.sync->GameSpec->PlayerLimit = 8;
            rig.sync->GameSpec->IsLobbyLocked = true;
            rig.screen->OpenSettingsWindow();
        }
        rig.Run(4);
    }
    platform::SceneObject& Window() { return *rig.screen->Settings.options->SettingsWindow.Get(); }
    platform::SceneObject& More(const std::string& name) { return *extras.morePage->FindChild(name); }
    bool FirstTabShown() { return Window().FindChild("Modifiers")->ActiveSelf(); }
};

TEST(LobbySettingsExtras, HostOpensTheSecondTabAndEditsLockLimitAndRegion) {
    ExtrasRig s(true);
    ASSERT_TRUE(s.rig.screen->Settings.options->WindowOpen());
    EXPECT_TRUE(s.FirstTabShown());
    EXPECT_FALSE(s.extras.morePage->ActiveSelf());

    s.rig.Click(s.extras.moreTab->Object());
    EXPECT_FALSE(s.FirstTabShown());
    EXPECT_FALSE(s.Window().FindChild("Modes")->ActiveSelf());
    ASSERT_TRUE(s.extras.morePage->ActiveSelf());
    // Every caption is a text, not its key.
    auto* rounds = s.More("TimeAndTools").FindChild("Rounds")->GetComponent<DropdownSlider>();
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(rounds->LabelText->Text(), "Rounds");
    EXPECT_EQ(s.More("LimitCaption").GetComponent<platform::Label>()->Text(), "Player limit");
    ExpectScreen(s.rig.Render(), "lobby-settings-more-host.png");

    // The lock switches the record; the region goes to the stored setting.
    ASSERT_FALSE(s.rig.sync->GameSpec->IsLobbyLocked);
    s.rig.Click(s.More("PublicLobby"));
    EXPECT_TRUE(s.rig.sync->GameSpec->IsLobbyLocked);
    EXPECT_TRUE(s.More("PrivateLobby").ActiveSelf());
    s.rig.Click(*s.More("Region").FindChild("Asia")->FindChild("Box"));
    EXPECT_EQ(ServerRegionSetting::Read(s.rig.preferences), ServerRegion::ASIA);
    auto* slider = s.More("LimitSlider").GetComponent<platform::Slider>();
    EXPECT_TRUE(slider->Interactable());
    slider->SetValue(6);
    EXPECT_EQ(s.rig.sync->GameSpec->PlayerLimit, 6);

    // Back on the first tab, and the page opens on it again.
    s.rig.Click(s.extras.gameTab->Object());
    EXPECT_TRUE(s.FirstTabShown());
    EXPECT_FALSE(s.extras.morePage->ActiveSelf());
}

TEST(LobbySettingsExtras, ClientSeesTheHostsLockAndLimitReadOnly) {
    ExtrasRig s(false);
    s.rig.Click(s.extras.moreTab->Object());
    ASSERT_TRUE(s.extras.morePage->ActiveSelf());
    EXPECT_TRUE(s.More("PrivateLobby").ActiveSelf());
    EXPECT_FALSE(s.More("PublicLobby").ActiveSelf());
    auto* slider = s.More("LimitSlider").GetComponent<platform::Slider>();
    EXPECT_FALSE(slider->Interactable());
    EXPECT_EQ(slider->Value(), 8);  // the host's limit
    ExpectScreen(s.rig.Render(), "lobby-settings-more-client.png");

    s.rig.Click(s.More("PrivateLobby"));
    EXPECT_TRUE(s.rig.sync->GameSpec->IsLobbyLocked);
    slider->SetValue(5);
    EXPECT_EQ(s.rig.sync->GameSpec->PlayerLimit, 8);
}

TEST(LobbySettingsExtras, TheLimitShowsTheChosenModesMinimum) {
    ExtrasRig s(true);
    auto* text = s.More("LimitText").GetComponent<platform::Label>();
    const auto shownMin = [text] { return text->Text().substr(0, text->Text().find('<')); };
    EXPECT_EQ(shownMin(), "4-");  // Chain
    s.rig.screen->Settings.modes->ChangeModeAsHost(GameMode::Sync, false);
    EXPECT_EQ(shownMin(), "2-");
    EXPECT_EQ(s.rig.context.limit.lastMin, 2);
    // The lobby drawing has no minimum to show.
    s.rig.screen->Settings.modes->ChangeModeAsHost(GameMode::OnlyLobbyDrawing, false);
    EXPECT_EQ(shownMin(), "");
}

}  // namespace
}  // namespace scrivora::lobby_test
