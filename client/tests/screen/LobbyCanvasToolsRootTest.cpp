// The lobby scene of a whole client composed by the real root: its canvas panel carries the
// tool bar, the import prompt with its button, the ready button the screen informs and the
// chat's slide button, with the client's UI texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/tests/ComposedClient.h"
#include "core/GlobalVars.h"
#include "lobby/screen/LobbyScreen.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDriver.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

LobbyScreen* FindScreen(platform::SceneObject& object) {
    if (auto* screen = object.GetComponent<LobbyScreen>()) return screen;
    for (platform::SceneObject* child : object.Children())
        if (LobbyScreen* found = FindScreen(*child)) return found;
    return nullptr;
}

TEST(LobbyCanvasToolsRootTest, TheRootsLobbySceneBuildsThePanelsTools) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    platform::Runtime& runtime = client.root->Runtime();
    // Read at once: without a lobby to sit in, the scene's controller leaves at its first frame.
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());
    LobbyScreen* screen = nullptr;
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if ((screen = FindScreen(*root)) != nullptr) break;
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->CanvasPanel, nullptr);
    for (const char* name :
         {"BrushToggle", "EraserToggle", "FillToggle", "BrushSlider", "RGBSelector", "UndoButton", "RedoButton",
          "ClearButton", "LobbyCanvas.Import", "LobbyCanvas.ImportPrompt", "LobbyCanvas.Ready"})
        EXPECT_NE(platform::UiDriver::FindByName(*screen->CanvasPanel, name), nullptr) << name;
    EXPECT_NE(screen->CanvasReady.Get(), nullptr);
    EXPECT_NE(platform::UiDriver::FindByName(screen->Object(), "SlideChat"), nullptr);
    // The captions are the client's texts, not their keys.
    platform::SceneObject* fill = platform::UiDriver::FindByName(*screen->CanvasPanel, "FillToggle");
    ASSERT_NE(fill, nullptr);
    platform::SceneObject* caption = fill->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<platform::Label>()->Text(), "Fill tool");
}

}  // namespace
}  // namespace scrivora
