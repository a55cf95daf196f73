// The lobby scene of a whole client composed by the real root: the screen's word-list
// button sits under the client's WordlistButtonDisabler, the
// mode-dependent rows are registered with the client's UI kit, which holds the lobby's
// view and the text-change follower of the text-fitting layouts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "client/tests/ComposedClient.h"
#include "core/GlobalVars.h"
#include "lobby/screen/LobbyScreen.h"
#include "menus/mainmenu/WordlistButtonDisabler.h"
#include "ui/helpers/GameModeConditionalHide.h"
#include "platform/runtime/Scene.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

TEST(LobbyRootWidgetsScreenTest, TheLobbySceneHasItsWordlistButtonsAndModeHidesWired) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    UiKitContext& kit = client.composition->UiKit();
    EXPECT_NE(kit.texts, nullptr);
    EXPECT_NE(kit.lobby, nullptr);
    platform::Runtime& runtime = client.root->Runtime();
    // Read at once: without a lobby to sit in, the scene's controller leaves at its first frame.
    runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY());
    LobbyScreen* screen = nullptr;
    for (platform::SceneObject* root : runtime.Scenes().ActiveScene()->RootObjects())
        if (!screen) screen = root->GetComponentInChildren<LobbyScreen>(true);
    ASSERT_NE(screen, nullptr);
    auto* disabler = screen->Object().GetComponent<WordlistButtonDisabler>();
    ASSERT_NE(disabler, nullptr);
    ASSERT_EQ(disabler->WordlistButtons.size(), 1u);
    EXPECT_EQ(disabler->WordlistButtons[0].Get(), screen->WordlistButton);
    EXPECT_EQ(kit.hides.Count(), 5u);
    EXPECT_FALSE(kit.lobby->HasSyncController()) << "no lobby joined";
}

}  // namespace
}  // namespace scrivora
