// Announces menu and lobby entries to cross-scene listeners, one frame after the scene asked, so
// the scene is fully built by then.
#include "app/scenes/SceneAction.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

platform::TimedStep TriggerNextFrame(SceneAction* announcer, SceneTriggerType triggerType) {
    co_await platform::NextFrame();
    if (announcer != nullptr) announcer->TriggerSceneAction(triggerType);
}

}  // namespace

void SceneAction::TriggerSceneAction(SceneTriggerType triggerType) {
    switch (triggerType) {
        case SceneTriggerType::EnterMenu: OnEnterMenu.Invoke(); return;
        case SceneTriggerType::EnterLobby: OnEnterLobby.Invoke(); return;
    }
    throw std::out_of_range("triggerType: " + std::to_string(static_cast<int>(triggerType)) +
                            " is not a scene trigger type");
}

void SceneActionTrigger::OnStarted() { StartStep(TriggerNextFrame(announcer_, triggerType)); }

}  // namespace scrivora
