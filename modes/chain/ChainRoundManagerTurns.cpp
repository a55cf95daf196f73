// The Chain host's turns: the first drawing turn, the turn advance, the drawing and
// guessing turns around the ring, and the submissions of drawings and guesses.
#include <algorithm>
#include <exception>

#include "core/collections/ArrayExtensions.h"
#include "core/log/LogHelper.h"
#include "modes/chain/ChainRoundManager.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = ChainModeRoundPhase;

namespace {

// Moves a ring of players through alternating drawing and guessing turns by appending segments to
// per-player chains and publishing the changed state. Submissions mark their sender in
// PlayerSubmittedByIdx. Once AllSubmitted() holds, TryStartDrawOrGuessPhase ends the round or
// starts the delayed AdvanceTurnAfterDelay, which raises the turn and calls PrepareGuessing or
// PrepareDrawing. PreparingNextPhase is set before that delay and cleared when the preparation
// finishes or fails, so only one advance runs at a time. A drawing enters its chain when its turn
// is prepared, whereas a player's guess enters when it arrives.
std::string Turn(std::uint32_t t) { return "[Turn " + std::to_string(t) + "]"; }

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// Needs the chains of the current round to hold their start words already. Each player draws the
// start word of their own chain here, so no neighbour lookup takes place as it does in
// PrepareDrawing.
void ChainRoundManager::StartFirstDrawingRound() {
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::Drawing);
    state.DrawState = std::make_shared<ChainModeMessages::DrawState>();
    state.Timer = std::make_shared<SyncedTimerState>(Spec().BrushOptions.STime, 0);
    auto& chains = Match().Chains();
    for (ChainZoPlayer* k : RegisteredAndNotBootedPlayersTyped()) {
        // A player whose chain has no first element is skipped entirely: no word, no drawing
        // segment and no submission entry, so the index overload of ReceiveDrawing will not mark
        // them.
        const IGameChainStart* first = nullptr;
        if (!chains.TryGetFirstChainElementByPlayerIdx(k->PlayerIndex, state.CurrentGameRound, first) || !first)
            continue;
        state.PlayerSubmittedByIdx.insert_or_assign(k->PlayerIndex, false);
        state.DrawState->PlayerWords.insert_or_assign(k->PlayerIndex, first->GetStartWord());
        UsedWords.insert(first->GetStartWord());
        // The segment carries only the drawer and the drawing id, which is computable before a
        // stroke exists. PrepareGuessing can therefore find the drawing at the chain's end without
        // ReceiveDrawing adding anything.
        chains.AddAtEndOfChainByPlayerIdx(k->PlayerIndex, state.CurrentGameRound,
                                          std::make_shared<GameDrawing>(k->PlayerIndex, k->GenDrawingId(state)));
    }
    LogHelper::Debug(state.DumpedWith(chains, false));
    SetStateDirtyAsHost();
}

// Both submission paths call this whenever AllSubmitted() holds, so repeated calls within one turn
// are normal and must have no further effect.
void ChainRoundManager::TryStartDrawOrGuessPhase() {
    try {
        auto& state = *SyncedState;
        if (state.RoundPhase == Phase::WaitForConnect || state.RoundPhase == Phase::RoundEnding) {
            LogHelper::Error(Turn(state.CurrentTurnInRound) + " NextTurn called in invalid state");
            return;
        }
        // Only a guessing turn can end the round, so a drawing is still followed by a guess. With
        // TotalTurnsPerRound at 4, a guessing turn 4 ends the round, while a drawing turn 4 goes
        // on to a guessing turn 5 and ends after that.
        if (state.RoundPhase == Phase::Guessing && state.CurrentTurnInRound >= state.TotalTurnsPerRound) {
            EndRound();
            return;
        }
        if (PreparingNextPhase) return;
        // Set before the step starts, so that submissions arriving during the delay return above
        // instead of raising the turn a second time. The catch below clears it if starting the
        // step throws.
        PreparingNextPhase = true;
        turnAdvance_ = StartStep(AdvanceTurnAfterDelay());
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Encountered Exception: ") + e.what() + " when invoking next turn");
        PreparingNextPhase = false;
        MarkShouldSendLogs("Chain: Turn progression failed");
    }
}

