#pragma once
// The lobby chat panel's log over the client's one chat log: the lobby router's lines go
// into ChatManager (which decides which player lines it takes), and every line the log
// appends is mirrored as a LobbyChatEntry for the lobby's views. client/ gives it to the
// lobby screen context:
//
//   auto log = std::make_unique<LobbyChatLogAdapter>(clientMatch);
//   log->ConnectLobbySenders(party, context.colours);
//
// Main thread only.
#include <deque>
#include <functional>
#include <string>

#include "lobby/screen/LobbyChatLog.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "match/chat/ChatManager.h"

namespace scrivora {

class MatchContext;

class LobbyChatLogAdapter final : public ILobbyChatLog {
public:
    explicit LobbyChatLogAdapter(MatchContext& match);
    ~LobbyChatLogAdapter() override;
    LobbyChatLogAdapter(const LobbyChatLogAdapter&) = delete;
    LobbyChatLogAdapter& operator=(const LobbyChatLogAdapter&) = delete;

    // Fills the log's lobby hooks while the adapter lives: a player line in the lobby needs
    // the sender's entry in the lobby's settings record (its character id is the line's
    // avatar), and senders take the tracker's colour for a bright background (its fallback
    // for an id it does not know). Both must outlive the adapter.
    void ConnectLobbySenders(const LobbyPartyContext& party, const PlayerColorTracker& colours);

    // The log's newest kCapacity lines as it holds them now (it is also cleared without the
    // adapter: at a match's start and end, and when the relay network is left).
    const std::deque<LobbyChatEntry>& Entries() const override;
    // A system entry becomes a system line of the log; a player entry is offered as a line.
    void Post(LobbyChatEntry entry) override;
    void Clear() override;

    void ReceiveUserChat(const std::string& senderId, const std::string& name, const std::string& text) override;
    void ReceiveSystemChat(const LobbySystemLine& line) override;
    std::string DisplaySafeName(const SkiffPresence& player) override;

private:
    void Mirror(const MessageLogEntry& entry) const;
    void MirrorLog() const;

    MatchContext& match_;
    mutable std::deque<LobbyChatEntry> mirror_;
    platform::SubscriptionId subscription_ = 0;
    bool sendersConnected_ = false;
};

}  // namespace scrivora
