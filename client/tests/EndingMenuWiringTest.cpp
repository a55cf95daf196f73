// The ending's menu buttons on a whole client composed by the real root (headless, no
// services): Settings opens the settings box, the issue report its form, and Main menu
// leaves the match the way the leave box does (what the match kept is cleared).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "client/EndingMenuWiring.h"
#include "client/tests/ComposedClient.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/ending/EndingScreen.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using testing::FindNamed;

TEST(EndingMenuWiring, TheEndingsButtonsOpenSettingsAndTheReportAndLeaveToTheMenu) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    platform::Runtime& runtime = client.root->Runtime();
    for (int i = 0; i < 3; ++i) runtime.RunFrame();  // the dialog manager starts
    ClientApp& app = client.App();
    EndingHooks hooks;
    ConnectEndingMenu(hooks, ClientMenuButtons(app, nullptr), client.composition->Match());
    ConfettiHooks confetti;
    confetti.gameIsEnding = [] { return false; };
    EndingScreen& ending = BuildEndingScreen(runtime, hooks, nullptr, confetti);
    const auto press = [&ending](const char* name) {
        platform::SceneObject* object = FindNamed(ending.Object(), name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    };
    BoxManager& boxes = app.Boxes();

    press("EndingMenu.Settings");
    ASSERT_NE(boxes.CachedSettingsBox, nullptr);
    EXPECT_TRUE(boxes.CachedSettingsBox->ActiveInHierarchy());

    press("EndingMenu.Feedback");
    ASSERT_NE(boxes.CachedReportIssueBox, nullptr);
    EXPECT_TRUE(boxes.CachedReportIssueBox->ActiveInHierarchy());

    DrawingContainerLookup& drawings = client.root->Client().Drawings();
    auto kept = std::make_shared<VectorDrawingContainer>();
    kept->DrawingId = 5;
    drawings.Upsert(kept);
    press("EndingMenu.MainMenu");
    EXPECT_EQ(drawings.GetDrawing(5), nullptr) << "leaving clears what the match kept";
}

}  // namespace
}  // namespace scrivora
