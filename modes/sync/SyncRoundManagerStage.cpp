// The Sync host's departures, returns and promotion, the streaming audience's modifier
// vote, guesses and confetti, and the match end.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/collections/CollectionExtensions.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "match/round/AudiencePollSteps.h"
#include "modes/sync/SyncRoundManager.h"
#include "net/sync/CommonGameModeMessages.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = SyncModeRoundPhase;
namespace sm = SyncModeMessages;

// ---- departures and returns ----------------------------------------------------------------

void SyncRoundManager::HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) {
    LogHelper::Warn("PlayerId '" + playerId + "' is now blocked from reconnecting");
    SyncZoPlayer* player = PlayerIdToPlayer(playerId);
    // Unknown players and those no longer active end here, before any notice is sent or state is
    // changed.
    if (player == nullptr || !IsActivePlayer(playerId)) return;
    auto& state = *SyncedState;
    SyncController->NotifyClientsPlayerLeftForGood(playerId, player->Nick, intentionalDC);
    RemovePlayerFromGamePermanently(*player);
    // With too few players left the match is reported as unable to continue, unless a round end or
    // the match end is already showing; those phases run their course.
    if (!GameCanContinue() && state.RoundPhase != Phase::RoundEnding && state.RoundPhase != Phase::MatchEnding) {
        SyncController->InformNotEnoughPlayers();
        return;
    }
    // The vote belongs to the audience and has no active player or guessers, so a departure does
    // not cut it short.
    if (state.RoundPhase == Phase::StreamVoteModifiers) return;
    // When the active player leaves while choosing, there is nothing to score and the next turn
    // starts directly. While drawing, the turn is evaluated instead, so it passes through the
    // usual round end. In a round end the step to the next turn is already waiting and nothing
    // more is needed.
    if (player->PlayerIndex == state.ActivePlayerIdx()) {
        if (state.RoundPhase == Phase::ChoosingWord) {
            NextTurn();
        } else if (state.RoundPhase == Phase::Drawing) {
            EvaluateScoresIfHost();
        }
        return;
    }
    // The one who left may have been the last without the word. If 3 players are correct and the
    // guessers drop from 4 to 3, no further guess would arrive to end the turn, so it is ended
    // here.
    if (state.RoundPhase == Phase::Drawing && state.CorrectPlayerIdxsThisTurn.size() >= CurrentGuessers().size())
        EvaluateScoresIfHost();
}

// Takes the player out of the rest of the match while leaving the points already earned untouched.
// The id goes into BootedPlayerIds together with the erased entry, because
// UpdatePossibleScoresInState relies on that set to keep the entry out.
void SyncRoundManager::RemovePlayerFromGamePermanently(SyncZoPlayer& player) {
    auto& state = *SyncedState;
    auto& ids = state.RemainingPlayerIdsThisRound;
    ids.erase(std::remove(ids.begin(), ids.end(), player.ObjectOwnerPlayfabUserId), ids.end());
    state.PossiblePointsByIdx.erase(player.PlayerIndex);
    state.BootedPlayerIds.insert(player.ObjectOwnerPlayfabUserId);
    SetStateDirtyAsHost();
    if (SyncHooks.markPlayerDisconnected) SyncHooks.markPlayerDisconnected(player.ObjectOwnerPlayfabUserId);
}

void SyncRoundManager::OnNotificationPlayerLeftForGood(const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) {
    if (!IsDepartureOfMatchPlayer(msg)) return;
    SystemChatLine line;
    line.textKey = msg.Intentional ? "UILeftLobbyIntentional" : "UILeftLobby";
    // The nick arrives in a message, so it is cleaned first and then hashed if the chat settings
    // ask for it.
    line.nick = ChatPartner().HashNickIfNeeded(TalvenStringExt::SanitizeNick(msg.NickThatLeft));
    ChatPartner().ReceiveSystemChat(line);
    if (SyncHooks.markPlayerDisconnected) SyncHooks.markPlayerDisconnected(msg.PlayerIdThatLeft);
}

// The points are recalculated first, so the state sent right after already holds current values
// for whoever returns.
void SyncRoundManager::TryReintegrateOnHostModeSpecific(ZoPlayer& /*player*/) {
    UpdatePossibleScoresInState();
    DoSyncStateNow();
}

// The step that ticks the vote down was started on the previous host and does not run here. The
// new host therefore closes the vote at once with the counts it has; the other phases need nothing
// at this point.
void SyncRoundManager::AdjustStateOnHostPromo() {
    if (SyncedState->RoundPhase == Phase::StreamVoteModifiers) EndModifierPollAndEvaluate();
}

// ---- the audience's modifier vote ------------------------------------------------------------

