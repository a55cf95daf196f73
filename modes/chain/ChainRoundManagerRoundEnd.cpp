// The Chain host's round end (chains presented by ascending starter index), the match
// end, the state broadcast and every peer's application of it, departures, the client
// accolade data and the repairs a peer makes when it becomes host.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "match/round/AudiencePollSteps.h"
#include "modes/chain/ChainAccoladeParser.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainPresentationModule.h"
#include "modes/chain/ChainRoundCutoffController.h"
#include "modes/chain/ChainRoundManager.h"
#include "net/sync/CommonGameModeMessages.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = ChainModeRoundPhase;
using ChainModeMessages::RoundEndSubPhase;

// ---- round end ---------------------------------------------------------------------------

void ChainRoundManager::EndRound() {
    // Each chain must end on a word before it can be summarised. A chain 0..3 whose last segment
    // is the drawing at 3 gets a random word appended at 4, credited to the chain's own starter; a
    // chain already ending on a word is left alone.
    auto& state = *SyncedState;
    const std::uint32_t round = state.CurrentGameRound;
    auto& chains = Match().Chains();
    for (std::uint8_t s : chains.GetChainOwners(round)) {
        if (chains.IsLastElementInChainOfPlayerIdxWord(s, round)) continue;
        LogHelper::Warn("Chain of player " + std::to_string(s) +
                        " is not ending on a guess, so we'll really make sure that we have one!");
        chains.AddAtEndOfChainByPlayerIdx(s, round,
                                          std::make_shared<GameWord>(s, Match().Words().GetRandomWord(), true));
    }
    // Built only after the padding above, so the summaries include the words just added.
    chains.BuildAllSummariesForRound(round, StartersOfRound());
    LogHelper::Debug("Round " + std::to_string(round) + " Ended!");
    // The phase must change before the call below, which returns at once in any phase but
    // RoundEnding. The new end state belongs to this round alone, and false is passed because no
    // chain has been presented yet.
    state.SwitchToPhase(Phase::RoundEnding);
    state.RoundEndState = std::make_shared<ChainModeMessages::ChainRoundEndState>();
    GoToNextChainInRoundEnd(false);
}

void ChainRoundManager::GoToNextChainInRoundEnd(bool markCurrentChainAsDone) {
    // Picks the next chain from the summaries minus the finished starters, so it can be called
    // repeatedly until none is left. With summaries for starters 0, 1, 2, 3 and finished {0, 2},
    // the candidates are 1 and 3, and 1 is presented.
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::RoundEnding) return;
    if (!state.RoundEndState) state.RoundEndState = std::make_shared<ChainModeMessages::ChainRoundEndState>();
    auto& end = *state.RoundEndState;
    end.Reset();
    if (markCurrentChainAsDone) {
        LogHelper::Debug("Marking previous chain from player " + std::to_string(end.CurrentChainStarterIdx) +
                         " as DONE!");
        end.ChainsWeveFinished.insert(end.CurrentChainStarterIdx);
    }
    std::vector<std::shared_ptr<ChainSummary>> remaining;
    for (const auto& summary : Match().Chains().GetSummariesForRound(state.CurrentGameRound)) {
        if (summary && !end.ChainsWeveFinished.contains(summary->ChainStarterIdx)) remaining.push_back(summary);
    }
    // The summaries are not assumed to arrive in starter order; the sort is what fixes the
    // presentation order, and the front element is the chain shown next.
    std::stable_sort(remaining.begin(), remaining.end(),
                     [](const auto& a, const auto& b) { return a->ChainStarterIdx < b->ChainStarterIdx; });
    // With nothing left to present, control passes to the next major round, and the return keeps
    // the code below from setting up a presentation without a chain.
    if (remaining.empty()) {
        LogHelper::Debug("We don't have any chains left to present. Trying to start next major round!");
        NextMajorRound();
        return;
    }
    const auto& next = remaining.front();
    const BrushOptions& brush = Spec().BrushOptions;
    const float d = ChainPresentationModule::CalculatePresentationTimeForChain(
        *next->ChainSegments, brush.FastMode, brush.StrokeMode, brush.FastMode, SyncController->Drawings());
    LogHelper::Debug("We have " + std::to_string(remaining.size()) +
                     " more presentations to show. Continuing with the one from player " +
                     std::to_string(next->ChainStarterIdx) + " (" + next->ChainStarterId + ") which will take ~" +
                     std::to_string(d) + "sec\n" + next->ToString());
    end.CurrentChainStarterIdx = next->ChainStarterIdx;
    end.RoundEndPhase = RoundEndSubPhase::PresentAndVote;
    // The audience decides the match vote only when a stream is connected and the setting asks for
    // it; otherwise the vote stays with the players.
    end.IsAudienceVote = StreamingConnected() && StreamingSettings().WhisperViewerVoteIfMatch;
    // The timer takes whole seconds, so the estimate is rounded up: 12.2 s becomes 13 s, and the
    // countdown is never shorter than the estimated presentation.
    state.Timer = std::make_shared<SyncedTimerState>(static_cast<std::int32_t>(std::ceil(d)), 0);
    LogHelper::Debug(state.DumpedWith(Match().Chains(), false));
    SetStateDirtyAsHost();
}

