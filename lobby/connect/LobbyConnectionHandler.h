#pragma once
// The one way into a lobby and out of it again, for one client: hosts a public or locked
// lobby on the relay for new games, joins a listed lobby, a room code or a match id,
// rejoins the last match, checks with the host before the lobby scene loads whether the
// client may enter (banned, full, match running, booted), and runs the single leave
// operation every way out of a lobby or match goes through. An attempt shows a
// cancellable wait box; every failure ends in one info box.
//
// A component on an object kept across scene loads, one per client (the composition root
// adds it). Its timed steps are its own. Main thread only: the relay match and the lobby
// service deliver their results there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/RequiredHook.h"
#include "lobby/LobbyModels.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "lobby/connect/ConnectSyncController.h"
#include "lobby/connect/LobbyFlowHooks.h"
#include "lobby/connect/PartyJoinContext.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/party/GameSpecRecord.h"
#include "net/sync/CommonConnectionMessages.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/StepHandle.h"

namespace scrivora {

struct LobbyConnectionDependencies {
    std::shared_ptr<SkiffMatch> match;
    // The relay client's choice of relay for new matches.
    SkiffRelayServerHandler& relayClient;
    LobbyServiceClient& service;
    ZoLobbyRelaysHandler& relays;
    // "LastLobbyId" lives here.
    platform::KeyValueStore& preferences;
    // Null: no boxes (headless).
    ILobbyDialogs* dialogs = nullptr;
    LobbyFlowHooks hooks;
    // Required: PlayfabTitleUserId of the logged-in player, as the relay knows it; the lobby
    // finds its own player by it. Assigned by name after the positional members.
    RequiredHook<std::string()> localPlayerId{"LobbyConnectionDependencies", "localPlayerId"};
};

struct LobbyConnectionTimings {
    int requestAttempts = 3;
    // Between two requests to the host, and once more after the last one; real time, so
    // a paused match (time scale 0) does not stop a rejoin.
    double requestIntervalRealSeconds = 2.0;
    // The lobby scene load counts as done at this progress.
    float lobbyLoadDoneProgress = 0.9f;
};

class LobbyConnectionHandler final : public platform::Component {
public:
    static constexpr const char* kLastLobbyIdKey = "LastLobbyId";

    LobbyConnectionHandler(LobbyConnectionDependencies dependencies, LobbyConnectionTimings timings = {});
    ~LobbyConnectionHandler() override;

    // ---- state other parts read
    // The relay of the current or last attempt.
    std::optional<RelayServer> LastConnectedRelayServer;
    bool JoinedAsHost = false;
    // The settings record the next lobby scene starts from (the lobby controller's
    // GameSpecToLoadOnJoin): a fresh default at start.
    std::shared_ptr<GameSpec> GameSpecToLoadOnJoin = std::make_shared<GameSpec>();
    // Whether GameSpecToLoadOnJoin came from a host (the join handshake, a match's end)
    // rather than being the fresh default.
    bool GameSpecCached = false;
    // The host's M+K+J override: fewer players than the minimum may start, for the rest of
    // the run.
    bool allowLessThanFour = false;

    std::int32_t LastLobbyId() const;
    void SetLastLobbyId(std::int32_t matchId);
    void ClearCachedGameSpec() {
        GameSpecToLoadOnJoin = std::make_shared<GameSpec>();
        GameSpecCached = false;
    }
    void SetGameSpecToLoadOnLoad(std::shared_ptr<GameSpec> spec);

    // ---- the start-up invitation ("+connect_lobby CODE"): joined once, without cancel
    // button, as soon as `hasMinVersion` holds, now or on a raise of `versionChanged`.
    void JoinInvitationWhenReady(std::string roomCode, std::function<bool()> hasMinVersion,
                                 platform::Event<>& versionChanged);
    bool InvitePending() const { return !pendingInvite_.empty(); }

    // ---- hosting and joining
    void TryCreatePublicMatch();
    void RequestPrivateMatch();
    void JoinLobby(const TrackedLobby& lobby, std::shared_ptr<PartyJoinContext> context);
    void JoinLobby(std::int32_t matchId, const RelayServer& relay, std::shared_ptr<PartyJoinContext> context,
                   std::function<void()> failureCallback);
    void TryJoinByRoomCodeWWaitBox(const std::string& code) { TryJoinByRoomCode(code, true); }
    void TryJoinByRoomCode(const std::string& code, bool withCancelButton);
    void TryJoinByIdWWaitBox(std::int32_t matchId, const RelayServer& relay);
    void RejoinLastLobby(std::int32_t matchId, std::shared_ptr<PartyJoinContext> context,
                         std::function<void()> failureCallback);

    // ---- leaving and cancelling
    void LeaveLobby(bool goBackToMenu, DCReason reason);
    void CancelLookForLobby(DCReason reason, bool disconnectSkiff);
    void CancelLookForLobbyFromCancelButton() { CancelLookForLobby(DCReason::UserCancelled, true); }

