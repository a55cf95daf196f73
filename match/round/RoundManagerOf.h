#pragma once
// The generic round manager: the layer between the contract (RoundManager) and a mode.
// TState is the mode's synced state (a ModeState), TSync its send controller (a
// MatchSyncController). It creates both, runs the join sequence (wait for connect,
// registration, start), decides which host states a peer accepts, keeps the host's state
// broadcast at least every 2 s of unscaled time, and maps player indices to account ids.
//
// Acceptance orders the host's states by the creation second of their phase timers, but
// only between timers one host stamped: after a host change the peer takes the new host's
// states without that test until one arrives whose timer differs from the one it held at
// the change (the first timer the new host stamped), so a new host whose clock is behind
// is not ignored. Main thread only.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/log/LogHelper.h"
#include "match/round/CutoffController.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "net/sync/GameMsgRouter.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

template <class TState, class TSync>
class RoundManagerOf : public RoundManager {
public:
    static constexpr std::int32_t kWaitForConnectSeconds = 15;
    static constexpr float kRebroadcastSeconds = 2.0f;
    // A reconnect's chain restoration ends after this many unscaled seconds even when the
    // host's resync never arrives, so the rejoiner does not defer every state for good.
    static constexpr double kChainRestorationTimeoutSeconds = 10.0;

    RoundManagerOf(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, SyncControllerHooks hooks = {})
        : RoundManager(match),
          SyncController(std::make_unique<TSync>(match.ClientMatch(), std::move(link),
                                                 LeavingThroughMatch(match, std::move(hooks)))),
          drawings_(SyncController->Drawings()) {}

    ~RoundManagerOf() override { TearDown(); }

    std::shared_ptr<TState> SyncedState = std::make_shared<TState>();
    // A copy taken when the local player lost its own connection.
    std::shared_ptr<TState> SyncedStateEmergencyBackup;
    std::unique_ptr<TSync> SyncController;
    // The mode's router over the controller's dispatcher; it goes before the controller.
    std::unique_ptr<MsgRouter> Router;

    // The match's settings: the controller holds them from its start.
    scrivora::GameSpec& Spec() const { return *SyncController->GameSpec; }
    // The settings while the controller and its settings are there, else null (what a
    // screen asks that may outlive the match).
    const scrivora::GameSpec* RunningSpec() const {
        return SyncController && SyncController->GameSpec ? SyncController->GameSpec.get() : nullptr;
    }

    const ModeState* GetActiveModeState() override { return SyncedState.get(); }
    // The client's store, kept from the controller, which TearDown drops.
    DrawingContainerLookup& Drawings() override { return drawings_; }

