#pragma once
// The in-match chat panel: shows the client's chat log during a match and sends what the
// local player types. IngameChat is the desktop panel and the base of every chat panel
// of a match (the phone layout IngameChat_M, the ending chat, the modes' own chats),
// which differ mainly in where a sent line goes (ChatSendTarget).
//
// Only the local player's panel or a scene-object panel is active: it becomes the
// client's active panel (MatchContext::Panels), listens to the log and handles the chat shortcut; a copy on a
// remote player's object switches itself off. A sent line is cleaned (SanitizeChat) and
// capped as the log caps a received one; the panel never adds it to the log itself, the
// line comes back through the relay like any other. Lines age on the unscaled clock, so
// a match pause does not freeze them. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "match/chat/ChatManager.h"
#include "match/chatui/ChatButtons.h"
#include "match/chatui/ChatLine.h"
#include "match/chatui/ChatPanels.h"
#include "net/sync/MatchPartyBehaviour.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace scrivora {

class MatchContext;

// Gives a join or leave line the look of its system-message style (JoinLobbySystemMsg,
// LeaveLobbySystemMsg: icon and colours); empty: plain lines.
using SystemLineLook = Callback<void(const std::string& styleName, chat::SystemLogEntry& entry)>;

class IngameChat : public MatchPartyBehaviour {
public:
    using LineFactory = Callback<ChatLine*(platform::SceneObject& parent)>;
    using HeadLineFactory = Callback<ChatLineWithHead*(platform::SceneObject& parent)>;

    IngameChat(MatchContext& match, ChatPanelServices services);
    ~IngameChat() override;

    LineFactory SystemMessageTemplate;
    HeadLineFactory ChatMessageWithHeadTemplate;
    bool ReceiveChatWhenInactive = true;
    bool ChatIsSceneObject = false;
    bool DisableInputOnSend = true;
    bool ShowHeaderButton = true;
    platform::Handle<platform::CanvasGroup> HeaderButtonArea;
    platform::Handle<ChatKeyboardButton> ButtonsToggleInputBoard;
    platform::Color HeaderButtonColorNormal{0, 0, 0, 1};
    platform::Color HeaderButtonColorPaused{1, 1, 1, 1};
    int MaxEntries = 100;
    platform::Handle<platform::SceneObject> ScrollbarContainer;
    platform::Handle<platform::RectTransform> AreaToSpawnMessages;
    platform::Handle<platform::VerticalLayoutGroup> LayoutGroupToSpawnMessages;
    platform::Handle<platform::SceneObject> ChatInputSection;
    bool InputCanBeClosed = true;
    platform::Handle<platform::InputField> ChatInput;
    platform::Handle<platform::Button> ChatSubmitButton;

    // Where a sent line goes; set by the derived panels. Unset: a send only clears the input.
    // Optional: set by each mode's chat panel; a bare panel only clears its input.
    OptionalHook<void(const std::string& text)> ChatSendTarget;
    bool PreventUnreadMsgBubbleUpdate = false;

    bool ChatInputIsShown() const { return chatInputIsShown_; }
    bool ChatIsSelected() const;
    bool ChatIsSelectedAndFilled() const;
    bool ChatWasJustClosed() const;

    virtual void SetInputActive(bool active);
    void ShowChatWithHistory() { SetInputActive(true); }
    void HideChat() { SetInputActive(false); }
    void EnableHeaderButtons(bool areEnabled);
    void SetChatModuleActive(bool isActive);
    virtual void ConfigureForPauseState(bool isPaused);
    virtual void UpdateState();
    virtual void HandleNewPlayerMsg(const std::string& nick, const std::string& avatar,
                                    std::optional<platform::Color> color, const std::string& message,
                                    bool isFromLocalUser);
    virtual void HandleNewSystemMsg(const chat::SystemLogEntry& entry);
    // A player line of the log; the default shows it through HandleNewPlayerMsg. Panels
    // that read more of the entry (the Sync guess chat's hidden flag) replace it.
    virtual void HandleNewPlayerEntry(const PlayerMessageLogEntry& entry);
    void HandleNewMessage(const MessageLogEntry& entry);
    // The chat shortcut (Enter until rebound).
    void HandleChatKeyInput();
    // The submit button and the shortcut while the input has the focus.
    void TrySendChatMessage();

    const std::vector<platform::Handle<ChatLine>>& SpawnedLines() const { return spawnedLines_; }
    bool Initialised() const { return initialised_; }
    bool HeaderFadeRunning() const { return fadeHeader_.IsRunning(); }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    virtual void DisplayChatLine(ChatLine& line);
    // The steps every panel's start shares, after the owner check; false: switched off.
    bool StartPanel();
    void AddSpawnedLine(ChatLine& line);
    void ScheduleAdjustSize();
    void ScheduleHeaderFade();
    void PlayReceived();

    MatchContext& match_;
    ChatPanelServices services_;

private:
    platform::TimedStep AdjustSizeLater();
    platform::TimedStep HideScrollbarLater();
    platform::TimedStep FadeHeader();
    void AdjustSize();
    void Subscribe();
    void Unsubscribe();

    bool chatInputIsShown_ = false;
    std::int64_t lastHideFrame_ = -1;
    std::vector<platform::Handle<ChatLine>> spawnedLines_;
    bool initialised_ = false;
    platform::SubscriptionId logSubscription_ = 0;
    bool listening_ = false;
    platform::SubscriptionId pauseSubscription_ = 0;
    bool pauseListening_ = false;
    platform::StepHandle fadeHeader_;
};

// The phone layout: the chat is a full view opened and closed by two buttons, lines are
// not faded (the whole view hides) and lines that arrive while it is closed count on the
// unread bubble.
class IngameChat_M : public IngameChat {
public:
    using IngameChat::IngameChat;

    platform::Handle<platform::Button> OpenChatButton, CloseChatButton;
    platform::Handle<platform::SceneObject> ChatContainer;
    platform::Handle<scrivora::ChatUnreadMsgBubble> ChatUnreadMsgBubble;
    platform::Handle<platform::SceneObject> raycastBlocker;

    void ConfigureForPauseState(bool) override {}
    void UpdateState() override;

protected:
    void OnStarted() override;
    void DisplayChatLine(ChatLine& line) override;
    void StartPhone();
};

// A send target that gives a line to every player of the client's running match, the
// sender included (its controller's SendChatToAll); the sender's copy comes back into
// the log through the relay.
std::function<void(const std::string& text)> ChatToAllPlayers(ClientMatchState& client);

// A sent line as the log would keep it: cleaned and capped, no trailing blanks.
std::string CleanOutgoingChat(const std::string& text);

}  // namespace scrivora
