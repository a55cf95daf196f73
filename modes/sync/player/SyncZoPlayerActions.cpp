// The local Sync player's sends (guesses, word choices, the drawer's stroke stream and
// its edits, the pixel-art snapshot, the full re-send after a reconnection), the
// correct-guess announcement and the end of the displayed turn timer.
#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "match/MatchContext.h"
#include "match/round/DrawingResend.h"
#include "platform/runtime/StepAwaitables.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"

namespace scrivora {

namespace {

// Hands out a borrowed pointer that the round manager still owns; it is null while there is no
// controller, so the senders below test it before use.
SyncModeMatchSyncController* Sync(SyncRoundManager& rm) { return rm.SyncController.get(); }

// Folds two cases into one null result: no state has been synced yet, or the synced one reports
// itself invalid. The pointer is borrowed from SyncedState, so use it within the call and don't
// keep it.
const SyncModeState* ValidSyncedState(const SyncRoundManager& rm) {
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return nullptr;
    return rm.SyncedState.get();
}

}  // namespace

// Looks at the phase alone, so it is true for guessers as well as the drawer while a turn is being
// drawn. IsActivePlayer answers whose turn it is. With no valid state both return false.
bool SyncZoPlayer::IsDrawing() const {
    const SyncModeState* state = ValidSyncedState(rm_);
    return state != nullptr && state->RoundPhase == SyncModeRoundPhase::Drawing;
}

bool SyncZoPlayer::IsActivePlayer() const {
    const SyncModeState* state = ValidSyncedState(rm_);
    return state != nullptr && state->HasActivePlayer() && state->ActivePlayerIdx() == PlayerIndex;
}

bool SyncZoPlayer::IsGameTextInputActive() const {
    return Screens.TypeWordPrompt != nullptr && Screens.TypeWordPrompt->InputHasFocus();
}

void SyncZoPlayer::OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) {
    // The first state after the return then enters its phase anew.
    if (lastHandled_) lastHandled_->SwitchToPhase(SyncModeRoundPhase::Invalid);
    ZoPlayer::OnSelfDisconnected(skiffMatchId, userInitiated);
}

// An id that resolves to no player is dropped before anything is shown or played. After that the
// parts are independent: the sound still plays when the guess module or the stage is absent, as
// the guess module is once the match ending has cleared it.
void SyncZoPlayer::AddCorrectGuess(const std::string& guesserId) {
    SyncZoPlayer* guesser = rm_.PlayerIdToPlayer(guesserId);
    if (guesser == nullptr) return;
    if (auto* guess = Screens.GuessModule) {
        const std::optional<platform::Color> color = PlayerHooks.playerColor(guesserId);
        guess->DisplayCorrectGuessMsg(guesser->CharacterName, guesser->DisplaySafeName(), color);
    }
    PlayerHooks.playCorrectGuessSound();
    if (Screens.Stage != nullptr) Screens.Stage->SetCorrect(guesserId);
}

// Runs as the expiry callback that StartDisplayedTimer installs. Drawing is locked at once, but
// the turn ends only after the delay. The step is kept in delayedEnd_ so that ApplyRoundEnding and
// ApplyMatchEnding can stop it when the host's state arrives first.
void SyncZoPlayer::OnDrawTimerExpired() {
    if (Screens.DrawModule != nullptr) Screens.DrawModule->SetUserCanDraw(false);
    PlayerHooks.setDefaultCursor();
    delayedEnd_ = StartStep(EndTurnAfterDelay());
}

platform::TimedStep SyncZoPlayer::EndTurnAfterDelay() {
    // The wait leaves time for guesses still on their way before the scores are evaluated.
    co_await platform::WaitSeconds(TIME_FOR_DELAYED_RESPONSES);
    // Ends the turn on the host only; a turn already ended is left as it is.
    rm_.EvaluateScoresIfHost();
}

void SyncZoPlayer::SendGuess(const std::string& guess) {
    if (auto* sync = Sync(rm_)) sync->SendGuess(guess);
    // The text is handed to the hook only when moderation applies and a hook is set; the guess
    // itself has already been passed on by then, whatever this condition yields.
    if (Match().Safety().ApplyTextModeration() && PlayerHooks.greenLightOwnText) PlayerHooks.greenLightOwnText(guess);
}

void SyncZoPlayer::SendOwnWord(const std::string& word) {
    // Stores how much of the timer had run when the word was sent. GetMostRecentState also covers
    // a state that is still being applied. A second send overwrites the first value, and without a
    // state, a timer or running accolade data nothing is stored, yet the word still goes out.
    if (const SyncModeState* state = GetMostRecentState(); state != nullptr && state->Timer && accoladeData_)
        accoladeData_->Floats.insert_or_assign(AccoladeEnum::WordChoice_Unfazed_TotalGame,
                                               state->Timer->ElapsedGametimeInSec());
    ZoPlayer::SendOwnWord(word);
}

void SyncZoPlayer::SendOwnWord(std::uint8_t index) {
    // Same bookkeeping as in the text overload, here for a choice made by its index in the offered
    // words.
    if (const SyncModeState* state = GetMostRecentState(); state != nullptr && state->Timer && accoladeData_)
        accoladeData_->Floats.insert_or_assign(AccoladeEnum::WordChoice_Unfazed_TotalGame,
                                               state->Timer->ElapsedGametimeInSec());
    ZoPlayer::SendOwnWord(index);
}

