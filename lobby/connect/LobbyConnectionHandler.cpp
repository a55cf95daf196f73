// Hosting, joining and leaving lobbies for one client, with a box for every reason an attempt is
// cancelled or a room code refused.
#include "lobby/connect/LobbyConnectionHandler.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "net/sync/SkiffMatchLink.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoadOperation.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace ccm = CommonConnectionMessages;

namespace {

// Takes one attempt at a time from the player's request to a loaded lobby or a message box.
// Creating or joining opens the wait box, listens for a lost network and starts a relay step,
// whose success lands in OnSuccessfulPartyCreateOrJoin. A host goes on to the lobby directly; a
// client first asks for the settings record and, if a match is running, for the player state,
// through a temporary controller. CancelLookForLobby and ShowMsgOnCreateOrJoinFailure end failed
// attempts. The steps share currentJoinCtx_, the two fetch states and the wait box, so these must
// be cleared or reset in step with each other.
std::string Bool(bool value) { return value ? "True" : "False"; }

// The box a cancelled attempt shows for its reason.
std::string_view CancelBoxKey(DCReason reason) {
    // Reasons without a case, such as the RegisterTimeout that FetchLoop passes, get the general
    // connection text. UserCancelled does not get here, since CancelLookForLobby returns before it
    // asks for a box.
    switch (reason) {
        case DCReason::ReconnectRejected: return "DCReconnectRejected";
        case DCReason::Kicked: return "DCReasonKicked";
        case DCReason::KickedWithReason:
        case DCReason::LobbyFull: return "LobbyFull";
        case DCReason::MatchAlreadyInProgress: return "JoinErrMatchInProgress";
        default: return "UICouldNotConnectToGameserver";
    }
}

// The box a refused room-code lookup shows: the service named why, so it is not a wrong code.
std::string_view RefusedLookupKey(AuthError error) {
    switch (error) {
        case AuthError::UserBanned: return "AccountIsBanned";
        default: return "UICouldNotConnectToMatchmaking";
    }
}

}  // namespace

LobbyConnectionHandler::LobbyConnectionHandler(LobbyConnectionDependencies dependencies, LobbyConnectionTimings timings)
    : d_(std::move(dependencies)), timings_(timings) {}

// Callbacks given to the relay, the lobby service and the wait box hold a copy of self_. Clearing
// the pointer it shares makes those that arrive later return without touching the destroyed
// handler.
LobbyConnectionHandler::~LobbyConnectionHandler() {
    *self_ = nullptr;
    networkLeft_.Reset();
    inviteGate_.Reset();
    if (tempSyncController_) tempSyncController_->Destroy();
}

// Frees the controllers that DropTempSyncController set aside, at a point where none of their
// message handlers is still running.
void LobbyConnectionHandler::OnUpdate() { retiredSyncControllers_.clear(); }

std::int32_t LobbyConnectionHandler::LastLobbyId() const { return d_.preferences.GetInt(kLastLobbyIdKey).value_or(0); }

void LobbyConnectionHandler::SetLastLobbyId(std::int32_t matchId) { d_.preferences.SetInt(kLastLobbyIdKey, matchId); }

// A null spec is replaced by a default one, so GameSpecToLoadOnJoin can be dereferenced without a
// check, as RequestPrivateMatch does. GameSpecCached tells the two cases apart.
void LobbyConnectionHandler::SetGameSpecToLoadOnLoad(std::shared_ptr<GameSpec> spec) {
    GameSpecCached = spec != nullptr;
    GameSpecToLoadOnJoin = spec ? std::move(spec) : std::make_shared<GameSpec>();
}

// ---- the start-up invitation

void LobbyConnectionHandler::JoinInvitationWhenReady(std::string roomCode, std::function<bool()> hasMinVersion,
                                                     platform::Event<>& versionChanged) {
    pendingInvite_ = std::move(roomCode);
    auto join = [this, hasMinVersion] {
        if (hasMinVersion && !hasMinVersion()) return;
        inviteGate_.Reset();
        if (pendingInvite_.empty()) return;
        // The code is taken out before the join starts, so a further version event finds it empty
        // and does not join a second time.
        const std::string code = std::exchange(pendingInvite_, {});
        TryJoinByRoomCode(code, false);
    };
    // With no version check, or one already met, the join starts now. Otherwise the same function
    // runs at each versionChanged and returns early until the check passes.
    if (!hasMinVersion || hasMinVersion()) {
        join();
        return;
    }
    inviteGate_ = {versionChanged, join};
}