void ChainRoundManager::StartStreamerWordMatchPoll() {
    // The synced timer and the poll step get the same number of seconds, so the countdown on the
    // peers follows the poll. The adapter is reset before its poll starts, so that a new vote does
    // not begin on the previous one's counts.
    if (!SyncController->IsHost()) return;
    const std::int32_t seconds = StreamingSettings().WhisperInteractionTime;
    SyncedState->Timer = std::make_shared<SyncedTimerState>(seconds, 0);
    if (_streamingAdapter) {
        _streamingAdapter->ResetAndPrepareForNextRound();
        _streamingAdapter->StartPoll();
    }
    poll_ = StartStep(WordMatchPollStep(seconds));
    if (_streamingAdapter) _streamingAdapter->MsgVoteWordMatchNow();
    SetStateDirtyAsHost();
}

platform::TimedStep ChainRoundManager::WordMatchPollStep(std::int32_t seconds) {
    // Tested again after each wait, because the round end may have moved on or ended meanwhile. It
    // also guards the dereference of RoundEndState below, so it must stay ahead of any use of that
    // state.
    const auto voting = [this] {
        const auto& state = *SyncedState;
        return state.RoundPhase == Phase::RoundEnding && state.RoundEndState &&
               state.RoundEndState->RoundEndPhase == RoundEndSubPhase::PresentAndVote;
    };
    if (!voting()) co_return;
    for (std::int32_t elapsed = 0;;) {
        co_await platform::WaitSeconds(1.0);
        elapsed += 1;
        if (!voting()) co_return;
        // The comparison is strict: with seconds = 10, the tick at 10 still publishes the counts
        // and the tick at 11 closes the poll.
        if (seconds - elapsed < 0) {
            EndWordMatchPoll();
            co_return;
        }
        auto& end = *SyncedState->RoundEndState;
        // Each tick writes the running counts into the record and broadcasts it, so all peers see
        // the vote move. The first tick, one second after the start, is also what marks the vote
        // as ongoing.
        end.IsAudienceVoteOngoing = true;
        if (_streamingAdapter) {
            end.AudienceVotesYes = _streamingAdapter->VotesYes();
            end.AudienceVotesNo = _streamingAdapter->VotesNo();
        }
        SetStateDirtyAsHost();
    }
}

