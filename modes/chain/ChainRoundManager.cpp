// The Chain host's set-up, the player lookups and the start-word phases (word choice,
// typed words, audience polls, proposals). Turns: ChainRoundManagerTurns.cpp; round end,
// match end, state sync, departures and host promotion: ChainRoundManagerRoundEnd.cpp.
#include "modes/chain/ChainRoundManager.h"

#include <algorithm>

#include "core/collections/CollectionExtensions.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "core/text/StringExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "match/round/AudiencePollSteps.h"
#include "match/words/PeerWords.h"
#include "modes/chain/ChainModeMsgRouter.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainRoundCutoffController.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = ChainModeRoundPhase;

// The cutoff controller is created in the body because it takes both this manager and the
// SyncController, which must exist by then: the base class constructor has run before the body
// starts.
ChainRoundManager::ChainRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link,
                                     ChainModeHooks chainHooks, SyncControllerHooks syncHooks)
    : ModeRoundManager(match, std::move(link), std::move(syncHooks)), ChainHooks(std::move(chainHooks)) {
    CutoffController = std::make_unique<ChainRoundCutoffController>(*this, *SyncController);
}

// Defined here, where ChainRoundCutoffController is a complete type, as deleting it through a
// unique_ptr requires.
ChainRoundManager::~ChainRoundManager() = default;

std::string ChainRoundManager::CleanWord(std::string_view text) { return PeerWords::CleanWord(text, MAX_WORD_LENGTH); }

// ---- the contract ------------------------------------------------------------------------

bool ChainRoundManager::GameCanContinue() const { return MinPlayersRegistered() || LowPlayerStartAllowed(); }

scrivora::CutoffController<ChainModeState>* ChainRoundManager::GetCutoffController() { return CutoffController.get(); }

// Equips the players, then adds the vote matcher if there is none yet, then starts the message
// router with the local player. The match itself does not begin here: the state goes to
// WaitForConnect, and InitGameMode starts the first round later.
void ChainRoundManager::OnStarted() {
    RoundManagerOf::OnStarted();
    ChainZoPlayer* local = SpawnAndEquipPlayers<ChainZoPlayer>(*this);
    if (VoteMatcher == nullptr) VoteMatcher = Object().AddComponent<ChainModeVoteMatches>(*this);
    StartRouter<ChainModeMsgRouter>(*this, local);
    // The adapter is created only when streaming is connected at this moment and a factory hook
    // was given. It can therefore be null while StreamingConnected() returns true later, which is
    // why the poll code tests the pointer itself.
    if (StreamingConnected() && ChainHooks.makeStreamingAdapter)
        _streamingAdapter = ChainHooks.makeStreamingAdapter(*this);
    SyncedState->SwitchToPhase(Phase::WaitForConnect);
    SetStateDirtyAsHost();
}

void ChainRoundManager::OnDestroyed() {
    RoundManagerOf::OnDestroyed();
    if (_streamingAdapter) {
        // PollRunning is read before StopPoll, since afterwards it could no longer tell whether a
        // poll was cut short. The audience gets the time-is-up message only for such a poll, and
        // not when the match had already reached MatchEnding.
        const bool running = _streamingAdapter->PollRunning();
        _streamingAdapter->StopPoll();
        if (running && SyncedState && SyncedState->RoundPhase != Phase::MatchEnding) _streamingAdapter->MsgTimeIsUp();
    }
}

// The false entry matters: the index version of ReceiveWordChoice takes a word only from a player
// who has an entry that is still false, and ignores one without an entry.
void ChainRoundManager::RegisterNewPlayerOnHostModeSpecific(ZoPlayer& player) {
    SyncedState->PlayerSubmittedByIdx.insert_or_assign(player.PlayerIndex, false);
}

// ---- lookups -----------------------------------------------------------------------------

bool ChainRoundManager::AllSubmitted() const { return SyncedState->AllSubmitted(); }

bool ChainRoundManager::StreamingConnected() const {
    return ChainHooks.anyStreamingConnected && ChainHooks.anyStreamingConnected();
}

// Without the hook the callers get default-constructed settings, so they need no null check.
ChainStreamingSettings ChainRoundManager::StreamingSettings() const {
    return ChainHooks.streamingSettings ? ChainHooks.streamingSettings() : ChainStreamingSettings{};
}

