// A small game mode for the match framework's tests, with its state, cutoffs and router.
#include "testsupport/match/HarnessMode.h"

#include "net/party/MessageTypeRegistry.h"

namespace scrivora::testsupport {

std::string HarnessModeState::PhaseName() const {
    switch (Phase) {
        case 1: return "WaitForConnect";
        case 2: return "Play";
        case 3: return "RoundEnd";
        case 4: return "MatchEnd";
        default: return "Invalid";
    }
}

void DeclareHarnessMessages() {
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<HarnessModeState>("HarnessModeMessages"));
}

// Each running phase gets one timer whose end moves the game on: phase 1 tries to start it, 2 goes
// to the round end, 3 runs the round check. Any other phase clears the timer, so no cutoff follows
// the match end.
void HarnessCutoffs::StartNewTimerForChangedState(const std::shared_ptr<HarnessModeState>& state) {
    switch (state->Phase) {
        case 1: SetNewCutoffTimer(state, rm_.config.waitGrace, [this] { rm_.TryStartGame(true); }); break;
        case 2: SetNewCutoffTimer(state, rm_.config.playGrace, [this] { rm_.OnPlayCutoff(); }); break;
        case 3: SetNewCutoffTimer(state, rm_.config.roundEndGrace, [this] { rm_.RoundCheck(); }); break;
        default: ClearTimer(); break;
    }
}

// The handler keeps a reference to the round manager, which owns this router through Router, and
// hands each received state to MatchStateUpdated.
HarnessRouter::HarnessRouter(HarnessRoundManager& rm, MatchRouterPartners partners, MatchContext& match)
    : MatchRecordsRouter(*rm.SyncController, partners, match) {
    auto& d = Controller().MessageDispatcher();
    RegisterFromHost<HarnessModeState>(
        d, [&rm](const std::shared_ptr<HarnessModeState>& state) { rm.MatchStateUpdated(state); });
}

HarnessRoundManager::HarnessRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, Config config_)
    : RoundManagerOf(match, std::move(link)), config(config_) {
    // Made in the body because it needs SyncController, which the base constructor has to set up
    // first.
    cutoffs_ = std::make_unique<HarnessCutoffs>(*this, *SyncController);
}

void HarnessRoundManager::OnStarted() {
    RoundManagerOf::OnStarted();
    // Players are spawned before the lookup below, which otherwise could not find the local one.
    // If the local id is not among them, partners.localPlayer keeps its default.
    SpawnStartingPlayers<HarnessPlayer>(*this);
    MatchRouterPartners partners;
    partners.roundManager = this;
    const auto local = SpawnedPlayersById.find(SyncController->Match().LocalPlayerId());
    if (local != SpawnedPlayersById.end()) partners.localPlayer = local->second;
    partners.scene = &ScenePartner();
    partners.chat = &ChatPartner();
    Router = std::make_unique<HarnessRouter>(*this, partners, Match());
    SyncedState->Phase = 1;
    SetStateDirtyAsHost();
}

void HarnessRoundManager::HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) {
    BlockPlayerForGood(playerId, intentionalDC, SyncedState->Phase >= 3);
}

bool HarnessRoundManager::GameCanContinue() const {
    // Enough registered players settle it without asking the hook. With minPlayers 2 and one
    // player left, the game goes on only if the hook is set and returns true.
    if (CurrentRegisteredPlayers() >= config.minPlayers) return true;
    auto& hooks = const_cast<HarnessRoundManager*>(this)->Hooks();
    return hooks.lowPlayerStartAllowed && hooks.lowPlayerStartAllowed();
}

void HarnessRoundManager::DoSyncStateNow() {
    ++broadcasts;
    RoundManagerOf::DoSyncStateNow();
}

void HarnessRoundManager::InitGameMode() {
    ++gameStarts;
    // The round is set before StartPlayPhase marks the state dirty, so round and phase go out
    // together.
    SyncedState->Round = 1;
    StartPlayPhase();
}

void HarnessRoundManager::StartPlayPhase() {
    SyncedState->Phase = 2;
    SyncedState->Timer = std::make_shared<SyncedTimerState>(config.playSeconds, 0);
    SetStateDirtyAsHost();
}

void HarnessRoundManager::OnPlayCutoff() {
    ++playCutoffs;
    SyncedState->Phase = 3;
    SyncedState->Timer = std::make_shared<SyncedTimerState>(config.roundEndSeconds, 0);
    SetStateDirtyAsHost();
}

void HarnessRoundManager::RoundCheck() {
    // With rounds = 3, the checks in rounds 1 and 2 raise Round and start another play phase; in
    // round 3, 3 >= 3 ends the match, after three play phases. Too few players end it at any
    // check, and Round then stays as it was.
    if (!GameCanContinue() || SyncedState->Round >= config.rounds) {
        ++matchEnds;
        GameIsEnding = true;
        SyncedState->Phase = 4;
        SetStateDirtyAsHost();
        return;
    }
    ++SyncedState->Round;
    StartPlayPhase();
}

void HarnessRoundManager::RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) {
    modeRegistrations.push_back(player.ObjectOwnerPlayfabUserId);
}

bool HarnessRoundManager::MatchStateUpdated(const std::shared_ptr<HarnessModeState>& state) {
    // A state the base refuses changes nothing here: it is not counted and the session keeps its
    // disconnected flag. An accepted phase 1 state leaves the wait for connect showing.
    if (!RoundManagerOf::MatchStateUpdated(state)) return false;
    ++acceptedStates;
    Session().isDisconnected = false;
    if (state->Phase > 1) HideWaitForConnect();
    return true;
}

}  // namespace scrivora::testsupport