// ---- wait box and network-left

void LobbyConnectionHandler::SetWaitBox(CloseBox close) {
    // The member is emptied before the old box's close function runs, so that function cannot be
    // called twice if closing leads back here.
    if (waitBox_) std::exchange(waitBox_, {})();
    waitBox_ = std::move(close);
}

void LobbyConnectionHandler::OpenWaitBox(bool withCancelButton) {
    std::function<void()> cancel;
    if (withCancelButton) {
        cancel = [self = self_] {
            if (*self) (*self)->CancelLookForLobbyFromCancelButton();
        };
    }
    // Closes the old box before the new one is created. The assignment below alone would close it
    // only after the new box was already showing.
    SetWaitBox({});
    SetWaitBox(Dialogs().ShowWaitBox(std::move(cancel)));
}

// Must be undone before this client leaves a network on purpose, or that leave would come back as
// a lost connection and cancel with a box.
void LobbyConnectionHandler::SubscribeNetworkLeft() {
    networkLeft_ = {d_.match->OnNetworkLeft,
                    [this](std::int32_t matchId, DCReason reason) { CancelLookForLobbyOnDC(matchId, reason); }};
}

void LobbyConnectionHandler::CancelLookForLobbyOnDC(std::int32_t, DCReason reason) {
    // False because the network is already gone, so there is nothing left to leave.
    CancelLookForLobby(reason, false);
}

// ---- hosting

void LobbyConnectionHandler::TryCreatePublicMatch() {
    const auto& relay = d_.relayClient.RelayForNewGames();
    // The relay is remembered because RejoinLastLobby connects to it again and LeaveLobby stores
    // its address with a kick. A relay absent from the local configuration gets a record built
    // from what the relay client knows.
    if (relay) {
        LastConnectedRelayServer = d_.relays.TryGetRelayByIp(relay->Ip);
        if (!LastConnectedRelayServer) {
            RelayServer record;
            record.Name = relay->Name;
            record.Ip = relay->Ip;
            record.PortMin = relay->PortMin;
            record.PortMax = relay->PortMax;
            LastConnectedRelayServer = record;
        }
    }
    JoinedAsHost = true;
    currentJoinCtx_ = PartyJoinContext::JoinLobbyAsHost();
    SubscribeNetworkLeft();
    auto self = self_;
    createJoinStep_ = d_.match->CreateAndJoinNetwork(
        [self](std::int32_t matchId) {
            if (*self) (*self)->OnSuccessfulPartyCreateOrJoin(matchId);
        },
        [self](bool up, CreateOrJoinErrorCode error) {
            if (*self) (*self)->ShowMsgOnCreateOrJoinFailure(up, error);
        });
    OpenWaitBox(true);
}

void LobbyConnectionHandler::RequestPrivateMatch() {
    // The lock is the only difference from a public match. It is set on the record waiting for the
    // lobby, so settings placed there earlier are kept.
    GameSpecToLoadOnJoin->IsLobbyLocked = true;
    TryCreatePublicMatch();
}

// ---- joining

void LobbyConnectionHandler::JoinLobby(const TrackedLobby& lobby, std::shared_ptr<PartyJoinContext> context) {
    const auto relay = d_.relays.TryGetRelayByIp(lobby.RelayHostIP);
    if (!relay) {
        LogHelper::Warn("We don't have '" + lobby.RelayHostIP +
                        "' in our local relay config! Showing game not found ...");
        // Closed here because ShowMsgOnCreateOrJoinFailure returns before closing it while a
        // reconnect is under way.
        CloseWaitBox();
        // Passing false reports this as no connection, so GameNotFound does not reach the switch
        // over error codes.
        ShowMsgOnCreateOrJoinFailure(false, CreateOrJoinErrorCode::GameNotFound);
        return;
    }
    JoinLobby(lobby.SkiffMatchId, *relay, std::move(context), {});
}

