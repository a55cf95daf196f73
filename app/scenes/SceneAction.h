#pragma once
// Lets a scene announce that the menu or the lobby was entered to listeners that live
// across scenes. SceneAction is the client's one announcer (owned by the client context;
// code of any scene adds to or removes from its callbacks); a SceneActionTrigger placed
// in a scene fires its trigger one frame after it starts. Main thread only.
#include <cstdint>

#include "app/scenes/CallbackList.h"
#include "platform/runtime/Component.h"

namespace scrivora {

enum class SceneTriggerType : std::int32_t { EnterLobby = 0, EnterMenu = 1 };

class SceneAction {
public:
    CallbackList OnEnterLobby;
    CallbackList OnEnterMenu;

    // EnterMenu runs OnEnterMenu, EnterLobby OnEnterLobby; any other value is a caller's
    // error (std::out_of_range naming "triggerType").
    void TriggerSceneAction(SceneTriggerType triggerType);
};

class SceneActionTrigger : public platform::Component {
public:
    // With no announcer (nullptr) the trigger does nothing.
    SceneActionTrigger(SceneAction* announcer, SceneTriggerType triggerType)
        : triggerType(triggerType), announcer_(announcer) {}

    SceneTriggerType triggerType;

protected:
    void OnStarted() override;

private:
    SceneAction* announcer_;
};

}  // namespace scrivora
