// The pause menu's Settings of a whole client composed by the real root (headless, no
// services): the dialog manager's settings box is the settings menu itself, with the
// volume sliders on the client's mixer, the switches' toggle sound and a row for every
// shortcut action; while it is open the scroll wheel leaves the canvases' brush size alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/audio/ZoAudioSourceManager.h"
#include "app/dialogs/QuitOrLobbyBox.h"
#include "client/tests/ComposedClient.h"
#include "match/safety/SafetySettingsSection.h"
#include "menus/settings/MenuGameSettings_D.h"
#include "testsupport/TempDir.h"
#include "ui/forms/rows/SoundButton.h"

namespace scrivora {
namespace {

TEST(SettingsBoxTest, PauseMenuSettingsOpenTheSettingsMenu) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    platform::Runtime& runtime = client.root->Runtime();
    for (int i = 0; i < 3; ++i) runtime.RunFrame();  // the dialog manager and the mixer start
    BoxManager& boxes = client.App().Boxes();
    boxes.ShowLeaveBox({}, {}, GameMode::Sync);
    ASSERT_NE(boxes.CachedLeaveGameBox, nullptr);
    boxes.CachedLeaveGameBox->OpenSettings();
    ASSERT_NE(boxes.CachedSettingsBox, nullptr);
    auto* menu = boxes.CachedSettingsBox->GetComponentInChildren<MenuGameSettings_D>(true);
    ASSERT_NE(menu, nullptr);
    runtime.RunFrame();
    EXPECT_TRUE(menu->Object().ActiveInHierarchy());
    // While the menu is open the wheel scrolls it: no tool bar changes the brush size.
    EXPECT_TRUE(client.App().Drawing().BrushScrollPaused());
    EXPECT_EQ(menu->KBLinks.size(), static_cast<std::size_t>(kShortcutTypeCount));

    ZoAudioSourceManager* mixer = client.App().Audio().Manager();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(menu->MusicButton.Get(), nullptr);
    menu->MusicButton->Slider->SetValue(0.25f);
    float music = 0;
    ASSERT_TRUE(mixer->Master()->GetFloat("musicVolume", music));
    EXPECT_FLOAT_EQ(music, ZoAudioSourceManager::MixerValue(0.25f));
    EXPECT_FLOAT_EQ(client.App().Audio().Settings().MusicVolume.Value(), 0.25f);
    // The switches play the settings' toggle sound, the safety section's too.
    auto* safety = menu->Object().GetComponentInChildren<SafetySettingsSection>(true);
    ASSERT_NE(safety, nullptr);
    EXPECT_TRUE(safety->hooks.toggleSound.Connected());

    // OK closes the box; the next Settings shows the same menu again.
    menu->Ok();
    EXPECT_FALSE(menu->Object().ActiveInHierarchy());
    EXPECT_FALSE(client.App().Drawing().BrushScrollPaused());
    boxes.ShowSettings();
    EXPECT_TRUE(menu->Object().ActiveInHierarchy());
    EXPECT_TRUE(client.App().Drawing().BrushScrollPaused());
}

}  // namespace
}  // namespace scrivora
