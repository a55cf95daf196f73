// The match vote and curation: every peer records the votes it hears, the host decides, and steps
// check they are still at the same chain before acting.
#include "modes/chain/ChainModeVoteMatches.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using ChainModeMessages::RoundEndSubPhase;

// Takes one presented chain from its votes through the result and the favourite drawing to the
// next chain. Votes land in the chain summary and, on the host, in VotesByIdx; once enough are in,
// the host evaluates them, and a delayed step opens picking or moves on. A pick is scored and
// followed by another delayed step that ends the presentation. Nearly all state lives in the round
// manager's SyncedState and current chain summary, so methods fetch both afresh and test them for
// null. Host changes to the synced state are followed by SetStateDirtyAsHost.
ChainModeVoteMatches::ChainModeVoteMatches(ChainRoundManager& rm) : rm_(rm) {}

// Adding 99 before the integer division rounds up: 3 voters give (192 + 99) / 100 = 2, and 5 give
// (320 + 99) / 100 = 4. With no voters the result is 0, which any yes count reaches.
int ChainModeVoteMatches::NeededYesVotes(int voters) { return voters <= 0 ? 0 : (64 * voters + 99) / 100; }

// A missing controller counts as not being host, so host-only steps are skipped.
bool ChainModeVoteMatches::IsHost() const { return rm_.SyncController && rm_.SyncController->IsHost(); }

bool ChainModeVoteMatches::DevMode() const {
    const ZoPlayer* local = rm_.LocalPlayer();
    return local != nullptr && local->IsDevMode();
}

void ChainModeVoteMatches::SetStateDirtyAsHost() { rm_.SetStateDirtyAsHost(); }

// Without a synced state the key stays 0/0; StillAt refuses every key while the state or its
// RoundEndState is missing.
ChainModeVoteMatches::ChainKey ChainModeVoteMatches::CurrentKey() const {
    ChainKey key;
    if (const auto& state = rm_.SyncedState) {
        key.round = state->CurrentGameRound;
        if (state->RoundEndState) key.starter = state->RoundEndState->CurrentChainStarterIdx;
    }
    return key;
}

// Both parts are needed: the round alone cannot tell two chains of one round apart, and the same
// starter index can return in a later round.
bool ChainModeVoteMatches::StillAt(const ChainKey& key) const {
    const auto& state = rm_.SyncedState;
    return state && state->RoundPhase == ChainModeRoundPhase::RoundEnding && state->RoundEndState &&
           state->CurrentGameRound == key.round && state->RoundEndState->CurrentChainStarterIdx == key.starter;
}

// The key is taken by value because the coroutine is suspended past the end of the caller's
// statement, where a reference to the temporary from CurrentKey would dangle.
platform::TimedStep ChainModeVoteMatches::After(double seconds, ChainKey key, void (ChainModeVoteMatches::*then)()) {
    co_await platform::WaitSeconds(seconds);
    // Host role and chain can both change during the wait, so they are checked again after it.
    if (!IsHost() || !StillAt(key)) co_return;
    (this->*then)();
}

// ---- votes ---------------------------------------------------------------------------

void ChainModeVoteMatches::ReceiveVoteById(const std::string& voterId, bool doesMatch, bool isAutoAccept) {
    if (!rm_.IsActivePlayer(voterId)) {
        LogHelper::Warn("Ignoring a vote from '" + voterId + "': not a registered player of this match");
        return;
    }
    std::uint8_t idx = ModeState::NO_PLAYER_IDX_AVAILABLE;
    // A voter without a player index is dropped here, so the placeholder index never enters a vote
    // list.
    if (!rm_.TryGetPlayerIdxFromId(voterId, idx)) return;
    ReceiveVoteByIdx(idx, doesMatch, isAutoAccept);
}

void ChainModeVoteMatches::ReceiveConfirmMsgById(const std::string& voterId, bool isAutoAccept) {
    ReceiveVoteById(voterId, true, isAutoAccept);
}

