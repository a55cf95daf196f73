// Escape in a whole client composed by the real root (headless, no services): with the
// settings open and a prompt above them, the first press closes the prompt only and the
// second closes the settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/tests/ComposedClient.h"
#include "menus/settings/MenuGameSettings_D.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

TEST(EscapeOrderScreenTest, EscapeClosesTheTopDialogThenTheOpenPanel) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    platform::Runtime& runtime = client.root->Runtime();
    platform::ScriptedInputSource keys;
    // The window's keys reach the main input as the executable's frame loop hands them on.
    const auto frame = [&] {
        platform::Input::Main().Update(keys);
        runtime.RunFrame();
    };
    const auto escape = [&] {
        keys.PressKey(platform::KeyCode::Escape).NextFrame();
        frame();
        keys.ReleaseKey(platform::KeyCode::Escape).NextFrame();
        frame();
    };
    for (int i = 0; i < 3; ++i) frame();
    BoxManager& boxes = client.App().Boxes();
    boxes.ShowSettings();
    auto* menu = boxes.CachedSettingsBox->GetComponentInChildren<MenuGameSettings_D>(true);
    ASSERT_NE(menu, nullptr);
    int promptCancelled = 0;
    boxes.ShowPromptBox("Really?", {}, [&] { ++promptCancelled; });
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(menu->Object().ActiveInHierarchy());

    escape();
    EXPECT_EQ(promptCancelled, 1);
    EXPECT_TRUE(menu->Object().ActiveInHierarchy()) << "the press was the prompt's";

    escape();
    EXPECT_EQ(promptCancelled, 1);
    EXPECT_FALSE(menu->Object().ActiveInHierarchy());
    frame();  // leaves the main input without keys held
}

}  // namespace
}  // namespace scrivora