void SyncRoundManager::StartStreamerModeVotePhase() {
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::StreamVoteModifiers);
    state.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    state.StreamerModifierVoteState->State = PollState::Ongoing;
    // The displayed timer and the ticking step below get the same duration and must stay in line,
    // or the vote would close before or after the clock shows zero.
    state.Timer = std::make_shared<SyncedTimerState>(StreamingSettings().StageInteractionTime, 0);
    if (_streamingAdapter) {
        // The reset comes before the poll starts, so that entries from an earlier poll do not
        // count as votes.
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
    }
    StartStep(ModifierVoteTicks(*this, StreamingSettings().StageInteractionTime));
    if (_streamingAdapter) _streamingAdapter->MsgVoteModifierNow();
    SetStateDirtyAsHost();
}

void SyncRoundManager::EndModifierPollAndEvaluate() {
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::StreamVoteModifiers) return;
    // Evaluated once: the vote loop, the cutoff and a new host may all come here.
    if (state.StreamerModifierVoteState && state.StreamerModifierVoteState->State == PollState::Finished) return;
    // Stops the ticking step before the wait for the next turn is started below.
    StopManagerSteps();
    GameSpecialMode winner = GameSpecialMode::Normal;
    bool hasWinner = false;
    if (_streamingAdapter) {
        // The poll is closed before the winner is read, so no late vote can change the result in
        // between.
        _streamingAdapter->StopPoll();
        _streamingAdapter->MsgTimeIsUp();
        hasWinner = _streamingAdapter->TryGetModifierWithMostVotes(winner);
    } else if (state.StreamerModifierVoteState) {
        // Without an adapter, as on a host promoted during the vote, the synced counts decide. The
        // top count must be at least 1: if every mode stands at 0, none of them wins.
        std::int32_t most = 0;
        hasWinner = DictionaryExtensions::TryGetRandomWithMaxVal(state.StreamerModifierVoteState->NumberOfVotes,
                                                                 GameSpecialMode::Normal, winner, most) &&
                    most >= 1;
    }
    // Without a winner the stroke mode stays as it was and no new game spec is sent.
    if (hasWinner) {
        Spec().BrushOptions.StrokeMode = winner;
        SyncController->DistributeGameSpec();
    }
    if (!state.StreamerModifierVoteState)
        state.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    auto& vote = *state.StreamerModifierVoteState;
    vote.State = PollState::Finished;
    if (_streamingAdapter) vote.NumberOfVotes = _streamingAdapter->ModeVoteCount();
    // Shows the mode now in force rather than the local winner, which stays Normal when nobody
    // voted.
    vote.Winner = Spec().BrushOptions.StrokeMode;
    SetStateDirtyAsHost();
    StartStep(NextTurnAfter(STREAM_SHOW_MODIFIER_VOTE_RESULTS));
}

// ---- audience guesses ------------------------------------------------------------------------

void SyncRoundManager::StartListeningForAudienceGuesses() {
    // The running figures step marks that listening has begun; a second call would reset the poll
    // and lose the guesses so far.
    if (_timedStepAudienceGuessSync.IsRunning()) return;
    if (_streamingAdapter) {
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
    }
    _timedStepAudienceGuessSync = StartStep(AudienceFiguresLoop());
    StartStep(AudienceCountdownLoop());
    if (_streamingAdapter) _streamingAdapter->MsgGuessNow();
}

// Refreshes the audience figures once a second until the phase changes or the audience has used up
// its correct guesses. In the second case the players decide what follows: if some are still
// guessing, the poll closes and the timer is shortened; if all are correct, the turn ends.
platform::TimedStep SyncRoundManager::AudienceFiguresLoop() {
    while (SyncedState->RoundPhase == Phase::Drawing && SyncStreamAudienceScoresToState(false))
        co_await platform::WaitSeconds(1.0);
    // The phase can change during a wait, and that turn has then been ended elsewhere.
    if (SyncedState->RoundPhase != Phase::Drawing) co_return;
    if (SyncedState->CorrectPlayerIdxsThisTurn.size() < CurrentGuessers().size()) {
        if (_streamingAdapter && _streamingAdapter->StopPoll()) _streamingAdapter->MsgNoLongerGuess(std::string());
        ReduceGuessTimerInState();
    } else {
        EvaluateScoresIfHost();
    }
}

platform::TimedStep SyncRoundManager::AudienceCountdownLoop() {
    while (SyncedState->RoundPhase == Phase::Drawing && SyncStreamAudienceScoresToState(false)) {
        const float left = SyncedState->Timer ? SyncedState->Timer->DistanceToExpiry() : 0.0f;
        const auto seconds = static_cast<std::int32_t>(std::ceil(left));
        if (seconds >= 1 && seconds <= 3 && _streamingAdapter) _streamingAdapter->MsgTimeLeft(seconds);
        co_await platform::WaitSeconds(1.0);
    }
}