// A player's first vote stands: after a yes from index 2, a later no from index 2 finds an entry
// in both lists and adds nothing.
void ChainModeVoteMatches::ReceiveVoteByIdx(std::uint8_t voterIdx, bool doesMatch, bool isAutoAccept) {
    const auto& state = rm_.SyncedState;
    if (!state) return;
    // The sub-phase stays PresentAndVote while the result is being shown, so votes arriving then
    // are still recorded; the time check in the evaluation keeps them from cutting that display
    // short.
    if (state->RoundPhase != ChainModeRoundPhase::RoundEnding || !state->RoundEndState ||
        state->RoundEndState->RoundEndPhase != RoundEndSubPhase::PresentAndVote) {
        LogHelper::Debug("Ignoring vote from playerIdx " + std::to_string(voterIdx) + " outside of voting state!");
        return;
    }
    const WordMatchVote vote{voterIdx, doesMatch, isAutoAccept};
    const auto holds = [voterIdx](const std::vector<WordMatchVote>& votes) {
        return std::any_of(votes.begin(), votes.end(),
                           [voterIdx](const WordMatchVote& v) { return v.PlayerIdx == voterIdx; });
    };
    // The two lists are checked separately because they can differ: a leaver's vote is erased from
    // VotesByIdx but stays in the summary.
    if (auto summary = rm_.CurrentChainSummary(); summary && !holds(*summary->Votes)) summary->Votes->push_back(vote);
    if (!IsHost()) return;
    auto& votes = state->RoundEndState->VotesByIdx;
    if (!holds(votes)) votes.push_back(vote);
    // The new vote must already be stored, since this compares the list's size with the player
    // count: with 4 players the fourth vote triggers the evaluation.
    MaybeAdvanceToCurate();
    SetStateDirtyAsHost();
}

// DidTrophyBadge means decided, whether accepted or not. A peer that later becomes host sees it
// and does not count the votes or award the points again.
void ChainModeVoteMatches::ReceiveVoteResult(bool /*wordsMatch*/) {
    if (auto summary = rm_.CurrentChainSummary()) summary->DidTrophyBadge = true;
}

void ChainModeVoteMatches::OnRoundEndState(const ChainModeState& state) {
    if (state.RoundPhase != ChainModeRoundPhase::RoundEnding || !state.RoundEndState) return;
    const auto& end = *state.RoundEndState;
    // CancelCuration clears both values, so a cancelled curation never reaches the summary.
    if (end.RoundEndPhase != RoundEndSubPhase::Curated || !end.HasDrawingBeenCurated) return;
    if (auto summary = rm_.CurrentChainSummary()) {
        summary->HasDrawingBeenCurated = true;
        summary->CuratedDrawingIdxInActiveChain = end.CuratedDrawingIdxInActiveChain;
        summary->CuratedRewardedPlayerId = end.CuratedRewardedPlayerId;
    }
}

// ---- the host's decision -------------------------------------------------------------

void ChainModeVoteMatches::MaybeAdvanceToCurate() {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state || !state->RoundEndState) return;
    // Players can leave after voting begins, so the comparison uses the current player count and
    // accepts a list larger than it.
    if (state->RoundEndState->VotesByIdx.size() >= state->RegisteredAndNotBootedPlayerIds().size())
        EvaluateVotesAndTryShowCurateDrawing();
}

void ChainModeVoteMatches::EvaluateVotesAndTryShowCurateDrawing() {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state || !state->RoundEndState) return;
    // For 3 s after a decision further calls end here: decided at 100, anything before 103
    // returns. Otherwise a late vote would find the chain decided and open curation at once. The
    // field's very low starting value lets the first evaluation through.
    if (rm_.GameTime() < TimeOfWaitForCurateInvocation + TIME_TO_SHOW_VOTE_RESULTS) return;
    const auto& end = *state->RoundEndState;
    // Audience votes are kept as yes and no totals and evaluated by
    // EvaluateAudienceWordMatchVotesAndTryShowCurate.
    if (end.IsAudienceVote) return;
    ChainZoPlayer* starter = rm_.PlayerIndexToPlayer(end.CurrentChainStarterIdx);
    auto summary = rm_.CurrentChainSummary();
    // With no starter to reward, no summary, or a result already given, counting is skipped and
    // the presentation goes on.
    if (starter == nullptr || !summary || summary->DidTrophyBadge) {
        CurateOrPresentationDone();
        return;
    }
    const auto yes =
        std::count_if(end.VotesByIdx.begin(), end.VotesByIdx.end(), [](const WordMatchVote& v) { return v.Accept; });
    // The base is the player count, not the votes cast, so a missing vote weighs like a no. With 4
    // players (256 + 99) / 100 = 3 yes votes are needed.
    const int needed = NeededYesVotes(static_cast<int>(state->RegisteredAndNotBootedPlayerIds().size()));
    HandleMatchVoteResultAndTryStartCurate(yes >= needed, *summary, *starter);
}

void ChainModeVoteMatches::HandleMatchVoteResultAndTryStartCurate(bool wordWasAccepted, ChainSummary& activeChain,
                                                                  ChainZoPlayer& chainStarter) {
    rm_.SyncController->DistributeWordMatchVoteResult(wordWasAccepted);
    // Set along with the score, so that a later evaluation of this chain takes the already-decided
    // path and cannot add the 2 points twice.
    activeChain.DidTrophyBadge = true;
    if (wordWasAccepted) rm_.SyncedState->IncreaseScoreBy(chainStarter.PlayerIndex, 2);
    SetStateDirtyAsHost();
    // Starts the window in which both evaluation methods return early, matching the delay of the
    // step below.
    TimeOfWaitForCurateInvocation = rm_.GameTime();
    StartStep(After(TIME_TO_SHOW_VOTE_RESULTS, CurrentKey(), &ChainModeVoteMatches::CurateOrPresentationDone));
}