void ChainRoundManager::EndWordMatchPoll() {
    // The counts are read once more after the poll has stopped, picking up votes that came in
    // since the last tick. The ongoing flag drops before the evaluation, so the matcher works on a
    // closed vote with its final numbers.
    auto& end = *SyncedState->RoundEndState;
    if (_streamingAdapter) {
        _streamingAdapter->MsgTimeIsUp();
        _streamingAdapter->StopPoll();
        end.AudienceVotesYes = _streamingAdapter->VotesYes();
        end.AudienceVotesNo = _streamingAdapter->VotesNo();
    }
    end.IsAudienceVoteOngoing = false;
    if (VoteMatcher) VoteMatcher->EvaluateAudienceWordMatchVotesAndTryShowCurate();
}

// ---- match end ---------------------------------------------------------------------------

void ChainRoundManager::EndGame() {
    // Accolades are worked out before the phase switches, and an exception there is only logged: a
    // failed evaluation costs the accolades but still lets the match reach its ending.
    GameIsEnding = true;
    try {
        if (ChainHooks.evaluateAccoladesOnGameEnd) ChainHooks.evaluateAccoladesOnGameEnd(*this);
        else
            Match().ModeStore<ChainAccoladeParser>().EvaluateDataOnGameEnd(*this);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Failed to parse accolades: ") + e.what() + "\n\n---------------\n");
    }
    std::vector<EndingPlayerInfo> infos = StartingPlayersEndingInfos();
    // Highest score first. The sort is not stable, so players with equal scores may come out in
    // any order.
    std::sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });
    SyncedState->SwitchToPhase(Phase::MatchEnding);
    SyncedState->MatchEndState = std::make_shared<ChainModeMessages::MatchEndState>();
    SyncedState->MatchEndState->Infos = std::move(infos);
    if (StreamingConnected()) confetti_ = StartStep(ConfettiPollStep());
    SetStateDirtyAsHost();
}

platform::TimedStep ChainRoundManager::ConfettiPollStep() {
    // EndGame switches the phase before it starts this step, so the check passes on that path. The
    // loop has no exit condition of its own and goes on once per second of game time.
    if (SyncedState->RoundPhase != Phase::MatchEnding) co_return;
    if (_streamingAdapter) _streamingAdapter->StartPoll();
    for (;;) {
        co_await platform::WaitSeconds(1.0);
        if (_streamingAdapter) SendAudienceConfetti(*_streamingAdapter, *SyncController);
    }
}

void ChainRoundManager::RegisterClientAccoladeData(const std::string& playerId,
                                                   const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) {
    // Reports name their sender; only a player of this match holds candidates.
    ChainZoPlayer* player = PlayerIdToPlayer(playerId);
    // An empty report or an unknown sender is dropped here, before the tracker or the store is
    // touched.
    if (!data || player == nullptr) return;
    auto& tracker = Match().AccoladeCandidates();
    if (data->Bools.contains(AccoladeEnum::Draw_Tools_Artist))
        tracker.AddNewAccolade(playerId, AccoladeEnum::Draw_Tools_Artist);
    if (data->Bools.contains(AccoladeEnum::Chat_Silence)) tracker.AddNewAccolade(playerId, AccoladeEnum::Chat_Silence);
    // The drawing id is derived from the turn and round named in the report, not from the current
    // state, so a report that arrives after the turn has moved on is still filed under the drawing
    // it is about.
    const std::int32_t drawingId = player->GenDrawingId(data->TurnInRound, data->MajorRound);
    if (ChainHooks.persistClientAccoladeData) ChainHooks.persistClientAccoladeData(playerId, data, drawingId);
    else
        Match().ModeStore<ChainAccoladeParser>().PersistClientData(playerId, drawingId, *data);
}

// ---- broadcast and application --------------------------------------------------------------

void ChainRoundManager::DoSyncStateNow() {
    // The ring and the chain segments live outside the record, so both are copied into it just
    // before each broadcast. Distributing without these two calls would send peers an outdated
    // player order and old segments.
    if (Session().isDisconnected) return;
    SyncedState->HostIsStreaming = StreamingConnected();
    CopyRingToPlayerOrder();
    SyncGameChainToState();
    SyncController->DistributeMatchStateUpdate(SyncedState);
}