// Finds the chain being shown at round end from its starter's index and the current round. Returns
// null outside a round end, or when the starter's index no longer resolves to a player id, so
// callers must test the result.
std::shared_ptr<ChainSummary> ChainRoundManager::CurrentChainSummary() {
    if (!SyncedState || !SyncedState->RoundEndState) return nullptr;
    const std::uint8_t starter = SyncedState->RoundEndState->CurrentChainStarterIdx;
    std::string starterId;
    if (!TryGetPlayerIdFromIdx(starter, starterId)) return nullptr;
    return Match().Chains().TryGetChainSummary(SyncedState->CurrentGameRound, starter, starterId);
}

double ChainRoundManager::GameTime() const { return GetRuntime().Time(); }

void ChainRoundManager::MarkShouldSendLogs(const std::string& reason) {
    LogHelper::Warn("Flagging the logs for upload: " + reason);
    if (ChainHooks.markShouldSendLogs) ChainHooks.markShouldSendLogs(reason);
}

// The neighbour one step to the right in the shuffled ring. A null player or one who is not in the
// ring gives null, and this is tested before GetRight is asked about that player. Callers choose
// their own fallback.
ChainZoPlayer* ChainRoundManager::RightOf(ChainZoPlayer* player) const {
    if (player == nullptr ||
        std::find(PlayerOrderLocalRing.begin(), PlayerOrderLocalRing.end(), player) == PlayerOrderLocalRing.end())
        return nullptr;
    return PlayerOrderLocalRing.GetRight(player, 1);
}

std::vector<GameChainLookup::StarterOfRound> ChainRoundManager::StartersOfRound() const {
    std::vector<GameChainLookup::StarterOfRound> starters;
    for (ChainZoPlayer* p : StartingPlayersTyped()) starters.push_back({p->PlayerIndex, p->ObjectOwnerPlayfabUserId});
    return starters;
}

// ---- match and round start ---------------------------------------------------------------

void ChainRoundManager::DumpMatchState() {
    RoundManagerOf::DumpMatchState();
    if (SyncedState) LogHelper::Debug(Match().Chains().GetChainDumped(SyncedState->CurrentGameRound));
}

void ChainRoundManager::InitGameMode() {
    LogHelper::Debug("Starting Chain Mode");
    // The count starts at 0 because NextMajorRound raises it before play, making the first round
    // 1. The ring must be filled before that call, since NextMajorRound shuffles it and the word
    // phase then looks up neighbours in it.
    SyncedState->CurrentGameRound = 0;
    PlayerOrderLocalRing.ReplaceAll(StartingPlayersTyped());
    NextMajorRound();
    LogHelper::Debug(SyncedState->DumpedWith(Match().Chains(), false));
    SetStateDirtyAsHost();
}

// Ends the match or opens the next round. With a RoundCount of 3, calls made at 0, 1 and 2 start
// rounds 1, 2 and 3, and the call made at 3 ends the game, as does having too few players. The
// ring is reshuffled each time, so neighbours change between rounds.
void ChainRoundManager::NextMajorRound() {
    if (SyncedState->CurrentGameRound >= Spec().RoundCount || !GameCanContinue()) {
        EndGame();
        return;
    }
    SyncedState->CurrentGameRound += 1;
    PlayerOrderLocalRing.Shuffle();
    // Must be reset before WriteTotalTurnsToState, which passes the current turn on to
    // TotalTurnsFor. A turn count left from the last round could lengthen this one by two.
    SyncedState->CurrentTurnInRound = 1;
    WriteTotalTurnsToState();
    const ChainStreamingSettings settings = StreamingSettings();
    if (StreamingConnected() && settings.WhisperVoteGameModifiers) {
        StartStreamerModeVotePhase();
    } else {
        StartWordChoiceOrAudienceWords();
    }
    SetStateDirtyAsHost();
}

void ChainRoundManager::StartWordChoiceOrAudienceWords() {
    if (StreamingConnected() && StreamingSettings().WhisperViewerSuggestWords) {
        StartStreamerWordSuggestPhase();
    } else {
        StartChooseWordsPhase();
    }
}