    // ---- the lobby service, forwarded
    void GetLobbies(const std::vector<Language>& languages, LobbyServiceClient::LobbyListCallback onSuccess,
                    LobbyServiceClient::FailureCallback onError);
    void HeartbeatLobby(Language language, const UpsertLobbyRequest& request,
                        LobbyServiceClient::UpdatedCallback onSuccess, LobbyServiceClient::FailureCallback onError);
    void GetLobbyFromRoomCode(const std::string& code, LobbyServiceClient::LobbyCallback onSuccess,
                              LobbyServiceClient::FailureCallback onError);

    // ---- the kicks of this run (until the lobby browser keeps them)
    void AddMatchWeWereKickedFrom(const std::string& relayIp, std::int32_t matchId);
    bool IsMatchWeWereKickedFrom(const std::string& relayIp, std::int32_t matchId) const;

    // The lobby controller's answer to "delete the service entry on leaving": the room code
    // when this client hosts a lobby it is alone in (or not yet synchronised), else empty.
    void SetLeaveCheck(std::function<std::string()> roomCodeToDelete) { leaveCheck_ = std::move(roomCodeToDelete); }

    // Closes the wait box of this handler, if one is open.
    void CloseWaitBox() { SetWaitBox({}); }
    bool WaitBoxOpen() const { return static_cast<bool>(waitBox_); }
    bool AttemptRunning() const { return currentJoinCtx_ && !currentJoinCtx_->IsCancelled; }
    bool LobbyLoadRunning() const { return loadLobbyStep_.IsRunning(); }
    ConnectSyncController* TempSyncController() const { return tempSyncController_.get(); }
    FetchState GameSpecFetch() const { return gameSpecFetch_; }
    FetchState PlayerStateFetch() const { return playerStateFetch_; }
    SkiffMatch& Match() const { return *d_.match; }
    const std::shared_ptr<SkiffMatch>& MatchPtr() const { return d_.match; }
    const RequiredHook<std::string()>& LocalPlayerIdSource() const { return d_.localPlayerId; }
    LobbyFlowHooks& Hooks() { return d_.hooks; }
    ILobbyDialogs& Dialogs() { return d_.dialogs ? *d_.dialogs : noDialogs_; }

    // The lobby scene load (once at a time).
    void GoToLobbySceneAsync();
    // Back from a match to the lobby of the same relay match: the lobby starts from the
    // match's record with nobody ready and no match running.
    void ReturnToLobbyFromMatch(const GameSpec& lastSpec);

protected:
    // Frees the temporary controllers retired during the last frame.
    void OnUpdate() override;

private:
    void SetWaitBox(CloseBox close);
    void OpenWaitBox(bool withCancelButton);
    void SubscribeNetworkLeft();
    void UnsubscribeNetworkLeft() { networkLeft_.Reset(); }
    void CancelLookForLobbyOnDC(std::int32_t matchId, DCReason reason);
    void OnSuccessfulPartyCreateOrJoin(std::int32_t matchId);
    void ShowMsgOnCreateOrJoinFailure(bool connectionEstablished, CreateOrJoinErrorCode error);
    void StopAttemptSteps();
    void DropTempSyncController();
    void HandleGameSpecBeforeLobbyLoad(const std::shared_ptr<GameSpec>& spec, const SkiffPresence& sender);
    void HandleRegisteredPlayerListBeforeLobbyLoad(
        const std::shared_ptr<CommonConnectionMessages::MatchPlayerState>& state, const SkiffPresence& sender);
    void StartJoinedCallback(const std::shared_ptr<PartyJoinContext>& context);
    void ShowInfo(std::string_view key, bool forced) { Dialogs().ShowInfoBox(key, forced); }
    std::string OwnId() const { return d_.localPlayerId(); }
    bool FromHost(const SkiffPresence& sender) const;

    platform::TimedStep FetchLoop(bool gameSpec);
    platform::TimedStep LoadLobbyStep();

    LobbyConnectionDependencies d_;
    LobbyConnectionTimings timings_;
    ILobbyDialogs noDialogs_;
    CloseBox waitBox_;
    platform::StepHandle createJoinStep_, fetchGameSpecStep_, fetchPlayerlistStep_, loadLobbyStep_;
    std::shared_ptr<PartyJoinContext> currentJoinCtx_;
    std::unique_ptr<ConnectSyncController> tempSyncController_;
    // Destroyed but not yet freed: their dispatcher may be the caller that retired them.
    std::vector<std::unique_ptr<ConnectSyncController>> retiredSyncControllers_;
    FetchState gameSpecFetch_ = FetchState::RetriesLeft;
    FetchState playerStateFetch_ = FetchState::RetriesLeft;
    platform::Event<std::int32_t, DCReason>::Scoped networkLeft_;
    platform::Event<>::Scoped inviteGate_;
    std::string pendingInvite_;
    std::set<std::pair<std::string, std::int32_t>> kickedFrom_;
    // Optional: only while a lobby controller runs is there a room code to delete.
    OptionalHook<std::string()> leaveCheck_;
    // Stops late callbacks (relay, service) from reaching a destroyed handler.
    std::shared_ptr<LobbyConnectionHandler*> self_ = std::make_shared<LobbyConnectionHandler*>(this);
};

}  // namespace scrivora