void LobbyConnectionHandler::JoinLobby(std::int32_t matchId, const RelayServer& relay,
                                       std::shared_ptr<PartyJoinContext> context,
                                       std::function<void()> failureCallback) {
    LogHelper::Debug("Trying to join lobby '" + std::to_string(matchId) + "' on host '" + relay.Name + "'");
    LastConnectedRelayServer = relay;
    currentJoinCtx_ = std::move(context);
    JoinedAsHost = currentJoinCtx_ && currentJoinCtx_->JoinPartyAsHost;
    // Tested before the network subscription and the relay step exist, so only the wait box and
    // the context have to be undone.
    if (IsMatchWeWereKickedFrom(relay.Ip, matchId)) {
        LogHelper::Debug("We were kicked from target match before. Aborting connection attempt ...");
        CloseWaitBox();
        currentJoinCtx_.reset();
        if (failureCallback) failureCallback();
        ShowInfo("DCReasonKicked", true);
        return;
    }
    OpenWaitBox(true);
    SubscribeNetworkLeft();
    auto self = self_;
    createJoinStep_ = d_.match->JoinNetwork(
        matchId, relay.Ip,
        [self](std::int32_t id) {
            if (*self) (*self)->OnSuccessfulPartyCreateOrJoin(id);
        },
        [self, failureCallback](bool up, CreateOrJoinErrorCode error) {
            if (!*self) return;
            (*self)->ShowMsgOnCreateOrJoinFailure(up, error);
            // Runs after the failed attempt's context and subscription are cleared. It is skipped
            // along with the message when the handler no longer exists.
            if (failureCallback) failureCallback();
        });
}

void LobbyConnectionHandler::RejoinLastLobby(std::int32_t matchId, std::shared_ptr<PartyJoinContext> context,
                                             std::function<void()> failureCallback) {
    // value_or hands over a copy, so JoinLobby can assign LastConnectedRelayServer from its
    // parameter without reading the member it is writing.
    JoinLobby(matchId, LastConnectedRelayServer.value_or(RelayServer{}), std::move(context),
              std::move(failureCallback));
}

void LobbyConnectionHandler::TryJoinByIdWWaitBox(std::int32_t matchId, const RelayServer& relay) {
    JoinLobby(matchId, relay, PartyJoinContext::JoinLobbyAsClient(), {});
}

// Looks the code up first and joins only from the answer. This box covers the lookup alone: it is
// closed when the answer comes, and JoinLobby opens its own with a cancel button.
void LobbyConnectionHandler::TryJoinByRoomCode(const std::string& code, bool withCancelButton) {
    OpenWaitBox(withCancelButton);
    const std::string notFound = "[" + code + "] Showing a prompt that we did not find a match for this roomcode!";
    auto self = self_;
    d_.service.GetLobbyFromRoomCode(
        code,
        [self, code, notFound](const std::optional<TrackedLobby>& lobby) {
            LobbyConnectionHandler* me = *self;
            if (!me) return;
            me->CloseWaitBox();
            if (!lobby) {
                LogHelper::Debug(notFound);
                me->ShowInfo("InvalidRoomCode", true);
                return;
            }
            if (!lobby->MatchHasStarted) {
                LogHelper::Debug("[" + code + "] Trying to join by roomcode ...");
                me->JoinLobby(*lobby, PartyJoinContext::JoinLobbyAsClient());
                return;
            }
            // A running match is open only to a player who was in it. With 42 stored as the last
            // lobby, match 42 asks the hook for a rejoin context, while match 43 skips the hook
            // and shows the in-progress box. A null context from the hook ends the same way.
            if (auto rejoin = lobby->SkiffMatchId == me->LastLobbyId() ? me->d_.hooks.rejoinContext() : nullptr) {
                LogHelper::Debug("[" + code + "] Trying to reconnect to roomcode that we were in before ...");
                me->JoinLobby(*lobby, std::move(rejoin));
                return;
            }
            LogHelper::Debug(
                "[" + code + "] Showing prompt that we can't join game " + std::to_string(lobby->SkiffMatchId) +
                " when it's already ongoing! (Previous match ID: " + std::to_string(me->LastLobbyId()) + ")");
            me->ShowInfo("JoinErrMatchInProgress", true);
        },
        [self, code](AuthError error) {
            LobbyConnectionHandler* me = *self;
            if (!me) return;
            me->CloseWaitBox();
            LogHelper::Debug("[" + code +
                             "] The lobby service refused the roomcode lookup: " + std::string(AuthErrorName(error)));
            me->ShowInfo(RefusedLookupKey(error), true);
        });
}

// ---- relay answers

