// The Sync host's set-up, lookups, turns and word choice, the state broadcast and every
// peer's application of it. Guesses, scoring and the end of a turn:
// SyncRoundManagerScoring.cpp; departures, host promotion, the audience and the match
// end: SyncRoundManagerStage.cpp.
#include "modes/sync/SyncRoundManager.h"

#include "modes/sync/SyncZoPlayer_M.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "core/collections/ArrayExtensions.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "match/words/PeerWords.h"
#include "drawing/DrawingContainer.h"
#include "modes/sync/SyncMsgRouter.h"
#include "modes/sync/SyncRoundCutoffController.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

using Phase = SyncModeRoundPhase;

namespace {

// The player whose word choice the state awaits, when it is `player` (else null).
SyncZoPlayer* ChoosingDrawer(const SyncModeState& state, ZoPlayer& player) {
    // Both ReceiveWordChoice overloads pass through here. StartDrawing leaves ChoosingWord, so a
    // second choice in the same turn gets null and is dropped. WordSelectState is tested before
    // CallerIdx is read from it.
    if (state.RoundPhase != Phase::ChoosingWord || !state.WordSelectState ||
        player.PlayerIndex != state.WordSelectState->CallerIdx)
        return nullptr;
    return dynamic_cast<SyncZoPlayer*>(&player);
}

}  // namespace

SyncRoundManager::SyncRoundManager(MatchContext& match, std::shared_ptr<ISkiffMatchLink> link, SyncModeHooks syncHooks,
                                   SyncControllerHooks controllerHooks)
    : ModeRoundManager(match, std::move(link), std::move(controllerHooks)), SyncHooks(std::move(syncHooks)) {
    // Built in the body because it needs *SyncController, which exists only once the base is
    // constructed.
    CutoffController = std::make_unique<SyncRoundCutoffController>(*this, *SyncController);
}

// Defined here, where SyncRoundCutoffController is a complete type; the header only declares it,
// and the unique_ptr member can't delete an incomplete type.
SyncRoundManager::~SyncRoundManager() = default;

// ---- the contract ------------------------------------------------------------------------

// Unlike Chain and ML, a match with a streaming connection goes on below the minimum.
bool SyncRoundManager::GameCanContinue() const {
    return MinPlayersRegistered() || StreamingConnected() || LowPlayerStartAllowed();
}

// The scrivora:: qualifier is needed because the member CutoffController hides the class template
// of the same name.
scrivora::CutoffController<SyncModeState>* SyncRoundManager::GetCutoffController() { return CutoffController.get(); }

void SyncRoundManager::OnStarted() {
    RoundManagerOf::OnStarted();
    // A phone's scene spawns the phone's player objects.
    SyncZoPlayer* local = LocalPlayerHooks.isMobile ? SpawnAndEquipPlayers<SyncZoPlayer_M>(*this)
                                                    : SpawnAndEquipPlayers<SyncZoPlayer>(*this);
    // The router starts before the first state is marked for sending below, so the host's
    // loop-back finds its handler registered.
    StartRouter<SyncMsgRouter>(*this, local);
    if (StreamingConnected() && SyncHooks.makeStreamingAdapter)
        _streamingAdapter = SyncHooks.makeStreamingAdapter(*this);
    SyncedState->PossiblePointsByIdx.clear();
    SyncedState->SwitchToPhase(Phase::WaitForConnect);
    SetStateDirtyAsHost();
}

void SyncRoundManager::OnDestroyed() {
    RoundManagerOf::OnDestroyed();
    // StopPoll stands ahead of the state tests so that it runs whenever there is an adapter. The
    // time-is-up message follows only if it returned true and the match was not already ending.
    if (_streamingAdapter && _streamingAdapter->StopPoll() && SyncedState &&
        SyncedState->RoundPhase != Phase::MatchEnding)
        _streamingAdapter->MsgTimeIsUp();
}

// ---- lookups -----------------------------------------------------------------------------

std::string SyncRoundManager::ActivePlayerId() const { return PlayerIndexToId(SyncedState->ActivePlayerIdx()); }

