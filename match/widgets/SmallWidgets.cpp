// Small match components: the scroll wheel brush-size block, session log and the settings-and-menu
// button.
#include "match/widgets/SmallWidgets.h"

#include "match/MatchContext.h"
#include "match/round/LeaveGameHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Adds frame time to a statistic keyed by scene name, and passes menu button presses on to hooks.
// Each press sounds its click before the action, and an unset hook is skipped.
void SessionLogScene::OnUpdate() {
    const platform::Scene* scene = Object().GetScene();
    if (scene == nullptr) return;
    stats_.AddFloat(scene->Name(), static_cast<float>(GetRuntime().DeltaTime()));
}

void SettingsAndReturnToMenu::OpenSettings() {
    Click();
    if (hooks_.showSettings) hooks_.showSettings();
}

void SettingsAndReturnToMenu::LoadMenu() {
    Click();
    if (hooks_.loadMenu) hooks_.loadMenu();
}

void SettingsAndReturnToMenu::TryDisconnectAndGoToMenu() {
    Click();
    // A leaveGame hook replaces the default completely; LeaveGameHelper runs on match_ only when
    // the hook is empty.
    if (hooks_.leaveGame) hooks_.leaveGame();
    else
        LeaveGameHelper::LeaveGame(match_, true);
}

void SettingsAndReturnToMenu::OpenFeedback() {
    Click();
    if (hooks_.showFeedback) hooks_.showFeedback();
}

}  // namespace scrivora