void LobbyConnectionHandler::OnSuccessfulPartyCreateOrJoin(std::int32_t matchId) {
    const std::string id = std::to_string(matchId);
    // CancelLookForLobby marks the context and leaves it in place, so a success that was already
    // on its way is recognised here as unwanted.
    if (currentJoinCtx_ && currentJoinCtx_->IsCancelled) {
        LogHelper::Debug("Unable to join matchId '" + id + "'. Leaving lobby.");
        // Dropped before leaving, so this leave cannot return through OnNetworkLeft as another
        // cancellation.
        UnsubscribeNetworkLeft();
        currentJoinCtx_.reset();
        // The relay kept us in the match the player gave up on: leave it too, so the host
        // does not take us in.
        d_.match->TryLeaveNetwork(DCReason::InvalidRegisterState);
        LeaveLobby(true, DCReason::InvalidRegisterState);
        return;
    }
    LogHelper::Debug("Joined party [" + id + "] as host: " + Bool(JoinedAsHost));
    // This copy keeps the context alive while its own callback runs, whatever happens to the
    // member meanwhile.
    auto context = currentJoinCtx_;
    // The match is still loaded during such a reconnect, so the callback alone completes it: no
    // handshake and no scene load.
    if (d_.hooks.isReconnecting() && d_.hooks.matchControllerExists()) {
        LogHelper::Debug("Already loaded into match, finish reconnect ...");
        UnsubscribeNetworkLeft();
        StartJoinedCallback(context);
        currentJoinCtx_.reset();
        return;
    }
    // An attempt without a context counts as a client's. The network subscription stays on during
    // the handshake, so losing the relay still cancels it.
    if (!context || !context->JoinPartyAsHost) {
        // Both states are reset before any request goes out, because the answer handlers accept a
        // message only while its state is RetriesLeft.
        gameSpecFetch_ = FetchState::RetriesLeft;
        playerStateFetch_ = FetchState::RetriesLeft;
        DropTempSyncController();
        auto link = std::make_shared<SkiffMatchLink>(d_.match, d_.localPlayerId);
        tempSyncController_ = std::make_unique<ConnectSyncController>(std::move(link));
        // Registered before the first request is sent, so that even an immediate answer finds its
        // handler.
        tempSyncController_->MessageDispatcher().Register<GameSpec>(
            [this](const std::shared_ptr<GameSpec>& spec, const SkiffPresence& from) {
                HandleGameSpecBeforeLobbyLoad(spec, from);
            });
        fetchGameSpecStep_ = StartStep(FetchLoop(true));
        return;
    }
    LogHelper::Debug("Setting up new lobby ...");
    UnsubscribeNetworkLeft();
    StartJoinedCallback(context);
    if (context->AutoLoadLobby) GoToLobbySceneAsync();
    currentJoinCtx_.reset();
}

void LobbyConnectionHandler::ShowMsgOnCreateOrJoinFailure(bool connectionEstablished, CreateOrJoinErrorCode error) {
    LogHelper::Debug(std::string("We failed to create or join room: ") +
                     (connectionEstablished ? EnumToString(error) : std::string("No Connection!")));
    UnsubscribeNetworkLeft();
    currentJoinCtx_.reset();
    // A failed reconnect shows no box of its own; it ends by clearing the reconnect sequence.
    if (d_.hooks.isReconnecting()) {
        d_.hooks.clearReconnectSequence();
        return;
    }
    // Without a connection the handshake steps and the temporary controller are torn down as well.
    // Below this point the relay did answer and its error code picks the text.
    if (!connectionEstablished) {
        CloseWaitBox();
        StopAttemptSteps();
        DropTempSyncController();
        ShowInfo("UICouldNotConnectToGameserver", false);
        return;
    }
    CloseWaitBox();
    switch (error) {
        case CreateOrJoinErrorCode::AlreadyInGame: ShowInfo("AccountAlreadyRegisteredInGame", false); break;
        case CreateOrJoinErrorCode::LobbyFull: ShowInfo("LobbyFull", false); break;
        default: ShowInfo("UICouldNotConnectToGameserver", false); break;
    }
}

// ---- the join handshake

