// The lobby scene of a whole client composed by the real root, in the software renderer's
// headless run: on this machine the classifier's probe passes (the build's models), so the
// match settings' AI-mode button carries no "not supported here" label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "client/MLClassifierRoot.h"
#include "client/tests/ComposedClient.h"
#include "core/GlobalVars.h"
#include "lobby/settings/GameModeButton.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "platform/runtime/Scene.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

template <class T>
void Collect(platform::SceneObject& object, std::vector<T*>& found) {
    if (auto* component = object.GetComponent<T>()) found.push_back(component);
    for (platform::SceneObject* child : object.Children()) Collect(*child, found);
}

TEST(LobbyAiModeScreenTest, TheAiModeIsOfferedWhereTheProbePasses) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    ASSERT_TRUE(client.composition->Lobby()->Classifier().Capable()) << "the build's probe model loads here";
    platform::Runtime& runtime = client.root->Runtime();
    // Read at once: without a lobby to sit in, the scene's controller leaves at its first frame.
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());

    // The page shows the modes as the lobby shows them once its settings arrive.
    std::vector<GameModeSwitcher*> switchers;
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects()) Collect(*root, switchers);
    ASSERT_EQ(switchers.size(), 1u);
    switchers[0]->ConfigureUIForMode(GameMode::Chain, std::nullopt);
    std::vector<GameModeButton*> buttons;
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects()) Collect(*root, buttons);
    GameModeButton* ml = nullptr;
    for (GameModeButton* button : buttons)
        if (button->AssignedGameMode() == GameMode::ML) ml = button;
    ASSERT_NE(ml, nullptr) << buttons.size() << " mode buttons, none for the AI mode";
    ASSERT_NE(ml->IncompatibleCPULabel.Get(), nullptr);
    EXPECT_FALSE(ml->IncompatibleCPULabel->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
