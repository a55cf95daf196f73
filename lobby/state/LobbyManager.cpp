// The lobby scene's controller: sets up host or client, owns the send controller and router, and
// keeps ready states and the record.
#include "lobby/state/LobbyManager.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "lobby/state/GameStartAnalytics.h"
#include "lobby/state/StreamingPhoneNames.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/SkiffMatchLink.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace cm = CommonMessages;

// Runs a lobby from scene start to match start by reacting to the shared game record. OnStarted
// builds the sync controller and its router, then prepares the record as host or asks for it as
// client. Record updates go through HandleSpec, which corrects the local player's entry, refreshes
// the screen and, on the host, evaluates the start. The host's countdown ends in a start message
// that the router brings back to OnStartMatch, where the lobby network is left and the match scene
// loads. sync_ is empty before set-up and after leaving, so handlers and resumed steps check it
// first.
LobbyManager::LobbyManager(LobbyConnectionHandler& connection, LobbyPartyContext& party,
                           platform::KeyValueStore& preferences, ILobbyManagerScreen* screen,
                           LobbyRouterPartners partners, LobbyManagerHooks hooks)
    : connection_(connection),
      party_(party),
      preferences_(preferences),
      screen_(screen ? screen : &headless_),
      partners_(partners),
      hooks_(std::move(hooks)) {}

LobbyManager::~LobbyManager() = default;

// Either switch lifts the minimum player count in CheckGameStart and in the shaker test; everyone
// present must still be ready.
bool LobbyManager::LowPlayerStartAllowed() const { return connection_.allowLessThanFour || hooks_.developmentBuild; }

std::string LobbyManager::LastUsedCharacterId() const { return LastUsedCharacterId(preferences_); }

std::string LobbyManager::LastUsedCharacterId(const platform::KeyValueStore& preferences) {
    return preferences.GetString(kLastUsedCharacterKey).value_or(kDefaultCharacterId);
}

double LobbyManager::UnscaledNow() const { return GetRuntime().UnscaledTime(); }

void LobbyManager::OnCreated() { connection_.CloseWaitBox(); }

// ---- start of the lobby

void LobbyManager::OnStarted() {
    started_ = true;
    SkiffMatch& match = connection_.Match();
    // The link and sync controller below are built on a joined match with a local player, so
    // without one the set-up ends here and sync_ stays empty.
    if (!match.Handler().IsConnected() || match.MatchId() < 0 || !match.LocalPlayer()) {
        ErrorBackToMenu("UICouldNotConnectToGameserver", "We were unable to register in a match!");
        return;
    }
    auto link = std::make_shared<SkiffMatchLink>(connection_.MatchPtr(), connection_.LocalPlayerIdSource());
    LobbySyncHooks syncHooks;
    // The sync controller gets a raw pointer to this clock. The clock is a member declared before
    // sync_, so it is destroyed after it.
    if (!clock_) clock_.emplace(GetRuntime());
    syncHooks.clock = &*clock_;
    // The sync controller has its own answers for hooks left empty.
    syncHooks.hostPlayerLimit = hooks_.hostPlayerLimit.Target();
    syncHooks.forceHeartbeat = hooks_.forceHeartbeat.Target();
    syncHooks.lastCharacterId = [this] { return LastUsedCharacterId(); };
    syncHooks.localPlatformInfo = hooks_.localPlatformInfo.Target();
    syncHooks.selectedBadge = hooks_.selectedBadge.Target();
    syncHooks.joinerTrustRank = hooks_.joinerTrustRank.Target();
    SyncControllerHooks baseHooks;
    baseHooks.leaveLobby = [this](DCReason reason) { connection_.LeaveLobby(true, reason); };
    sync_ = std::make_unique<LobbySyncController>(
        std::move(link), [this](const std::shared_ptr<GameSpec>&) { HandleSpec(sync_->GameSpec); },
        connection_.JoinedAsHost, *connection_.GameSpecToLoadOnJoin, std::move(syncHooks), std::move(baseHooks));
    LobbyRouterPartners partners = partners_;
    // Replaces whatever screen the caller put in its partners: the router must report the start
    // message and the ready block to this object.
    partners.screen = this;
    router_ = std::make_unique<LobbyMsgRouter>(*sync_, partners);
    hostPromotion_ = {sync_->OnHostPromotion, [this](std::string id) { OnHostPromotion(id); }};
    party_.SetLobbySync(sync_.get());
    // Yields the room code only for a host who is alone, has no record or has not had the first
    // record message. With two entries after that message the answer is empty, as it is for a
    // client.
    connection_.SetLeaveCheck([this]() -> std::string {
        if (!sync_ || !sync_->IsHost()) return {};
        const auto& spec = sync_->GameSpec;
        const bool alone = !sync_->GotFirstSpecMsg || !spec || spec->PlayersAtStartOfGame.size() <= 1;
        return alone && spec ? spec->RoomCode : std::string();
    });

    // The local avatar and badge are filled in before either set-up, because HandleSpec treats
    // them as the truth and reports differences from the record to the host.
    sync_->LocalOnlyStateAvatarId(LastUsedCharacterId());
    sync_->LocalOnlyStateBadge(hooks_.selectedBadge());

    const bool host = sync_->IsHost();
    if (host) SetUpHost();
    else
        SetUpClient();
    if (!sync_) return;  // the client set-up went back to the menu

    ConfigureLocalUserReady(false);
    ShowWordlistAndModifier(*sync_->GameSpec);
    OnGameSpecChange(*sync_->GameSpec);
    // The host sends the record only now, once its own entry, language and word list are in it, so
    // clients get it in one piece.
    if (host) {
        sync_->NotifyRelayAboutGameState(false);
        sync_->DistributeGameSpec();
    }
    // Subscribed last, so a set-up that returned early leaves no disconnect handler behind.
    selfDisconnected_ = {sync_->OnSelfDisconnected, [this](std::int32_t, bool user) { OnSelfDisconnected(user); }};
    connection_.Hooks().resetMatchData();
    hooks_.playMenuMusic();
    if (host && hooks_.cameFromMainMenu()) screen_->OpenSettingsWindow();
}