// Works out an even number of turns, at least 2. Seven players give 6 turns, with or without
// proposed starts (7 rounds down to 6; 7 - 1 is 6). Six players give 6 without proposed starts,
// but 4 with them, since 5 rounds down.
std::int32_t ChainRoundManager::TotalTurnsFor(int players, bool proposedStarts, int chainLength,
                                              std::uint32_t currentTurn) {
    int n = players - (proposedStarts ? 1 : 0);
    int t = n & ~1;
    if (t <= 2) t = 2;
    // The settings record holds the chain length to -6..6; a peer's record may not.
    chainLength = std::clamp(chainLength, -6, 6);
    // A positive length adds two turns per step: 6 turns with +2 become 10. A negative one sets a
    // ceiling instead of subtracting: -5 caps the round at 6 turns and -1 at 14, so a small group
    // that is already below the cap keeps its count.
    if (chainLength > 0) {
        t += 2 * chainLength;
    } else if (chainLength < 0) {
        t = std::min(t, 2 * chainLength + 16);
    }
    // A recount in the middle of a round may land below the turn being played, for example 6 turns
    // while turn 7 is running; two more make it 8 and keep the total even. The 64-bit cast avoids
    // comparing a signed with an unsigned value.
    if (static_cast<std::int64_t>(currentTurn) > t) t += 2;
    return std::max(t, 2);
}

// Starts count as proposed when players type words for each other or when a connected audience
// suggests them. The design event is tied to round 1, so later rounds do not report their totals.
void ChainRoundManager::WriteTotalTurnsToState() {
    const bool proposed =
        Spec().ProvideOwnWords || (StreamingConnected() && StreamingSettings().WhisperViewerSuggestWords);
    const std::int32_t t =
        TotalTurnsFor(CurrentRegisteredPlayers(), proposed, Spec().ChainLength, SyncedState->CurrentTurnInRound);
    SyncedState->TotalTurnsPerRound = static_cast<std::uint32_t>(t);
    if (SyncedState->CurrentGameRound == 1)
        SendDesignEvent(Hooks().design, "GameStart:Chain:Time:TotalTurnsPerRound:" + std::to_string(t));
    SetStateDirtyAsHost();
}

// ---- word choice ---------------------------------------------------------------------------

std::shared_ptr<GameChainSegment> ChainRoundManager::NewProposedStart(std::uint8_t authorIdx, const std::string& word,
                                                                      bool neighbourDidNotPropose) const {
    // Fills in the proposal but leaves ChainStartWord alone. That word is decided in
    // ReceiveWordProposalAccept, when the chain's starter takes or refuses the proposal.
    auto start = std::make_shared<GameChainStartProposedWord>();
    start->WordTheChainStarterWasProposed = word;
    start->ProposedWordAuthorIdx = authorIdx;
    start->NeighbourDidNotProposeWord = neighbourDidNotPropose;
    start->DrawingMode = Spec().BrushOptions.StrokeMode;
    return start;
}