    // ---- what the mode fills in
    virtual bool WaitingForConnect() const = 0;
    virtual CutoffController<TState>* GetCutoffController() = 0;
    virtual void InitGameMode() = 0;
    virtual void RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) = 0;
    virtual void TryReintegrateOnHostModeSpecific(ZoPlayer& /*player*/) {}
    // A deferred state's turn came; modes apply it through their MatchStateUpdated.
    virtual void ReapplyState(const std::shared_ptr<TState>& state) { MatchStateUpdated(state); }

    // ---- the players
    std::vector<ZoPlayer*> StartingPlayers() const {
        std::vector<ZoPlayer*> players;
        for (const auto& entry : SyncController->GameSpec->PlayersAtStartOfGame) {
            if (!entry) continue;
            if (auto found = SpawnedPlayersById.find(entry->PlayfabUserId); found != SpawnedPlayersById.end())
                players.push_back(found->second);
        }
        return players;
    }
    std::vector<ZoPlayer*> RegisteredAndNotBootedPlayers() const {
        std::vector<ZoPlayer*> players;
        for (const std::string& id : SyncedState->RegisteredAndNotBootedPlayerIds()) {
            if (auto found = SpawnedPlayersById.find(id); found != SpawnedPlayersById.end())
                players.push_back(found->second);
        }
        return players;
    }
    int CurrentRegisteredPlayers() const {
        return static_cast<int>(SyncedState->RegisteredAndNotBootedPlayerIds().size());
    }
    std::string PlayerIndexToId(std::uint8_t index) const {
        std::string id;
        TryGetPlayerIdFromIdx(index, id);
        return id;
    }
    bool TryGetPlayerIdFromIdx(std::uint8_t index, std::string& id) const {
        for (const auto& [playerId, player] : SpawnedPlayersById) {
            if (player != nullptr && player->PlayerIndex == index) {
                id = playerId;
                return true;
            }
        }
        id.clear();
        return false;
    }
    std::uint8_t PlayerIdToIndex(const std::string& id) const {
        std::uint8_t index = ModeState::NO_PLAYER_IDX_AVAILABLE;
        if (!SpawnedPlayersById.contains(id)) {
            LogHelper::Warn("Trying to get playerIdx for id " + id + " but none available!");
            return index;
        }
        TryGetPlayerIdxFromId(id, index);
        return index;
    }
    bool TryGetPlayerIdxFromId(const std::string& id, std::uint8_t& index) const {
        auto found = SpawnedPlayersById.find(id);
        if (found == SpawnedPlayersById.end() || found->second == nullptr) {
            index = ModeState::NO_PLAYER_IDX_AVAILABLE;
            return false;
        }
        index = found->second->PlayerIndex;
        return index != ModeState::NO_PLAYER_IDX_AVAILABLE;
    }

    // The spawned player with that account id (or player index) as the mode's player
    // class, else null; a list of players as that class (others left out).
    template <class TPlayer>
    TPlayer* SpawnedPlayerAs(const std::string& id) const {
        const auto found = SpawnedPlayersById.find(id);
        return found == SpawnedPlayersById.end() ? nullptr : dynamic_cast<TPlayer*>(found->second);
    }
    template <class TPlayer>
    TPlayer* SpawnedPlayerAs(std::uint8_t index) const {
        std::string id;
        if (index == ModeState::NO_PLAYER_IDX_AVAILABLE || !TryGetPlayerIdFromIdx(index, id)) return nullptr;
        return SpawnedPlayerAs<TPlayer>(id);
    }
    template <class TPlayer>
    static std::vector<TPlayer*> PlayersAs(const std::vector<ZoPlayer*>& players) {
        std::vector<TPlayer*> typed;
        for (ZoPlayer* p : players)
            if (auto* t = dynamic_cast<TPlayer*>(p)) typed.push_back(t);
        return typed;
    }

    // A spawned player registered after the start and not booted: the only senders whose
    // word choices, guesses and drawings a mode's host takes.
    bool IsActivePlayer(const std::string& playerId) const {
        if (playerId.empty() || !SyncedState || !SpawnedPlayersById.contains(playerId)) return false;
        return SyncedState->PlayerIdsRegisteredAfterStart.contains(playerId) &&
               !SyncedState->BootedPlayerIds.contains(playerId);
    }

    // The owner of a drawing id of a round-based mode: the player whose id (TPlayer's
    // GenDrawingId) for the round, or the previous one (still re-sent across the round
    // change), it is; nobody but the host ("") for any other id or without a valid state.
    template <class TPlayer>
    std::optional<std::string> OwnerOfRoundDrawing(std::int32_t drawingId, std::uint32_t round) const {
        if (!SyncedState || !SyncedState->IsValid()) return std::string();
        for (const auto& [id, player] : SpawnedPlayersById) {
            const auto* typed = dynamic_cast<const TPlayer*>(player);
            if (typed == nullptr) continue;
            if (typed->GenDrawingId(round) == drawingId || (round > 1 && typed->GenDrawingId(round - 1) == drawingId))
                return id;
        }
        return std::string();
    }

    // The ending entry of every player at match start, with the accolade the candidates
    // awarded it (None without one), in the settings' order.
    std::vector<EndingPlayerInfo> StartingPlayersEndingInfos() {
        const auto distribution = Match().AccoladeCandidates().GetAccoladeDistribution();
        std::vector<EndingPlayerInfo> infos;
        for (ZoPlayer* player : StartingPlayers()) {
            EndingPlayerInfo info = player->AsEndingPlayerInfo(*SyncedState);
            if (const auto* awarded = distribution.find_value(player->ObjectOwnerPlayfabUserId)) {
                info.AccoladeID = awarded->Accolade;
                info.AccoladeVals = awarded->AccoladeSmartVals;
            } else {
                info.AccoladeID = AccoladeEnum::None;
            }
            infos.push_back(std::move(info));
        }
        return infos;
    }

    // A departure notice names a player of this match: registered after the start (when a
    // state exists) and spawned here; otherwise it is swallowed (logged).
    bool IsDepartureOfMatchPlayer(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) const {
        if (SyncedState && !SyncedState->PlayerIdsRegisteredAfterStart.contains(msg.PlayerIdThatLeft)) {
            LogHelper::Debug("Swallowing quit msg for a player that has not been registered: '" + msg.PlayerIdThatLeft +
                             "'");
            return false;
        }
        if (!SpawnedPlayersById.contains(msg.PlayerIdThatLeft)) {
            LogHelper::Debug("Swallowing quit msg for a player that we have not spawned: '" + msg.PlayerIdThatLeft +
                             "'");
            return false;
        }
        return true;
    }

    // ---- registration and start
    void RegisterNewPlayerInSyncState(const std::string& playerId) override {
        auto found = SpawnedPlayersById.find(playerId);
        if (found == SpawnedPlayersById.end() || found->second == nullptr) {
            LogHelper::Error("Got register command from player " + playerId +
                             " that we don't have a record of spawning!");
            return;
        }
        ZoPlayer& player = *found->second;
        if (SyncedState->PlayerIdsRegisteredAfterStart.contains(playerId)) {
            SetStateDirtyAsHost();
            return;
        }
        if (SyncedState->IsWaitingForReconnectOfId(playerId)) return;
        if (!WaitingForConnect()) {
            if (IsHost()) SyncController->DisconnectTarget(playerId, DCReason::InvalidRegisterState);
            return;
        }
        SyncedState->PlayerIdsRegisteredAfterStart.insert(player.ObjectOwnerPlayfabUserId);
        SyncedState->PlayerScoresByIdx.insert_or_assign(player.PlayerIndex, 0);
        RegisterNewPlayerOnHostModeSpecific(player);
        if (IsHost()) TryStartGame(false);
        SetStateDirtyAsHost();
    }

    void TryStartGame(bool waitTimeOver) {
        if (waitTimeOver) {
            std::vector<std::string> missing;
            for (const auto& [id, player] : SpawnedPlayersById) {
                if (!SyncedState->PlayerIdsRegisteredAfterStart.contains(id)) missing.push_back(id);
            }
            if (!missing.empty()) {
                LogHelper::Warn("Wait for connect is over - removing " + std::to_string(missing.size()) +
                                " players that did not register successfully!");
            }
            for (const std::string& id : missing) {
                SyncedState->BootedPlayerIds.insert(id);
                SyncedState->AnnouncedDisconnectIds.insert(id);
                SyncController->DisconnectTarget(id, DCReason::RegisterTimeout);
            }
        }
        if (SyncedState->PlayerIdsRegisteredAfterStart.size() < SyncController->GameSpec->PlayersAtStartOfGame.size() &&
            !waitTimeOver) {
            return;
        }
        if (GameCanContinue()) {
            InitGameMode();
        } else {
            LogHelper::Warn("Not enough players registered. Shutting down.");
            SyncController->InformNotEnoughPlayers();
        }
    }

    // The frame every mode's HandlePlayerGoneForGoodOnHost shares: blocks the player for
    // the rest of the match and tells everybody; false when the id is no spawned,
    // registered and not booted player. Afterwards, unless the match is in its round or
    // match end, too few players send everybody back to the lobby. The mode then removes
    // the player from its own turn bookkeeping.
    bool BlockPlayerForGood(const std::string& playerId, bool intentionalDC, bool inEndingPhase) {
        LogHelper::Warn("PlayerId '" + playerId + "' is now blocked from reconnecting");
        auto found = SpawnedPlayersById.find(playerId);
        if (found == SpawnedPlayersById.end() || found->second == nullptr) return false;
        const auto registered = SyncedState->RegisteredAndNotBootedPlayerIds();
        if (std::find(registered.begin(), registered.end(), playerId) == registered.end()) return false;
        SyncedState->BootedPlayerIds.insert(playerId);
        SyncController->NotifyClientsPlayerLeftForGood(playerId, found->second->Nick, intentionalDC);
        SetStateDirtyAsHost();
        if (!GameCanContinue() && !inEndingPhase) SyncController->InformNotEnoughPlayers();
        return true;
    }

    // ---- state acceptance
    virtual bool MatchStateUpdated(const std::shared_ptr<TState>& state) {
        const std::string localId = SyncController->Match().LocalPlayerId();
        if (state->BootedPlayerIds.contains(localId)) {
            LogHelper::Warn("We received a state that says we're booted - Going back to menu!");
            SyncController->Match().TryLeaveNetwork(DCReason::ReconnectRejected);
            return false;
        }
        if (Hooks().isChangingScene()) {
            LogHelper::Debug("Not applying state update: We're currently loading a different scene!");
            return false;
        }
        const auto& tasks = Session().restorationTasks;
        if (tasks.contains(RestorationTasks::ModeState) && tasks.size() >= 2) {
            deferredState_ = state;  // a newer deferred state replaces the pending one
            return false;
        }
        if (SyncedState && SyncedState->IsValid() && !SyncedState->IsWaitingForPlayerConnections() &&
            SyncedState->Timer && state->Timer) {
            if (epochTestSuspended_) {
                if (state->Timer->CreatedAtEpoch != epochAtHostChange_) epochTestSuspended_ = false;
            } else if (state->Timer->CreatedAtEpoch < SyncedState->Timer->CreatedAtEpoch) {
                return false;
            }
        }
        SyncedState = state;
        Session().restorationTasks.erase(RestorationTasks::ModeState);
        return true;
    }

    bool HasDeferredState() const { return deferredState_ != nullptr; }

    // The log line of a state change a mode reports.
    void LogSyncedStateUpdate(const TState& state) const {
        LogHelper::Debug("Synced state update: '" + (SyncedState ? SyncedState->PhaseName() : std::string("<null>")) +
                         "' to '" + state.PhaseName() + "'");
    }

    // Every mode's first steps with a state it accepted: the match end is noted and the
    // wait-for-connect box goes once the match has started.
    void NoteAcceptedState(const TState& state) {
        using Phase = decltype(state.RoundPhase);
        GameIsEnding = state.RoundPhase == Phase::MatchEnding;
        if (state.RoundPhase != Phase::WaitForConnect) HideWaitForConnect();
    }

    // The local player's application of an accepted state (or the mode's replacement of
    // it, when set). An exception is logged, with the note after "client state.", and
    // answered false, so one state the screens cannot show does not end the match here.
    template <class TPlayer>
    bool ApplyToLocalPlayerAs(const std::shared_ptr<TState>& state,
                              const std::function<void(const std::shared_ptr<TState>&)>& replacement,
                              std::string_view note = {}) {
        TPlayer* local = SpawnedPlayerAs<TPlayer>(SyncController->Match().LocalPlayerId());
        if (local == nullptr) return true;
        try {
            if (replacement) {
                replacement(state);
            } else {
                local->UpdateOnState(state);
            }
        } catch (const std::exception& e) {
            LogHelper::Error(std::string("Got ") + typeid(e).name() + " while updating client state." +
                             std::string(note) + "\n----\nErrorDescription:\n" + e.what() + "\n-----");
            return false;
        }
        return true;
    }

    // ---- the rest of the contract
    void SendEveryoneBackToLobby() override { SyncController->SendEveryoneBackToLobby(); }

    void DoSyncStateNow() override {
        if (Session().isDisconnected) return;
        SyncedState->HostIsStreaming = Hooks().hostIsStreaming();
        SyncController->SendToEveryoneIncludingSelf(SyncedState, true);
    }

    void DumpMatchState() override {
        if (SyncedState) LogHelper::Debug(SyncedState->Dumped(true));
        std::string text = "Spawned Players: (" + std::to_string(SpawnedPlayersById.size()) + ")\n";
        for (const auto& [id, player] : SpawnedPlayersById) {
            text += "[" + id + "] " + (player != nullptr ? player->ToStringTechnical() : std::string("<NULL>")) + "\n";
        }
        LogHelper::Debug(text);
    }

    ModeState* MutableModeState() override { return SyncedState.get(); }

    // ---- drop-outs, reconnection and host promotion
    // Host only: a presence has been missing for longer than the relay's buffer time.
    void OnPlayerGoneForAWhile(const SkiffPresence& player) {
        if (!IsHost()) return;
        const std::string& id = player.PlayfabUserId;
        if (GameIsEnding) {
            LogHelper::Debug(
                "They did not announce their disconnect but we're already in ending. Ignoring the disconnect.");
            return;
        }
        if (SyncedState->BootedPlayerIds.contains(id)) {
            LogHelper::Debug("The player is already registered as booted. Ignoring the disconnect.");
            return;
        }
        if (!SpawnedPlayersById.contains(id)) {
            LogHelper::Warn("An unknown player disconnected while the game is running. Something went very wrong.");
            return;
        }
        if (SyncedState->AnnouncedDisconnectIds.contains(id)) {
            LogHelper::Debug("They announced their disconnect - We dont wait for that!");
            HandlePlayerGoneForGoodOnHost(id, true);
        } else {
            LogHelper::Debug("They did NOT announce their disconnect - Start waiting!");
            SyncedState->ReconnectingIDs.insert(id);
            Reconnects().StartWaitingForRemotePlayerLocallyOnHost(*SyncedState);
        }
    }

    // Every peer: the state is not changed here; the host acts on the gone-for-a-while event.
    void OnRemotePlayerLeft(const SkiffPresence& player) {
        LogHelper::Warn("RoundManager: Player " + player.ToStringShort() + " disconnected");
        Hooks().logCurrentNetworkType();
        Match().AnnouncedDisconnects().PlayerAnnouncedDC(player.PlayfabUserId, false);
        if (SyncedState->AnnouncedDisconnectIds.contains(player.PlayfabUserId))
            LogHelper::Debug("Player '" + player.PlayfabUserId +
                             "' announced their disconnect! It's no network problem!");
    }

    // A presence (re)joined: the host turns away a booted player.
    void BlockPreviouslyBootedPlayers(const SkiffPresence& player) {
        LogHelper::Warn("RoundManager: Player " + player.ToStringShort() + " reconnected");
        if (!IsHost() || !SyncedState->BootedPlayerIds.contains(player.PlayfabUserId)) return;
        LogHelper::Warn("Player connected that was previously booted out. Rejecting their reconnect!");
        SyncController->SendToPlayer(std::make_shared<CommonConnectionMessages::ReconnectRejectedByHost>(),
                                     player.PlayfabUserId);
    }

    void HandleDisconnectAnnouncement(const DisconnectAnnouncement& announcement) override {
        Match().AnnouncedDisconnects().PlayerAnnouncedDC(announcement.playerId, announcement.prepare);
        if (announcement.prepare) {
            SyncedState->AnnouncedDisconnectIds.insert(announcement.playerId);
        } else {
            SyncedState->AnnouncedDisconnectIds.erase(announcement.playerId);
        }
        SetStateDirtyAsHost();
    }

    void TryReintegrateOnHost(const std::string& playerId) override {
        if (SyncedState->BootedPlayerIds.contains(playerId)) {
            LogHelper::Warn("[" + playerId + "] Reconnecting player is booted from game. Disconnecting them ...");
            SyncController->DisconnectTarget(playerId, DCReason::ReconnectRejected);
            return;
        }
        auto found = SpawnedPlayersById.find(playerId);
        if (found == SpawnedPlayersById.end() || found->second == nullptr) {
            LogHelper::Warn("[" + playerId + "] Unable to reintegrate player: no record of spawning them!");
            return;
        }
        LogHelper::Debug("[" + playerId + "] Trying to reintegrate player during phase '" + SyncedState->PhaseName() +
                         "'");
        if (!SyncedState->IsValid()) {
            if (SyncedStateEmergencyBackup && SyncedStateEmergencyBackup->IsValid()) {
                LogHelper::Warn("[" + playerId +
                                "] We are in an invalid state when trying to reintegrate player! Replacing the "
                                "invalid state with an old backup:\n\n" +
                                SyncedStateEmergencyBackup->Dumped(false));
                SyncedState = SyncedStateEmergencyBackup;
            } else {
                LogHelper::Error("[" + playerId +
                                 "] We are in an invalid state when trying to reintegrate player, and we don't have a "
                                 "backup state available!");
                return;
            }
        }
        SyncedState->ReconnectingIDs.erase(playerId);
        if (WaitingForConnect()) {
            RegisterNewPlayerInSyncState(playerId);
        } else {
            TryReintegrateOnHostModeSpecific(*found->second);
        }
        Reconnects().OnEndWaitForReconnectOnHost(found->second);
        if (Match().Pause().IsPausedDueTo(PauseReason::User))
            SyncController->SetPause(true, true, PauseReason::User, playerId);
        SetStateDirtyAsHost();
    }

    // The local relay connection ended (not by a kick, a rejection or the user).
    void OnSelfDisconnected(std::int32_t matchId, bool userInitiated) {
        Hooks().logCurrentNetworkType();
        const std::string localId = SyncController->Match().LocalPlayerId();
        if (SyncedState && SyncedState->ReconnectingIDs.contains(localId)) return;
        ZoPlayer* local = Session().localPlayer;
        if (local == nullptr) {
            LogHelper::Error("We disconnected while we don't have a local player!");
            if (Hooks().startReconnection) Hooks().startReconnection(matchId);
            return;
        }
        LogHelper::Warn("We were notified about our own disconnect!");
        local->OnSelfDisconnected(matchId, userInitiated);
        SyncedStateEmergencyBackup = SyncedState ? SyncedState->template Clone<TState>() : nullptr;
    }