void LobbyManager::SetUpHost() {
    sync_->AddSelfToGameSpec();
    GameSpec& spec = *sync_->GameSpec;
    // Rigs without a UI keep the record's language.
    if (hooks_.uiLanguage) spec.Lang = hooks_.uiLanguage();
    if (spec.WordListAssetId.empty() && hooks_.loadDefaultWordlist) hooks_.loadDefaultWordlist(spec);
    // No immediate send is needed, since OnStarted distributes the record after the set-up.
    ValidateSpecWordlistOnHost(false);
    screen_->RestoreHostSettings();
}

void LobbyManager::SetUpClient() {
    // Only remote players who are not missing count. The local player is not among them, so the
    // lobby is full as soon as the others alone reach MAX_PLAYERS. Zero others means there is no
    // host to get a record from.
    const SkiffMatch& match = connection_.Match();
    const auto others = std::count_if(match.RemotePlayers().begin(), match.RemotePlayers().end(),
                                      [](const SkiffPresence& p) { return !p.IsMissing; });
    if (others >= GlobalVars::MAX_PLAYERS) {
        ErrorBackToMenu("LobbyFull", "We already have " + std::to_string(others) + " player's in the lobby!");
        return;
    }
    if (others == 0) {
        ErrorBackToMenu("UICouldNotConnectToGameserver", "We don't have any player's in the lobby we joined!");
        return;
    }
    LogHelper::Debug(
        "Requesting current Layer stroke counts of lobby drawing from host first... (Will request the drawing after "
        "this)");
    sync_->SendToHost(std::make_shared<cm::RequestLobbyDrawingLineCount>());
    if (auto info = hooks_.localPlatformInfo()) sync_->DistributeLocalPlayerInfo(info);
    // A record cached while joining is applied at once and saves a request; otherwise the host is
    // asked for it.
    if (connection_.GameSpecCached) {
        sync_->OnSpecUpdated(connection_.GameSpecToLoadOnJoin);
        screen_->ReloadSettings(*sync_->GameSpec);
    } else {
        sync_->RequestGameSpec();
    }
}

// ---- the record