platform::TimedStep LobbyConnectionHandler::FetchLoop(bool gameSpec) {
    // A reference to the member, not a copy, so the loop sees the answer handler's change after
    // each wait.
    const FetchState& state = gameSpec ? gameSpecFetch_ : playerStateFetch_;
    const std::string what = gameSpec ? "game spec" : "match player state";
    const int attempts = timings_.requestAttempts;
    // With 3 attempts and an interval of 2 seconds, requests go out at 0, 2 and 4 seconds. The
    // state is checked again at 6, and one more interval lets a late answer in before the timeout
    // at 8.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (state == FetchState::Received) co_return;
        LogHelper::Debug("[" + std::to_string(attempt) + "/" + std::to_string(attempts) + "] Requesting " + what +
                         " from host ...");
        if (tempSyncController_) {
            if (gameSpec) tempSyncController_->RequestGameSpec();
            else
                tempSyncController_->RequestMatchPlayerState();
        }
        co_await platform::WaitRealSeconds(timings_.requestIntervalRealSeconds);
    }
    if (state == FetchState::Received) co_return;
    co_await platform::WaitRealSeconds(timings_.requestIntervalRealSeconds);
    if (state == FetchState::Received) co_return;
    (gameSpec ? gameSpecFetch_ : playerStateFetch_) = FetchState::Timeout;
    LogHelper::Warn("Failed to receive " + what + " from host ...");
    // Stays last, because CancelLookForLobby stops the very step this loop runs in.
    CancelLookForLobby(DCReason::RegisterTimeout, true);
}

bool LobbyConnectionHandler::FromHost(const SkiffPresence& sender) const {
    const std::string& host = d_.match->HostPlayerId();
    // While the host is unknown its id is empty and nobody matches, not even a sender whose id is
    // empty too.
    return !host.empty() && sender.PlayfabUserId == host;
}

void LobbyConnectionHandler::HandleGameSpecBeforeLobbyLoad(const std::shared_ptr<GameSpec>& spec,
                                                           const SkiffPresence& sender) {
    // Repeated requests can bring several answers. Only the first one counts, and those arriving
    // after a timeout or a cancel are dropped.
    if (!spec || gameSpecFetch_ != FetchState::RetriesLeft || !tempSyncController_) return;
    if (!FromHost(sender)) {
        LogHelper::Warn("Ignoring a game spec from " + sender.PlayfabUserId + ", who is not the host");
        return;
    }
    gameSpecFetch_ = FetchState::Received;
    LogHelper::Debug("Received first game spec from host. Checking if we can join ...");
    // Kept on the controller because the player state handler needs it later for the start
    // message.
    tempSyncController_->GameSpec = spec;
    const std::string own = OwnId();
    if (spec->BannedPlayerIds.contains(own)) {
        LogHelper::Debug("We're already kicked from this lobby. Not joining ...");
        CancelLookForLobby(DCReason::Kicked, true);
        return;
    }
    // Being listed already matters only for a running match: a listed player may try to return, a
    // newcomer is turned away.
    const bool registered = spec->GetPlayerFromGameSpec(own) != nullptr;
    LogHelper::Debug("We're already registered in this lobby: " + Bool(registered));
    if (!registered && spec->InMatch) {
        LogHelper::Debug(
            "The others are already in a match or in the countdown, and we haven't been here before. Not joining ...");
        CancelLookForLobby(DCReason::MatchAlreadyInProgress, true);
        return;
    }
    // The player's own entry is left out, so someone already listed is not refused because of
    // their own seat. With a limit of 8, seven others let the player in and eight do not.
    const auto others = std::count_if(spec->PlayersAtStartOfGame.begin(), spec->PlayersAtStartOfGame.end(),
                                      [&](const auto& p) { return p && p->PlayfabUserId != own; });
    if (others >= spec->PlayerLimit) {
        LogHelper::Debug("The lobby is already full by now. Not joining ...");
        CancelLookForLobby(DCReason::LobbyFull, true);
        return;
    }
    // A running match needs a second answer, the booted players, before the decision. The context
    // and the controller are therefore kept for HandleRegisteredPlayerListBeforeLobbyLoad.
    if (spec->InMatch) {
        LogHelper::Debug("Match is already ongoing. Request match player state from host to see if we can rejoin ...");
        tempSyncController_->MessageDispatcher().Register<ccm::MatchPlayerState>(
            [this](const std::shared_ptr<ccm::MatchPlayerState>& state, const SkiffPresence& from) {
                HandleRegisteredPlayerListBeforeLobbyLoad(state, from);
            });
        fetchPlayerlistStep_ = StartStep(FetchLoop(false));
        return;
    }
    UnsubscribeNetworkLeft();
    DropTempSyncController();
    // Stored before the callback and the scene load, so the settings are in place when the lobby
    // starts.
    SetGameSpecToLoadOnLoad(spec);
    // Emptied before the callback runs, so a callback that begins a new attempt does not have its
    // context wiped afterwards.
    auto context = std::exchange(currentJoinCtx_, {});
    StartJoinedCallback(context);
    if (context && context->AutoLoadLobby) GoToLobbySceneAsync();
}

