#pragma once
// The Chain mode's additions to the in-match chat panel: typed lines go to every player
// through the match's sync controller, the header buttons are on, and three background
// pieces show exactly while the chat input shows. It sits beside the panel (IngameChat of
// match/chatui) and reaches it through these hooks, which the panel's builder fills.
// Main thread only.
#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class MatchSyncController;

struct ChainChatPanel {
    std::function<void(std::function<void(const std::string&)>)> setSendTarget;  // ChatSendTarget
    std::function<void(bool)> enableHeaderButtons;
    std::function<bool()> chatInputIsShown;
};

class ChainChat final : public platform::Component {
public:
    ChainChatPanel Panel;
    MatchSyncController* Sync = nullptr;
    platform::Handle<platform::SceneObject> ChatBoardBG, ChatHistoryBG, ChatUpperGradient;

    // The panel's state refresh: the background pieces follow the input.
    void UpdateState();

protected:
    void OnStarted() override;
    void OnUpdate() override { UpdateState(); }
};

}  // namespace scrivora
