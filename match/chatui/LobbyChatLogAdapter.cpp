// Connects the lobby chat panel to the client's one chat log.
#include "match/chatui/LobbyChatLogAdapter.h"

#include "match/MatchContext.h"
#include "match/chat/MatchChatPartner.h"

namespace scrivora {

// Presents the match's chat log to the lobby panel as a bounded list of simple entries. The
// constructor copies the existing lines before it subscribes, so they do not raise OnNewEntry;
// later log entries are copied one at a time and announced. Posting and receiving write to the log
// and not to the copy, which keeps the log the single source. The adapter can also install sender
// hooks on the chat manager, and its destructor takes them out again.
LobbyChatLogAdapter::LobbyChatLogAdapter(MatchContext& match) : match_(match) {
    MirrorLog();
    subscription_ = match_.Chat().OnNewChatMessage.Subscribe([this](const ChatManager::Entry& entry) {
        Mirror(*entry);
        OnNewEntry.Invoke(mirror_.back());
    });
}

LobbyChatLogAdapter::~LobbyChatLogAdapter() {
    match_.Chat().OnNewChatMessage.Unsubscribe(subscription_);
    // Hooks that this adapter did not install are left alone.
    if (!sendersConnected_) return;
    ChatManagerHooks& hooks = match_.Chat().Hooks();
    hooks.lobbySenderAvatar = nullptr;
    hooks.senderColor = nullptr;
}

// Both arguments are captured by reference in hooks that stay on the chat manager, so they must
// live until this adapter is destroyed.
void LobbyChatLogAdapter::ConnectLobbySenders(const LobbyPartyContext& party, const PlayerColorTracker& colours) {
    ChatManagerHooks& hooks = match_.Chat().Hooks();
    hooks.lobbySenderAvatar = [&party](const std::string& senderId, const std::string&) -> std::optional<std::string> {
        const std::shared_ptr<GameSpec> spec = party.GameSpec();
        // Without a game spec, or for a sender it does not list, the hook returns no avatar.
        if (!spec) return std::nullopt;
        const std::shared_ptr<GameSpecPlayer> entry = spec->GetPlayerFromGameSpec(senderId);
        if (!entry) return std::nullopt;
        return entry->AvatarId;
    };
    hooks.senderColor = [&colours](const std::string& senderId) -> std::optional<platform::Color> {
        PlayerColour colour;
        colours.TryGetColorForUser(senderId, true, colour);  // the fallback colour when unknown
        return platform::Color{colour.r, colour.g, colour.b, colour.a};
    };
    sendersConnected_ = true;
}

// Rebuilds the copy from the log at each call; the returned reference is to that same list, so its
// contents change with the next call or message.
const std::deque<LobbyChatEntry>& LobbyChatLogAdapter::Entries() const {
    MirrorLog();
    return mirror_;
}

void LobbyChatLogAdapter::MirrorLog() const {
    mirror_.clear();
    auto existing = match_.Chat().GetAllMsgs(ChatManager::IterateDirection::Backward, kCapacity);
    // The log hands over the newest entries first; walking them backwards stores the oldest at the
    // front, where Mirror drops entries beyond kCapacity.
    for (auto it = existing.rbegin(); it != existing.rend(); ++it) Mirror(**it);
}

// Anything that is not a player entry becomes a system line with its text alone.
void LobbyChatLogAdapter::Mirror(const MessageLogEntry& entry) const {
    LobbyChatEntry mirrored;
    if (const auto* player = dynamic_cast<const PlayerMessageLogEntry*>(&entry)) {
        mirrored = LobbyChatEntry{false, player->SenderId, player->SenderName, player->Text, player->SenderColor};
    } else {
        mirrored = LobbyChatEntry{true, {}, {}, entry.Text, {}};
    }
    mirror_.push_back(std::move(mirrored));
    while (mirror_.size() > kCapacity) mirror_.pop_front();
}

// The entry's colour is not passed on to the log.
void LobbyChatLogAdapter::Post(LobbyChatEntry entry) {
    if (entry.system) {
        match_.Chat().ReceiveSystemChat(entry.text);
    } else {
        match_.Chat().ReceiveUserChat(entry.senderId, entry.senderName, entry.text, false);
    }
}

void LobbyChatLogAdapter::Clear() {
    match_.Chat().ClearLog();
    mirror_.clear();
}

void LobbyChatLogAdapter::ReceiveUserChat(const std::string& senderId, const std::string& name,
                                          const std::string& text) {
    match_.Chat().ReceiveUserChat(senderId, name, text, false);
}

void LobbyChatLogAdapter::ReceiveSystemChat(const LobbySystemLine& line) {
    match_.Chat().ReceiveSystemChat(SystemLineText(line));
}

std::string LobbyChatLogAdapter::DisplaySafeName(const SkiffPresence& player) {
    return MatchChatPartner(match_).DisplaySafeName(player);
}

}  // namespace scrivora