void LobbyConnectionHandler::HandleRegisteredPlayerListBeforeLobbyLoad(
    const std::shared_ptr<ccm::MatchPlayerState>& state, const SkiffPresence& sender) {
    if (!state || playerStateFetch_ != FetchState::RetriesLeft || !tempSyncController_) return;
    if (!FromHost(sender)) {
        LogHelper::Warn("Ignoring a match player state from " + sender.PlayfabUserId + ", who is not the host");
        return;
    }
    playerStateFetch_ = FetchState::Received;
    LogHelper::Debug("Received match player state from host. Checking if we can join ...");
    // Every path from here ends the attempt, so a lost network no longer needs to be reported
    // separately.
    UnsubscribeNetworkLeft();
    if (state->BootedPlayerIds.contains(OwnId())) {
        LogHelper::Debug("We're already blocked from connecting. Not joining ...");
        CancelLookForLobby(DCReason::ReconnectRejected, true);
        return;
    }
    // The lobby path can do without a callback, but here no lobby scene is loaded and the callback
    // is the only way into the match.
    if (!currentJoinCtx_ || !currentJoinCtx_->JoinedCallback) {
        LogHelper::Debug("We're unable to determine how to rejoin this game. Not joining ...");
        CancelLookForLobby(DCReason::ReconnectRejected, true);
        return;
    }
    LogHelper::Debug("We're not in the list of blocked players, so try to reload game ...");
    auto start = std::make_shared<CommonMessages::StartMatchMsg>();
    // Taken from the controller before it is dropped below. The start message is handed over
    // before the callback, so it is there when the callback runs.
    start->Spec = tempSyncController_->GameSpec;
    if (d_.hooks.storeStartMessage) d_.hooks.storeStartMessage(start);
    DropTempSyncController();
    auto context = std::exchange(currentJoinCtx_, {});
    StartJoinedCallback(context);
}

void LobbyConnectionHandler::StartJoinedCallback(const std::shared_ptr<PartyJoinContext>& context) {
    if (context && context->JoinedCallback) context->JoinedCallback();
}

void LobbyConnectionHandler::GoToLobbySceneAsync() {
    // A second request during a load is ignored, so two loads do not run side by side.
    if (loadLobbyStep_.IsRunning()) return;
    LogHelper::Debug("Going to lobby now...");
    loadLobbyStep_ = StartStep(LoadLobbyStep());
}

void LobbyConnectionHandler::ReturnToLobbyFromMatch(const GameSpec& lastSpec) {
    auto spec = std::make_shared<GameSpec>(lastSpec.Clone());
    spec->InMatch = false;
    for (auto& player : spec->PlayersAtStartOfGame) {
        if (!player) continue;
        // The list holds pointers, so each player is cloned before Ready is cleared. The caller's
        // record keeps its values even if the copied list shares its players.
        player = player->Clone();
        player->Ready = false;
    }
    SetGameSpecToLoadOnLoad(std::move(spec));
    GoToLobbySceneAsync();
}

platform::TimedStep LobbyConnectionHandler::LoadLobbyStep() {
    auto operation = d_.hooks.loadLobbyScene();
    // The step ends once progress reaches this value, even if the operation does not yet report
    // itself done. A null operation ends it at once.
    const float done = timings_.lobbyLoadDoneProgress;
    while (operation && !operation->IsDone() && operation->Progress() < done) co_await platform::NextFrame();
}

// ---- cancelling and leaving

void LobbyConnectionHandler::StopAttemptSteps() {
    // Only the steps of a join attempt are stopped; a lobby scene load that has begun carries on.
    createJoinStep_.Stop();
    fetchGameSpecStep_.Stop();
    fetchPlayerlistStep_.Stop();
}

void LobbyConnectionHandler::DropTempSyncController() {
    if (!tempSyncController_) return;
    // Its dispatcher may be the caller: destroyed now, freed once the frame moved on.
    tempSyncController_->Destroy();
    // The move leaves tempSyncController_ null, which both handshake handlers and FetchLoop test
    // before using it.
    retiredSyncControllers_.push_back(std::move(tempSyncController_));
}

