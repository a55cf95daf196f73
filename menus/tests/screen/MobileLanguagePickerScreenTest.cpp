// The phone's first-run language picker at a phone resolution: twelve flag buttons with
// their languages' own names, the device's language marked, and a tap moving the mark;
// confirming applies and stores the choice. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the
// reference in menus/tests/data.
#include <gtest/gtest.h>

#include "app/text/Localisation.h"
#include "menus/frontdoor/MobileLanguagePicker.h"
#include "menus/tests/MenuRigOptions.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/Button.h"
#include "testsupport/ui/ScreenRig.h"
#include "ui/buttons/SmallButtons.h"

namespace scrivora {
namespace {

TEST(MobileLanguagePickerScreen, FirstRunShowsTheFlagsAndConfirmStoresTheTappedLanguage) {
    constexpr int kWidth = 780, kHeight = 360;  // a phone screen at a third
    testing::DialogRig rig(testing::PhoneRig());
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
    int regionCalls = 0;
    LanguagePanelServices services;
    services.loc = rig.loc.get();
    services.setServerRegionForInitialisation = [&regionCalls] { ++regionCalls; };
    services.defaultPlatformLanguage = [] { return Language::French; };
    MobileLanguageSelectPanel& panel = BuildMobileLanguagePicker(
        rig.scene.runtime, std::move(services), {rig.loc->GetLoc("UIKey.Language"), rig.loc->GetLoc("UIKey.Ok")});
    auto step = panel.StartStep(panel.Init());
    rig.Frames(2);
    platform::SceneObject* holder = panel.LanguageSelectorHolder.Get();
    ASSERT_TRUE(holder->ActiveSelf());
    ASSERT_EQ(holder->Children().size(), 12U);
    const auto button = [&](std::size_t i) { return holder->Children()[i]->GetComponent<ButtonWithSelector>(); };
    EXPECT_TRUE(button(4)->Selector->ActiveSelf()) << "the device's language is marked";

    button(9)->AssocButton()->Press();  // Italiano
    rig.Frames(2);
    EXPECT_FALSE(button(4)->Selector->ActiveSelf());
    EXPECT_TRUE(button(9)->Selector->ActiveSelf());
    testsupport::ExpectScreenIn("menus/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "phone-language-picker.png");

    panel.Object().FindChild("ConfirmLanguage")->GetComponent<platform::Button>()->Press();
    rig.Frames(2);
    EXPECT_FALSE(step.IsRunning());
    EXPECT_EQ(rig.loc->ActiveLanguage(), Language::Italian);
    EXPECT_EQ(rig.store.GetString(Localisation::kLanguageKey), "Italian");
    EXPECT_EQ(regionCalls, 1);
}

}  // namespace
}  // namespace scrivora
