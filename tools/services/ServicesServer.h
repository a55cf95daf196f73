#pragma once
// The local services: one HTTP server on 127.0.0.1 serving every route group, with its
// state in SQLite. Requests are handled on the server's threads; bodies over the
// configured limit are refused before they are read whole.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/services/ServicesConfig.h"

namespace scrivora {

class ServicesServer {
public:
    explicit ServicesServer(ServicesConfig config);  // throws when the database cannot be opened
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1 (port 0: any) and serves on a thread of its own; false with the
    // reason when the port is taken.
    bool Start(std::string* error = nullptr);
    // Requests being handled finish first.
    void Stop();
    std::uint16_t Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

    class ServicesStore& Store();
    // The lobby service's records; its host confirmation is where a relay that can name a
    // match's current host plugs in (LobbyStore::SetHostConfirmation).
    class LobbyStore& Lobbies();
    // The game backend stand-in's state (tests sign accounts up, ban them, read the outbox).
    class BackendStore& Backend();
    // The backend stand-in's inventories (tests grant items).
    class EconomyStore& Economy();
    // The battle royale's lasting state (tests add month results).
    class BattleRoyaleStore& BattleRoyale();
    // The drawings of the battle royale's current rounds.
    class BattleRoyaleRoundDrawings& BattleRoyaleDrawings();
    // The Twitch stand-ins' tokens (tests revoke them; the local chat service checks them).
    class TwitchStandIn& Twitch();
    // The YouTube stand-in's broadcasts and chats (tests add chatters' messages).
    class YouTubeStandIn& YouTube();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace scrivora