void ChainRoundManager::SyncGameChainToState() {
    auto& state = *SyncedState;
    // Starts from an empty set on each broadcast, so segments of an earlier turn do not linger.
    // The early returns below therefore send an empty set, which the receiving side treats as
    // nothing to write.
    state.LastChainSegments = std::make_shared<ChainModeMessages::LastChainSegments>();
    auto& out = *state.LastChainSegments;
    if (state.RoundPhase == Phase::MatchEnding || state.RoundPhase == Phase::StreamVoteModifiers) return;
    // Segments still go out with one or two chains finished; from the third finished chain on they
    // are left out of the round end broadcasts.
    if (state.RoundPhase == Phase::RoundEnding && state.RoundEndState &&
        state.RoundEndState->ChainsWeveFinished.size() > 2)
        return;
    const auto& chains = Match().Chains();
    const std::uint32_t round = state.CurrentGameRound;
    const std::uint32_t t = state.CurrentTurnInRound;
    // Returns true only when a chain start was written. A word or drawing yields false, as does a
    // missing segment, so the loop at the end goes on to the position before it.
    const auto put = [&](std::uint8_t starter, std::uint32_t position) {
        GameChainLookup::Segment segment;
        if (!chains.TryGetChainElementByPlayerIdx(starter, round, static_cast<std::uint8_t>(position % 256), segment) ||
            !segment)
            return false;
        // One index serves the words of all chains and another the drawings. This works because
        // chains advance together: in a given turn, position t holds the same kind of segment in
        // each chain.
        const auto at = static_cast<std::int32_t>(position % 256);
        if (const auto* word = dynamic_cast<const GameWord*>(segment.get())) {
            out.LastWordByStarterIdx.insert_or_assign(starter, *word);
            out.IdxToWriteTheWordTo = at;
        } else if (const auto* drawing = dynamic_cast<const GameDrawing*>(segment.get())) {
            out.LastDrawingByStarterIdx.insert_or_assign(starter, *drawing);
            out.IdxToWriteTheDrawingTo = at;
        } else if (AsChainStart(segment.get()) != nullptr) {
            // A start segment is only ever sent for position 0. The three maps keep its concrete
            // type, which decides how the receiver rebuilds it.
            if (position != 0) return false;
            if (const auto* picked = dynamic_cast<const GameChainStartPickedWord*>(segment.get()))
                out.PickedStartWordsByStarterIdx.insert_or_assign(starter, *picked);
            else if (const auto* proposed = dynamic_cast<const GameChainStartProposedWord*>(segment.get()))
                out.ProposedStartWordsByStarterIdx.insert_or_assign(starter, *proposed);
            else if (const auto* audience = dynamic_cast<const GameChainStartStreamProposedWord*>(segment.get()))
                out.ProposedStartWordsFromStreamByStarterIdx.insert_or_assign(starter, *audience);
            return true;
        } else {
            LogHelper::Error("Received an unsupported game chain segment!");
        }
        return false;
    };
    // Sends the current and the previous position of each chain. In turn 4 that is the guess at 4,
    // where one is in, plus the drawing at 3; in turn 1 it is the drawing at 1 plus the start at
    // 0. In turn 0 there is no earlier position, hence the check.
    for (std::uint8_t s : chains.GetChainOwners(round)) {
        if (put(s, t)) continue;
        if (t >= 1) put(s, t - 1);
    }
}