// The id comes from lastHandled_, the state the screen already shows, hence the extra test for it.
// An empty line is dropped without using up a version.
void SyncZoPlayer::DrawAddLine(const LineInformation& line) {
    auto* sync = Sync(rm_);
    if (!IsDrawing() || sync == nullptr || line.Points.empty() || !lastHandled_) return;
    const std::int32_t drawingId = GenDrawingId(*lastHandled_);
    // Incremented before use, so the local store and the message carry the same new number: with
    // LastVersion at 7, both get 8.
    const std::uint32_t version = ++DrawingContainer::LastVersion;
    sync->Drawings().ReceiveSingleLine(SingleLineArrival{line, drawingId, version});
    sync->SendSingleLine(line, drawingId, version, false);
}

void SyncZoPlayer::DrawCallClear() {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (!IsDrawing() || sync == nullptr || !TryGenDrawingId(drawingId)) return;
    sync->CallClear(drawingId);
    sync->Drawings().DrawingClear(drawingId);
}

// Sends the deletion and then applies it to the local store under the same drawing id, as
// DrawCallClear does.
void SyncZoPlayer::DrawCallDeletePrecise(std::int32_t lineId) {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (!IsDrawing() || sync == nullptr || !TryGenDrawingId(drawingId)) return;
    sync->CallDeletePrecise(drawingId, lineId);
    sync->Drawings().DrawingDelete(DeletePreciseEdit{drawingId, lineId});
}

void SyncZoPlayer::DrawCallDeleteRow(std::int32_t from, std::int32_t to) {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (!IsDrawing() || sync == nullptr || !TryGenDrawingId(drawingId)) return;
    sync->CallDeleteRow(drawingId, from, to);
}

void SyncZoPlayer::DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (!IsDrawing() || sync == nullptr || !TryGenDrawingId(drawingId)) return;
    sync->CallUpdatePrecise(drawingId, lineId, color);
}

// Takes the drawing id from the caller instead of generating it, so the only conditions are a
// controller and the Drawing phase.
void SyncZoPlayer::DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    if (auto* sync = Sync(rm_); sync != nullptr && IsDrawing()) sync->CallUpdatePosition(drawId, lineId, line);
}

void SyncZoPlayer::DrawCallUpdateRow(std::int32_t from, std::int32_t to, platform::Color color) {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (!IsDrawing() || sync == nullptr || !TryGenDrawingId(drawingId)) return;
    sync->CallUpdateRow(drawingId, from, to, color);
}

void SyncZoPlayer::SendPixelArtStateIfDrawer(const std::vector<std::uint8_t>& png, std::int32_t hash) {
    auto* sync = Sync(rm_);
    const SyncModeState* state = ValidSyncedState(rm_);
    if (!IsDrawing() || sync == nullptr || state == nullptr) return;
    // An unchanged picture isn't sent twice in a turn. The separate flag is needed because every
    // hash value, 0 included, can be a real one; ApplyDrawing clears it on a new turn, so the same
    // picture goes out again there.
    if (hasLastHash_ && hash == lastHashThatWasHandledAsDrawer_) return;
    hasLastHash_ = true;
    lastHashThatWasHandledAsDrawer_ = hash;
    auto raster = std::make_shared<RasterizedDrawingContainer>();
    raster->SetPngBytes(png);
    raster->DrawingId = GenDrawingId(*state);
    raster->IsPixelArt = rm_.Spec().BrushOptions.StrokeMode == GameSpecialMode::PixelArt;
    // Each snapshot holds the whole picture, so it replaces the earlier one instead of adding to
    // it.
    raster->Mode = DrawingContainer::RecordMode::Overwrite;
    raster->Version = ++DrawingContainer::LastVersion;
    sync->Drawings().Upsert(*raster);
    auto message = std::make_shared<CommonGameModeMessages::RecordDrawingR>();
    message->Drawing = raster;
    sync->SendToEveryoneExcludingSelf(message, false);
}

void SyncZoPlayer::DistributeDrawingFully() {
    auto* sync = Sync(rm_);
    // The first argument covers the controller too, which is why the loop below uses sync without
    // testing it again.
    const auto resend =
        DrawingToResendOf(ValidSyncedState(rm_) != nullptr && sync != nullptr, *this, Screens.DrawModule);
    if (!resend) return;
    LogHelper::Debug("Sending everyone all our " + std::to_string(resend->lines.size()) +
                     " lines to make sure we didn't draw any while being disconnected!");
    WireOrderedSet<std::int32_t> ids;
    // Read once and not incremented: all the lines go out again under the latest version already
    // in use.
    const std::uint32_t version = DrawingContainer::LastVersion;
    for (const LineInformation& line : resend->lines) {
        sync->SendSingleLine(line, resend->drawingId, version, false);
        ids.insert(line.Ident);
    }
    sync->CallDeleteBulk(resend->drawingId, ids);
}

}  // namespace scrivora
