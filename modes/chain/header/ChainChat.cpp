// Sends the Chain chat's lines to every player through the sync controller and switches the header
// buttons on.
#include "modes/chain/header/ChainChat.h"

#include "net/sync/MatchSyncController.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void ChainChat::OnStarted() {
    if (IngameChat* panel = Panel.Get()) {
        panel->ChatSendTarget = [handle = platform::Handle<ChainChat>(this)](const std::string& text) {
            if (ChainChat* chat = handle.Get(); chat != nullptr && chat->Sync != nullptr)
                chat->Sync->SendChatToAll(text);
        };
        panel->EnableHeaderButtons(true);
    }
    UpdateState();
}

void ChainChat::UpdateState() {
    const IngameChat* panel = Panel.Get();
    const bool shown = panel != nullptr && panel->ChatInputIsShown();
    for (const auto* handle : {&ChatBoardBG, &ChatHistoryBG, &ChatUpperGradient})
        if (platform::SceneObject* object = handle->Get(); object != nullptr && object->ActiveSelf() != shown)
            object->SetActive(shown);
}

}  // namespace scrivora