bool ChainRoundManager::UpdateLocalChainFromState(const ChainModeMessages::LastChainSegments* segments,
                                                  std::uint32_t majorRound) {
    // Without segments nothing changes. The result gathers the answers of all writes; |= does not
    // short-circuit, so each segment is written even after an earlier one has already reported a
    // change.
    if (segments == nullptr) return false;
    auto& chains = Match().Chains();
    bool changed = false;
    const auto drawings = [&] {
        const std::int32_t at = segments->IdxToWriteTheDrawingTo;
        // The index is narrowed to a byte below, so values outside 0..254 are refused first: 256
        // would otherwise wrap to 0 and land on the chain's start.
        if (segments->LastDrawingByStarterIdx.empty() || at < 0 || at > 254) return;
        for (const auto& [starter, drawing] : segments->LastDrawingByStarterIdx)
            changed |= chains.AddAtIdxOfChainByPlayerIdx(starter, majorRound, static_cast<std::uint8_t>(at),
                                                         std::make_shared<GameDrawing>(drawing));
    };
    const auto words = [&] {
        const std::int32_t at = segments->IdxToWriteTheWordTo;
        if (segments->LastWordByStarterIdx.empty() || at < 0 || at > 254) return;
        for (const auto& [starter, word] : segments->LastWordByStarterIdx)
            changed |= chains.AddAtIdxOfChainByPlayerIdx(starter, majorRound, static_cast<std::uint8_t>(at),
                                                         std::make_shared<GameWord>(word));
    };
    const auto starts = [&] {
        const auto putAll = [&](const auto& map) {
            using Segment = std::remove_cvref_t<decltype(map.begin()->second)>;
            for (const auto& [starter, start] : map)
                changed |= chains.AddAtIdxOfChainByPlayerIdx(starter, majorRound, 0, std::make_shared<Segment>(start));
        };
        // At most one kind of start is applied per update, tried in the order picked, proposed,
        // audience. Starts go to position 0 whatever the two indices say.
        if (!segments->PickedStartWordsByStarterIdx.empty()) {
            putAll(segments->PickedStartWordsByStarterIdx);
        } else if (!segments->ProposedStartWordsByStarterIdx.empty()) {
            putAll(segments->ProposedStartWordsByStarterIdx);
        } else if (!segments->ProposedStartWordsFromStreamByStarterIdx.empty()) {
            putAll(segments->ProposedStartWordsFromStreamByStarterIdx);
        }
    };
    // Writes run from the lower position to the higher, so chains fill from the front: drawing 3
    // and word 4 go drawings first, word 2 and drawing 3 go words first. A word index of 0 stands
    // for the start, which is not a plain word and takes its own path.
    if (segments->IdxToWriteTheWordTo == 0) {
        starts();
        drawings();
    } else if (segments->IdxToWriteTheDrawingTo < segments->IdxToWriteTheWordTo) {
        drawings();
        words();
    } else {
        words();
        drawings();
    }
    return changed;
}

bool ChainRoundManager::MatchStateUpdated(const std::shared_ptr<ChainModeState>& state) {
    // When the base class refuses the state, nothing local is touched. Otherwise the order
    // matters: ring and chain store first, then the summaries built from them, then the vote
    // matcher and the local player, which see the updated data.
    if (!RoundManagerOf::MatchStateUpdated(state)) return false;
    NoteAcceptedState(*state);
    // The local ring is replaced whole by the host's order. Indices this peer has no player for
    // are skipped, so its ring can be shorter than the list it received.
    if (state->PlayerOrder) {
        std::vector<ChainZoPlayer*> ring;
        for (std::uint8_t idx : *state->PlayerOrder)
            if (ChainZoPlayer* p = PlayerIndexToPlayer(idx)) ring.push_back(p);
        PlayerOrderLocalRing.ReplaceAll(ring);
    }
    const bool changed = UpdateLocalChainFromState(state->LastChainSegments.get(), state->CurrentGameRound);
    // A peer that may become host needs the round's summaries to go on presenting.
    if (state->RoundPhase == Phase::RoundEnding &&
        (changed || Match().Chains().GetSummariesForRound(state->CurrentGameRound).empty()))
        Match().Chains().BuildAllSummariesForRound(state->CurrentGameRound, StartersOfRound());
    if (VoteMatcher) VoteMatcher->OnRoundEndState(*state);
    ApplyToLocalPlayer(state);
    return true;
}

