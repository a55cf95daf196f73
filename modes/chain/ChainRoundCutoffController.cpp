// After a phase's grace period the host forces the task of every player who has not submitted, so
// each timed phase ends.
#include "modes/chain/ChainRoundCutoffController.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainRoundManager.h"

namespace scrivora {

using ChainModeMessages::RoundEndSubPhase;
using Phase = ChainModeRoundPhase;

// Picks a grace period and a forced action for the phase the new state is in. For word choices,
// proposals and guesses the action goes through the manager's own Receive methods, so a filled-in
// answer meets the same phase checks as a real one and the last of them can complete the phase.
// MatchEnding and Invalid have nothing to force, so they clear the timer.
void ChainRoundCutoffController::StartNewTimerForChangedState(const std::shared_ptr<ChainModeState>& newState) {
    switch (newState->RoundPhase) {
        case Phase::WaitForConnect:
            SetNewCutoffTimer(newState, kWaitForConnectGrace, [this] { RM.TryStartGame(true); });
            break;
        case Phase::StreamVoteModifiers:
            SetNewCutoffTimer(newState, kStreamPollGrace, [this] { RM.EndModifierPollAndEvaluate(); });
            break;
        case Phase::StreamSuggestWords:
            SetNewCutoffTimer(newState, kStreamPollGrace, [this] { RM.EndWordSuggestionPollAndEvaluate(); });
            break;
        case Phase::ChoosingWord:
            SetNewCutoffTimer(newState, kChoosingWordGrace, [this] { FillInChoosingWord(); });
            break;
        case Phase::DecidingAcceptWord:
            SetNewCutoffTimer(newState, kDecidingAcceptGrace, [this] { FillInDecidingAccept(); });
            break;
        case Phase::Drawing: SetNewCutoffTimer(newState, kDrawingGrace, [this] { FillInDrawing(); }); break;
        case Phase::Guessing: SetNewCutoffTimer(newState, kGuessingGrace, [this] { FillInGuessing(); }); break;
        case Phase::RoundEnding: HandleRoundEnding(newState); break;
        case Phase::MatchEnding:
        case Phase::Invalid: ClearTimer(); break;
    }
}

// RoundEnding is split by sub-phase, because voting, picking and the curated image each need their
// own wait and action. Without a RoundEndState there is no sub-phase to read, and the current
// timer is left as it was.
void ChainRoundCutoffController::HandleRoundEnding(const std::shared_ptr<ChainModeState>& newState) {
    if (!newState->RoundEndState) return;
    switch (newState->RoundEndState->RoundEndPhase) {
        case RoundEndSubPhase::PresentAndVote:
            SetNewCutoffTimer(newState, kPresentAndVoteGrace, [this] {
                // Looks at the manager's SyncedState when the timer fires, not at newState, which
                // was handed over when the wait began. An audience vote is evaluated by the
                // matcher and returns before the per-player acceptance below.
                if (RM.SyncedState->RoundEndState && RM.SyncedState->RoundEndState->IsAudienceVote) {
                    if (RM.VoteMatcher) RM.VoteMatcher->EvaluateAudienceWordMatchVotesAndTryShowCurate();
                    return;
                }
                AutoAcceptVotes();
            });
            break;
        case RoundEndSubPhase::Picking:
            SetNewCutoffTimer(newState, kPickingGrace, [this] {
                LogHelper::Debug("Auto-selecting a random image as curated!");
                if (RM.VoteMatcher) RM.VoteMatcher->SelectRandomImageForCuration();
            });
            break;
        case RoundEndSubPhase::Curated:
            SetNewCutoffTimer(newState, kCuratedGrace, [this] {
                LogHelper::Debug("Making sure we continue with next round after showing curated image!");
                RM.GoToNextChainInRoundEnd(true);
            });
            break;
        case RoundEndSubPhase::None: ClearTimer(); break;
    }
}

// The list of missing players is a local copy, so the flags that ReceiveWordChoice sets on the way
// do not disturb the loop. With own words, an empty string makes the manager draw a random word
// and mark the neighbour as not having proposed.
void ChainRoundCutoffController::FillInChoosingWord() {
    const auto missing = GetPlayersWithoutSubmission(*RM.SyncedState);
    const bool ownWords = RM.Spec().ProvideOwnWords;
    for (std::uint8_t idx : missing) {
        ChainZoPlayer* player = RM.PlayerIndexToPlayer(idx);
        if (player == nullptr) continue;
        if (ownWords) {
            RM.ReceiveWordChoice(*player, std::string());
        } else {
            // 255 lies beyond the three words requested per player, and the manager answers an
            // index past the offered list with a random pick from that list.
            RM.ReceiveWordChoice(*player, static_cast<std::uint8_t>(255));
        }
    }
    // With somebody missing, the last ReceiveWordChoice runs this check itself. With nobody
    // missing no such call was made, so it has to be run here.
    if (missing.empty()) RM.CheckReceiveWordChoiceProceed();
}

// Silence counts as a refusal: false makes the manager start the chain with a random word instead
// of the proposed one. An index that has no player id is skipped.
void ChainRoundCutoffController::FillInDecidingAccept() {
    const auto missing = GetPlayersWithoutSubmission(*RM.SyncedState);
    for (std::uint8_t idx : missing) {
        std::string id;
        if (RM.TryGetPlayerIdFromIdx(idx, id)) RM.ReceiveWordProposalAccept(id, false);
    }
    if (missing.empty() && RM.AllSubmitted()) RM.StartFirstDrawingRound();
}

void ChainRoundCutoffController::FillInDrawing() {
    const auto missing = GetPlayersWithoutSubmission(*RM.SyncedState);
    for (std::uint8_t idx : missing) RM.HandInEmptyDrawing(idx);
    if (missing.empty()) RM.TryStartDrawOrGuessPhase();
}

void ChainRoundCutoffController::FillInGuessing() {
    const auto missing = GetPlayersWithoutSubmission(*RM.SyncedState);
    // An empty string stands for the guess that was not made. As with drawings, the phase is
    // pushed on directly only when there was nobody to fill in for.
    for (std::uint8_t idx : missing) RM.ReceiveGuess(idx, std::string());
    if (missing.empty()) RM.TryStartDrawOrGuessPhase();
}

// Compares the registered, not booted players with the votes received so far. Any entry with the
// player's index counts as a vote, whatever its answer, so a no is not overridden. The missing
// indices are gathered first, so no vote is added while the list is being searched.
void ChainRoundCutoffController::AutoAcceptVotes() {
    const auto& state = *RM.SyncedState;
    std::vector<std::uint8_t> missing;
    for (ChainZoPlayer* player : RM.RegisteredAndNotBootedPlayersTyped()) {
        const auto& votes = state.RoundEndState->VotesByIdx;
        const bool voted = std::any_of(votes.begin(), votes.end(),
                                       [player](const WordMatchVote& v) { return v.PlayerIdx == player->PlayerIndex; });
        if (!voted) missing.push_back(player->PlayerIndex);
    }
    LogHelper::Debug("Auto-accepting for the missing " + std::to_string(missing.size()) + " players!");
    if (!RM.VoteMatcher) return;
    for (std::uint8_t idx : missing) RM.VoteMatcher->ReceiveVoteByIdx(idx, true, true);
    if (missing.empty()) RM.VoteMatcher->MaybeAdvanceToCurate();
}

}  // namespace scrivora
