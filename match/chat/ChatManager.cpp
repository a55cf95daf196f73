// The client's chat log: peer lines cleaned of markup, kept to one line, trimmed and capped before
// anything shows them.
#include "match/chat/ChatManager.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "match/round/RoundManager.h"
#include "match/round/RoundSession.h"
#include "match/round/ZoPlayer.h"

namespace scrivora {

namespace {

// Takes in chat lines, decides which are kept, and announces each kept one. A player line passes
// through cleaning, the hidden-chat option and the avatar lookup before it reaches Append, while a
// system line goes there directly. Append is the one place that grows the log, so the size cap and
// the event hold for both kinds. The scene, the settings and the clock are asked for through hooks
// on each call.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// The cap can cut a line just after a space; the kept line ends on its last visible character.
void TrimTrailingSpaces(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) text.pop_back();
}

}  // namespace

// Each early return drops the line without an entry or an event.
void ChatManager::ReceiveUserChat(const std::string& senderId, const std::string& senderNick,
                                  const std::string& message, bool hiddenForGuessingPlayersInSync) {
    if (senderId.empty() || IsBlank(senderId)) return;
    // A peer's text: no markup, one line, trimmed and capped before anything shows it. A
    // line that cleans to nothing counts as blank.
    std::string text = StringExtensions::Truncate(TalvenStringExt::SanitizeChat(message), kMaxLineUnits);
    TrimTrailingSpaces(text);
    if (text.empty() || IsBlank(text)) return;

    const std::string localId = LocalPlayerId();
    // While the local id is empty no line counts as own, so hidden chat then drops every player
    // line.
    const bool own = !localId.empty() && senderId == localId;
    const ChatScene scene = hooks_.activeScene();
    if (hooks_.hideIncomingChat()) {
        if (!own) return;
        if (scene != ChatScene::SyncMatch) {
            const auto now = Now();
            // The first own line is always due a reminder. After one at 0 s, a line at 30 s gets
            // none and a line at 31 s gets the next.
            if (!lastChatDisabledWarning_ || now - *lastChatDisabledWarning_ > kHiddenChatReminderInterval) {
                lastChatDisabledWarning_ = now;
                // Appended before the player's own line, and it stays in the log even if the
                // avatar lookup below then drops that line.
                ReceiveSystemChat(UiTextOf(hooks_.uiTexts, kHiddenChatReminderKey));
            }
        }
    }

    // A missing colour is stored as none, whereas a missing avatar drops the line.
    const std::optional<platform::Color> color = hooks_.senderColor ? hooks_.senderColor(senderId) : std::nullopt;
    const std::optional<std::string> avatar = ResolveAvatar(senderId, senderNick);
    if (!avatar) return;

    auto entry = std::make_shared<PlayerMessageLogEntry>(std::move(text), Now());
    entry->SenderColor = color;
    entry->SenderAvatar = *avatar;
    entry->SenderId = senderId;
    entry->SenderName = senderNick;
    entry->IsOwnMessage = own;
    entry->HiddenForGuessingPlayersInSync = hiddenForGuessingPlayersInSync;
    Append(std::move(entry));
}

std::optional<std::string> ChatManager::ResolveAvatar(const std::string& senderId,
                                                      const std::string& senderNick) const {
    const ChatScene scene = hooks_.activeScene();
    switch (scene) {
        case ChatScene::Lobby:
            // The lobby chat view filters muted players itself.
            return hooks_.lobbySenderAvatar ? hooks_.lobbySenderAvatar(senderId, senderNick) : std::nullopt;
        case ChatScene::Match:
        case ChatScene::SyncMatch: {
            RoundManager* rm = session_.activeRoundManager;
            if (rm == nullptr) return std::nullopt;
            // A sender without a spawned player, or with a null one, is unknown here and gets no
            // avatar.
            auto found = rm->SpawnedPlayersById.find(senderId);
            if (found == rm->SpawnedPlayersById.end() || found->second == nullptr) return std::nullopt;
            if (found->second->IsMutedForLocalPlayer()) return std::nullopt;
            return found->second->CharacterName;
        }
        case ChatScene::Other: break;
    }
    LogHelper::Warn("Received chat message outside of possible scenes. We'll ignore it ...");
    return std::nullopt;
}

// The text is stored as given, without the cleaning or length cap of player lines.
void ChatManager::ReceiveSystemChat(const std::string& message) {
    Append(std::make_shared<chat::SystemLogEntry>(message, Now()));
}

void ChatManager::ReceiveSystemChat(std::shared_ptr<chat::SystemLogEntry> entry) {
    if (entry) Append(std::move(entry));
}

std::vector<ChatManager::Entry> ChatManager::GetAllMsgs(IterateDirection dir, int toTake) const {
    std::vector<Entry> taken;
    // A negative toTake becomes 0 before the cast, which would otherwise turn -1 into a huge count
    // and return the whole log.
    const std::size_t count = std::min<std::size_t>(log_.size(), static_cast<std::size_t>(std::max(toTake, 0)));
    taken.reserve(count);
    if (dir == IterateDirection::Forward) {
        taken.assign(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
        // With entries A, B, C and toTake 2 this gives C, B; the forward branch gives A, B.
        taken.assign(log_.rbegin(), log_.rbegin() + static_cast<std::ptrdiff_t>(count));
    }
    return taken;
}

void ChatManager::Append(Entry entry) {
    log_.push_back(entry);
    while (log_.size() > kMaxEntries) log_.pop_front();
    // Raised last, so handlers find the line already in the log and the cap applied. The argument
    // is this call's own pointer, which stays valid even if a handler empties the log.
    OnNewChatMessage.Invoke(entry);
}

MessageLogEntry::Clock::time_point ChatManager::Now() const {
    return hooks_.now ? hooks_.now() : MessageLogEntry::Clock::now();
}

}  // namespace scrivora
