#pragma once
// What the lobby chat panel reads of the client's chat log: its entries (player lines and
// system lines), the new-entry event, and the router's way in (ILobbyChat). The client's
// chat log behind it is the match framework's (client/ gives the screen context an adapter
// over it); the lobby's tests keep a small log of their own.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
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
    // The newest entries a log keeps for the lobby's views.
    static constexpr std::size_t kCapacity = 200;

    // Oldest first.
    virtual const std::deque<LobbyChatEntry>& Entries() const = 0;
    virtual void Post(LobbyChatEntry entry) = 0;
    virtual void Clear() = 0;
    // A system line with a UI text (already localised).
    void PostSystem(const std::string& text) { Post(LobbyChatEntry{true, {}, {}, text, {}}); }

    // Required: a router system line as text (the lobby screen fills it with its UI texts
    // when it is empty); until then the key and the argument stand in.
    RequiredHook<std::string(const LobbySystemLine&)> systemText{"ILobbyChatLog", "systemText"};
    platform::Event<const LobbyChatEntry&> OnNewEntry;

protected:
    std::string SystemLineText(const LobbySystemLine& line) const {
        if (systemText) return systemText(line);
        wiring::ReportNotConnected(systemText.Owner(), systemText.Member());
        return line.textKey + (line.argument.empty() ? "" : " " + line.argument);
    }
};

}  // namespace scrivora