void ChainRoundManager::ApplyToLocalPlayer(const std::shared_ptr<ChainModeState>& state) {
    // didReqHostLogs latches after the first failure, so a state that keeps failing to apply
    // causes one dump and one log request, not one per broadcast. The host flags its own logs but
    // does not ask itself for them.
    if (ApplyToLocalPlayerAs<ChainZoPlayer>(state, {}, " Requesting logs...") || didReqHostLogs) return;
    DumpMatchState();
    MarkShouldSendLogs("Chain: State Update failure");
    if (!SyncController->IsHost()) SyncController->RequestHostLogs("Chain: State Update failure");
    didReqHostLogs = true;
}

std::optional<std::string> ChainRoundManager::DrawingOwner(std::int32_t drawingId) {
    // Without a valid state there is neither a round nor a turn to search by, so the answer is
    // left open instead of naming an owner.
    if (!SyncedState || !SyncedState->IsValid()) return std::nullopt;
    const std::uint32_t round = SyncedState->CurrentGameRound;
    const auto& chains = Match().Chains();
    // The previous round is searched too, since its drawings can still be asked about. In round 0
    // the second entry is round 0 again, which avoids an unsigned wrap to a huge round number.
    for (std::uint32_t r : {round, round > 0 ? round - 1 : round}) {
        for (std::uint8_t s : chains.GetChainOwners(r)) {
            const auto* chain = chains.TryGetChainByPlayerIdx(s, r);
            if (chain == nullptr) continue;
            for (const auto& segment : *chain) {
                const auto* drawing = dynamic_cast<const GameDrawing*>(segment.get());
                if (drawing != nullptr && drawing->DrawingId == drawingId) return PlayerIndexToId(drawing->DrawerIdx);
            }
        }
    }
    // A drawing of this or the next turn whose segment has not reached this peer yet.
    const std::uint32_t t = SyncedState->CurrentTurnInRound;
    // Ids are recomputed per player and compared. In round 2, turn 4, the candidates are those of
    // turns 4 and 5 of round 2 and of turn 1 of round 3, so a drawer who is slightly ahead of this
    // peer is still recognised.
    for (const auto& [id, player] : SpawnedPlayersById) {
        const auto* chainPlayer = dynamic_cast<const ChainZoPlayer*>(player);
        if (chainPlayer == nullptr) continue;
        if (chainPlayer->GenDrawingId(t, round) == drawingId || chainPlayer->GenDrawingId(t + 1, round) == drawingId ||
            chainPlayer->GenDrawingId(1, round + 1) == drawingId)
            return id;
    }
    // No drawing of this match: nobody but the host edits it.
    return std::string();
}

// ---- departures --------------------------------------------------------------------------

void ChainRoundManager::HandlePlayerGoneForGoodOnHost(const std::string& playerId, bool intentionalDC) {
    LogHelper::Warn("PlayerId '" + playerId + "' is now blocked from reconnecting");
    ChainZoPlayer* player = PlayerIdToPlayer(playerId);
    // An unknown or no longer active player ends here, so a departure reported twice is not
    // processed twice. The check has to come before the id joins the booted set.
    if (player == nullptr || !IsActivePlayer(playerId)) return;
    auto& state = *SyncedState;
    state.BootedPlayerIds.insert(playerId);
    // The gap in the ring closes first and is copied to the state, so the rebuilding done by the
    // removal below already deals with the remaining neighbours.
    PlayerOrderLocalRing.Remove(player);
    CopyRingToPlayerOrder();
    SyncController->NotifyClientsPlayerLeftForGood(playerId, player->Nick, intentionalDC);
    RemovePlayerFromGamePermanently(*player);
    WriteTotalTurnsToState();
    // Too few players stops the match only while chains are still being written. In the round end
    // and the match end the finished results can still be shown, so those phases carry on.
    if (!GameCanContinue() && state.RoundPhase != Phase::RoundEnding && state.RoundPhase != Phase::MatchEnding) {
        SyncController->InformNotEnoughPlayers();
        return;
    }
    // The phase is read again here because the removal above may itself have moved the match on.
    if (state.RoundPhase == Phase::RoundEnding && VoteMatcher) VoteMatcher->HandlePlayerGoneForGoodOnHost(player);
}