void ChainRoundManager::StartChooseWordsPhase() {
    auto& state = *SyncedState;
    // A repeated call while the phase is running does nothing. Otherwise it would replace the
    // chains, clear the submitted flags and restart the timer under players who have already
    // chosen.
    if (state.RoundPhase == Phase::ChoosingWord) return;
    const bool ownWords = Spec().ProvideOwnWords;
    const std::uint32_t round = state.CurrentGameRound;
    const GameSpecialMode mode = Spec().BrushOptions.StrokeMode;
    state.SwitchToPhase(Phase::ChoosingWord);
    state.ChooseWordState = std::make_shared<ChainModeMessages::ChooseWordState>();
    state.Timer = std::make_shared<SyncedTimerState>(ownWords ? kOwnWordsChoiceSeconds : kPickWordChoiceSeconds, 0);
    auto& chains = Match().Chains();
    const auto players = RegisteredAndNotBootedPlayersTyped();
    std::vector<std::vector<std::string>> buckets;
    // Word lists are needed only when players pick from an offer. They are sized by the registered
    // player count, while the loop runs over the not booted players, hence the bounds test below.
    // A player left without a list gets a random word from ReceiveWordChoice.
    if (!ownWords) buckets = Match().Words().GetWords(CurrentRegisteredPlayers(), 3, &UsedWords);
    for (std::size_t i = 0; i < players.size(); ++i) {
        ChainZoPlayer* k = players[i];
        ChainZoPlayer* right = RightOf(k);
        if (right == nullptr) right = k;  // not in the ring: a start without a neighbour
        ChainModeMessages::ChooseWordState::WordState words;
        words.NeighborPlayerIdx = right->PlayerIndex;
        if (ownWords) {
            // Creates the chain with an empty proposal as a placeholder, which the typed word
            // later replaces in place. If nobody types one, DistributeWordProposals sees the empty
            // word and draws another.
            chains.CreateNewChainForPlayerIdx(k->PlayerIndex, round, NewProposedStart(right->PlayerIndex, "", false));
        } else {
            chains.CreateNewChainForPlayerIdx(k->PlayerIndex, round,
                                              std::make_shared<GameChainStartPickedWord>(std::string(), mode));
            if (i < buckets.size()) words.Words = buckets[i];
        }
        // Clears what is left from an earlier phase or round; with an old true still in place,
        // this player's choice would be ignored.
        state.PlayerSubmittedByIdx.insert_or_assign(k->PlayerIndex, false);
        state.ChooseWordState->WordsForPlayerIdx.insert_or_assign(k->PlayerIndex, std::move(words));
    }
    SetStateDirtyAsHost();
}

// Takes a pick from the offered words. A player who has already submitted keeps the first word,
// yet the completion check still runs, so a repeated message can move on a phase in which everyone
// is done.
void ChainRoundManager::ReceiveWordChoice(ZoPlayer& player, std::uint8_t index) {
    auto& state = *SyncedState;
    if (Spec().ProvideOwnWords) {
        // With own words every start is a proposal: a picked index would replace it.
        LogHelper::Warn("Received a word index while players provide their own words - ignoring it");
        return;
    }
    if (state.RoundPhase != Phase::ChoosingWord) {
        LogHelper::Warn("Received word index for invalid round state (was " + state.PhaseName() + ")");
        SetStateDirtyAsHost();
        return;
    }
    const std::uint8_t idx = player.PlayerIndex;
    const bool* entry = state.PlayerSubmittedByIdx.find_value(idx);
    if (entry != nullptr && !*entry) {
        std::string word;
        const ChainModeMessages::ChooseWordState::WordState* offered = nullptr;
        if (state.ChooseWordState) offered = state.ChooseWordState->WordsForPlayerIdx.find_value(idx);
        if (offered != nullptr && !offered->Words.empty()) {
            const auto count = static_cast<std::int32_t>(offered->Words.size());
            // An index inside the offer picks that word; any other picks one of the offered words
            // at random. With three words, 0 to 2 are choices, while 3 or the cutoff's 255 gives a
            // random one.
            word = index < count ? offered->Words[index] : offered->Words[StrongRandom::RandInt(0, count)];
        } else {
            word = Match().Words().GetRandomWord();
        }
        state.PlayerSubmittedByIdx.insert_or_assign(idx, true);
        auto& chains = Match().Chains();
        const auto* chain = chains.TryGetChainByPlayerIdx(idx, state.CurrentGameRound);
        // A chain holding just its start of the expected kind is edited in place. If it is absent,
        // longer or of another kind, a new chain with this word is created instead.
        auto* picked = chain != nullptr && chain->size() == 1
                           ? dynamic_cast<GameChainStartPickedWord*>(chain->front().get())
                           : nullptr;
        if (picked != nullptr) {
            picked->ChainStartWord = word;
        } else {
            chains.CreateNewChainForPlayerIdx(
                idx, state.CurrentGameRound,
                std::make_shared<GameChainStartPickedWord>(word, Spec().BrushOptions.StrokeMode));
        }
    }
    CheckReceiveWordChoiceProceed();
    SetStateDirtyAsHost();
}