// Without a DrawingState there is no drawer to leave out, so the list then holds every registered,
// not booted player.
std::vector<SyncZoPlayer*> SyncRoundManager::CurrentGuessers() const {
    const auto& drawing = SyncedState->DrawingState;
    std::vector<SyncZoPlayer*> guessers;
    for (SyncZoPlayer* p : RegisteredAndNotBootedPlayersTyped())
        if (!drawing || p->PlayerIndex != drawing->DrawerIdx) guessers.push_back(p);
    return guessers;
}

// Keeps the shuffled order, so the front is the next caller. Ids without a player object are
// skipped, which can make the result shorter than the id list, or empty while ids remain.
std::vector<SyncZoPlayer*> SyncRoundManager::RemainingPlayers() const {
    std::vector<SyncZoPlayer*> players;
    for (const std::string& id : SyncedState->RemainingPlayerIdsThisRound)
        if (SyncZoPlayer* p = PlayerIdToPlayer(id)) players.push_back(p);
    return players;
}

std::vector<SyncZoPlayer*> SyncRoundManager::CorrectPlayers() const {
    std::vector<SyncZoPlayer*> players;
    for (std::uint8_t idx : SyncedState->CorrectPlayerIdxsThisTurn)
        if (SyncZoPlayer* p = PlayerIndexToPlayer(idx)) players.push_back(p);
    return players;
}

bool SyncRoundManager::StreamingConnected() const {
    // The hooks are optional: an unset one counts as no streaming and must not be called.
    return SyncHooks.anyStreamingConnected && SyncHooks.anyStreamingConnected();
}

SyncStreamingSettings SyncRoundManager::StreamingSettings() const {
    return SyncHooks.streamingSettings ? SyncHooks.streamingSettings() : SyncStreamingSettings{};
}

void SyncRoundManager::MarkShouldSendLogs(const std::string& reason) {
    LogHelper::Warn("Flagging the logs for upload: " + reason);
    if (SyncHooks.markShouldSendLogs) SyncHooks.markShouldSendLogs(reason);
}

void SyncRoundManager::StopManagerSteps() {
    StopAllSteps();
    // The handle would otherwise go on referring to a step that has just been stopped.
    _timedStepAudienceGuessSync = {};
}

// ---- match, rounds and turns -------------------------------------------------------------

void SyncRoundManager::InitGameMode() {
    LogHelper::Debug("Starting Sync Mode");
    // Round 0 means no round has begun; NextMajorRound raises it to 1 at once, and
    // HandleDrawingContainer treats 0 as having no current drawing.
    SyncedState->CurrentGameRound = 0;
    NextMajorRound();
    SyncedState->Dump(false);
    SetStateDirtyAsHost();
}

void SyncRoundManager::NextMajorRound() {
    auto& state = *SyncedState;
    // Tested before the increment: with a RoundCount of 3, rounds 1 to 3 are played and the call
    // that finds 3 ends the match. A match that can't continue ends here too.
    if (state.CurrentGameRound >= Spec().RoundCount || !GameCanContinue()) {
        EndGame();
        return;
    }
    state.CurrentGameRound += 1;
    state.RemainingPlayerIdsThisRound = state.RegisteredAndNotBootedPlayerIds();
    ArrayExtensions::Shuffle(state.RemainingPlayerIdsThisRound);
    if (StreamingConnected() && StreamingSettings().StageVoteGameModifiers) {
        StartStreamerModeVotePhase();
    } else {
        NextTurn();
    }
    SetStateDirtyAsHost();
}

