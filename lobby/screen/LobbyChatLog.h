#pragma once
// What the lobby chat panel reads of the client's chat log: its entries (player lines and
// system lines), the new-entry event, and the router's way in (ILobbyChat). The match
// framework's chat log fills this; LobbyChatLogStandIn stands for it until then.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "lobby/sync/LobbyRouterPartners.h"
#include "platform/runtime/Event.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

struct LobbyChatEntry {
    bool system = false;
    std::string senderId;                   // player lines
    std::string senderName;                 // player lines, sanitised
    std::string text;                       // sanitised, or the system line's text
    std::optional<platform::Color> colour;  // the sender's player colour
};

class ILobbyChatLog : public ILobbyChat {
public:
    // Oldest first.
    virtual const std::deque<LobbyChatEntry>& Entries() const = 0;
    virtual void Post(LobbyChatEntry entry) = 0;
    virtual void Clear() = 0;
    // A system line with a UI text (already localised).
    void PostSystem(const std::string& text) { Post(LobbyChatEntry{true, {}, {}, text, {}}); }

    platform::Event<const LobbyChatEntry&> OnNewEntry;
};

// Stands for the match framework's chat log: keeps the newest kCapacity entries, turns the
// router's system lines into text through `systemText`, and colours senders by `colourOf`.
class LobbyChatLogStandIn final : public ILobbyChatLog {
public:
    static constexpr std::size_t kCapacity = 200;

    std::function<std::string(const LobbySystemLine&)> systemText;
    std::function<std::optional<platform::Color>(const std::string& playerId)> colourOf;

    const std::deque<LobbyChatEntry>& Entries() const override { return entries_; }
    void Post(LobbyChatEntry entry) override;
    void Clear() override { entries_.clear(); }

    void ReceiveUserChat(const std::string& senderId, const std::string& name, const std::string& text) override;
    void ReceiveSystemChat(const LobbySystemLine& line) override;

private:
    std::deque<LobbyChatEntry> entries_;
};

}  // namespace scrivora