// Draws words until one differs from the start words of this round's chains, for at most
// kDistinctStartWordDraws attempts. When every draw is taken, the last one is returned all the
// same, so the caller may still get a duplicate but does not wait without end.
std::string ChainRoundManager::RandomWordNotAStartWord() {
    const auto starts = Match().Chains().GetChainStarts(SyncedState->CurrentGameRound);
    std::string word;
    for (int attempt = 0; attempt < kDistinctStartWordDraws; ++attempt) {
        word = Match().Words().GetRandomWord();
        const bool taken = std::any_of(starts.begin(), starts.end(), [&word](const IGameChainStart* s) {
            return s != nullptr && s->GetStartWord() == word;
        });
        if (!taken) break;
    }
    return word;
}

// Stores a typed word as the proposal for the sender's right-hand neighbour, not for the sender's
// own chain. If the ring runs 4, 7, 2, the word from player 4 goes to the chain of player 7, with
// 4 as its author.
void ChainRoundManager::ReceiveWordChoice(ZoPlayer& proposer, const std::string& typed) {
    auto& state = *SyncedState;
    if (!Spec().ProvideOwnWords) {
        LogHelper::Error("Waaaaait how did we get here?");
        return;
    }
    if (state.RoundPhase != Phase::ChoosingWord) {
        LogHelper::Warn("Received word during invalid round state (was " + state.PhaseName() + ")");
        SetStateDirtyAsHost();
        return;
    }
    const std::uint8_t p = proposer.PlayerIndex;
    // A second word does not replace the first. The check still runs, so a phase that is already
    // complete can proceed.
    if (state.HasSubmitted(p)) {
        LogHelper::Warn("Received word but player already submitted a word!");
        CheckReceiveWordChoiceProceed();
        SetStateDirtyAsHost();
        return;
    }
    // The word is cleaned before the emptiness test, so input that cleans to nothing is handled
    // like no input: a random word is drawn, and the flag records that the neighbour proposed
    // none.
    std::string word = CleanWord(typed);
    const bool empty = word.empty();
    if (empty) word = RandomWordNotAStartWord();
    state.PlayerSubmittedByIdx.insert_or_assign(p, true);
    auto* proposerObject = dynamic_cast<ChainZoPlayer*>(&proposer);
    // A sender outside the ring has no neighbour. That sender still counts as submitted, so the
    // phase can finish, but no chain is changed.
    ChainZoPlayer* target = RightOf(proposerObject);
    if (target != nullptr) {
        auto& chains = Match().Chains();
        const auto* chain = chains.TryGetChainByPlayerIdx(target->PlayerIndex, state.CurrentGameRound);
        auto* proposed = chain != nullptr && chain->size() == 1
                             ? dynamic_cast<GameChainStartProposedWord*>(chain->front().get())
                             : nullptr;
        if (proposed != nullptr) {
            proposed->WordTheChainStarterWasProposed = word;
            proposed->ProposedWordAuthorIdx = p;
            proposed->NeighbourDidNotProposeWord = empty;
        } else {
            chains.CreateNewChainForPlayerIdx(target->PlayerIndex, state.CurrentGameRound,
                                              NewProposedStart(p, word, empty));
        }
    }
    CheckReceiveWordChoiceProceed();
    SetStateDirtyAsHost();
}

// Own words lead to a further phase, in which each starter accepts or refuses the proposal; picked
// words are final, so drawing starts at once. Both ReceiveWordChoice versions call this, as does
// the cutoff when nobody is missing.
void ChainRoundManager::CheckReceiveWordChoiceProceed() {
    if (AllSubmitted()) {
        if (Spec().ProvideOwnWords) {
            DistributeWordProposals(true);
        } else {
            StartFirstDrawingRound();
        }
    }
    SetStateDirtyAsHost();
}

// ---- the audience's polls ------------------------------------------------------------------

void ChainRoundManager::StartStreamerModeVotePhase() {
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::StreamVoteModifiers);
    state.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    state.StreamerModifierVoteState->State = PollState::Ongoing;
    const std::int32_t seconds = StreamingSettings().WhisperInteractionTime;
    state.Timer = std::make_shared<SyncedTimerState>(seconds, 0);
    if (_streamingAdapter) {
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
    }
    // The handle is kept in poll_ so that EndModifierPollAndEvaluate can stop the ticking when the
    // cutoff ends the poll first.
    poll_ = StartStep(ModifierVoteTicks(*this, seconds));
    if (_streamingAdapter) _streamingAdapter->MsgVoteModifierNow();
}