void ChainRoundManager::RemovePlayerFromGamePermanently(ChainZoPlayer& player) {
    auto& state = *SyncedState;
    // Taken before the erase, so that the phase advances below only if this departure turns the
    // answer from no to yes. If everyone had already submitted, the step forward is not triggered
    // a second time.
    const bool allBefore = AllSubmitted();
    state.PlayerSubmittedByIdx.erase(player.PlayerIndex);
    // Guessers are assigned to chains per turn, so a departure in this phase means dealing the
    // chains out again among those who remain.
    if (state.RoundPhase == Phase::Guessing) {
        try {
            PrepareGuessing();
        } catch (const std::exception& e) {
            LogHelper::Error(std::string("Encountered Exception: ") + e.what() + " when rebuilding the guessing turn");
            // A throw during the rebuild must not leave this flag raised, and the removal goes on
            // regardless, so one failed rebuild does not stop the rest of the clean-up.
            PreparingNextPhase = false;
            MarkShouldSendLogs("Chain: Unable to build guessing phase");
        }
        if (!state.GuessState) state.GuessState = std::make_shared<ChainModeMessages::GuessState>();
        const std::uint32_t round = state.CurrentGameRound;
        auto& chains = Match().Chains();
        // A chain that still ends on a drawing but has no guesser gets a random word under the
        // departed player's index. If the assignments are {0: 1, 3: 0} and chain 2 ends on a
        // drawing, chain 2 gets one; chains 0 and 1 wait for their guessers.
        for (std::uint8_t s : chains.GetChainOwners(round)) {
            const auto& given = state.GuessState->GuesserIdxToChainStarterIdx;
            const bool guessed =
                std::any_of(given.begin(), given.end(), [s](const auto& entry) { return entry.second == s; });
            if (guessed || !chains.IsLastElementInChainOfPlayerIdxDrawing(s, round)) continue;
            LogHelper::Warn("Adding a random guess to the discontinued chain of playerIdx " + std::to_string(s));
            chains.AddAtEndOfChainByPlayerIdx(
                s, round, std::make_shared<GameWord>(player.PlayerIndex, Match().Words().GetRandomWord(), true));
        }
    }
    if (!allBefore && AllSubmitted()) {
        // The departed player was the last one awaited, so each phase takes the same step it would
        // take after a final submission.
        switch (state.RoundPhase) {
            case Phase::Guessing:
            case Phase::Drawing: TryStartDrawOrGuessPhase(); break;
            case Phase::RoundEnding: GoToNextChainInRoundEnd(true); break;
            case Phase::ChoosingWord: CheckReceiveWordChoiceProceed(); break;
            case Phase::DecidingAcceptWord: StartFirstDrawingRound(); break;
            default: break;
        }
    }
    SetStateDirtyAsHost();
}

void ChainRoundManager::OnNotificationPlayerLeftForGood(
    const CommonConnectionMessages::HostNotifyAboutPermaLeave& msg) {
    if (!IsDepartureOfMatchPlayer(msg)) return;
    SystemChatLine line;
    line.textKey = msg.Intentional ? "UILeftLobbyIntentional" : "UILeftLobby";
    // The nick comes from a message, so it is sanitised first and only then hashed or shown.
    const std::string nick = TalvenStringExt::SanitizeNick(msg.NickThatLeft);
    line.nick = ChainHooks.hashNickIfNeeded ? ChainHooks.hashNickIfNeeded(nick) : ChatPartner().HashNickIfNeeded(nick);
    if (ChainHooks.receiveSystemChat) ChainHooks.receiveSystemChat(line);
    else
        ChatPartner().ReceiveSystemChat(line);
}