platform::TimedStep ChainRoundManager::AdvanceTurnAfterDelay() {
    co_await platform::WaitSeconds(kTurnAdvanceSeconds);
    try {
        auto& state = *SyncedState;
        // Phase and host role are read after the wait because either may have changed during it.
        // The flag is cleared on this way out too, or no later advance could begin.
        const bool turnPhase = state.RoundPhase == Phase::Drawing || state.RoundPhase == Phase::Guessing;
        if (!SyncController->IsHost() || !turnPhase) {
            PreparingNextPhase = false;
            co_return;
        }
        // Raised before the preparation, because both Prepare methods read the turn number at
        // their start and PrepareDrawing derives the new drawing ids from it.
        state.CurrentTurnInRound += 1;
        if (state.RoundPhase == Phase::Drawing) {
            PrepareGuessing();
        } else {
            PrepareDrawing();
        }
    } catch (const std::exception& e) {
        // A failed preparation must not leave the advance marked as running: the match
        // would wait for it for ever.
        LogHelper::Error(std::string("Encountered Exception: ") + e.what() + " when invoking next turn");
        PreparingNextPhase = false;
        MarkShouldSendLogs("Chain: Turn progression failed");
    }
}

// Must run before IndexRingWithoutBooted, which reads the PlayerOrder written here.
void ChainRoundManager::CopyRingToPlayerOrder() {
    platform::Bytes order;
    for (ChainZoPlayer* p : PlayerOrderLocalRing) order.push_back(p->PlayerIndex);
    SyncedState->PlayerOrder = std::move(order);
}

// Returns a filtered copy and leaves PlayerOrder as it is. Removing a booted player closes the
// gap: the order 0, 1, 2, 3 with 2 booted gives 0, 1, 3, so 1 and 3 become neighbours. Without a
// PlayerOrder the result is empty.
std::vector<std::uint8_t> ChainRoundManager::IndexRingWithoutBooted() const {
    std::vector<std::uint8_t> ring;
    if (SyncedState->PlayerOrder) ring.assign(SyncedState->PlayerOrder->begin(), SyncedState->PlayerOrder->end());
    for (const std::string& id : SyncedState->BootedPlayerIds) {
        std::uint8_t idx = 0;
        if (TryGetPlayerIdxFromId(id, idx)) std::erase(ring, idx);
    }
    return ring;
}

