// After a phase's grace period the host forces the phase's action, so every timed Sync phase ends.
#include "modes/sync/SyncRoundCutoffController.h"

#include "modes/sync/SyncRoundManager.h"

namespace scrivora {

using Phase = SyncModeRoundPhase;

// Each timed phase replaces the cutoff with its own. There is no default case, so a new phase
// needs an entry here, or the previous phase's timer would stay in place.
void SyncRoundCutoffController::StartNewTimerForChangedState(const std::shared_ptr<SyncModeState>& newState) {
    switch (newState->RoundPhase) {
        case Phase::WaitForConnect:
            SetNewCutoffTimer(newState, kWaitForConnectGrace, [this] { RM.TryStartGame(true); });
            break;
        case Phase::ChoosingWord:
            // The same action as for Drawing: a turn in which no word was picked is ended, not
            // given a word.
            SetNewCutoffTimer(newState, kChoosingWordGrace, [this] { RM.EvaluateScoresIfHost(); });
            break;
        case Phase::Drawing: SetNewCutoffTimer(newState, kDrawingGrace, [this] { RM.EvaluateScoresIfHost(); }); break;
        case Phase::RoundEnding: SetNewCutoffTimer(newState, kRoundEndingGrace, [this] { RM.NextTurn(); }); break;
        case Phase::StreamVoteModifiers:
            SetNewCutoffTimer(newState, kStreamVoteGrace, [this] { RM.EndModifierPollAndEvaluate(); });
            break;
        // These phases have no action to force, so a cutoff left from the phase before must not
        // fire in them.
        case Phase::Invalid:
        case Phase::MatchEnding: ClearTimer(); break;
    }
}

}  // namespace scrivora