void ChainRoundManager::TryReintegrateOnHostModeSpecific(ZoPlayer& /*player*/) {
    // Only a running presentation and vote needs attention: the vote is checked again now that the
    // set of players has changed. In other phases a rejoin needs no step here.
    const auto& state = *SyncedState;
    if (state.RoundPhase == Phase::RoundEnding && state.RoundEndState &&
        state.RoundEndState->RoundEndPhase == RoundEndSubPhase::PresentAndVote && VoteMatcher)
        VoteMatcher->MaybeAdvanceToCurate();
}

// ---- host promotion --------------------------------------------------------------------------

platform::TimedStep ChainRoundManager::NextChainAfterPromotion(double seconds) {
    co_await platform::WaitSeconds(seconds);
    // The state can change during the wait, so the chain is marked done only if the round end is
    // still in the curated step.
    if (SyncedState->RoundPhase == Phase::RoundEnding && SyncedState->RoundEndState &&
        SyncedState->RoundEndState->RoundEndPhase == RoundEndSubPhase::Curated)
        GoToNextChainInRoundEnd(true);
}

void ChainRoundManager::AdjustStateOnHostPromo() {
    auto& state = *SyncedState;
    // The flag is local to each peer and the former host's preparations do not carry over, so a
    // new host starts with it down; the step for the phase is then chosen from the synced state.
    PreparingNextPhase = false;
    switch (state.RoundPhase) {
        case Phase::StreamVoteModifiers: EndModifierPollAndEvaluate(); return;
        case Phase::StreamSuggestWords: EndWordSuggestionPollAndEvaluate(); return;
        // The predecessor may have left in the second between the last submission and
        // the next step: take that step here.
        case Phase::ChoosingWord:
            if (AllSubmitted()) CheckReceiveWordChoiceProceed();
            return;
        case Phase::DecidingAcceptWord:
            if (AllSubmitted()) StartFirstDrawingRound();
            return;
        case Phase::Drawing:
        case Phase::Guessing:
            if (AllSubmitted()) TryStartDrawOrGuessPhase();
            return;
        case Phase::RoundEnding: break;
        default: return;
    }
    if (!state.RoundEndState) return;
    auto& end = *state.RoundEndState;
    // Without a summary the active chain cannot be judged or curated here, so it is marked done
    // and skipped. The early return leaves the broadcast to the call that moves on.
    auto summary = CurrentChainSummary();
    if (!summary) {
        LogHelper::Warn(
            "We just became host, but we do not have data about the active chain. Going on with next presentation ...");
        GoToNextChainInRoundEnd(true);
        return;
    }
    switch (end.RoundEndPhase) {
        case RoundEndSubPhase::Curated: poll_ = StartStep(NextChainAfterPromotion(kPromotionCuratedWaitSeconds)); break;
        case RoundEndSubPhase::Picking:
            if (summary->HasDrawingBeenCurated && VoteMatcher)
                VoteMatcher->ReceiveCuratedDrawingIdx(summary->ChainStarterId, summary->CuratedDrawingIdxInActiveChain);
            break;
        case RoundEndSubPhase::PresentAndVote:
            // An audience poll that was running is closed and judged on the counts already in the
            // record, as the step that collected them ran on the former host.
            if (end.IsAudienceVoteOngoing) {
                end.IsAudienceVoteOngoing = false;
                if (VoteMatcher) VoteMatcher->EvaluateAudienceWordMatchVotesAndTryShowCurate();
                break;
            }
            // An audience vote that had not started yet becomes a player vote. The votes are taken
            // from this peer's own summary of the chain, so those already cast still count.
            if (end.IsAudienceVote) end.IsAudienceVote = false;
            end.VotesByIdx = *summary->Votes;
            // Every vote may be in already (the predecessor left before deciding).
            if (VoteMatcher) VoteMatcher->MaybeAdvanceToCurate();
            break;
        case RoundEndSubPhase::None: break;
    }
    SetStateDirtyAsHost();
}

}  // namespace scrivora