// Works in two passes. The first gives each drawer a chain ending in a word by their left
// neighbour; the second spreads the chains without a drawer among those who found none. If 1 is
// left of 2 and the chain started by 0 ends in a word by 1, then 2 draws that word and the drawing
// is appended to the chain of 0.
void ChainRoundManager::PrepareDrawing() {
    auto& state = *SyncedState;
    const std::uint32_t t = state.CurrentTurnInRound;
    const std::uint32_t round = state.CurrentGameRound;
    LogHelper::Debug(Turn(t) + " Prepare Drawing phase");
    state.SwitchToPhase(Phase::Drawing);
    state.Timer = std::make_shared<SyncedTimerState>(Spec().BrushOptions.STime, 0);
    auto draw = std::make_shared<ChainModeMessages::DrawState>();
    CopyRingToPlayerOrder();
    const Ring<std::uint8_t> ring(IndexRingWithoutBooted());
    auto& chains = Match().Chains();
    const auto starters = chains.GetChainOwners(round);
    WireOrderedMap<std::uint8_t, std::uint8_t> drawerOf;  // chain starter -> drawer
    bool failed = false;
    const auto players = RegisteredAndNotBootedPlayersTyped();
    std::vector<ChainZoPlayer*> withoutWord;
    for (ChainZoPlayer* d : players) {
        const std::uint8_t left = ring.GetLeft(d->PlayerIndex, 1);
        // Starts below the lowest position, so a word at position 0 can win as well.
        std::int32_t best = -1;
        std::optional<std::uint8_t> chosen;
        for (std::uint8_t s : starters) {
            GameChainLookup::Segment last;
            std::int32_t p = 0;
            if (!chains.TryGetLastChainElementByPlayerIdx(s, round, last, p)) continue;
            const auto* word = dynamic_cast<const GameWord*>(last.get());
            // When several chains end in a word by the left neighbour, the one with the highest
            // last position wins: position 4 replaces position 2. On equal positions the earlier
            // starter stays.
            if (word != nullptr && word->WordAuthorIdx == left && p > best) {
                drawerOf.insert_or_assign(s, d->PlayerIndex);
                draw->PlayerWords.insert_or_assign(d->PlayerIndex, word->Word);
                best = p;
                chosen = s;
            }
        }
        if (chosen) {
            // Appended only after all starters were compared. From here on the chain ends in a
            // drawing, so the GameWord cast fails for later drawers and they cannot pick the same
            // chain.
            chains.AddAtEndOfChainByPlayerIdx(*chosen, round,
                                              std::make_shared<GameDrawing>(d->PlayerIndex, d->GenDrawingId(t, round)));
        } else {
            failed = true;
            withoutWord.push_back(d);
            LogHelper::Error("We were unable to find a word for player " + d->ToStringTechnical() +
                             " to draw! Adding random word :|");
        }
    }
    // Runs after the first pass has finished, so a random pick cannot take a chain that a later
    // player in the list would get through their left neighbour.
    for (ChainZoPlayer* d : withoutWord) {
        std::vector<std::uint8_t> candidates;
        for (std::uint8_t s : starters)
            if (!drawerOf.contains(s)) candidates.push_back(s);
        if (candidates.empty()) {
            LogHelper::Error(Turn(t) + " We don't have any chains without drawer, but drawer " +
                             std::to_string(d->PlayerIndex) + " does not have a chain yet o_o");
            continue;
        }
        const std::uint8_t s = ArrayExtensions::RandomEnumerableStruct(candidates, candidates.front());
        // Recorded at once, so that the next drawer in this loop no longer sees the chain among
        // the candidates.
        drawerOf.insert_or_assign(s, d->PlayerIndex);
        // The drawer draws what that chain shows last: its last guess, or its start word.
        std::string word;
        std::shared_ptr<GameWord> lastGuess;
        const IGameChainStart* start = nullptr;
        if (chains.TryGetLastGuessInChain(s, round, lastGuess) && lastGuess) {
            word = lastGuess->Word;
        } else if (chains.TryGetFirstChainElementByPlayerIdx(s, round, start) && start) {
            word = start->GetStartWord();
        }
        draw->PlayerWords.insert_or_assign(d->PlayerIndex, word);
        chains.AddAtEndOfChainByPlayerIdx(s, round,
                                          std::make_shared<GameDrawing>(d->PlayerIndex, d->GenDrawingId(t, round)));
    }
    // Assigned once both passes are done, so the state never refers to a half-filled word list.
    state.DrawState = draw;
    if (failed) MarkShouldSendLogs("Chain: Unable to build drawing phase for at least 1 player");
    state.Dump(false);
    SetStateDirtyAsHost();
    // Cleared last, when the new turn is complete and marked dirty. If something above throws, the
    // catch in AdvanceTurnAfterDelay clears it instead.
    PreparingNextPhase = false;
}