void LobbyConnectionHandler::CancelLookForLobby(DCReason reason, bool disconnectSkiff) {
    LogHelper::Debug("Stopping to join lobby for reason '" + DCReasonName(reason) + "'");
    // Comes before TryLeaveNetwork, whose own leave event would otherwise call this method again.
    UnsubscribeNetworkLeft();
    // Marked but not reset, so that OnSuccessfulPartyCreateOrJoin can still see the cancellation
    // if the relay's success arrives late.
    if (currentJoinCtx_) currentJoinCtx_->Cancel();
    if (disconnectSkiff) d_.match->TryLeaveNetwork(reason);
    d_.match->Handler().CancelConnect();
    CloseWaitBox();
    StopAttemptSteps();
    DropTempSyncController();
    // The player's own cancel needs no box: the player knows why the attempt ended.
    if (reason == DCReason::UserCancelled) return;
    ShowInfo(CancelBoxKey(reason), false);
}

void LobbyConnectionHandler::LeaveLobby(bool goBackToMenu, DCReason reason) {
    LogHelper::Debug("** LEAVING PARTY for reason: '" + DCReasonName(reason) +
                     "' | GoBackToMenu: " + Bool(goBackToMenu) + " **");
    if (leaveCheck_) {
        // The check returns the code of a room to delete from the lobby service. An empty code
        // means there is none to delete.
        if (const std::string code = leaveCheck_(); !code.empty()) d_.service.DeleteLobby(code);
    }
    if (reason == DCReason::Kicked || reason == DCReason::KickedWithReason) {
        // Recorded before the match data is reset. JoinLobby looks this pair up and refuses to
        // enter the same match again.
        AddMatchWeWereKickedFrom(LastConnectedRelayServer ? LastConnectedRelayServer->Ip : std::string(),
                                 d_.match->MatchId());
        // Asked before the main menu is loaded, while the scene the kick happened in is still the
        // current one.
        const bool inLobby = d_.hooks.inLobbyScene();
        SendDesignEvent(d_.hooks.design, std::string("Connection:KickedByHost:") + (inLobby ? "Lobby" : "Game"));
    }
    d_.hooks.resetMatchData();
    // The lobby's lines stay with the lobby: the next one starts with an empty chat.
    d_.hooks.clearChatLog();
    // The streaming hooks are optional, so each is tested before it is called.
    if (d_.hooks.streamingConnected && d_.hooks.streamingConnected() && d_.hooks.disconnectStreaming)
        d_.hooks.disconnectStreaming();
    if (goBackToMenu && !d_.hooks.inMainMenu()) {
        // Set before the menu loads, so the reason is available once the menu starts. A player
        // already in the menu gets neither call.
        d_.hooks.setDisconnectReason(reason);
        d_.hooks.loadMainMenu();
    }
}

// ---- the lobby service, forwarded

void LobbyConnectionHandler::GetLobbies(const std::vector<Language>& languages,
                                        LobbyServiceClient::LobbyListCallback onSuccess,
                                        LobbyServiceClient::FailureCallback onError) {
    d_.service.GetLobbies(languages, {}, std::move(onSuccess), std::move(onError));
}

void LobbyConnectionHandler::HeartbeatLobby(Language language, const UpsertLobbyRequest& request,
                                            LobbyServiceClient::UpdatedCallback onSuccess,
                                            LobbyServiceClient::FailureCallback onError) {
    d_.service.HeartbeatLobby(language, request, std::move(onSuccess), std::move(onError));
}

// The bare lookup: unlike TryJoinByRoomCode it opens no box and joins nothing, leaving both
// outcomes to the caller.
void LobbyConnectionHandler::GetLobbyFromRoomCode(const std::string& code, LobbyServiceClient::LobbyCallback onSuccess,
                                                  LobbyServiceClient::FailureCallback onError) {
    d_.service.GetLobbyFromRoomCode(code, std::move(onSuccess), std::move(onError));
}

// ---- kicks of this run

void LobbyConnectionHandler::AddMatchWeWereKickedFrom(const std::string& relayIp, std::int32_t matchId) {
    // Recording the same match twice changes nothing.
    kickedFrom_.emplace(relayIp, matchId);
}

// Match ids are compared together with the relay address, so a kick from match 42 on one relay
// does not block match 42 on another.
bool LobbyConnectionHandler::IsMatchWeWereKickedFrom(const std::string& relayIp, std::int32_t matchId) const {
    return kickedFrom_.contains({relayIp, matchId});
}

}  // namespace scrivora
