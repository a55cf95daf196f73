// Announces menu and lobby entries to the listeners that live across scenes; a scene's trigger
// component announces one frame after it starts.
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
