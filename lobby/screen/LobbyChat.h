#pragma once
// The lobby scene's chat panel: shows the client's chat log (player lines and system
// lines), sends what the local player types to everyone in the lobby, and follows the
// lobby canvas panel with its input. Lines are built from sanitised names and texts only,
// so a peer cannot put markup on this screen; a muted sender's lines are dropped; the
// newest kReplayCount entries of the log are replayed when the panel starts.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/KeyboardShortcuts.h"
#include "core/RequiredHook.h"
#include "lobby/screen/LobbyChatLog.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"

namespace scrivora {

// Filled by the lobby screen that builds the chat; every one is required.
struct LobbyChatHooks {
    // The lobby sync controller's chat: to everyone, the own line back through the loop-back.
    RequiredHook<void(const std::string& text)> send{"LobbyChatHooks", "send"};
    // The player list's mute check.
    RequiredHook<bool(const std::string& playerId)> isMuted{"LobbyChatHooks", "isMuted"};
    // No received sound for the own lines.
    RequiredHook<std::string()> localPlayerId{"LobbyChatHooks", "localPlayerId"};
    // MenuSounds.ChatRcvSound and ChatSendSound.
    RequiredHook<void()> chatReceivedSound{"LobbyChatHooks", "chatReceivedSound"};
    RequiredHook<void()> chatSendSound{"LobbyChatHooks", "chatSendSound"};
};

class LobbyChat : public platform::Component {
public:
    static constexpr std::size_t kReplayCount = 50;
    static constexpr std::size_t kMaxLines = ILobbyChatLog::kCapacity;

    // `shortcuts`: the client's, whose Chat shortcut opens the input.
    LobbyChat(ILobbyChatLog& log, KeyboardShortcuts& shortcuts, LobbyChatHooks hooks)
        : log_(log), shortcuts_(shortcuts), hooks_(std::move(hooks)) {}

    platform::Handle<platform::InputField> ChatInputLobby;
    platform::Handle<platform::InputField> ChatInputDrawing;
    platform::Handle<platform::SceneObject> DrawingObject;  // the lobby canvas panel, when there is one
    std::vector<platform::Handle<platform::Label>> ChatText;
    std::vector<platform::Handle<platform::ScrollRect>> ScrollRect;

    // The chat shortcut (the client's `Chat` binding, listened to from start to destruction)
    // and the input's submit: sends when the input shows what it holds.
    void TryChat();
    // The send button.
    void SendMessage();
    platform::InputField* ActiveInput() const;

    // The lines the views show, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    // A shown line, for variants with more views.
    virtual void ForwardChatMsg(const std::string&) {}

private:
    void HandleEntry(const LobbyChatEntry& entry);
    void AddLine(std::string line);
    void ScrollToEnd();
    platform::TimedStep ScrollAtEndOfFrame();
    platform::TimedStep ReselectNextFrame();

    ILobbyChatLog& log_;
    // The client's; the Chat listener is on them from start to destruction.
    KeyboardShortcuts& shortcuts_;
    LobbyChatHooks hooks_;
    bool listening_ = false;
    platform::Event<const LobbyChatEntry&>::Scoped newEntry_;
    std::string lastSystemMsg_;
    bool lastStateForDrawingUI_ = false;
    bool replaying_ = false;
    std::vector<std::string> lines_;
    std::string joined_;
    platform::StepHandle scroll_;
};

// "<b>name</b>: text\n" with the name in the sender's colour when it has one; name and
// text are sanitised here again.
std::string FormatLobbyChatLine(const LobbyChatEntry& entry);

}  // namespace scrivora
