#pragma once
// One client's view of the lobby networking for the widgets: the live lobby send
// controller (set by the lobby screen controller while it has one), the match's controller
// for components that live in lobby and match, and the heartbeat's early post. The
// client's context owns one; LobbyPartyBehaviour and LobbyAndMatchPartyBehaviour read it.
// Main thread only.
#include <functional>
#include <memory>
#include <string_view>

#include "core/RequiredHook.h"
#include "lobby/sync/LobbySyncController.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class LobbyPartyContext {
public:
    // The lobby screen controller's controller; null when it has none.
    void SetLobbySync(LobbySyncController* sync) { lobbySync_ = sync; }
    // Required: the running match's controller, when there is one (the heartbeat and the
    // room code read it during play).
    RequiredHook<SyncController*()> matchSync{"LobbyPartyContext", "matchSync"};
    // Required: forces the lobby heartbeat to post on its next frame.
    RequiredHook<void()> forceHeartbeat{"LobbyPartyContext", "forceHeartbeat"};

    LobbySyncController* Sync() const { return lobbySync_; }
    std::shared_ptr<scrivora::GameSpec> GameSpec() const { return lobbySync_ ? lobbySync_->GameSpec : nullptr; }
    bool LocalUserIsHost() const { return lobbySync_ != nullptr && lobbySync_->IsHost(); }
    bool IsUserHost(std::string_view playfabId) const { return lobbySync_ != nullptr && lobbySync_->IsHost(playfabId); }
    bool IsSyncdInLobby() const { return lobbySync_ != nullptr && lobbySync_->GotFirstSpecMsg; }
    void UpdateGameSpec() const {
        if (lobbySync_) lobbySync_->DistributeGameSpec();
    }
    void UpdateLobbyService() const {
        if (forceHeartbeat) forceHeartbeat();
    }

    // The lobby's controller when there is one, else the match's.
    SyncController* LobbyOrMatchSync() const {
        if (lobbySync_) return lobbySync_;
        return matchSync ? matchSync() : nullptr;
    }

private:
    LobbySyncController* lobbySync_ = nullptr;
};

// Base of lobby widgets: the controller, the record and the host flag of this client.
class LobbyPartyBehaviour : public platform::Component {
public:
    void BindLobby(LobbyPartyContext* lobby) { lobby_ = lobby; }

    LobbySyncController* Sync() const { return lobby_ ? lobby_->Sync() : nullptr; }
    std::shared_ptr<scrivora::GameSpec> GameSpec() const { return lobby_ ? lobby_->GameSpec() : nullptr; }
    virtual bool LocalUserIsHost() const { return lobby_ != nullptr && lobby_->LocalUserIsHost(); }
    bool IsUserHost(std::string_view playfabId) const { return lobby_ != nullptr && lobby_->IsUserHost(playfabId); }
    bool IsSyncdInLobby() const { return lobby_ != nullptr && lobby_->IsSyncdInLobby(); }
    void UpdateGameSpec() const {
        if (lobby_) lobby_->UpdateGameSpec();
    }
    void UpdateLobbyService() const {
        if (lobby_) lobby_->UpdateLobbyService();
    }

protected:
    LobbyPartyContext* lobby_ = nullptr;
};

// Base of components that live in lobby and match (the heartbeat's users).
class LobbyAndMatchPartyBehaviour : public platform::Component {
public:
    void BindLobby(LobbyPartyContext* lobby) { lobby_ = lobby; }

    SyncController* Sync() const { return lobby_ ? lobby_->LobbyOrMatchSync() : nullptr; }
    std::shared_ptr<scrivora::GameSpec> GameSpec() const {
        SyncController* sync = Sync();
        return sync ? sync->GameSpec : nullptr;
    }
    virtual bool LocalUserIsHost() const {
        SyncController* sync = Sync();
        return sync != nullptr && sync->IsHost();
    }

protected:
    LobbyPartyContext* lobby_ = nullptr;
};

}  // namespace scrivora