// Gives each guesser the drawing their left neighbour put at the end of a chain, or failing that,
// another player's drawing. It then continues chains of booted players that nobody is guessing
// for, so that they do not stay stuck on a drawing.
void ChainRoundManager::PrepareGuessing() {
    auto& state = *SyncedState;
    const std::uint32_t t = state.CurrentTurnInRound;
    const std::uint32_t round = state.CurrentGameRound;
    LogHelper::Debug(Turn(t) + " Prepare Guessing phase");
    state.SwitchToPhase(Phase::Guessing);
    state.Timer = std::make_shared<SyncedTimerState>(Spec().BrushOptions.SGuessTime, 0);
    auto guess = std::make_shared<ChainModeMessages::GuessState>();
    CopyRingToPlayerOrder();
    const Ring<std::uint8_t> ring(IndexRingWithoutBooted());
    auto& chains = Match().Chains();
    const auto starters = chains.GetChainOwners(round);
    std::vector<std::uint8_t> booted;
    for (const std::string& id : state.BootedPlayerIds) {
        std::uint8_t idx = 0;
        if (TryGetPlayerIdxFromId(id, idx)) booted.push_back(idx);
    }
    bool failed = false;
    for (ChainZoPlayer* g : RegisteredAndNotBootedPlayersTyped()) {
        const std::uint8_t gi = g->PlayerIndex;
        const std::uint8_t left = ring.GetLeft(gi, 1);
        std::int32_t best = -1;
        bool assigned = false;
        std::optional<std::pair<std::uint8_t, std::int32_t>> fallback;  // starter, drawing id
        for (std::uint8_t s : starters) {
            GameChainLookup::Segment last;
            std::int32_t p = 0;
            if (!chains.TryGetLastChainElementByPlayerIdx(s, round, last, p)) continue;
            const auto* word = dynamic_cast<const GameWord*>(last.get());
            const auto* drawing = dynamic_cast<const GameDrawing*>(last.get());
            GameChainLookup::Segment before;
            // The check on p keeps p - 1 from becoming 255 in the cast to an unsigned byte. For a
            // guess at position 2, the segment at position 1 must be the left neighbour's drawing.
            if (word != nullptr && word->WordAuthorIdx == gi && p >= 1 &&
                chains.TryGetChainElementByPlayerIdx(s, round, static_cast<std::uint8_t>(p - 1), before)) {
                const auto* drawn = dynamic_cast<const GameDrawing*>(before.get());
                if (drawn != nullptr && drawn->DrawerIdx == left) {
                    // Already guessed in this turn (the turn is being rebuilt).
                    guess->PlayerToDrawings.insert_or_assign(gi, drawn->DrawingId);
                    guess->GuesserIdxToChainStarterIdx.insert_or_assign(gi, s);
                    // Marks the guess as handed in, so ReceiveGuess will not append a second word
                    // for it. This has to come after SwitchToPhase, as it belongs to the new
                    // phase.
                    state.PlayerSubmittedByIdx.insert_or_assign(gi, true);
                    assigned = true;
                    break;
                }
            }
            // As in PrepareDrawing, the highest last position wins. The fallback keeps the first
            // drawing found that is not the guesser's own, since nobody should guess what they
            // drew themselves.
            if (drawing != nullptr && drawing->DrawerIdx == left && p > best) {
                guess->PlayerToDrawings.insert_or_assign(gi, drawing->DrawingId);
                // ReceiveGuess looks up this entry to learn which chain the guess is appended to.
                guess->GuesserIdxToChainStarterIdx.insert_or_assign(gi, s);
                best = p;
                assigned = true;
            } else if (!fallback && drawing != nullptr && drawing->DrawerIdx != gi) {
                fallback = std::make_pair(s, drawing->DrawingId);
            }
        }
        if (assigned) continue;
        failed = true;
        if (fallback) {
            guess->PlayerToDrawings.insert_or_assign(gi, fallback->second);
            guess->GuesserIdxToChainStarterIdx.insert_or_assign(gi, fallback->first);
            LogHelper::Error("Unable to find best drawing id for player " + g->ToStringTechnical() +
                             " to guess, sending them a random drawing instead. \n" + chains.GetChainDumped(round));
        } else {
            // Without an entry in either map, a guess from this player is later marked as
            // submitted but not stored, so the turn can still move on.
            LogHelper::Error("We were unable to add any drawingID for player " + g->ToStringTechnical() + " to guess!");
        }
    }
    // Here x is the starter of a chain, not its guesser: the search compares the map's values. If
    // 2 is booted and nobody guesses for the chain of 2, a random word is appended when that chain
    // ends in a drawing.
    for (std::uint8_t x : booted) {
        const bool guessed =
            std::any_of(guess->GuesserIdxToChainStarterIdx.begin(), guess->GuesserIdxToChainStarterIdx.end(),
                        [x](const auto& entry) { return entry.second == x; });
        if (guessed || !chains.IsLastElementInChainOfPlayerIdxDrawing(x, round)) continue;
        LogHelper::Warn("Adding a random guess to the discontinued chain of playerIdx " + std::to_string(x));
        // The word's author is the booted player, who is absent from the filtered ring and so is
        // nobody's left neighbour. In the next drawing turn this chain is therefore handed out by
        // the second pass of PrepareDrawing.
        chains.AddAtEndOfChainByPlayerIdx(x, round,
                                          std::make_shared<GameWord>(x, Match().Words().GetRandomWord(), true));
    }
    state.GuessState = guess;
    if (failed) MarkShouldSendLogs("Chain: Unable to build guessing phase");
    state.Dump(failed);
    SetStateDirtyAsHost();
    PreparingNextPhase = false;
}

