#pragma once
// The Chain mode's additions to the in-match chat panel: typed lines go to every player
// through the match's sync controller, the header buttons are on, and three background
// pieces show exactly while the chat input shows. It sits beside the panel (IngameChat of
// match/chatui), which the scene's builder hands it; gone panel: nothing to switch.
// Main thread only.
#include "match/chatui/IngameChat.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class MatchSyncController;

class ChainChat final : public platform::Component {
public:
    platform::Handle<IngameChat> Panel;
    MatchSyncController* Sync = nullptr;
    platform::Handle<platform::SceneObject> ChatBoardBG, ChatHistoryBG, ChatUpperGradient;

    // The panel's state refresh: the background pieces follow the input.
    void UpdateState();

protected:
    void OnStarted() override;
    void OnUpdate() override { UpdateState(); }
};

}  // namespace scrivora