protected:
    // Spawns the mode's player object for every starting player, in the settings' order;
    // each is handed its round manager (mode, the most derived one).
    template <class TPlayer, class TMode>
    void SpawnStartingPlayers(TMode& mode) {
        SpawnedPlayersById.clear();
        const std::string localId = SyncController->Match().LocalPlayerId();
        for (const auto& entry : SyncController->GameSpec->PlayersAtStartOfGame) {
            if (!entry) continue;
            const bool local = entry->PlayfabUserId == localId;
            auto* object =
                platform::SceneObject::Create(GetRuntime(),
                                              std::string(TypeNameOf<TPlayer>()) + " UserId: " + entry->PlayfabUserId +
                                                  (local ? " (Local Player)" : ""),
                                              &Object());
            auto* player = object->template AddComponent<TPlayer>(mode);
            player->Init(entry);
            SpawnedPlayersById[entry->PlayfabUserId] = player;
        }
    }

    // The first steps of every mode's start: its player objects, the local one equipped
    // with the mode's screens (TMode::EquipLocalPlayer); the local player, or null.
    template <class TPlayer, class TMode>
    TPlayer* SpawnAndEquipPlayers(TMode& mode) {
        SpawnStartingPlayers<TPlayer>(mode);
        mode.EquipLocalPlayer();
        return SpawnedPlayerAs<TPlayer>(SyncController->Match().LocalPlayerId());
    }

    // The mode's router for the local player, and the accolade candidates of this match's
    // starting players.
    template <class TRouter, class TMode, class TPlayer>
    void StartRouter(TMode& mode, TPlayer* local) {
        Router = std::make_unique<TRouter>(mode, local, RouterPartners(local), Match());
        Match().AccoladeCandidates().ConfigureForNewGame(SyncController->GameSpec->PlayerIdsAtStartOfGame());
    }

    // Enough players registered for the settings' minimum.
    bool MinPlayersRegistered() const { return CurrentRegisteredPlayers() >= SyncController->GameSpec->MinPlayers(); }

    // The lobby lets a match go on with fewer players than the minimum.
    bool LowPlayerStartAllowed() const { return Hooks().lowPlayerStartAllowed(); }

    // The synced phase is a round's end or the match end, for modes whose state names
    // them so (TState::RoundPhase); a mode opts in through its InRoundOrMatchEnd.
    bool InRoundOrMatchEndPhase() const {
        using Phase = decltype(SyncedState->RoundPhase);
        return SyncedState->RoundPhase == Phase::RoundEnding || SyncedState->RoundPhase == Phase::MatchEnding;
    }

    template <class TPlayer>
    static std::string_view TypeNameOf() {
        if constexpr (requires { TPlayer::kTypeName; }) {
            return TPlayer::kTypeName;
        } else {
            return "ZoPlayer";
        }
    }

    void OnStarted() override {
        RoundManager::OnStarted();
        Match().Pause().AttachRuntime(&GetRuntime());
        auto& c = *SyncController;
        goneForAWhile_ = c.OnPlayerGoneForAWhile.Subscribe(
            [this](const SkiffPresence& p, const GameSpecPlayer&) { OnPlayerGoneForAWhile(p); });
        left_ = c.OnPlayerLeft.Subscribe([this](const SkiffPresence& p) { OnRemotePlayerLeft(p); });
        joined_ = c.OnPlayerJoined.Subscribe([this](const SkiffPresence& p) { BlockPreviouslyBootedPlayers(p); });
        selfDisconnected_ = c.OnSelfDisconnected.Subscribe(
            [this](std::int32_t id, bool userInitiated) { OnSelfDisconnected(id, userInitiated); });
        hostPromotion_ = c.OnHostPromotion.Subscribe([this](const std::string& newHost) { OnHostChanged(newHost); });
        subscribed_ = true;

        SyncedState->PlayerScoresByIdx.clear();
        SyncedState->BootedPlayerIds.clear();
        SyncedState->Timer = std::make_shared<SyncedTimerState>(kWaitForConnectSeconds, 0);
        Hooks().setLastLobbyId(Hooks().relayMatchId());
    }

    // A new host was named: states are taken without the timer test until the new host's
    // first timer arrives. A mode extends this with its own promotion work.
    virtual void OnHostChanged(const std::string& newHostId) {
        epochTestSuspended_ = true;
        epochAtHostChange_ = SyncedState && SyncedState->Timer ? SyncedState->Timer->CreatedAtEpoch : INT_MIN;
        OnHostPromo(newHostId);
    }

    // The mode's repair of its state when this peer became host (Chain, Sync).
    virtual void AdjustStateOnHostPromo() {}

    // Every peer hears of the new host; only the new host acts.
    void OnHostPromo(const std::string& newHostId) {
        if (newHostId != SyncController->Match().LocalPlayerId()) return;
        Hooks().notifyHostPromo();
        Hooks().logCurrentNetworkType();
        LogHelper::Debug("Adjusting game state now that we're host");
        for (const SkiffPresence& presence : SyncController->Match().KnownPlayers()) {
            if (!presence.IsMissing && SyncedState->IsWaitingForReconnectOfId(presence.PlayfabUserId))
                TryReintegrateOnHost(presence.PlayfabUserId);
        }
        AdjustStateOnHostPromo();
        if (SyncedState->Timer && SyncedState->Timer->DistanceToExpiry() < 0) {
            // A timer that ran out under the old host expires now under this one, stamped
            // with this host's clock, so the phase's forced action runs after its grace.
            const std::int32_t duration = SyncedState->Timer->RuntimeInSeconds;
            SyncedState->Timer = std::make_shared<SyncedTimerState>(duration, duration);
            if (auto* cutoff = GetCutoffController()) {
                cutoff->Update(SyncedState);
                cutoff->RestartCutoffOnHostPromoIfExpired();
            }
        }
        SetStateDirtyAsHost();
        if (WaitingForConnect()) {
            RegisterNewPlayerInSyncState(SyncController->Match().LocalPlayerId());
            SyncController->CallForReregistration();
        }
    }

    // The mode's part of the frame runs first: the phase timer and the cutoff.
    void OnUpdate() override {
        const auto& frame = GetRuntime();
        const bool paused = Match().Pause().Paused();
        if (!paused) {
            AdvanceTimer(frame.DeltaTime());
            if (auto* cutoff = GetCutoffController()) cutoff->Update(SyncedState);
        }
        SyncAccum += static_cast<float>(frame.UnscaledDeltaTime());
        if (SyncAccum > kRebroadcastSeconds) SetStateDirtyAsHost();
        SyncController->Step();
        WatchRestoration(frame.UnscaledDeltaTime());
    }

    void OnEndOfFrame() override {
        if (!SyncDirty) return;
        SyncDirty = false;
        DoSyncStateNow();
    }

    void OnDestroyed() override {
        TearDown();
        RoundManager::OnDestroyed();
    }

