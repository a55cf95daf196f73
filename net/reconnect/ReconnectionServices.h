#pragma once
// What the reconnection sequence reaches outside the match networking: the network check,
// the scenes, the lobby's rejoin, the match's pause, player object, round manager and
// controller, and the reconnect prompt. The composition root derives from it and fills
// what its client has; every method of this base does nothing or answers the idle value,
// so a sequence without a root runs to its end without effects. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "net/party/GameSpecRecord.h"
#include "net/relay/RelayEnums.h"
#include "net/sync/MatchRouterPartners.h"

namespace scrivora {

class ReconnectionServices {
public:
    virtual ~ReconnectionServices() = default;

    // ---- network and relay
    // NetworkAccessChecker.IsConnected.
    virtual bool NetworkConnected() { return false; }
    // SkiffConnectionHandler.IsConnected.
    virtual bool RelayConnected() { return false; }
    // SkiffMatch.TryLeaveNetwork.
    virtual void LeaveRelayMatch(DCReason) {}

    // ---- scenes (ModeScenes)
    virtual bool InMainMenu() { return false; }
    virtual std::string ActiveSceneName() { return {}; }
    // A Chain, Sync or ML match scene is active.
    virtual bool IsInP2PGameScene() { return false; }
    // A match scene of any mode is active.
    virtual bool IsInMatchScene() { return false; }
    // The scene of the mode the settings name (SceneName), and of the lobby.
    virtual std::string ModeSceneName(const GameSpec&) { return {}; }
    virtual std::string LobbySceneName() { return "Lobby"; }
    virtual void LoadForSpec(const GameSpec&) {}
    virtual void LoadLobbyScene() {}

    // ---- lobby
    // LobbyConnectionHandler.RejoinLastLobby with a join context that joins as client,
    // loads nothing by itself and runs `joined` once the client may enter; on a failed
    // rejoin the root leaves the lobby back to the main menu with System.
    virtual void RejoinLastLobby(std::int32_t /*matchId*/, std::function<void()> /*joined*/) {}
    // Closes the connection handler's wait box, if one is open.
    virtual void CloseLobbyWaitBox() {}
    // LeaveLobby with the return to the main menu.
    virtual void LeaveLobbyToMainMenu(DCReason) {}

    // ---- match
    // GamePause.SetPauseLocally(paused, no visuals, Reconnect); HandleLeavingGame.
    virtual void PauseLocallyForReconnect() {}
    virtual void EndPause() {}
    // ZoPlayer.IsDisconnected set.
    virtual void MarkLocalPlayerDisconnected() {}
    // The syncs still awaited (ZoPlayer.ThingsThatNeedToBeRestoredAfterReconnect).
    virtual std::set<RestorationTasks> OpenTasks() { return {}; }
    virtual void SetOpenTasks(const std::set<RestorationTasks>&) {}
    // The host's settings stored by the rejoin (the client's ClientMatchState start message).
    virtual std::shared_ptr<GameSpec> StartMessageSpec() { return nullptr; }
    // PlayerColorTracker.UpdateRegisteredUsers with every current relay presence;
    // WordLoader.MaybeRequestWordlist.
    virtual void UpdateRegisteredUsers() {}
    virtual void MaybeRequestWordlist(const GameSpec&) {}
    // The match controller: whether it exists, its settings, the requests to the host.
    virtual bool MatchControllerExists() { return false; }
    virtual void SetControllerSpec(std::shared_ptr<GameSpec>) {}
    virtual std::shared_ptr<GameSpec> ControllerSpec() { return nullptr; }
    virtual std::string HostPresenceText() { return {}; }
    virtual void RequestGameSpec() {}
    virtual void RequestDrawingContainerLookupSync(bool /*includeOwn*/) {}
    virtual void RequestGameChainSync() {}
    virtual void AskForReintegration() {}
    // SelectedCharacterMsg (last used character) and BadgeChangeMsg (persisted badge) to the host.
    virtual void SendCharacterAndBadge() {}

    // ---- the reconnect prompt (ReconnectionUI)
    virtual void ShowRCPromptAndUpdateReconnectAttemptText(std::int32_t /*ownRCAttempts*/) {}
    virtual bool ReconnectPromptShown() { return false; }
    virtual void StopTimerAndCloseWaitPrompt() {}
};

}  // namespace scrivora