// Closes the poll, applies the winning stroke mode and starts a short pause that shows the result.
// The phase stays StreamVoteModifiers until that pause is over, so the guard on the phase does not
// by itself rule out a second evaluation.
void ChainRoundManager::EndModifierPollAndEvaluate() {
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::StreamVoteModifiers) return;
    StopStep(poll_);
    // A reference into the match settings: assigning to it changes the stroke mode for the chains
    // created afterwards. The new settings must then be distributed, or the other peers would keep
    // the old mode.
    GameSpecialMode& strokeMode = Spec().BrushOptions.StrokeMode;
    if (_streamingAdapter) {
        _streamingAdapter->StopPoll();
        _streamingAdapter->MsgTimeIsUp();
        GameSpecialMode winner = strokeMode;
        if (_streamingAdapter->TryGetModifierWithMostVotes(winner)) {
            strokeMode = winner;
            SyncController->DistributeGameSpec();
        }
    } else if (state.StreamerModifierVoteState) {
        // Without an adapter, the votes already in the synced state decide. The current mode is
        // passed as the fallback, and most must be above 0, so a poll without votes leaves the
        // settings alone.
        GameSpecialMode winner = strokeMode;
        std::int32_t most = 0;
        DictionaryExtensions::TryGetRandomWithMaxVal(state.StreamerModifierVoteState->NumberOfVotes, strokeMode, winner,
                                                     most);
        if (most > 0) {
            strokeMode = winner;
            SyncController->DistributeGameSpec();
        }
    }
    if (!state.StreamerModifierVoteState)
        state.StreamerModifierVoteState = std::make_shared<ModeState::StreamModifierVoteState>();
    // Publishes the outcome even when nothing changed: Winner then holds the mode that was already
    // set. The adapter's final counts replace the ones in the state, so the numbers shown match
    // the decision.
    state.StreamerModifierVoteState->State = PollState::Finished;
    if (_streamingAdapter) state.StreamerModifierVoteState->NumberOfVotes = _streamingAdapter->ModeVoteCount();
    state.StreamerModifierVoteState->Winner = strokeMode;
    SetStateDirtyAsHost();
    poll_ = StartStep(AfterModifierVote());
}

platform::TimedStep ChainRoundManager::AfterModifierVote() {
    co_await platform::WaitSeconds(kAfterModifierVoteSeconds);
    // Both conditions may change during the wait. A peer that is no longer host, or a match that
    // has left this phase, must not open the word phase.
    if (!SyncController->IsHost() || SyncedState->RoundPhase != Phase::StreamVoteModifiers) co_return;
    StartWordChoiceOrAudienceWords();
}

void ChainRoundManager::StartStreamerWordSuggestPhase() {
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::StreamSuggestWords);
    state.StreamerWordSuggestState = std::make_shared<ChainModeMessages::StreamWordSuggestState>();
    const std::int32_t seconds = StreamingSettings().WhisperInteractionTime;
    state.Timer = std::make_shared<SyncedTimerState>(seconds, 0);
    if (_streamingAdapter) {
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
    }
    poll_ = StartStep(WordSuggestPollStep(seconds));
    if (_streamingAdapter) _streamingAdapter->MsgSuggestWordsNow();
    SetStateDirtyAsHost();
}

platform::TimedStep ChainRoundManager::WordSuggestPollStep(std::int32_t seconds) {
    if (SyncedState->RoundPhase != Phase::StreamSuggestWords) co_return;
    for (std::int32_t elapsed = 0;;) {
        co_await platform::WaitSeconds(1.0);
        elapsed += 1;
        // The test is below zero, not at zero, so the poll runs one second past its timer: with 30
        // seconds it ends on tick 31. That is still before the cutoff, whose grace period is six
        // seconds.
        if (seconds - elapsed < 0) {
            EndWordSuggestionPollAndEvaluate();
            co_return;
        }
        auto& suggest = SyncedState->StreamerWordSuggestState;
        if (!suggest) suggest = std::make_shared<ChainModeMessages::StreamWordSuggestState>();
        if (_streamingAdapter) suggest->NumberOfSuggestedWords = _streamingAdapter->WordSuggestCount();
        SetStateDirtyAsHost();
    }
}

