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

ChainRoundCutoffController::ChainRoundCutoffController(ChainRoundManager& rm, const SyncController& sync)
    : CutoffController(sync), ChainRM(rm) {}

void ChainRoundCutoffController::StartNewTimerForChangedState(const std::shared_ptr<ChainModeState>& newState) {
    switch (newState->RoundPhase) {
        case Phase::WaitForConnect:
            SetNewCutoffTimer(newState, kWaitForConnectGrace, [this] { ChainRM.TryStartGame(true); });
            break;
        case Phase::StreamVoteModifiers:
            SetNewCutoffTimer(newState, kStreamPollGrace, [this] { ChainRM.EndModifierPollAndEvaluate(); });
            break;
        case Phase::StreamSuggestWords:
            SetNewCutoffTimer(newState, kStreamPollGrace, [this] { ChainRM.EndWordSuggestionPollAndEvaluate(); });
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

void ChainRoundCutoffController::HandleRoundEnding(const std::shared_ptr<ChainModeState>& newState) {
    if (!newState->RoundEndState) return;
    switch (newState->RoundEndState->RoundEndPhase) {
        case RoundEndSubPhase::PresentAndVote:
            SetNewCutoffTimer(newState, kPresentAndVoteGrace, [this] {
                if (ChainRM.SyncedState->RoundEndState && ChainRM.SyncedState->RoundEndState->IsAudienceVote) {
                    if (ChainRM.VoteMatcher) ChainRM.VoteMatcher->EvaluateAudienceWordMatchVotesAndTryShowCurate();
                    return;
                }
                AutoAcceptVotes();
            });
            break;
        case RoundEndSubPhase::Picking:
            SetNewCutoffTimer(newState, kPickingGrace, [this] {
                LogHelper::Debug("Auto-selecting a random image as curated!");
                if (ChainRM.VoteMatcher) ChainRM.VoteMatcher->SelectRandomImageForCuration();
            });
            break;
        case RoundEndSubPhase::Curated:
            SetNewCutoffTimer(newState, kCuratedGrace, [this] {
                LogHelper::Debug("Making sure we continue with next round after showing curated image!");
                ChainRM.GoToNextChainInRoundEnd(true);
            });
            break;
        case RoundEndSubPhase::None: ClearTimer(); break;
    }
}

void ChainRoundCutoffController::FillInChoosingWord() {
    const auto missing = GetPlayersWithoutSubmission(*ChainRM.SyncedState);
    const bool ownWords = ChainRM.Spec().ProvideOwnWords;
    for (std::uint8_t idx : missing) {
        ChainZoPlayer* player = ChainRM.PlayerIndexToPlayer(idx);
        if (player == nullptr) continue;
        if (ownWords) {
            ChainRM.ReceiveWordChoice(*player, std::string());
        } else {
            ChainRM.ReceiveWordChoice(*player, static_cast<std::uint8_t>(255));
        }
    }
    if (missing.empty()) ChainRM.CheckReceiveWordChoiceProceed();
}

void ChainRoundCutoffController::FillInDecidingAccept() {
    const auto missing = GetPlayersWithoutSubmission(*ChainRM.SyncedState);
    for (std::uint8_t idx : missing) {
        std::string id;
        if (ChainRM.TryGetPlayerIdFromIdx(idx, id)) ChainRM.ReceiveWordProposalAccept(id, false);
    }
    if (missing.empty() && ChainRM.AllSubmitted()) ChainRM.StartFirstDrawingRound();
}

void ChainRoundCutoffController::FillInDrawing() {
    const auto missing = GetPlayersWithoutSubmission(*ChainRM.SyncedState);
    for (std::uint8_t idx : missing) ChainRM.HandInEmptyDrawing(idx);
    if (missing.empty()) ChainRM.TryStartDrawOrGuessPhase();
}

void ChainRoundCutoffController::FillInGuessing() {
    const auto missing = GetPlayersWithoutSubmission(*ChainRM.SyncedState);
    for (std::uint8_t idx : missing) ChainRM.ReceiveGuess(idx, std::string());
    if (missing.empty()) ChainRM.TryStartDrawOrGuessPhase();
}

void ChainRoundCutoffController::AutoAcceptVotes() {
    const auto& state = *ChainRM.SyncedState;
    std::vector<std::uint8_t> missing;
    for (ChainZoPlayer* player : ChainRM.RegisteredAndNotBootedPlayersTyped()) {
        const auto& votes = state.RoundEndState->VotesByIdx;
        const bool voted = std::any_of(votes.begin(), votes.end(),
                                       [player](const WordMatchVote& v) { return v.PlayerIdx == player->PlayerIndex; });
        if (!voted) missing.push_back(player->PlayerIndex);
    }
    LogHelper::Debug("Auto-accepting for the missing " + std::to_string(missing.size()) + " players!");
    if (!ChainRM.VoteMatcher) return;
    for (std::uint8_t idx : missing) ChainRM.VoteMatcher->ReceiveVoteByIdx(idx, true, true);
    if (missing.empty()) ChainRM.VoteMatcher->MaybeAdvanceToCurate();
}

}  // namespace scrivora