// Resolves the sender's id to a player and checks the drawing id, then leaves the phase check and
// the marking to the index overload. HandInEmptyDrawing enters at that overload directly.
void ChainRoundManager::ReceiveDrawing(const std::string& playerId, std::int32_t drawingId) {
    if (!SyncedState) {
        LogHelper::Warn("Received Drawing but we're not initialized yet! Discarding drawing...");
        return;
    }
    const std::string head = Turn(SyncedState->CurrentTurnInRound) + "[" + std::to_string(drawingId) + "]";
    if (IsBlank(playerId)) {
        LogHelper::Warn(head + " Received final drawing but no sender was specified!");
        return;
    }
    ChainZoPlayer* player = PlayerIdToPlayer(playerId);
    if (player == nullptr) {
        LogHelper::Warn(head + " Received final drawing but we don't know sender with id '" + playerId + "'!");
        return;
    }
    // Only the drawing the sender draws in this turn completes his turn.
    if (drawingId != player->GenDrawingId(*SyncedState)) {
        LogHelper::Warn(head + " Received final drawing from '" + playerId +
                        "' that is not the drawing of their turn - ignoring it");
        return;
    }
    ReceiveDrawing(player->PlayerIndex, drawingId);
}

// Only marks the player as done, as the drawing's segment has been in the chain since the turn was
// prepared.
void ChainRoundManager::ReceiveDrawing(std::uint8_t playerIdx, std::int32_t drawingId) {
    if (!SyncedState) {
        LogHelper::Warn("Received Drawing but we're not initialized yet! Discarding drawing...");
        return;
    }
    auto& state = *SyncedState;
    if (state.RoundPhase != Phase::Drawing) {
        LogHelper::Warn(Turn(state.CurrentTurnInRound) + "[" + std::to_string(drawingId) +
                        "] Received confirmation that playerIdx '" + std::to_string(playerIdx) +
                        "' is done drawing, but we're in phase " + state.PhaseName());
        return;
    }
    // An index that has no entry is left out rather than added.
    if (state.PlayerSubmittedByIdx.contains(playerIdx)) state.PlayerSubmittedByIdx.insert_or_assign(playerIdx, true);
    if (AllSubmitted()) TryStartDrawOrGuessPhase();
    SetStateDirtyAsHost();
}

