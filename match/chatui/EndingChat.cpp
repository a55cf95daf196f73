// The ending's chat panel: sends to every player, replays the newest lines and announces joins and
// leaves.
#include "match/chatui/EndingChat.h"

#include <algorithm>

#include "match/MatchContext.h"
#include "match/chat/MatchChatPartner.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Runs the ending's chat on top of the shared chat panel, for desktop and phone. Once a panel has
// started, the relay helper subscribes to joins and leaves, then feeds the newest log lines
// straight to the panel with unread marking held off. Later joins and leaves take another path:
// they are posted to the chat log and reach the panel from there. Stop drops the two
// subscriptions, whose handlers capture the helper.
void EndingChatRelayLines::Start(IngameChat& panel, MatchContext& match, SystemLineLook look) {
    match_ = &match;
    look_ = std::move(look);
    if (MatchSyncController* sync = match.ClientMatch().running) {
        joined_ = sync->Match().OnRemotePlayerJoined.SubscribeScoped(
            [this](const SkiffPresence* player) { Post(player, true); });
        left_ = sync->Match().OnRemotePlayerLeft.SubscribeScoped(
            [this](const SkiffPresence* player) { Post(player, false); });
    }
    panel.PreventUnreadMsgBubbleUpdate = true;
    auto newest = match.Chat().GetAllMsgs(ChatManager::IterateDirection::Backward, kReplayCount);
    std::reverse(newest.begin(), newest.end());
    for (const auto& entry : newest) panel.HandleNewMessage(*entry);
    panel.PreventUnreadMsgBubbleUpdate = false;
}

void EndingChatRelayLines::Stop() {
    joined_.Reset();
    left_.Reset();
}

// Does nothing for a null player or before Start has set the match. Without a formatting hook the
// line is the key and the name, such as "UIJoinedLobby Ann".
void EndingChatRelayLines::Post(const SkiffPresence* player, bool joined) {
    if (player == nullptr || match_ == nullptr) return;
    ChatManager& chat = match_->Chat();
    const std::string nick = MatchChatPartner(*match_).DisplaySafeName(*player);
    const std::string key = joined ? kJoinedText : kLeftText;
    const auto& format = chat.Hooks().formatSystemLine;
    auto entry =
        std::make_shared<chat::SystemLogEntry>(format ? format(key, nick) : key + " " + nick,
                                               chat.Hooks().now ? chat.Hooks().now() : MessageLogEntry::Clock::now());
    // The look has to be applied here, because the entry is moved into the log on the next step.
    if (look_) look_(joined ? "JoinLobbySystemMsg" : "LeaveLobbySystemMsg", *entry);
    chat.ReceiveSystemChat(std::move(entry));
}

void EndingChat::OnStarted() {
    MatchPartyBehaviour::OnStarted();
    // Calls StartPanel directly instead of IngameChat::OnStarted to get its result; a panel that
    // switched itself off must not set a send target or replay lines.
    if (!StartPanel()) return;
    ChatSendTarget = ChatToAllPlayers(ClientMatch());
    EnableHeaderButtons(true);
    relay_.Start(*this, match_, lineLook);
}

void EndingChat::OnDestroyed() {
    IngameChat::OnDestroyed();
    relay_.Stop();
    ChatSendTarget = nullptr;
}

void EndingChat::UpdateState() {
    IngameChat::UpdateState();
    const bool shown = ChatInputIsShown();
    for (platform::Image* image : {ChatBoardBG.Get(), ChatHistoryBG.Get(), ChatUpperGradient.Get()})
        if (image != nullptr) image->Object().SetActive(shown);
    if (auto* content = ChatContent.Get()) content->SetActive(shown);
    if (shown)
        if (auto* bubble = ChatUnreadMsgBubble.Get()) bubble->ResetUnreadNotificationDot();
}

void EndingChat::DisplayChatLine(ChatLine& line) {
    // An inactive panel destroys the new line at once, before it is tracked, so it neither counts
    // towards MaxEntries nor marks the unread bubble.
    if (!Object().ActiveInHierarchy()) {
        platform::SceneObject::DestroyImmediate(&line.Object());
        return;
    }
    AddSpawnedLine(line);
    if (ChatInputIsShown()) {
        line.SetVisible(true, false);
    } else if (!PreventUnreadMsgBubbleUpdate) {
        if (auto* bubble = ChatUnreadMsgBubble.Get()) bubble->UpdateUnreadNotificationDot();
    }
    ScheduleAdjustSize();
}

void EndingChat_M::OnStarted() {
    IngameChat_M::OnStarted();
    // The base start returns nothing, so Initialised tells whether the panel stayed on.
    if (!Initialised()) return;
    relay_.Start(*this, match_, lineLook);
}

void EndingChat_M::OnDestroyed() {
    IngameChat_M::OnDestroyed();
    relay_.Stop();
    ChatSendTarget = nullptr;
}

}  // namespace scrivora