void LobbyManager::HandleSpec(const std::shared_ptr<GameSpec>& held) {
    // Entry point for each record update, also called directly by TogglePlayerReady. The record is
    // only a copy of what the local player chose: where ready, avatar or badge differ from the
    // local state, the local value is sent again. A player not yet in the record skips this step.
    if (!sync_ || !held) return;
    const GameSpec& spec = *held;
    if (auto own = spec.GetPlayerFromGameSpec(sync_->Match().LocalPlayerId())) {
        if (own->Ready != sync_->LocalOnlyStateReady()) sync_->SetReady(sync_->LocalOnlyStateReady());
        if (own->AvatarId != sync_->LocalOnlyStateAvatarId())
            sync_->NotifyHostOnAvatarChange(sync_->LocalOnlyStateAvatarId());
        if (own->SelectedBadge != sync_->LocalOnlyStateBadge())
            sync_->NotifyHostOnBadgeChange(sync_->LocalOnlyStateBadge());
    }
    screen_->ShowPlayers(spec);
    UpdateReadyButtonInteractable(spec);
    const int ready = static_cast<int>(std::count_if(spec.PlayersAtStartOfGame.begin(), spec.PlayersAtStartOfGame.end(),
                                                     [](const auto& p) { return p && p->Ready; }));
    screen_->ShowReadyCount(ready, static_cast<int>(spec.PlayersAtStartOfGame.size()));
    if (sync_->IsHost()) {
        // A streaming host cannot be ready while a phone player is in the lobby. A ready flag
        // already set is withdrawn and the players concerned are named; the local flag changes
        // first, so the next record does not set it again.
        if (StreamingWithPhonePlayers(spec)) {
            if (sync_->LocalOnlyStateReady()) {
                sync_->LocalOnlyStateReady(false);
                sync_->SetReady(false);
                ShowStreamingInfoBox(spec);
            }
        } else {
            CheckGameStart(spec);
        }
    }
    // The calls above can end in LeaveLobbyNetwork, which empties sync_; the rest is for a lobby
    // that is still open.
    if (!sync_) return;
    ShowWordlistAndModifier(spec);
    if (spec.Mode != GameMode::OnlyLobbyDrawing && hooks_.useWordlist) hooks_.useWordlist(spec);
    OnGameSpecChange(spec);
    screen_->RefreshModeObjects(spec);
}

void LobbyManager::ShowWordlistAndModifier(const GameSpec& spec) {
    LobbyWordlistView view;
    view.showArea = spec.Mode != GameMode::ML;
    view.name = spec.WordListName.empty() ? std::string("DefaultWordlist") : spec.WordListName;
    view.showViewButton = !spec.ProvideOwnWords;
    view.showPlayerWords = spec.ProvideOwnWords;
    screen_->ShowWordlist(view);
    screen_->ShowModifier(spec.BrushOptions.StrokeMode);
}

// Needs both a streaming host and at least one phone player; empty entries are passed over.
bool LobbyManager::StreamingWithPhonePlayers(const GameSpec& spec) const {
    if (!spec.HostIsStreaming()) return false;
    return std::any_of(spec.PlayersAtStartOfGame.begin(), spec.PlayersAtStartOfGame.end(),
                       [](const auto& p) { return p && p->IsMobile(); });
}

void LobbyManager::ShowStreamingInfoBox(const GameSpec& spec) {
    const std::string names =
        StreamingPhonePlayerNames(spec, [this](const std::string& id) -> std::optional<std::string> {
            // The record's ids are looked up among the match's presences; a player without one
            // yields no name here.
            const auto presence = sync_->Match().GetPlayerFromUserId(id);
            if (!presence) return std::nullopt;
            return presence->Username;
        });
    Dialogs().ShowSmartInfoBox("UnableToReadyWhenStreaming", {{"names", names}});
}

// ---- ready

void LobbyManager::TogglePlayerReady() {
    if (!sync_ || !sync_->GotFirstSpecMsg) return;
    if (sync_->IsHost() && StreamingWithPhonePlayers(*sync_->GameSpec)) {
        ShowStreamingInfoBox(*sync_->GameSpec);
        return;
    }
    // The local flag is changed before the record is handled, or HandleSpec would see the old
    // value and send it back. The unready time must also be set by then, since HandleSpec leads to
    // the cooldown check that reads it.
    const bool wasReady = sync_->LocalOnlyStateReady();
    sync_->LocalOnlyStateReady(!wasReady);
    sync_->SetReady(!wasReady);
    if (wasReady) lastUnreadyTime_ = UnscaledNow();
    HandleSpec(sync_->GameSpec);
}

void LobbyManager::ConfigureLocalUserReady(bool ready) { screen_->ConfigureLocalUserReady(ready); }