// Turns the suggestions into one start per player. Both the poll's last tick and the cutoff can
// call it; the first call moves the state to DecidingAcceptWord, so a later one returns at the
// phase test.
void ChainRoundManager::EndWordSuggestionPollAndEvaluate() {
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::StreamSuggestWords) return;
    StopStep(poll_);
    std::vector<StreamerChatMessage> suggestions;
    const auto players = RegisteredAndNotBootedPlayersTyped();
    if (_streamingAdapter) {
        _streamingAdapter->StopPoll();
        _streamingAdapter->MsgTimeIsUp();
        suggestions = _streamingAdapter->GetWordSuggestions(static_cast<int>(players.size()));
    }
    const GameSpecialMode mode = Spec().BrushOptions.StrokeMode;
    std::size_t i = 0;
    for (ChainZoPlayer* player : players) {
        auto start = std::make_shared<GameChainStartStreamProposedWord>();
        start->DrawingMode = mode;
        std::string word;
        // Each suggestion goes to one player, in order: with 2 suggestions and 5 players, the last
        // three get random words. One leading '!' is dropped, so "!castle" becomes "castle" before
        // cleaning.
        if (i < suggestions.size()) {
            std::string_view text = suggestions[i].Msg;
            if (!text.empty() && text.front() == '!') text.remove_prefix(1);
            word = CleanWord(text);
            start->AuthorName = TalvenStringExt::SanitizeNick(suggestions[i].Nick);
            start->StreamPlatform = suggestions[i].StreamPlatform;
            start->IsWordFromStreamAudience = true;
            ++i;
        }
        // The author, platform and audience flag are reset along with the word. Otherwise a random
        // word would be credited to the viewer whose suggestion was discarded.
        if (word.empty()) {
            // Beyond the suggestions, or a suggestion that cleaned to nothing.
            word = Match().Words().GetRandomWord();
            start->AuthorName.clear();
            start->StreamPlatform = Platform::None;
            start->IsWordFromStreamAudience = false;
        }
        start->WordTheChainStarterWasProposed = word;
        Match().Chains().CreateNewChainForPlayerIdx(player->PlayerIndex, state.CurrentGameRound, start);
    }
    DistributeWordProposals(false);
}

// ---- proposals -----------------------------------------------------------------------------

void ChainRoundManager::DistributeWordProposals(bool fromPlayers) {
    LogHelper::Debug("Preparing to distribute word proposals ...");
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::DecidingAcceptWord);
    state.Timer = std::make_shared<SyncedTimerState>(kDecideAcceptSeconds, 0);
    state.DistributeWordsState = std::make_shared<ChainModeMessages::DistributeWordProposalsState>();
    if (!fromPlayers)
        state.DistributeWordsState->AudienceWords =
            std::make_shared<ChainModeMessages::DistributeWordProposalsState::StreamAudienceWords>();
    auto& chains = Match().Chains();
    const GameSpecialMode mode = Spec().BrushOptions.StrokeMode;
    for (ChainZoPlayer* k : RegisteredAndNotBootedPlayersTyped()) {
        const std::uint8_t idx = k->PlayerIndex;
        // The flags are still true from the word choice. Unless they are cleared, AllSubmitted
        // would hold at once and answers would be treated as repeats.
        state.PlayerSubmittedByIdx.insert_or_assign(idx, false);
        // Stays null if the lookup finds nothing; both casts then give null and the player is
        // handled as having no usable start.
        const IGameChainStart* first = nullptr;
        chains.TryGetFirstChainElementByPlayerIdx(idx, state.CurrentGameRound, first);
        auto* proposed = dynamic_cast<const GameChainStartProposedWord*>(first);
        auto* audience = dynamic_cast<const GameChainStartStreamProposedWord*>(first);
        // A proposal nobody typed (its proposer left) counts as none.
        const bool usable = fromPlayers ? proposed != nullptr && !proposed->WordTheChainStarterWasProposed.empty()
                                        : audience != nullptr;
        if (!usable) {
            LogHelper::Warn("[" + std::to_string(idx) +
                            "] We did not find a correct chain when distributing word suggestions, creating new "
                            "random one!");
            if (fromPlayers) {
                ChainZoPlayer* right = RightOf(k);
                chains.CreateNewChainForPlayerIdx(idx, state.CurrentGameRound,
                                                  NewProposedStart(right != nullptr ? right->PlayerIndex : idx,
                                                                   Match().Words().GetRandomWord(), true));
            } else {
                auto start = std::make_shared<GameChainStartStreamProposedWord>();
                start->WordTheChainStarterWasProposed = Match().Words().GetRandomWord();
                start->DrawingMode = mode;
                chains.CreateNewChainForPlayerIdx(idx, state.CurrentGameRound, start);
            }
            // Creating the chain replaced the start, so first and both cast results must be read
            // again; the old pointers may refer to an object that is gone.
            chains.TryGetFirstChainElementByPlayerIdx(idx, state.CurrentGameRound, first);
            proposed = dynamic_cast<const GameChainStartProposedWord*>(first);
            audience = dynamic_cast<const GameChainStartStreamProposedWord*>(first);
        }
        if (fromPlayers && proposed != nullptr) {
            state.DistributeWordsState->PlayerWords.insert_or_assign(idx, proposed->WordTheChainStarterWasProposed);
        } else if (!fromPlayers && audience != nullptr) {
            auto& words = *state.DistributeWordsState->AudienceWords;
            words.PlayerIdxToWord.insert_or_assign(idx, audience->WordTheChainStarterWasProposed);
            words.PlayerIdxToWordAuthor.insert_or_assign(idx, audience->AuthorName);
            words.PlayerIdxToAuthorPlatform.insert_or_assign(idx, audience->StreamPlatform);
            words.PlayerIdxToWasRandom.insert_or_assign(idx, !audience->IsWordFromStreamAudience);
        }
    }
    SetStateDirtyAsHost();
}