private:
    void AdvanceTimer(double gameSeconds) {
        if (!SyncedState || !SyncedState->Timer) return;
        if (SyncedState->Timer.get() != timedTimer_) {
            timedTimer_ = SyncedState->Timer.get();
            carryMs_ = 0.0;
        }
        carryMs_ += gameSeconds * 1000.0;
        const double whole = std::floor(carryMs_);
        carryMs_ -= whole;
        SyncedState->Timer->ElapsedGametimeInMs += static_cast<std::int32_t>(whole);
    }

    void WatchRestoration(double unscaledSeconds) {
        auto& tasks = Session().restorationTasks;
        if (tasks.contains(RestorationTasks::GameChain)) {
            chainRestorationWait_ += unscaledSeconds;
            if (chainRestorationWait_ > kChainRestorationTimeoutSeconds) {
                LogHelper::Warn("The host's game chains did not arrive in time - going on without them");
                tasks.erase(RestorationTasks::GameChain);
            }
        } else {
            chainRestorationWait_ = 0.0;
        }
        if (deferredState_ && (!tasks.contains(RestorationTasks::ModeState) || tasks.size() <= 1)) {
            auto state = std::move(deferredState_);
            deferredState_.reset();
            ReapplyState(state);
        }
    }

    void TearDown() {
        Router.reset();
        if (!SyncController) return;
        if (subscribed_) {
            auto& c = *SyncController;
            c.OnPlayerGoneForAWhile.Unsubscribe(goneForAWhile_);
            c.OnPlayerLeft.Unsubscribe(left_);
            c.OnPlayerJoined.Unsubscribe(joined_);
            c.OnSelfDisconnected.Unsubscribe(selfDisconnected_);
            c.OnHostPromotion.Unsubscribe(hostPromotion_);
            subscribed_ = false;
        }
        SyncController->Destroy();
        SyncController.reset();
    }

    std::shared_ptr<TState> deferredState_;
    bool epochTestSuspended_ = false;
    std::int32_t epochAtHostChange_ = INT_MIN;
    const SyncedTimerState* timedTimer_ = nullptr;
    double carryMs_ = 0.0;
    double chainRestorationWait_ = 0.0;
    bool subscribed_ = false;
    platform::SubscriptionId goneForAWhile_ = 0, left_ = 0, joined_ = 0, selfDisconnected_ = 0, hostPromotion_ = 0;
    // After SyncController and Router: taken from the controller once it is made.
    DrawingContainerLookup& drawings_;
};

}  // namespace scrivora