void LobbyManager::SetReadyButtonInteractable(ReadyButtonStakeHolder stakeholder, bool add) {
    // The check comes before the insert, so only the first GameStart block starts the release
    // timer; repeats while it holds do not extend it. Holders form a set: adding one twice still
    // takes a single removal, and the buttons return when the last holder is gone.
    if (add && stakeholder == ReadyButtonStakeHolder::GameStart && !stakeHolders_.contains(stakeholder))
        unblockGameStart_ = StartStep(UnblockGameStartLater());
    if (add) stakeHolders_.insert(stakeholder);
    else
        stakeHolders_.erase(stakeholder);
    screen_->SetReadyButtonsInteractable(stakeHolders_.empty());
}

platform::TimedStep LobbyManager::UnblockGameStartLater() {
    // Releases the block one second after BLOCK_READY_TIME, so the buttons come back even if no
    // match start follows.
    co_await platform::WaitSeconds(LobbyMsgRouter::BLOCK_READY_TIME + 1);
    SetReadyButtonInteractable(ReadyButtonStakeHolder::GameStart, false);
}

platform::TimedStep LobbyManager::ReadyCooldown() {
    // Waits in real time, matching the unscaled clock that lastUnreadyTime_ is taken from.
    co_await platform::WaitRealSeconds(kReadyCooldownSeconds);
    SetReadyButtonInteractable(ReadyButtonStakeHolder::Manager, false);
    readyCooldown_.Reset();
}

void LobbyManager::UpdateReadyButtonInteractable(const GameSpec& spec) {
    // Being ready needs a room code and an avatar for each entry; one empty entry or blank avatar
    // blocks the buttons for everyone on this client.
    const bool possible =
        !IsBlank(spec.RoomCode) && std::all_of(spec.PlayersAtStartOfGame.begin(), spec.PlayersAtStartOfGame.end(),
                                               [](const auto& p) { return p && !IsBlank(p->AvatarId); });
    if (!possible) {
        SetReadyButtonInteractable(ReadyButtonStakeHolder::Manager, true);
    } else if (UnscaledNow() - lastUnreadyTime_ >= kReadyCooldownSeconds) {
        SetReadyButtonInteractable(ReadyButtonStakeHolder::Manager, false);
    } else if (!readyCooldown_.IsRunning()) {
        SetReadyButtonInteractable(ReadyButtonStakeHolder::Manager, true);
        readyCooldown_ = StartStep(ReadyCooldown());
    }
    if (!hooks_.isMobile && possible) {
        // The shaker invites players to press ready, so it stops while there are too few to start.
        // With a minimum of 4 and 3 entries it is off, unless low-player starts are allowed.
        const bool tooFew =
            static_cast<int>(spec.PlayersAtStartOfGame.size()) < spec.MinPlayers() && !LowPlayerStartAllowed();
        screen_->SetReadyShaking(!tooFew);
    }
}

// ---- start

void LobbyManager::CheckGameStart(const GameSpec& spec) {
    const int ready = static_cast<int>(std::count_if(spec.PlayersAtStartOfGame.begin(), spec.PlayersAtStartOfGame.end(),
                                                     [](const auto& p) { return p && p->Ready; }));
    const int count = static_cast<int>(spec.PlayersAtStartOfGame.size());
    const int minPlayers = spec.MinPlayers();
    // Records also arrive for avatar or badge changes. With the same three numbers the decision
    // cannot differ through them, so a running countdown is left alone.
    if (ready == lastReadyUsersCount && count == lastEntryCount && minPlayers == lastMinPlayers) return;
    lastReadyUsersCount = ready;
    lastEntryCount = count;
    lastMinPlayers = minPlayers;
    // With a minimum of 3, four entries and three ready hold the start; when the unready player
    // leaves, 3 of 3 begins the countdown. Once MAX_PLAYERS are ready, further unready entries no
    // longer hold it.
    const bool notReady =
        (ready < GlobalVars::MAX_PLAYERS && ready < count) || (count < minPlayers && !LowPlayerStartAllowed());
    if (!countdown_.IsRunning() && !notReady) {
        SetInMatch(true);
        countdown_ = StartStep(Countdown());
    } else if (countdown_.IsRunning() && notReady) {
        LogHelper::Debug("Aborting game start!");
        SetInMatch(false);
        countdown_.Stop();
    }
}

