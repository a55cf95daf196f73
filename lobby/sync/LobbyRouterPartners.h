#pragma once
// What the lobby's router calls outside the lobby networking: the lobby screen, the chat
// log and the shared lobby canvas. Each has do-nothing defaults; the lobby screen
// controller passes the real ones, tests their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/SkiffPresence.h"

namespace scrivora {

class ILobbyScreen {
public:
    virtual ~ILobbyScreen() = default;
    // The host's start message: the match begins with this record.
    virtual void OnStartMatch(const std::shared_ptr<GameSpec>&) {}
    // The ready button stops taking presses for the rest of the countdown.
    virtual void BlockReadyForGameStart() {}
};

// A system line: a UI text key with its one argument ({0} or the nick).
struct LobbySystemLine {
    std::string textKey;
    std::string argument;
};

class ILobbyChat {
public:
    virtual ~ILobbyChat() = default;
    // Name and text arrive sanitised and capped.
    virtual void ReceiveUserChat(const std::string& /*senderId*/, const std::string& /*name*/,
                                 const std::string& /*text*/) {}
    virtual void ReceiveSystemChat(const LobbySystemLine&) {}
    // The sender's name as the local settings show it (hashed for streamers who hide names).
    virtual std::string DisplaySafeName(const SkiffPresence& player) { return player.Username; }
};

// The lobby canvas's entry points. Without a canvas (Exists false) the router calls none.
class ILobbyCanvasLink {
public:
    virtual ~ILobbyCanvasLink() = default;
    virtual bool Exists() const { return false; }
    virtual void ReceiveLiveLine(const LineInformation&) {}
    virtual void ReceiveResyncLine(const LineInformation&) {}
    virtual void ClearOwnerLayer(const std::string& /*owner*/, std::int32_t /*layer*/) {}
    virtual void DeleteOwnerStroke(const std::string& /*owner*/, std::int32_t /*num*/) {}
    // Colour as 0xRRGGBB, alpha 1.
    virtual void RecolourOwnerStroke(const std::string& /*owner*/, std::int32_t /*num*/, std::uint32_t /*rgb*/) {}
    virtual void RefreshCollaborators() {}
    virtual void TakeLineCounts(const std::vector<std::int32_t>& /*lines*/, const std::vector<std::int32_t>& /*fills*/,
                                std::int32_t /*total*/) {}
    virtual void DeleteAllStrokesOf(const std::string& /*playerId*/) {}
    // The host's canvas stream: counts, and every stroke queued for that player.
    virtual void SendLineCountTo(const std::string& /*playerId*/) {}
    virtual void SendStrokesTo(const std::string& /*playerId*/) {}
    // A stream of strokes to that player is still running.
    virtual bool IsStreamingTo(const std::string& /*playerId*/) const { return false; }
};

struct LobbyRouterPartners {
    ILobbyScreen* screen = nullptr;
    ILobbyChat* chat = nullptr;
    ILobbyCanvasLink* canvas = nullptr;
};

}  // namespace scrivora
