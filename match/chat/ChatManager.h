#pragma once
// The client's one chat log: every player line and system line that the lobby, a running
// match and the ending show, in arrival order, with one event per appended line. The log
// decides which player lines are taken at all (blank, unknown or muted senders, the
// hide-incoming-chat option); the chat views only render what it hands them.
//
// Peers' lines are cleaned here on receipt (no markup, no line breaks, trimmed) and cut
// to kMaxLineUnits, since the sender's own cleaning cannot be trusted and the text reaches
// the rich-text renderer. The log keeps at most kMaxEntries lines and drops the oldest, so
// a flooding peer cannot grow it without limit. The client's MatchContext holds one.
// Main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class RoundSession;

// The log's entries. Their own namespace: the system-message dictionary of the cosmetics
// tables has a style record of the same name.
namespace chat {

// One line of the log; never copied once appended (the log holds it shared).
class MessageLogEntry {
public:
    using Clock = std::chrono::system_clock;

    MessageLogEntry(std::string text, Clock::time_point receivedTime)
        : Text(std::move(text)), receivedTime_(receivedTime) {}
    virtual ~MessageLogEntry() = default;

    std::string Text;  // rich-text tags allowed in system lines; player lines arrive clean
    Clock::time_point ReceivedTime() const { return receivedTime_; }

private:
    Clock::time_point receivedTime_;
};

// A line a player wrote.
class PlayerMessageLogEntry final : public MessageLogEntry {
public:
    using MessageLogEntry::MessageLogEntry;

    std::string SenderId;
    std::string SenderName;    // as the caller passed it: display-safe (possibly a replacement name)
    std::string SenderAvatar;  // the character shown beside the line
    std::optional<platform::Color> SenderColor;
    bool IsOwnMessage = false;
    // Sync marks guesses that players still guessing must not read.
    bool HiddenForGuessingPlayersInSync = false;
};

// A line of the system (joins, leaves, welcome back, reminders ...).
class SystemLogEntry final : public MessageLogEntry {
public:
    using MessageLogEntry::MessageLogEntry;

    bool ApplyIconOverride = false;
    std::string OverrideIcon;  // empty: no head
    // A picture that wins over OverrideIcon (a streaming platform's icon).
    std::shared_ptr<const platform::Sprite> OverrideIconSprite;
    bool FlipIcon = false;
    std::optional<platform::Color> OverrideBgColor;
    std::optional<platform::Color> OverrideTextColor;
};

}  // namespace chat

using chat::MessageLogEntry;
using chat::PlayerMessageLogEntry;

// Where the client is, as far as chat acceptance cares.
enum class ChatScene : std::int32_t { Other = 0, Lobby = 1, Match = 2, SyncMatch = 3 };

// What the log asks of the layers beside and above it; the composition root fills them
// (ListWiring names the required ones that are empty).
struct ChatManagerHooks {
    // The login's PlayfabTitleUserId: own lines are told apart by it.
    RequiredHook<std::string()> localPlayerId{"ChatManagerHooks", "localPlayerId"};
    // SafetySettingsCore.HideIncomingChat; the match context connects it to its safety settings.
    RequiredHook<bool()> hideIncomingChat{"ChatManagerHooks", "hideIncomingChat"};
    // ModeScenes predicates: which senders are looked up where.
    RequiredHook<ChatScene()> activeScene{"ChatManagerHooks", "activeScene"};
    // The reminder line's UI text; none: the key itself.
    const TextLookup* uiTexts = nullptr;
    // A system line's text from its UI text key ("Smart." plus the key) and nick argument.
    RequiredHook<std::string(const std::string& textKey, const std::string& nick)> formatSystemLine{"ChatManagerHooks",
                                                                                                    "formatSystemLine"};
    // PlayerColorTracker.TryGetColorForUser for a bright background (its fallback when unknown).
    // Optional: the lobby's chat log adapter connects it while it lives (ConnectLobbySenders);
    // without it a line has no sender colour.
    OptionalHook<std::optional<platform::Color>(const std::string& senderId)> senderColor;
    // The lobby: the avatar of the sender's entry in the lobby's PlayersAtStartOfGame
    // (the catalogue character, or the free character of the nick), or nothing when the
    // lobby manager, its settings or the entry is missing.
    // Optional: the lobby's chat log adapter connects it while it lives, and the lobby's chat is
    // shown only through that adapter; a match looks its senders up in the round manager.
    OptionalHook<std::optional<std::string>(const std::string& senderId, const std::string& senderNick)>
        lobbySenderAvatar;
    // The wall clock of the lines' received times; tests step it. Empty: the system clock.
    Callback<MessageLogEntry::Clock::time_point()> now;
    // The streaming platforms' icons and the background of the first correct audience
    // guesser's line.
    RequiredHook<std::shared_ptr<const platform::Sprite>(Platform)> streamingIcon{"ChatManagerHooks", "streamingIcon"};
    RequiredHook<std::optional<platform::Color>()> firstGuesserColour{"ChatManagerHooks", "firstGuesserColour"};

    void ListWiring(WiringGaps& gaps) const {
        gaps.Check(localPlayerId, hideIncomingChat, activeScene, formatSystemLine, streamingIcon, firstGuesserColour);
    }
};

class ChatManager {
public:
    enum class IterateDirection : std::int32_t { Forward = 0, Backward = 1 };
    using Entry = std::shared_ptr<const MessageLogEntry>;

    static constexpr std::size_t kMaxEntries = 20000;
    static constexpr int kMaxLineUnits = 500;  // UTF-16 code units of a kept player line
    static constexpr std::chrono::seconds kHiddenChatReminderInterval{30};
    static constexpr const char* kHiddenChatReminderKey = "YouHaveDisabledChat";

    // The match path finds senders through the session's active round manager.
    explicit ChatManager(RoundSession& session) : session_(session) {}

    ChatManagerHooks& Hooks() { return hooks_; }

    // Offers one player line; it is appended only when it passes the checks.
    void ReceiveUserChat(const std::string& senderId, const std::string& senderNick, const std::string& message,
                         bool hiddenForGuessingPlayersInSync);
    void ReceiveSystemChat(const std::string& message);
    void ReceiveSystemChat(std::shared_ptr<chat::SystemLogEntry> entry);
    // Empties the log; raises nothing and keeps the reminder time.
    void ClearLog() { log_.clear(); }
    // Forward: the oldest toTake, oldest first. Backward: the newest toTake, newest first.
    std::vector<Entry> GetAllMsgs(IterateDirection dir, int toTake) const;
    std::size_t Count() const { return log_.size(); }

    platform::Event<const Entry&> OnNewChatMessage;

private:
    void Append(Entry entry);
    MessageLogEntry::Clock::time_point Now() const;
    std::string LocalPlayerId() const { return hooks_.localPlayerId(); }
    // The sender's avatar in the current scene, or nothing: the line is dropped.
    std::optional<std::string> ResolveAvatar(const std::string& senderId, const std::string& senderNick) const;

    RoundSession& session_;
    ChatManagerHooks hooks_;
    std::deque<Entry> log_;
    std::optional<MessageLogEntry::Clock::time_point> lastChatDisabledWarning_;  // none: due
};

}  // namespace scrivora