void LobbyManager::SetInMatch(bool inMatch) {
    // Record, relay and heartbeat change together, at the start of the countdown and again on an
    // abort, so the lobby is announced as in a match before the first count is sent.
    sync_->GameSpec->InMatch = inMatch;
    sync_->NotifyRelayAboutGameState(inMatch);
    hooks_.forceHeartbeat();
}

platform::TimedStep LobbyManager::Countdown() {
    if (!sync_ || !sync_->IsHost()) co_return;
    // Sends 5, 4, 3, 2, 1 with a one-second wait after each, so the start message follows about
    // five seconds after the first count. The host receives these messages too and starts the
    // match through the same handler as the clients.
    for (int i = kCountdownFrom; i >= 1; --i) {
        LogHelper::Debug("Game starts in " + std::to_string(i) + " ...");
        sync_->SendToEveryoneIncludingSelf(std::make_shared<cm::GameStartTimeMsg>(static_cast<std::uint8_t>(i)), true);
        co_await platform::WaitSeconds(kCountdownStepSeconds);
        // The lobby may have been left during the wait, so the controller is checked again after
        // each one.
        if (!sync_) co_return;
    }
    sync_->SendToEveryoneIncludingSelf(std::make_shared<cm::StartMatchMsg>(sync_->GameSpec), true);
}

void LobbyManager::OnStartMatch(const std::shared_ptr<GameSpec>& spec) {
    if (!sync_ || !spec) return;
    const auto host = sync_->GetHostPresence();
    LogHelper::Debug("Got Start Match Message from host " + (host ? host->ToStringShort() : std::string("?")) +
                     "! Loading game scene ...");
    LobbyFlowHooks& flow = connection_.Hooks();
    flow.clearChatLog();
    if (spec->Mode == GameMode::AIBattleRoyal) {
        // No relay match: the service runs it, and the lobby stays up until the join is in.
        if (!flow.joinBattleRoyale) {
            LogHelper::Warn("The battle royale cannot be joined from this lobby");
            return;
        }
        // The join can finish after this lobby is gone; the handle then gives null and the
        // callback does nothing.
        platform::Handle<LobbyManager> self(this);
        flow.joinBattleRoyale([self] {
            if (LobbyManager* lobby = self.Get()) lobby->LeaveLobbyNetwork();
        });
        return;
    }
    // The message reaches all players, so only the host reports, or each start would be counted
    // once per player.
    if (sync_->IsHost() && flow.design != nullptr) {
        for (const std::string& event : GameStartDesignEvents(*spec, hooks_.defaultListLanguage))
            flow.design->Design(event);
    }
    // The start message gets its own copy of the record, so the stored message and the scene load
    // below do not depend on the lobby controller that is retired in between.
    auto start = std::make_shared<cm::StartMatchMsg>(std::make_shared<GameSpec>(spec->Clone()));
    if (flow.storeStartMessage) flow.storeStartMessage(start);
    LeaveLobbyNetwork();
    if (hooks_.isMobile && spec->Mode == GameMode::Sync) screen_->ShowBlackCover();
    flow.loadMatchScene(*start->Spec);
}

void LobbyManager::LeaveLobbyNetwork() {
    // A second call finds no controller and does nothing.
    if (!sync_) return;
    // The router and controller may be on the stack below: destroyed now, freed next.
    party_.SetLobbySync(nullptr);
    connection_.SetLeaveCheck({});
    // Both subscriptions end before Destroy, so a disconnect raised by the shutdown cannot be
    // taken for a lost connection and send the player to the menu.
    hostPromotion_.Reset();
    selfDisconnected_.Reset();
    sync_->Destroy();
    retiredRouter_ = std::move(router_);
    retiredSync_ = std::move(sync_);
}

// ---- leaving, host changes

void LobbyManager::ClickDisconnect() {
    // Cleared as soon as the prompt opens, confirmed or not: every match start writes it again.
    connection_.SetLastLobbyId(0);
    Dialogs().ShowPromptBox("UIExitLobby", [this] {
        // The match may start while the prompt is open, so the controller is checked when the
        // player confirms.
        if (sync_) sync_->Match().TryLeaveNetwork(DCReason::UserCancelled);
    });
}

void LobbyManager::ErrorBackToMenu(std::string_view errorForUser, const std::string& errorForLog) {
    // An empty log text, as passed for a lost connection, shows the dialog without writing a
    // warning.
    if (!errorForLog.empty()) LogHelper::Warn(errorForLog);
    connection_.CloseWaitBox();
    Dialogs().ShowInfoBox(errorForUser, false);
    connection_.LeaveLobby(true, DCReason::Error);
}

