// RC: reconnection. The host pauses while players reconnect and ends the wait, or everybody leaves
// when too few remain.
#include "match/round/RCController.h"

#include <string>
#include <vector>

#include "core/log/LogHelper.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "net/sync/MatchSyncController.h"

namespace scrivora {

// Keeps the host's pause and reconnect prompt in step with the mode state's ReconnectingIDs.
// TryEndPause decides from that set alone whether to resume. Nothing here takes a returning
// player's id out of it, so that must have happened before OnEndWaitForReconnectOnHost runs.
// Giving up takes its own path: it removes the awaited players through the round manager and
// clears the set itself.
void RCController::StartWaitingForRemotePlayerLocallyOnHost(const ModeState& state) {
    if (auto* controller = roundManager_.MatchSyncController())
        roundManager_.Match().Pause().PauseNoVisualsForEveryone(*controller, &roundManager_);
    LogHelper::Debug("Waiting for " + std::to_string(state.ReconnectingIDs.size()) + " player(s) to reconnect...");
    if (roundManager_.Hooks().hostStartWaitForOthersReconnect)
        roundManager_.Hooks().hostStartWaitForOthersReconnect(state);
    roundManager_.DoSyncStateNow();
}

void RCController::OnEndWaitForReconnectOnHost(ZoPlayer* newPlayer) {
    const ModeState* state = roundManager_.GetActiveModeState();
    if (state == nullptr) return;
    // Somebody else must still be awaited for the welcome to go out. With two players missing, the
    // first return is welcomed, while the second leaves the set empty and goes straight to the
    // resume.
    if (state->IsWaitingForReconnect()) {
        if (newPlayer == nullptr) {
            LogHelper::Warn("Some player reconnected but we have not spawned them ...? Not doing anything with them!");
        } else {
            roundManager_.WelcomeBack(newPlayer->Nick);
        }
    }
    TryEndPause(*state);
}

void RCController::TryEndPause(const ModeState& state) {
    auto* controller = roundManager_.MatchSyncController();
    if (controller == nullptr) return;
    GamePause& pause = roundManager_.Match().Pause();
    if (pause.IsPausedDueTo(PauseReason::User)) pause.PauseForEveryone(*controller, &roundManager_);
    if (!state.IsWaitingForReconnect()) {
        LogHelper::Debug("not waiting for any more players => resume game");
        pause.ResumeForEveryoneAfterReconnect(*controller, &roundManager_);
        roundManager_.Hooks().closeReconnectPrompt();
    } else {
        roundManager_.Hooks().updateReconnectPrompt(state);
        LogHelper::Debug("Waiting for " + std::to_string(state.ReconnectingIDs.size()) +
                         " more players => still paused");
        pause.PauseNoVisualsForEveryone(*controller, &roundManager_);
    }
}

void RCController::CancelWaitingForReconnectsOnHost() {
    ModeState* state = roundManager_.MutableModeState();
    auto* controller = roundManager_.MatchSyncController();
    if (state == nullptr || controller == nullptr) return;
    const bool inEnding = roundManager_.InRoundOrMatchEnd();
    // A copy of the ids, so the loop stays valid even if handling a player changes the set.
    const std::vector<std::string> awaited(state->ReconnectingIDs.begin(), state->ReconnectingIDs.end());
    bool canContinue = true;
    int handled = 0;
    // With three awaited players where the second removal leaves too few, the loop stops at two
    // outside the ending phases but handles all three inside them.
    for (const std::string& id : awaited) {
        roundManager_.HandlePlayerGoneForGoodOnHost(id, false);
        ++handled;
        canContinue = roundManager_.GameCanContinue();
        // Outside the ending phases the mode has sent NotEnoughPlayers: everybody leaves.
        if (!canContinue && !inEnding) break;
    }
    // `canContinue` starts as true, so `handled` keeps an empty wait from lifting the pause. After
    // an early break neither condition in the brackets holds, and the pause and the prompt stay as
    // they are.
    if (handled > 0 && (canContinue || inEnding)) {
        LogHelper::Debug(canContinue ? "Evaluated after removal of players: Game can continue"
                                     : "Too few players are left; the match ends at its next round check");
        state->ReconnectingIDs.clear();
        roundManager_.Match().Pause().ResumeForEveryoneAfterReconnect(*controller, &roundManager_);
        roundManager_.Hooks().closeReconnectPrompt();
    }
    // Reached after an early break too. A host that has lost its own connection leaves instead of
    // marking the state for syncing.
    if (!controller->Match().IsConnected()) {
        roundManager_.Hooks().leaveLobby(true, DCReason::NoConnection);
    } else {
        roundManager_.SetStateDirtyAsHost();
    }
}

}  // namespace scrivora