void ChainModeVoteMatches::EvaluateAudienceWordMatchVotesAndTryShowCurate() {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state || !state->RoundEndState) return;
    if (rm_.GameTime() < TimeOfWaitForCurateInvocation + TIME_TO_SHOW_VOTE_RESULTS) return;
    const auto& end = *state->RoundEndState;
    if (!end.IsAudienceVote) return;
    auto summary = rm_.CurrentChainSummary();
    ChainZoPlayer* starter = rm_.PlayerIndexToPlayer(end.CurrentChainStarterIdx);
    if (summary && !summary->DidTrophyBadge && starter != nullptr) {
        // A tie counts as acceptance, including 0 to 0, and a chain that needs no vote is accepted
        // whatever the totals are.
        const bool accepted = !summary->VoteRequired || end.AudienceVotesYes >= end.AudienceVotesNo;
        HandleMatchVoteResultAndTryStartCurate(accepted, *summary, *starter);
        return;
    }
    CurateOrPresentationDone();
}

void ChainModeVoteMatches::CurateOrPresentationDone() {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state || !state->RoundEndState) return;
    auto summary = rm_.CurrentChainSummary();
    // Picking needs a starter who is still active and a real choice among others' drawings;
    // development mode waives only the second condition. If either fails, the presentation ends
    // without curation.
    if (summary && rm_.IsActivePlayer(summary->ChainStarterId) &&
        (summary->HasMultipleDrawingsFromOthers() || DevMode())) {
        state->RoundEndState->RoundEndPhase = RoundEndSubPhase::Picking;
        state->Timer = std::make_shared<SyncedTimerState>(kPickingSeconds, 0);
        SetStateDirtyAsHost();
        return;
    }
    // A missing summary is logged but not fatal: the call below still moves on, so the round end
    // does not get stuck on this chain.
    if (!summary)
        LogHelper::Error(
            "No idea how we got this far without an active chain, but now it's gone, so we end this presentation!");
    NotifyPresentationDone();
}

void ChainModeVoteMatches::NotifyPresentationDone() { rm_.GoToNextChainInRoundEnd(true); }

void ChainModeVoteMatches::HandlePlayerGoneForGoodOnHost(ChainZoPlayer* player) {
    const auto& state = rm_.SyncedState;
    if (player == nullptr || !state || state->RoundPhase != ChainModeRoundPhase::RoundEnding || !state->RoundEndState)
        return;
    auto& end = *state->RoundEndState;
    const std::uint8_t leaver = player->PlayerIndex;
    // Votes and players must shrink together. With 4 players and 3 votes, a voter leaving gives 2
    // of 3 and the wait goes on; a non-voter leaving gives 3 of 3 and evaluation starts. This
    // relies on the leaver already being out of RegisteredAndNotBootedPlayerIds.
    std::erase_if(end.VotesByIdx, [leaver](const WordMatchVote& v) { return v.PlayerIdx == leaver; });
    const std::size_t players = state->RegisteredAndNotBootedPlayerIds().size();
    if (end.RoundEndPhase == RoundEndSubPhase::PresentAndVote) {
        if (end.VotesByIdx.size() < players) {
            LogHelper::Debug("Someone left during voting. We only have " + std::to_string(end.VotesByIdx.size()) +
                             " / " + std::to_string(players) + " votes, so we'll wait for more votes ...");
        } else {
            LogHelper::Debug("Someone left during voting. We now have " + std::to_string(end.VotesByIdx.size()) +
                             " / " + std::to_string(players) + " votes, so we'll evaluate them now!");
            EvaluateVotesAndTryShowCurateDrawing();
        }
    } else if (end.RoundEndPhase == RoundEndSubPhase::Picking && leaver == end.CurrentChainStarterIdx) {
        // Only the chain's starter may choose, so once he is gone no choice can arrive and the
        // chain is finished right away.
        NotifyPresentationDone();
    }
    SetStateDirtyAsHost();
}

// ---- curation ------------------------------------------------------------------------

void ChainModeVoteMatches::ReceiveCuratedDrawingIdx(const std::string& curateMsgSenderId, std::int32_t idx) {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state || !state->RoundEndState) return;
    ChainZoPlayer* starter = rm_.PlayerIndexToPlayer(state->RoundEndState->CurrentChainStarterIdx);
    // The sender is compared by account id with the starter of the chain now shown, so a choice
    // from the starter of another chain is dropped.
    if (starter == nullptr || starter->ObjectOwnerPlayfabUserId != curateMsgSenderId) {
        LogHelper::Debug("Received a curation vote from a player that was not the chain starter - we'll ignore that!");
        return;
    }
    ReceiveCuratedDrawingIdx(idx);
}