void LobbyManager::OnSelfDisconnected(bool userInitiated) {
    if (userInitiated) connection_.LeaveLobby(true, DCReason::UserCancelled);
    else
        ErrorBackToMenu("UIDisconnected", "");
}

void LobbyManager::OnHostPromotion(const std::string& newHostId) {
    // Promotions of other players are ignored; only the new host takes over the record.
    if (!sync_ || newHostId != sync_->Match().LocalPlayerId()) return;
    // Streaming marks belong to the previous host's state; OnUpdate then writes the new host's
    // own.
    for (const auto& p : sync_->GameSpec->PlayersAtStartOfGame)
        if (p) p->IsStreaming = false;
    // Counts seen by the previous host's evaluation do not carry over.
    lastReadyUsersCount = lastEntryCount = lastMinPlayers = -1;
    // Sent at once here, as no later set-up step distributes the changed record.
    ValidateSpecWordlistOnHost(true);
}

void LobbyManager::ValidateSpecWordlistOnHost(bool distributeUpdateImmediately) {
    if (!hooks_.activeWordlistId) return;
    GameSpec& spec = *sync_->GameSpec;
    // The host must have the list that the record names. If the loader's active list is another
    // one, the default list is loaded into the record instead.
    if (hooks_.activeWordlistId() == spec.WordListAssetId) return;
    LogHelper::Debug("Clearing the selected wordlist from Spec, because we don't have wordlist id " +
                     spec.WordListAssetId);
    if (hooks_.loadDefaultWordlist) hooks_.loadDefaultWordlist(spec);
    if (distributeUpdateImmediately) sync_->DistributeGameSpec();
}

void LobbyManager::ChooseOrViewWordlist() {
    if (!sync_) return;
    if (sync_->IsHost()) {
        screen_->ShowWordlistChooser();
        return;
    }
    const std::string& id = sync_->GameSpec->WordListAssetId;
    // A client can only look at a list it has locally; otherwise the click does nothing.
    if (hooks_.hasWordlistLocally && hooks_.hasWordlistLocally(id)) screen_->ViewWordlist(id);
}

void LobbyManager::OnBadgeChanged(BadgeType badge) {
    if (!sync_) return;
    // Stored locally first, so a record that still has the old badge does not bring it back.
    sync_->LocalOnlyStateBadge(badge);
    sync_->NotifyHostOnBadgeChange(badge);
}

// ---- every frame

void LobbyManager::OnUpdate() {
    // A frame later the handlers that led to the retirement have returned. The router goes first
    // because it was built on a reference to the controller.
    retiredRouter_.reset();
    retiredSync_.reset();
    // Before OnStarted a missing controller is normal and gives no warning.
    if (!started_) return;
    if (!sync_) {
        LogHelper::Warn("No SyncController available to LobbyManager!");
        return;
    }
    if (sync_->IsHost()) {
        // Once the override is set, the keys are no longer polled, so it is logged only once.
        if (!hooks_.isMobile && !connection_.allowLessThanFour && hooks_.debugKeysHeld()) {
            connection_.allowLessThanFour = true;
            LogHelper::Debug("Debug override, allowing less than four players");
        }
        const LobbyFlowHooks& flow = connection_.Hooks();
        const bool streaming = flow.streamingConnected && flow.streamingConnected();
        if (auto own = sync_->GetPlayerFromGameSpec(sync_->Match().LocalPlayerId());
            own && own->IsStreaming != streaming)
            own->IsStreaming = streaming;
    }
    sync_->Update(GetRuntime().DeltaTime());
}

void LobbyManager::OnDestroyed() {
    // Steps stop first, so no countdown or cooldown resumes while its members are being taken
    // down.
    StopAllSteps();
    hostPromotion_.Reset();
    selfDisconnected_.Reset();
    // The party is cleared only if it still points to this lobby's controller, so another one
    // registered since then stays in place.
    if (party_.Sync() == sync_.get()) party_.SetLobbySync(nullptr);
    connection_.SetLeaveCheck({});
    router_.reset();
    if (sync_) sync_->Destroy();
    sync_.reset();
    retiredRouter_.reset();
    retiredSync_.reset();
}

}  // namespace scrivora
