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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LogHelper.h"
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

    explicit RoundManagerOf(std::shared_ptr<ISkiffMatchLink> link, SyncControllerHooks hooks = {})
        : SyncController(std::make_unique<TSync>(std::move(link), std::move(hooks))) {}

    ~RoundManagerOf() override { TearDown(); }

    std::shared_ptr<TState> SyncedState = std::make_shared<TState>();
    // A copy taken when the local player lost its own connection.
    std::shared_ptr<TState> SyncedStateEmergencyBackup;
    std::unique_ptr<TSync> SyncController;
    // The mode's router over the controller's dispatcher; it goes before the controller.
    std::unique_ptr<MsgRouter> Router;

    const ModeState* GetActiveModeState() override { return SyncedState.get(); }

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
        if (Hooks().isChangingScene && Hooks().isChangingScene()) {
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

    // ---- the rest of the contract
    void SendEveryoneBackToLobby() override { SyncController->SendEveryoneBackToLobby(); }

    void DoSyncStateNow() override {
        if (Session().isDisconnected) return;
        SyncedState->HostIsStreaming = Hooks().hostIsStreaming && Hooks().hostIsStreaming();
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

    // The drop-out, reconnect and host-promotion handling come with the reconnect work;
    // until then presence changes and announcements are only logged.
    void HandleDisconnectAnnouncement(const DisconnectAnnouncement& announcement) override {
        LogHelper::Debug("Player " + announcement.playerId + (announcement.prepare ? " is about to leave" : " stays"));
    }
    void TryReintegrateOnHost(const std::string& playerId) override {
        LogHelper::Debug("Player " + playerId + " asked to be reintegrated");
    }

protected:
    // Spawns the mode's player object for every starting player, in the settings' order.
    template <class TPlayer>
    void SpawnStartingPlayers() {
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
            auto* player = object->template AddComponent<TPlayer>();
            player->Init(entry);
            SpawnedPlayersById[entry->PlayfabUserId] = player;
        }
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
        goneForAWhile_ = c.OnPlayerGoneForAWhile.Subscribe([](const SkiffPresence& p, const GameSpecPlayer&) {
            LogHelper::Debug("Player " + p.PlayfabUserId + " is gone for a while");
        });
        left_ = c.OnPlayerLeft.Subscribe(
            [](const SkiffPresence& p) { LogHelper::Debug("Player " + p.PlayfabUserId + " left the match"); });
        joined_ = c.OnPlayerJoined.Subscribe(
            [](const SkiffPresence& p) { LogHelper::Debug("Player " + p.PlayfabUserId + " joined the match"); });
        selfDisconnected_ = c.OnSelfDisconnected.Subscribe([this](std::int32_t id, bool userInitiated) {
            SyncedStateEmergencyBackup = SyncedState ? SyncedState->template Clone<TState>() : nullptr;
            if (ZoPlayer* local = ZoPlayer::LocalPlayer()) {
                local->OnSelfDisconnected(id, userInitiated);
            } else {
                Session().isDisconnected = true;
            }
        });
        hostPromotion_ = c.OnHostPromotion.Subscribe([this](const std::string& newHost) { OnHostChanged(newHost); });
        subscribed_ = true;

        SyncedState->PlayerScoresByIdx.clear();
        SyncedState->BootedPlayerIds.clear();
        SyncedState->Timer = std::make_shared<SyncedTimerState>(kWaitForConnectSeconds, 0);
        if (Hooks().setLastLobbyId) Hooks().setLastLobbyId(Hooks().relayMatchId ? Hooks().relayMatchId() : 0);
    }

    // A new host was named: states are taken without the timer test until the new host's
    // first timer arrives. A mode extends this with its own promotion work.
    virtual void OnHostChanged(const std::string& /*newHostId*/) {
        epochTestSuspended_ = true;
        epochAtHostChange_ = SyncedState && SyncedState->Timer ? SyncedState->Timer->CreatedAtEpoch : INT_MIN;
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
};

}  // namespace scrivora