// This overload does not check who chose; the one taking a sender id does that first, and
// SelectRandomImageForCuration calls it directly.
void ChainModeVoteMatches::ReceiveCuratedDrawingIdx(std::int32_t idx) {
    const auto& state = rm_.SyncedState;
    if (!IsHost() || !state) return;
    if (state->RoundPhase != ChainModeRoundPhase::RoundEnding || !state->RoundEndState) {
        LogHelper::Debug("Received a curation vote from a player but we're in phase \"" + state->PhaseName() +
                         "\" - we'll ignore that!");
        return;
    }
    auto& end = *state->RoundEndState;
    // A choice counts only while the starter picks (not before the vote is decided).
    if (end.RoundEndPhase != RoundEndSubPhase::Picking) {
        LogHelper::Debug("Received a curation vote from a player but we're in phase \"" + state->PhaseName() +
                         "\" - we'll ignore that!");
        return;
    }
    if (end.HasDrawingBeenCurated) {
        LogHelper::Debug("State says we already registered a curation choice, so ignoring another one!");
        return;
    }
    auto summary = rm_.CurrentChainSummary();
    if (!summary || summary->ChainSegments->empty()) {
        LogHelper::Warn("How did we get to curation without an active chain...? Skipping it!");
        CancelCuration();
        return;
    }
    const auto& parts = *summary->ChainSegments;
    const bool dev = DevMode();
    // The index comes from a message and may be negative or too large, so it is tested before it
    // is used on parts.
    const bool inRange = idx >= 0 && idx < static_cast<std::int32_t>(parts.size());
    // The starter's own drawing is no favourite of his (outside development mode).
    const bool ownDrawing =
        inRange && !dev && parts[static_cast<std::size_t>(idx)].DrawerIdx == summary->ChainStarterIdx;
    // An unusable index is replaced by a random valid one instead of being refused: with 4
    // segments, 7 or -1 leads here, as does the starter's own drawing.
    if (!inRange || ownDrawing) {
        std::int32_t valid = -1;
        if (!summary->TryGetRandomValidIdx(
                valid, [](std::int32_t n) { return StrongRandom::RandInt(0, n); }, dev)) {
            LogHelper::Warn("We're unable to find a valid image in the current chain. Stopping curate process...");
            CancelCuration();
            return;
        }
        idx = valid;
    }
    // Leaving Picking makes any further choice fail the phase check above. If the drawer turns out
    // to be gone, CancelCuration resets both values before the state is marked dirty.
    end.RoundEndPhase = RoundEndSubPhase::Curated;
    end.HasDrawingBeenCurated = true;
    const std::uint8_t drawerIdx = parts[static_cast<std::size_t>(idx)].DrawerIdx;
    ChainZoPlayer* drawer = rm_.PlayerIndexToPlayer(drawerIdx);
    // An inactive drawer gets no point, and the curation is cancelled before any score or summary
    // is touched.
    if (drawer == nullptr || !rm_.IsActivePlayer(drawer->ObjectOwnerPlayfabUserId)) {
        CancelCuration();
        return;
    }
    state->IncreaseScoreBy(drawerIdx, 1);
    end.CuratedRewardedPlayerId = drawer->ObjectOwnerPlayfabUserId;
    end.CuratedDrawingIdxInActiveChain = idx;
    // The host fills in the same summary fields that OnRoundEndState copies from a received state.
    summary->HasDrawingBeenCurated = true;
    summary->CuratedDrawingIdxInActiveChain = idx;
    summary->CuratedRewardedPlayerId = end.CuratedRewardedPlayerId;
    StartStep(After(TIME_TO_WAIT_AFTER_CURATION_RESULTS, CurrentKey(), &ChainModeVoteMatches::NotifyPresentationDone));
    SetStateDirtyAsHost();
}

// Dereferences SyncedState and RoundEndState unchecked, so callers must have tested both.
void ChainModeVoteMatches::CancelCuration() {
    auto& end = *rm_.SyncedState->RoundEndState;
    // None is not Picking, so choices arriving during the short wait before the next chain are
    // ignored.
    end.RoundEndPhase = RoundEndSubPhase::None;
    end.HasDrawingBeenCurated = false;
    StartStep(After(kCancelCurationSeconds, CurrentKey(), &ChainModeVoteMatches::NotifyPresentationDone));
    SetStateDirtyAsHost();
}

void ChainModeVoteMatches::SelectRandomImageForCuration() {
    LogHelper::Debug("We're choosing a random image to curate!");
    // -1 is never in range, so this always takes the random replacement path, though still only
    // while the sub-phase is Picking and nothing has been curated.
    ReceiveCuratedDrawingIdx(-1);
}

}  // namespace scrivora
