#pragma once
// Keeps the host's lobby registered at the lobby service: while the local player is the
// host of a lobby or of a relay-hosted match, it posts the lobby record after more than
// 10 s of unscaled time; the service answers with the lobby, whose room code goes into the
// settings record. The first post of a new lobby carries no room code and makes the
// service assign one; within 5 s of such a post no other post goes out until it is
// answered. One per client, kept by the client's context while the lobby or a relay
// match is the active scene. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "lobby/LobbyModels.h"
#include "net/sync/SyncController.h"

namespace scrivora {

// Every one is required: the lobby record the browser lists is built and posted from them.
struct LobbyHeartbeatHooks {
    // The lobby's send controller when a lobby manager has one, else the match's; null
    // while neither exists.
    RequiredHook<SyncController*()> sync{"LobbyHeartbeatHooks", "sync"};
    // LastConnectedRelayServer of the lobby connection handler.
    RequiredHook<std::optional<RelayServer>()> lastRelay{"LobbyHeartbeatHooks", "lastRelay"};
    // The relay match's current match id.
    RequiredHook<std::int32_t()> matchId{"LobbyHeartbeatHooks", "matchId"};
    // The relay match has a local player that is not marked missing.
    RequiredHook<bool()> localPlayerPresent{"LobbyHeartbeatHooks", "localPlayerPresent"};
    RequiredHook<int()> lobbyPlayerLimit{"LobbyHeartbeatHooks", "lobbyPlayerLimit"};  // the "lobbylimit" setting
    RequiredHook<std::string()> nickname{"LobbyHeartbeatHooks", "nickname"};          // the local player's nickname
    RequiredHook<std::string()> lobbyName{"LobbyHeartbeatHooks", "lobbyName"};        // the lobby's topic
    // HeartbeatLobby of the lobby service client.
    RequiredHook<void(Language, const UpsertLobbyRequest&, std::function<void(const TrackedLobby&)>,
                      std::function<void(AuthError)>)>
        post{"LobbyHeartbeatHooks", "post"};
};

class LobbyHeartbeat {
public:
    static constexpr double LOBBY_HEARTBEAT_INTERVAL = 10.0;
    static constexpr double LOBBY_INIT_TIMEOUT = 5.0;

    explicit LobbyHeartbeat(LobbyHeartbeatHooks hooks);
    LobbyHeartbeat(const LobbyHeartbeat&) = delete;
    LobbyHeartbeat& operator=(const LobbyHeartbeat&) = delete;

    // One frame: the start-up wait for a send controller, then the due check. Both read
    // the unscaled clock: the frame's duration and the time now.
    void Step(double unscaledFrameSeconds, double unscaledNow);
    // The next due check that finds any further time passed posts (host only).
    void Force() { timeSinceLastPoll_ = LOBBY_HEARTBEAT_INTERVAL; }

    // The record as it would be posted now; none without controller or settings record.
    std::optional<UpsertLobbyRequest> BuildRequest() const;

    bool WaitingForLobbyCreation() const { return waitForLobbyCreation_; }
    double TimeSinceLastPoll() const { return timeSinceLastPoll_; }
    int PostsSent() const { return postsSent_; }
    const LobbyHeartbeatHooks& Hooks() const { return hooks_; }

private:
    bool LocalUserIsHost() const;
    void SendPost(double unscaledNow);

    LobbyHeartbeatHooks hooks_;
    double timeSinceLastPoll_ = 0.0;
    double timeOfLobbyCreationRequest_ = 0.0;
    bool waitForLobbyCreation_ = false;
    bool started_ = false;
    double waitCounter_ = 0.0;
    int postsSent_ = 0;
    // Answers that arrive after this heartbeat is gone change nothing.
    std::shared_ptr<LobbyHeartbeat*> alive_ = std::make_shared<LobbyHeartbeat*>(this);
};

}  // namespace scrivora
