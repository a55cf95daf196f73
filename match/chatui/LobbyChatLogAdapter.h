#pragma once
// The lobby chat panel's log over the client's one chat log: the lobby router's lines go
// into ChatManager (which decides which player lines it takes), and every line the log
// appends is mirrored as a LobbyChatEntry for the lobby's views. Replaces the lobby's
// LobbyChatLogStandIn once the lobby screen context reads its log through ILobbyChatLog.
// Main thread only.
#include <deque>
#include <functional>
#include <string>

#include "lobby/screen/LobbyChatLog.h"
#include "match/chat/ChatManager.h"

namespace scrivora {

class MatchContext;

class LobbyChatLogAdapter final : public ILobbyChatLog {
public:
    static constexpr std::size_t kCapacity = LobbyChatLogStandIn::kCapacity;

    explicit LobbyChatLogAdapter(MatchContext& match);
    ~LobbyChatLogAdapter() override;
    LobbyChatLogAdapter(const LobbyChatLogAdapter&) = delete;
    LobbyChatLogAdapter& operator=(const LobbyChatLogAdapter&) = delete;

    // A router system line as text (its UI text with the argument); empty: key and argument.
    std::function<std::string(const LobbySystemLine&)> systemText;

    const std::deque<LobbyChatEntry>& Entries() const override { return mirror_; }
    // A system entry becomes a system line of the log; a player entry is offered as a line.
    void Post(LobbyChatEntry entry) override;
    void Clear() override;

    void ReceiveUserChat(const std::string& senderId, const std::string& name, const std::string& text) override;
    void ReceiveSystemChat(const LobbySystemLine& line) override;
    std::string DisplaySafeName(const SkiffPresence& player) override;

private:
    void Mirror(const MessageLogEntry& entry);

    MatchContext& match_;
    std::deque<LobbyChatEntry> mirror_;
    platform::SubscriptionId subscription_ = 0;
};

}  // namespace scrivora