// Copies the adapter's figures into the state and answers whether the audience may go on guessing.
// With a maximum of 5, four correct guesses give true and five give false. The round end replaces
// the audience list with the winners for the stage; during the turn new winners only fill free
// desks.
bool SyncRoundManager::SyncStreamAudienceScoresToState(bool isRoundEnd) {
    auto& state = *SyncedState;
    if (!state.StreamerAudienceGuessData)
        state.StreamerAudienceGuessData = std::make_shared<sm::StreamAudienceGuessData>();
    auto& data = *state.StreamerAudienceGuessData;
    // Without an adapter there are no audience figures: the players' turn runs as usual.
    if (!_streamingAdapter) return true;
    data.TotalGuesses = _streamingAdapter->TotalGuesses();
    data.CorrectGuesses = _streamingAdapter->CorrectGuesses();
    data.TotalEngagedPlayers = _streamingAdapter->TotalEngagedPlayers();
    SetStateDirtyAsHost();
    // Nobody has guessed right yet, so there is no one to seat.
    if (data.CorrectGuesses == 0) return true;
    const std::int32_t maxGuesses = StreamingSettings().StageMaxGuesses;
    if (isRoundEnd && StreamingConnected()) {
        data.Audience = _streamingAdapter->GetWinners(kAudienceOnStage);
        return data.CorrectGuesses < maxGuesses;
    }
    const int desks =
        SyncHooks.maxDeskCountWhenStreaming ? SyncHooks.maxDeskCountWhenStreaming() : kDefaultDeskCountWhenStreaming;
    const int registered = CurrentRegisteredPlayers();
    // With 8 desks, 5 registered players and 1 viewer seated, 2 desks are spare.
    int spare = desks - registered - static_cast<int>(data.Audience.size());
    if (spare > 0) {
        // Asks for as many winners as there are desks beyond the players (3 in that example), not
        // just the spare ones, because the answer may contain viewers who are already seated.
        for (auto& member : _streamingAdapter->GetWinners(std::max(desks - registered, 0))) {
            if (spare <= 0) break;
            // Seated viewers are passed over without using up a spare desk.
            if (data.HasAudienceMember(member.PlayerId)) continue;
            data.Audience.push_back(std::move(member));
            --spare;
        }
    }
    return data.CorrectGuesses < maxGuesses;
}

// ---- match end -------------------------------------------------------------------------------

void SyncRoundManager::EndGame() {
    GameIsEnding = true;
    try {
        // An exception from the accolades is logged and goes no further, so the match still
        // reaches its ending.
        if (SyncHooks.evaluateAccoladesOnGameEnd) SyncHooks.evaluateAccoladesOnGameEnd(*this);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Failed to parse accolades: ") + e.what() + "\n\n---------------\n");
    }
    auto& tracker = Match().AccoladeCandidates();
    (void)tracker.GetAccoladeState();
    auto& state = *SyncedState;
    std::vector<EndingPlayerInfo> infos = StartingPlayersEndingInfos();
    if (_streamingAdapter) {
        // Viewers fill only the places the players leave: with room for 10 entries and 6 players,
        // at most 4 are added. The resize below holds that limit even if the adapter returns more.
        const int room = kEndingEntries - static_cast<int>(infos.size());
        if (room > 0) {
            auto winners = _streamingAdapter->GetWinners(room);
            if (static_cast<int>(winners.size()) > room) winners.resize(static_cast<std::size_t>(room));
            for (auto& member : winners) infos.push_back(std::move(member));
        }
    } else if (state.StreamerAudienceGuessData) {
        for (const auto& member : state.StreamerAudienceGuessData->Audience) infos.push_back(member);
    }
    // The sort is stable, so equal scores keep their order and a player stands before a viewer
    // with the same score, viewers having been appended last.
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });
    // Must come before the confetti step starts, or that step would be stopped as well.
    StopManagerSteps();
    state.SwitchToPhase(Phase::MatchEnding);
    state.MatchEndState = std::make_shared<sm::MatchEndState>();
    state.MatchEndState->Infos = std::move(infos);
    if (StreamingConnected() && _streamingAdapter) {
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
        StartStep(ConfettiLoop());
    }
    SetStateDirtyAsHost();
}

// Has no end of its own and runs until the manager stops its steps. The adapter is tested anew
// after each wait.
platform::TimedStep SyncRoundManager::ConfettiLoop() {
    for (;;) {
        co_await platform::WaitSeconds(1.0);
        if (_streamingAdapter) SendAudienceConfetti(*_streamingAdapter, *SyncController);
    }
}

}  // namespace scrivora
