// The desktop settings menu's safety page in the software renderer, compared with the
// reference in menus/tests/data: its button opens the eight options with the moderation
// rows dimmed while moderation is off; an edit waits for the menu's OK, which stores it
// under its "saf_" key. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference; look before
// committing.
#include <gtest/gtest.h>

#include "match/safety/SafetySettings.h"
#include "match/safety/SafetySettingsSection.h"
#include "menus/screens/SettingsMenuScreen.h"
#include "menus/tests/MenuRigOptions.h"
#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

// Opens the safety page through the settings menu's own button, compares the rendered page with
// the reference, then follows one edit from the toggle to the store. The menu, the page and the
// test share one SafetySettings object over an in-memory store, so the test can look at the value
// before and after the menu's OK.
constexpr int kSafetyWidth = 640, kSafetyHeight = 360;

TEST(SafetyOptionsScreen, TheSafetyPageShowsTheEightOptionsAndStoresAnEditOnOk) {
    testing::DialogRig rig;
    // Both `safety` and the menu's services work on this store, so the last check reads what OK
    // wrote.
    auto prefs = std::make_shared<platform::MemoryKeyValueStore>();
    platform::ScreenSettings::Main().SetSizePixels({kSafetyWidth, kSafetyHeight});
    auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
    camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
    platform::SceneObject& canvas = MakeScreenCanvas(rig.scene.runtime, "MenuCanvas");
    SafetySettings safety{*prefs};
    // A fixed answer keeps the page independent of the machine the test runs on.
    safety.isCapableOfOnnx = [] { return true; };
    MenuSettingsServices services;
    services.preferences = prefs.get();
    services.loc = rig.loc.get();
    services.boxes = rig.manager;
    services.safety = &safety;
    services.inMainMenuScene = [] { return true; };
    auto* menu = BuildDesktopSettingsMenu(canvas, services);
    menu->Object().SetActive(true);
    rig.Frames(2);

    platform::SceneObject* button = menu->Object().FindChild("SafetyButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<platform::Button>()->Press();
    platform::SceneObject* page = menu->Object().FindChild("SafetyOptions");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->ActiveInHierarchy());
    // The page has only just been opened; the frames let it settle before it is rendered.
    rig.Frames(2);
    testsupport::ExpectScreenIn("menus/tests/data", testsupport::RenderScreen(kSafetyWidth, kSafetyHeight),
                                "settings-safety-options.png");

    auto* section = page->GetComponent<SafetySettingsSection>();
    ASSERT_NE(section, nullptr);
    // All eight toggles must be linked before the steps below use one of them.
    for (const auto* toggle : {section->HidePlayerNamesToggle.Get(), section->HideMatureWordlistLobbiesToggle.Get(),
                               section->HideIncomingChatToggle.Get(), section->HideLobbyCodyToggle.Get(),
                               section->ModerateContentToggle.Get(), section->ModerateImagesToggle.Get(),
                               section->ModerateTextToggle.Get(), section->UseShowstopperToggle.Get()})
        EXPECT_NE(toggle, nullptr);
    ASSERT_EQ(section->ModerationDisabledCGs.size(), 2u);
    // Moderation starts switched off in the empty store, so the group starts dimmed.
    EXPECT_FLOAT_EQ(section->ModerationDisabledCGs[0]->alpha, SafetySettingsSection::kDimmedAlpha);

    // The toggle undims the rows at once, while the setting behind it keeps its old value until
    // OK.
    section->ModerateContentToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(section->ModerationDisabledCGs[0]->alpha, 1.0f);
    EXPECT_FALSE(safety.ModerateContent.Value()) << "an edit waits for OK";
    menu->Ok();
    EXPECT_TRUE(safety.ModerateContent.Value());
    // Read from the store itself, not through `safety`: the switched-on setting is kept as the
    // integer 1.
    EXPECT_EQ(prefs->GetInt("saf_modcontent"), 1);
}

}  // namespace
}  // namespace scrivora
