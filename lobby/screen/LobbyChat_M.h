#pragma once
// The phone's lobby chat: a reduced view shows the newest line and a "more" marker once a
// second line arrived unseen; tapping it opens the full view (the desktop panel's log),
// which a close button folds back. Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "lobby/screen/LobbyChat.h"

namespace scrivora {

class LobbyChat_M final : public LobbyChat {
public:
    using LobbyChat::LobbyChat;

    platform::Handle<platform::SceneObject> ReducedChat, FullChat;
    platform::Handle<platform::Label> ReducedChatMsg;
    platform::Handle<platform::SceneObject> MoreLabel;
    // What the reduced view says before any line arrived, so the tap target is never blank.
    std::string idleLine;
    // Required: the builder connects the lobby's button sounds where it makes the view.
    RequiredHook<void()> clickSound{"LobbyChat_M", "clickSound"};
    RequiredHook<void()> backSound{"LobbyChat_M", "backSound"};

    void OpenFullChat();
    void CloseFullChat();
    int UnshownMessages() const { return unshownMessages_; }

protected:
    void OnStarted() override;
    void ForwardChatMsg(const std::string& msg) override;

private:
    void ShowReduced(bool reduced);

    int unshownMessages_ = 0;
};

}  // namespace scrivora