void SyncRoundManager::NextTurn() {
    // Must come before the new ReduceTimeBonus step is started below; a step left from the last
    // turn would also lower the new turn's bonus.
    StopManagerSteps();
    auto& state = *SyncedState;
    const auto remaining = RemainingPlayers();
    // Nobody left to draw means the round is over. NextMajorRound may call straight back into this
    // method, but each pass raises the round number, so the calls end in EndGame even if no player
    // object exists.
    if (remaining.empty()) {
        NextMajorRound();
        return;
    }
    SyncZoPlayer* caller = remaining.front();
    ++turnsStarted_;
    state.SwitchToPhase(Phase::ChoosingWord);
    state.WordSelectState = std::make_shared<SyncModeMessages::WordSelectState>();
    state.WordSelectState->CallerIdx = caller->PlayerIndex;
    state.CorrectPlayerIdxsThisTurn.clear();
    // The one timer of the turn: StartDrawing sets no new one, so time spent choosing a word is
    // taken from the drawing.
    state.Timer = std::make_shared<SyncedTimerState>(Spec().BrushOptions.STime, 0);
    if (auto& audience = state.StreamerAudienceGuessData) {
        audience->CorrectGuesses = 0;
        audience->TotalEngagedPlayers = 0;
        audience->TotalGuesses = 0;
    }
    // The new turn's points start from the full bonus (the time-bonus step sets it too).
    TimeBonus = TIME_BONUS;
    UpdatePossibleScoresInState();
    auto& ids = state.RemainingPlayerIdsThisRound;
    // Ids of players that were never spawned go with the caller's: they would never draw.
    const auto callerAt = std::find(ids.begin(), ids.end(), caller->ObjectOwnerPlayfabUserId);
    // Erases up to and including the caller: with ids a, b, c where a has no player object, the
    // caller is b and only c remains. If the caller's id is not in the list, the whole list goes
    // and this is the round's last turn. Erasing now, not at the turn's end, keeps a caller who
    // leaves midway from being picked again from this list.
    ids.erase(ids.begin(), callerAt == ids.end() ? ids.end() : callerAt + 1);
    const auto buckets = Match().Words().GetWords(1, 3, &UsedWords);
    // With no bucket the choices stay empty, and both ReceiveWordChoice overloads then fall back
    // to a random word.
    if (!buckets.empty()) state.WordSelectState->WordChoices = buckets.front();
    StartStep(ReduceTimeBonus());
    SetStateDirtyAsHost();
}

void SyncRoundManager::ReceiveWordChoice(ZoPlayer& player, std::uint8_t index) {
    const auto& state = *SyncedState;
    SyncZoPlayer* drawer = ChoosingDrawer(state, player);
    if (drawer == nullptr) return;
    const auto& choices = state.WordSelectState->WordChoices;
    std::string word;
    if (choices.empty()) {
        word = Match().Words().GetRandomWord();
    } else {
        const auto count = static_cast<std::int32_t>(choices.size());
        // The index comes from a peer and may be out of range. With three choices, 0 to 2 pick
        // directly and 3 or more gives a random one of the three, so the turn still goes on.
        // RandInt's upper bound has to be exclusive for this lookup.
        word = index < count ? choices[index] : choices[StrongRandom::RandInt(0, count)];
    }
    // NextTurn hands this set to GetWords. The overload for typed words below does not add to it.
    UsedWords.insert(word);
    StartDrawing(*drawer, word);
}

void SyncRoundManager::ReceiveWordChoice(ZoPlayer& player, const std::string& text) {
    const auto& state = *SyncedState;
    SyncZoPlayer* drawer = ChoosingDrawer(state, player);
    if (drawer == nullptr) return;
    // Peers' text is cleaned before it is judged or shown to everybody.
    std::string word = PeerWords::CleanWord(text, MAX_WORD_LENGTH);
    // Cleaning can leave nothing of the text; one of the offered words then takes its place, so
    // the drawer is never sent on with an empty word.
    if (word.empty()) {
        const auto& choices = state.WordSelectState->WordChoices;
        word = choices.empty() ? Match().Words().GetRandomWord()
                               : choices[StrongRandom::RandInt(0, static_cast<std::int32_t>(choices.size()))];
    }
    StartDrawing(*drawer, word);
}

void SyncRoundManager::StartDrawing(SyncZoPlayer& drawer, const std::string& word) {
    auto& state = *SyncedState;
    state.SwitchToPhase(Phase::Drawing);
    // A new record for each turn, so no drawer or word of the last one carries over.
    // CurrentGuessers reads the drawer from it.
    state.DrawingState = std::make_shared<SyncModeMessages::DrawingState>();
    state.DrawingState->DrawerIdx = drawer.PlayerIndex;
    state.DrawingState->ChosenWord = word;
    state.DrawingState->WordInfo = SyncModeMessages::WordInfo::Of(word);
    if (StreamingConnected() && StreamingSettings().StageViewersCanGuess) StartListeningForAudienceGuesses();
    SetStateDirtyAsHost();
}

// ---- broadcast and application --------------------------------------------------------------