// Resolves the sender only; the phase, duplicate and chain checks are in the index overload.
void ChainRoundManager::ReceiveGuess(const std::string& playerId, const std::string& guess) {
    if (!SyncedState) {
        LogHelper::Warn("Received a guess but we're not initialized yet! Discarding drawing...");
        return;
    }
    const std::string head = Turn(SyncedState->CurrentTurnInRound);
    if (IsBlank(playerId)) {
        LogHelper::Warn(head + " Received a guess but no sender was specified!");
        return;
    }
    ChainZoPlayer* player = PlayerIdToPlayer(playerId);
    if (player == nullptr) {
        LogHelper::Warn(head + " Received a guess but we don't know sender with id '" + playerId + "'!");
        return;
    }
    ReceiveGuess(player->PlayerIndex, guess);
}

void ChainRoundManager::ReceiveGuess(std::uint8_t senderIdx, const std::string& guess) {
    if (!SyncedState) {
        LogHelper::Warn("Got guess but we're not initialized yet! Discarding guess...");
        return;
    }
    auto& state = *SyncedState;
    const std::string head = Turn(state.CurrentTurnInRound);
    if (state.RoundPhase != Phase::Guessing) {
        LogHelper::Warn(head + " Got guess from playerIdx '" + std::to_string(senderIdx) + "', but we're in phase " +
                        state.PhaseName());
        return;
    }
    // A repeated guess from the same sender is not stored again, and neither is any guess in turn
    // 1. Both still reach the AllSubmitted() check below.
    if (state.CurrentTurnInRound != 1 && !state.HasSubmitted(senderIdx)) {
        // Marked before the chain is looked up, so a sender without a chain does not hold up the
        // turn.
        state.PlayerSubmittedByIdx.insert_or_assign(senderIdx, true);
        std::optional<std::uint8_t> starter;
        if (state.GuessState) {
            if (const auto* found = state.GuessState->GuesserIdxToChainStarterIdx.find_value(senderIdx))
                starter = *found;
        }
        if (starter) {
            // A guess that cleans to nothing counts as none: a random word stands in.
            std::string word = CleanWord(guess);
            const bool empty = word.empty();
            if (empty) word = Match().Words().GetRandomWord();
            // The last argument flags a word the player did not write, as with the random words
            // PrepareGuessing adds.
            Match().Chains().AddAtEndOfChainByPlayerIdx(*starter, state.CurrentGameRound,
                                                        std::make_shared<GameWord>(senderIdx, word, empty));
        } else {
            LogHelper::Warn(head + " Received guess from playerIdx '" + std::to_string(senderIdx) +
                            "' but we can't find which chain they are guessing for?! Ignoring guess ...");
        }
    }
    if (AllSubmitted()) TryStartDrawOrGuessPhase();
    SetStateDirtyAsHost();
}

// Submits a drawing without strokes in a player's place. It needs a synced state, from which the
// id of the current turn is computed. An unknown index does nothing.
void ChainRoundManager::HandInEmptyDrawing(std::uint8_t playerIdx) {
    ChainZoPlayer* player = PlayerIndexToPlayer(playerIdx);
    if (player == nullptr) return;
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->IsPixelArt = Spec().BrushOptions.StrokeMode == GameSpecialMode::PixelArt;
    drawing->DrawingId = player->GenDrawingId(*SyncedState);
    drawing->Mode = DrawingContainer::RecordMode::Lazy;
    drawing->FinalHash = drawing->Hash();
    SyncController->RecordDrawing(drawing);
    // Peers already hold an empty placeholder under this id, which a Lazy record does not
    // replace: the final hash must arrive on its own.
    SyncController->FinalizeDrawing(drawing->DrawingId, drawing->FinalHash);
    // Comes last because it can start the turn advance; the drawing is recorded and finalized by
    // then.
    ReceiveDrawing(playerIdx, drawing->DrawingId);
}

}  // namespace scrivora
