// The Sync host's guesses, points, time bonus and end of a turn, and every peer's
// correct-guess announcement and accolade figures.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/LogHelper.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "match/chat/ChatManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = SyncModeRoundPhase;

namespace {

// An empty text counts as blank too, because all_of is true on an empty range. The whitespace is
// listed by hand, so the answer does not depend on the locale.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace

int SyncRoundManager::MaxGuessLength() { return ChatManager::kMaxLineUnits; }

// The points fall by one with every player already correct. With 6 starting players, 2 correct and
// a bonus of 3 the next guesser gets 6 - 2 + 3 + 1 = 8. The player count is the one from the start
// of the game, so a departure does not change what a guess is worth.
std::int32_t SyncRoundManager::CurrentScoreGuesser() const {
    const auto players = static_cast<std::int32_t>(Spec().PlayersAtStartOfGame.size());
    const auto correct = static_cast<std::int32_t>(SyncedState->CorrectPlayerIdxsThisTurn.size());
    return players - correct + TimeBonus + 1;
}

// A turn that nobody solved gives the caller nothing. Otherwise one correct guesser is worth 1 + 3
// = 4 points and four are worth 7. The time bonus plays no part here.
std::int32_t SyncRoundManager::CurrentScoreCaller() const {
    const auto correct = static_cast<std::int32_t>(SyncedState->CorrectPlayerIdxsThisTurn.size());
    return correct > 0 ? correct + 3 : 0;
}

// Recalculates what each starting player could earn right now, so it has to run again whenever the
// number of correct players or the time bonus changes. The skip for booted ids matters: without it
// the next refresh would bring back the entry that RemovePlayerFromGamePermanently erased.
void SyncRoundManager::UpdatePossibleScoresInState() {
    auto& state = *SyncedState;
    const std::uint8_t active = state.ActivePlayerIdx();
    for (SyncZoPlayer* player : StartingPlayersTyped()) {
        // A player gone for good keeps no entry.
        if (state.BootedPlayerIds.contains(player->ObjectOwnerPlayfabUserId)) continue;
        state.PossiblePointsByIdx.insert_or_assign(
            player->PlayerIndex, player->PlayerIndex == active ? CurrentScoreCaller() : CurrentScoreGuesser());
    }
    SetStateDirtyAsHost();
}

// Starts from the full bonus and takes one off after each wait, so the first interval is played at
// the full value. From a bonus of 3 it would publish 2, 1 and 0 and then end. The zero is
// published before the step returns, otherwise the displayed points would stay one too high.
platform::TimedStep SyncRoundManager::ReduceTimeBonus() {
    TimeBonus = TIME_BONUS;
    for (;;) {
        co_await platform::WaitSeconds(kTimeBonusStepSeconds);
        TimeBonus = std::max(TimeBonus - 1, 0);
        UpdatePossibleScoresInState();
        if (TimeBonus < 1) co_return;
    }
}

// Guesses count only while the drawing phase runs, the match is not paused and no reconnect prompt
// is on screen. A missing prompt object counts as not shown. In all other cases ReceiveGuess still
// relays the text, but as plain chat that can score nothing.
bool SyncRoundManager::JudgeableNow() const {
    if (SyncedState->RoundPhase != Phase::Drawing) return false;
    // Match() and Hooks() are reached through a non-const reference; this method only asks them
    // questions.
    auto& self = const_cast<SyncRoundManager&>(*this);
    if (self.Match().Pause().Paused()) return false;
    IReconnectPrompt* prompt = self.Hooks().reconnectPrompt;
    return prompt == nullptr || !prompt->IsShown();
}

// Runs on the host alone and sorts a line of chat. A correct guess is scored and announced without
// relaying its text, a line from someone who already solved the word is relayed with the hidden
// flag, and anything else is relayed openly. Unknown senders are dropped.
void SyncRoundManager::ReceiveGuess(const std::string& guesserId, const std::string& guess) {
    if (!SyncController->IsHost() || IsBlank(guesserId) || IsBlank(guess)) return;
    SyncZoPlayer* guesser = PlayerIdToPlayer(guesserId);
    if (guesser == nullptr) return;
    // Judged and relayed only in the cleaned form, at most one chat line long.
    const std::string text = StringExtensions::Truncate(TalvenStringExt::SanitizeChat(guess), MaxGuessLength());
    // Cleaning can leave nothing of a text that was not blank before, hence the second test.
    if (IsBlank(text)) return;
    auto& state = *SyncedState;
    bool hidden = false;
    if (JudgeableNow()) {
        const std::uint8_t idx = guesser->PlayerIndex;
        // The drawer knows the word, so the drawer's lines are dropped while guesses are being
        // judged.
        if (state.DrawingState && idx == state.DrawingState->DrawerIdx) return;
        if (state.IsCorrect(idx)) {
            // This player has scored already. The line goes on to the relay marked hidden and is
            // not compared with the word again, so nobody scores twice in a turn.
            hidden = true;
        } else if (state.DrawingState && !state.DrawingState->ChosenWord.empty() &&
                   StringExtensions::LiberalEqual(text, state.DrawingState->ChosenWord)) {
            // The score is added before the player joins the correct list, because
            // CurrentScoreGuesser subtracts the length of that list. With 5 players and no bonus
            // the first guesser gets 6 and the second 5; with the two steps swapped each would get
            // one point less.
            state.IncreaseScoreBy(idx, CurrentScoreGuesser());
            state.CorrectPlayerIdxsThisTurn.push_back(idx);
            // Now that the list has grown, the refresh shows the remaining guessers their lower
            // points and the caller the higher ones.
            UpdatePossibleScoresInState();
            SyncController->DistributeCorrectGuess(guesserId);
            const auto guessers = CurrentGuessers().size();
            // RemovePlayerFromGamePermanently takes no index out of the correct list, so the
            // comparison also accepts a list longer than the current guessers.
            if (state.CorrectPlayerIdxsThisTurn.size() >= guessers) {
                const SyncStreamingSettings settings = StreamingSettings();
                std::int32_t audienceCorrect = 0;
                // The adapter's live count comes first. A host without an adapter falls back on
                // the last synced figure, or on 0 when there is none.
                if (_streamingAdapter) {
                    audienceCorrect = _streamingAdapter->CorrectGuesses();
                } else if (state.StreamerAudienceGuessData) {
                    audienceCorrect = state.StreamerAudienceGuessData->CorrectGuesses;
                }
                // All players are done, but the audience may still have places. With a maximum of
                // 10 and 4 correct viewers the timer is only shortened; with 10 correct the turn
                // ends at once.
                if (StreamingConnected() && settings.StageViewersCanGuess &&
                    audienceCorrect < settings.StageMaxGuesses) {
                    ReduceGuessTimerInState();
                } else {
                    EvaluateScoresIfHost();
                }
            }
            return;
        }
    }
    SyncController->DistributeNewGuess(guesserId, guesser->Nick, text, hidden);
}

// Gives the audience a last short stretch in place of the remaining time. A timer already below
// kAudienceCutMinRemaining is left alone, so repeated calls near the end cannot prolong the turn.
// A missing timer is simply created.
void SyncRoundManager::ReduceGuessTimerInState() {
    auto& state = *SyncedState;
    if (state.Timer && state.Timer->DistanceToExpiry() < kAudienceCutMinRemaining) return;
    state.Timer = std::make_shared<SyncedTimerState>(kAudienceCutSeconds, 0);
    if (!state.StreamerAudienceGuessData)
        state.StreamerAudienceGuessData = std::make_shared<SyncModeMessages::StreamAudienceGuessData>();
    // The highlight follows the shortened time; EvaluateScoresIfHost sets it back to 0 at the end
    // of a streamed turn.
    state.StreamerAudienceGuessData->TimerHighlightOverride = kAudienceCutSeconds;
    SetStateDirtyAsHost();
}

void SyncRoundManager::EvaluateScoresIfHost() {
    auto& state = *SyncedState;
    // A turn ends once: a late call (the displayed timer, a cutoff) finds the round end.
    if (state.RoundPhase != Phase::ChoosingWord && state.RoundPhase != Phase::Drawing) return;
    // This comes after the phase test on purpose: a late call must not stop the waiting step that
    // leads to the next turn. It also runs before the host test, so other peers stop their steps
    // too.
    StopManagerSteps();
    if (!SyncController->IsHost()) return;
    const std::uint8_t active = state.ActivePlayerIdx();
    // Declared outside the try block so that the handler can still show the word.
    std::string solution;
    try {
        if (state.DrawingState) solution = state.DrawingState->ChosenWord;
        if (active != ModeState::NO_PLAYER_IDX_AVAILABLE) state.IncreaseScoreBy(active, CurrentScoreCaller());
        if (StreamingConnected() && _streamingAdapter) {
            // StopPoll and the phase are both read before SwitchToPhase below, since the viewers
            // are told the solution only when a guessing poll was really running.
            if (state.RoundPhase == Phase::Drawing && StreamingSettings().StageViewersCanGuess &&
                _streamingAdapter->StopPoll())
                _streamingAdapter->MsgNoLongerGuess(solution);
            // The final figures and the winners are taken from the adapter before it is reset for
            // the next round.
            SyncStreamAudienceScoresToState(true);
            _streamingAdapter->ResetAndPrepareForNextRound();
            if (!state.StreamerAudienceGuessData)
                state.StreamerAudienceGuessData = std::make_shared<SyncModeMessages::StreamAudienceGuessData>();
            state.StreamerAudienceGuessData->TimerHighlightOverride = 0;
        }
        state.SwitchToPhase(Phase::RoundEnding);
        state.RoundEndingState = std::make_shared<SyncModeMessages::RoundEndingState>();
        state.RoundEndingState->Word = solution;
        state.RoundEndingState->DrawerIdx = active;
        state.Timer = std::make_shared<SyncedTimerState>(kRoundEndingSeconds, 0);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Tried executing EvaluateScores but got exception ") + e.what());
        MarkShouldSendLogs("Sync: Failed to evaluate scores.");
        // The turn still ends, so that no later call scores it again.
        if (state.RoundPhase != Phase::RoundEnding) {
            state.SwitchToPhase(Phase::RoundEnding);
            state.RoundEndingState = std::make_shared<SyncModeMessages::RoundEndingState>();
            state.RoundEndingState->Word = solution;
            state.RoundEndingState->DrawerIdx = active;
            state.Timer = std::make_shared<SyncedTimerState>(kRoundEndingSeconds, 0);
        }
    }
    SetStateDirtyAsHost();
    // Reached after a failure as well, so the match moves on. It must come after StopManagerSteps,
    // which would otherwise stop this step too.
    StartStep(NextTurnAfter(kNextTurnDelaySeconds));
}

platform::TimedStep SyncRoundManager::NextTurnAfter(double seconds) {
    co_await platform::WaitSeconds(seconds);
    // The host role can change during the wait, so it is tested again; otherwise a former host
    // would start a turn.
    if (SyncController->IsHost()) NextTurn();
}

// Runs on every peer for each announced guess. It shows the guess through the hook or, without
// one, through the local player's object, then records the accolade figures. Only the drawer's own
// client goes on to count the guesses for the archive.
void SyncRoundManager::OnCorrectGuessAnnounced(const std::string& guesserId) {
    if (SyncHooks.addCorrectGuess) {
        SyncHooks.addCorrectGuess(guesserId);
    } else if (SyncZoPlayer* local = PlayerIdToPlayer(SyncController->Match().LocalPlayerId())) {
        local->AddCorrectGuess(guesserId);
    }
    RecordCorrectGuessFigures(guesserId);
    const auto& state = *SyncedState;
    const std::uint8_t active = state.ActivePlayerIdx();
    SyncZoPlayer* local = PlayerIdToPlayer(SyncController->Match().LocalPlayerId());
    if (local == nullptr || active != local->PlayerIndex) return;
    // A drawer draws once per round: round and drawer name the turn.
    const std::int32_t turnKey = active;
    // The first announcement of another turn restarts the count. The round alone would not do,
    // since several players draw within one round.
    if (announcedRound_ != state.CurrentGameRound || announcedTurnKey_ != turnKey) {
        announcedRound_ = state.CurrentGameRound;
        announcedTurnKey_ = turnKey;
        announcedCorrect_ = 0;
    }
    ++announcedCorrect_;
    // The test is for exactly 3, so a turn is archived at most once: the fourth correct guess no
    // longer matches. Other stroke modes than Normal are never archived here.
    if (announcedCorrect_ != 3 || Spec().BrushOptions.StrokeMode != GameSpecialMode::Normal) return;
    std::string word;
    // The announcement may be handled when the state already shows the round end, where the word
    // is kept in RoundEndingState.
    if (state.DrawingState) word = state.DrawingState->ChosenWord;
    else if (state.RoundEndingState)
        word = state.RoundEndingState->Word;
    // The drawer's own client uploads its own canvas under its own data-collection setting.
    if (!word.empty() && SyncHooks.archiveOwnDrawing) SyncHooks.archiveOwnDrawing(word);
}

// Builds the figures from the synced timer, so without a timer nothing is recorded.
void SyncRoundManager::RecordCorrectGuessFigures(const std::string& guesserId) {
    const auto& state = *SyncedState;
    SyncZoPlayer* guesser = PlayerIdToPlayer(guesserId);
    if (guesser == nullptr || !state.Timer) return;
    auto data = std::make_shared<AccoladeMessages::ClientAccoladeData>();
    data->MajorRound = state.CurrentGameRound;
    const std::uint8_t drawer = state.DrawingState ? state.DrawingState->DrawerIdx : ModeState::NO_PLAYER_IDX_AVAILABLE;
    bool someoneStillGuessing = false;
    for (SyncZoPlayer* p : RegisteredAndNotBootedPlayersTyped()) {
        // The guesser is skipped by pointer because the state on this peer may not list them as
        // correct yet.
        if (p == guesser || p->PlayerIndex == drawer || state.IsCorrect(p->PlayerIndex)) continue;
        someoneStillGuessing = true;
    }
    // The lightning figure is the time left, never below 0, and is recorded only while someone
    // else is still guessing; the last one to solve the word gets just the elapsed time.
    if (someoneStillGuessing)
        data->Floats.insert_or_assign(AccoladeEnum::Misc_Lightning, std::max(state.Timer->DistanceToExpiry(), 0.0f));
    data->Floats.insert_or_assign(AccoladeEnum::Guess_SpeedGuesser_TotalGame, state.Timer->ElapsedGametimeInSec());
    RegisterClientAccoladeData(guesserId, data);
}

// Two of the flags become accolade candidates at once. The whole record then goes to the persist
// hook under the drawing id of the player's major round, which is why MajorRound must be filled in
// beforehand.
void SyncRoundManager::RegisterClientAccoladeData(const std::string& playerId,
                                                  const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) {
    SyncZoPlayer* player = PlayerIdToPlayer(playerId);
    if (!data || player == nullptr) return;
    auto& tracker = Match().AccoladeCandidates();
    if (data->Bools.contains(AccoladeEnum::Draw_Tools_Artist))
        tracker.AddNewAccolade(playerId, AccoladeEnum::Draw_Tools_Artist);
    if (data->Bools.contains(AccoladeEnum::Chat_Silence)) tracker.AddNewAccolade(playerId, AccoladeEnum::Chat_Silence);
    if (SyncHooks.persistClientAccoladeData)
        SyncHooks.persistClientAccoladeData(playerId, data, player->GenDrawingId(data->MajorRound));
}

}  // namespace scrivora
