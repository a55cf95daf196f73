// The phone's lobby chat: a reduced view with a "more" marker for unseen lines, opening the full
// view on tap.
#include "lobby/screen/LobbyChat_M.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

void LobbyChat_M::OnStarted() {
    LobbyChat::OnStarted();
    // The replayed log is in the full view; only what arrives from now on counts as unseen.
    unshownMessages_ = 0;
    if (auto* label = ReducedChatMsg.Get()) label->SetText(idleLine);
    if (auto* more = MoreLabel.Get()) more->SetActive(false);
}

void LobbyChat_M::ForwardChatMsg(const std::string& msg) {
    std::string line = msg;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (auto* label = ReducedChatMsg.Get()) label->SetText(line.empty() ? idleLine : line);
    const platform::SceneObject* reduced = ReducedChat.Get();
    if (reduced == nullptr || !reduced->ActiveSelf()) return;
    ++unshownMessages_;
    if (auto* more = MoreLabel.Get()) more->SetActive(unshownMessages_ > 1);
}

void LobbyChat_M::ShowReduced(bool reduced) {
    unshownMessages_ = 0;
    if (auto* more = MoreLabel.Get()) more->SetActive(false);
    if (auto* object = ReducedChat.Get()) object->SetActive(reduced);
    if (auto* object = FullChat.Get()) object->SetActive(!reduced);
}

void LobbyChat_M::OpenFullChat() {
    if (clickSound) clickSound();
    ShowReduced(false);
}

void LobbyChat_M::CloseFullChat() {
    if (backSound) backSound();
    ShowReduced(true);
}

}  // namespace scrivora