void SyncRoundManager::DoSyncStateNow() {
    if (Session().isDisconnected) return;
    // Refreshed just before each send, because the streaming connection can change without any
    // change of phase or turn.
    SyncedState->HostIsStreaming = StreamingConnected();
    SyncController->UpdateSyncModeState(SyncedState);
}

bool SyncRoundManager::MatchStateUpdated(const std::shared_ptr<SyncModeState>& state) {
    // Worked out before the base call, since SyncedState may be the new state afterwards and the
    // comparison would mean nothing. It only keeps repeats out of the log: a repeated state is
    // still handed on and applied.
    const bool repeat =
        SyncedState && state->Matches(SyncedState.get()) && SyncedState->RoundPhase != Phase::WaitForConnect;
    if (!repeat) {
        LogSyncedStateUpdate(*state);
    }
    // A state the base turns down goes no further: it is not noted, does not touch the reconnect
    // prompt and never reaches the local player.
    if (!RoundManagerOf::MatchStateUpdated(state)) return false;
    NoteAcceptedState(*state);
    Hooks().updateReconnectPrompt(*state);
    ApplyToLocalPlayer(state);
    return true;
}

void SyncRoundManager::ApplyToLocalPlayer(const std::shared_ptr<SyncModeState>& state) {
    if (!ApplyToLocalPlayerAs<SyncZoPlayer>(state, SyncHooks.applyStateToLocalPlayer))
        MarkShouldSendLogs("Sync: State Update failure");
}

std::optional<std::string> SyncRoundManager::DrawingOwner(std::int32_t drawingId) {
    // Before the first state has arrived there is no record to read, so round 0 is passed.
    return OwnerOfRoundDrawing<SyncZoPlayer>(drawingId, SyncedState ? SyncedState->CurrentGameRound : 0);
}

void SyncRoundManager::HandleDrawingContainer(const std::shared_ptr<VectorDrawingContainer>& drawing, bool pixelArt) {
    if (!drawing) return;
    auto& store = SyncController->Drawings();
    const auto& state = *SyncedState;
    const std::uint8_t activeIdx = state.ActivePlayerIdx();
    SyncZoPlayer* active = PlayerIndexToPlayer(activeIdx);
    // Only the active player's drawing for this very round goes on to the screen. Others, such as
    // one from an earlier turn, are just stored, as is everything that arrives before round 1.
    if (active == nullptr || state.CurrentGameRound == 0 ||
        active->GenDrawingId(state.CurrentGameRound) != drawing->DrawingId) {
        store.Upsert(drawing);
        return;
    }
    SyncZoPlayer* local = PlayerIdToPlayer(SyncController->Match().LocalPlayerId());
    if (local == active) {
        // The drawer's own drawing back after a reconnect.
        const auto held = store.GetDrawing(drawing->DrawingId);
        // The drawer already holds strokes for this drawing, and the arriving copy would replace
        // them. A held drawing without lines does not stand in the way.
        if (held && held->NumLines() > 0) return;
        if (!pixelArt && drawing->NumLines() > 0) {
            // New strokes must not reuse the ids of restored ones: for lines with ids 3, 9 and 5,
            // 9 is passed on as the highest. Pixel art skips this step.
            std::int32_t highest = 0;
            for (const auto& line : drawing->GetLines()) highest = std::max(highest, line.Ident);
            SyncHooks.raiseOwnStrokeIds(highest);
            // Only raised: versions this drawer already sent stay below its next ones.
            DrawingContainer::LastVersion = std::max(DrawingContainer::LastVersion, drawing->Version);
        }
    }
    // Stored before the checks below, so the drawing is kept even when there is no player or
    // canvas to show it on.
    store.Upsert(drawing);
    if (local == nullptr) {
        LogHelper::Warn("Unable to spawn current image: local player is null!");
        return;
    }
    // A set hook takes over the showing entirely; the draw module is then neither needed nor
    // called.
    if (SyncHooks.showCurrentDrawing) {
        SyncHooks.showCurrentDrawing(drawing, pixelArt);
        return;
    }
    if (local->Screens.DrawModule == nullptr) {
        LogHelper::Warn("Unable to spawn current image: local player's draw module is null!");
        return;
    }
    local->Screens.DrawModule->ShowDrawing(*drawing, pixelArt);
}

}  // namespace scrivora