// Settles the start word: the proposed word when accepted, a random one when refused. The proposal
// itself is kept next to it, with a flag for the refusal. The last answer starts the first drawing
// round.
void ChainRoundManager::ReceiveWordProposalAccept(const std::string& playerId, bool accept) {
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::DecidingAcceptWord) {
        LogHelper::Warn("Received word index for invalid round state (was " + state.PhaseName() + ")");
        return;
    }
    ChainZoPlayer* p = PlayerIdToPlayer(playerId);
    if (p == nullptr) {
        LogHelper::Warn("Received an answer to a proposed word from unknown player '" + playerId + "' - ignoring it");
        return;
    }
    // A repeated answer changes no word, but it can still start the drawing round if everyone has
    // answered.
    if (state.HasSubmitted(p->PlayerIndex)) {
        if (AllSubmitted()) StartFirstDrawingRound();
        return;
    }
    auto& chains = Match().Chains();
    const auto* chain = chains.TryGetChainByPlayerIdx(p->PlayerIndex, state.CurrentGameRound);
    if (chain != nullptr && !chain->empty()) {
        GameChainSegment* first = chain->front().get();
        // Player and audience proposals are separate types with fields of the same names, so each
        // needs its own cast. The submitted flag is set only inside these branches: a player whose
        // chain has another kind of start remains unsubmitted.
        if (auto* proposed = dynamic_cast<GameChainStartProposedWord*>(first)) {
            proposed->ChainStartWord =
                accept ? proposed->WordTheChainStarterWasProposed : Match().Words().GetRandomWord();
            proposed->ChainStarterUsedRandomWordInsteadOfProposedWord = !accept;
            state.PlayerSubmittedByIdx.insert_or_assign(p->PlayerIndex, true);
        } else if (auto* audience = dynamic_cast<GameChainStartStreamProposedWord*>(first)) {
            audience->ChainStartWord =
                accept ? audience->WordTheChainStarterWasProposed : Match().Words().GetRandomWord();
            audience->ChainStarterUsedRandomWordInsteadOfProposedWord = !accept;
            state.PlayerSubmittedByIdx.insert_or_assign(p->PlayerIndex, true);
        }
    } else {
        LogHelper::Warn("We were unable to find a chain for player '" + p->ToStringTechnical() +
                        "' where they tried to accept a proposed word?!");
    }
    if (AllSubmitted()) StartFirstDrawingRound();
}

}  // namespace scrivora
