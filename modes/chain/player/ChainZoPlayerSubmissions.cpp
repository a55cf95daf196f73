// The local Chain player's sends: word choices and decisions, guesses, final drawings,
// the live stroke stream with its edits, pixel-art snapshots and the per-step accolade
// values.
#include "core/log/LogHelper.h"
#include "drawing/RasterizedDrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "match/MatchContext.h"
#include "match/accolades/DrawingFigures.h"
#include "match/round/DrawingResend.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/player/ChainStrokeFit.h"

namespace scrivora {

namespace {

// Shifting the 24-bit RGB value up one byte makes room for an opaque alpha: 0x102030 becomes
// 0x102030FF. The cast to unsigned comes first, so the shift is well defined for every input and
// anything above the low 24 bits drops out.
platform::Color ColorOfRgb(std::int32_t rgb) {
    return platform::Color::FromRgba32((static_cast<std::uint32_t>(rgb) << 8) | 0xFFU);
}

// A borrowed pointer that may be null, so each caller tests it before sending.
ChainModeMatchSyncController* Sync(ChainRoundManager& rm) { return rm.SyncController.get(); }

// The round manager's synced state when it is valid, else null.
const ChainModeState* ValidSyncedState(const ChainRoundManager& rm) {
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return nullptr;
    return rm.SyncedState.get();
}

}  // namespace

// Stores what the timer has left at the moment of a submission, but not when AllSubmittedExcept
// holds for this player. A later submission overwrites the earlier value instead of adding to it.
void ChainZoPlayer::RecordLightning(const ChainModeState& state) {
    if (!accoladeData_ || !state.Timer || state.AllSubmittedExcept(PlayerIndex)) return;
    accoladeData_->Floats.insert_or_assign(AccoladeEnum::Misc_Lightning, state.Timer->DistanceToExpiry());
}

// Takes the timings before handing over to the base class. The send itself depends on neither a
// state nor accolade data; without them only the figures are skipped.
void ChainZoPlayer::SendOwnWord(const std::string& word) {
    if (const ChainModeState* state = GetMostRecentState(); state != nullptr && accoladeData_) {
        if (state->Timer)
            accoladeData_->Floats.insert_or_assign(AccoladeEnum::WordChoice_Unfazed_TotalGame,
                                                   state->Timer->ElapsedGametimeInSec());
        RecordLightning(*state);
    }
    ZoPlayer::SendOwnWord(word);
}

void ChainZoPlayer::SendOwnWord(std::uint8_t index) {
    if (const ChainModeState* state = GetMostRecentState(); state != nullptr && accoladeData_) {
        if (state->Timer)
            accoladeData_->Floats.insert_or_assign(AccoladeEnum::WordChoice_Unfazed_TotalGame,
                                                   state->Timer->ElapsedGametimeInSec());
        RecordLightning(*state);
    }
    ZoPlayer::SendOwnWord(index);
}

// Goes through SendOwnWord rather than straight to the controller, so a choice made here also
// leaves its accolade timings.
void ChainZoPlayer::ForwardWordChoiceToHost(const std::string& word) {
    SetPleaseWait(true);
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->RemoveTimerAction();
    SendOwnWord(word);
}

// Unlike a word choice, a decision records no accolade value. The wait display is already set when
// the controller is looked up, so it stays on even if nothing can be sent.
void ChainZoPlayer::ForwardWordAcceptToHost(bool accept) {
    SetPleaseWait(true);
    if (Screens.RoundInfoDisplay != nullptr) Screens.RoundInfoDisplay->RemoveTimerAction();
    if (auto* sync = Sync(rm_)) sync->SendWordAccept(accept);
}

void ChainZoPlayer::SubmitGuess(const std::string& guess, bool isResend) {
    // A resend repeats an earlier guess, so it must not replace the timing taken when the guess
    // was first sent.
    if (!isResend && accoladeData_) {
        // The seconds from the phase start to the guess, whenever it is sent (the accolade
        // parser reads the value so); the state under application first, as it is newest.
        if (const ChainModeState* state = GetMostRecentState()) {
            if (state->Timer)
                accoladeData_->Floats.insert_or_assign(AccoladeEnum::Guess_SpeedGuesser_TotalGame,
                                                       state->Timer->ElapsedGametimeInSec());
            RecordLightning(*state);
        }
    }
    if (auto* sync = Sync(rm_)) sync->SendGuessToHost(guess);
    // Runs on resends too, and whether or not a controller was there to take the guess.
    if (Match().Safety().ApplyTextModeration() && PlayerHooks.greenLightOwnText) PlayerHooks.greenLightOwnText(guess);
}

// Sends the finished drawing in two steps: the whole record where it fits, then the hash that
// closes the drawing. The accolade figures are taken on the first submission only.
void ChainZoPlayer::SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines,
                                       bool isResend) {
    SetPleaseWait(true);
    if (!isResend && accoladeData_) {
        if (Screens.DrawModule != nullptr) AddDrawingFigures(*accoladeData_, Screens.DrawModule->Accolades());
        if (const ChainModeState* state = GetMostRecentState()) {
            if (state->Timer)
                accoladeData_->Floats.insert_or_assign(AccoladeEnum::Draw_SpeedDrawer_SingleRound,
                                                       state->Timer->ElapsedGametimeInSec());
            RecordLightning(*state);
        }
    }
    auto* sync = Sync(rm_);
    if (sync == nullptr) return;

    // Strokes that were simplified to fit their stream message go into the record and the
    // hash as they were streamed, so every peer's copy hashes to the final value.
    std::vector<LineInformation> record = lines;
    // The stored copies belong to one drawing. Without this check, a stroke of another drawing
    // with the same Ident would be swapped for the wrong shape. Strokes with no stored copy stay
    // as they were passed in.
    if (drawingId == simplifiedFor_) {
        for (LineInformation& line : record) {
            if (const auto found = simplifiedStrokes_.find(line.Ident); found != simplifiedStrokes_.end())
                line = found->second;
        }
    }
    auto drawing = std::make_shared<VectorDrawingContainer>(record);
    drawing->DrawingId = drawingId;
    drawing->Mode = record.empty() ? DrawingContainer::RecordMode::Lazy : DrawingContainer::RecordMode::Overwrite;
    drawing->IsPixelArt = PixelArtMode();
    // A first submission raises the shared counter and a resend reuses it: with LastVersion at 7,
    // the first send carries 8, and a resend straight after it carries 8 again.
    drawing->Version = isResend ? DrawingContainer::LastVersion : ++DrawingContainer::LastVersion;
    // Pixel art is sent as a raster image and skips the size check that vector records go through.
    if (drawing->IsPixelArt) {
        sync->RecordDrawing(std::make_shared<RasterizedDrawingContainer>(drawing->AsRasterized()));
    } else if (FitsOneMessage(RecordDrawingPayloadSize(drawing))) {
        sync->RecordDrawing(drawing);
    } else {
        // Too large for one message: the peers keep the copies built from the stream.
        LogHelper::Warn("We're not re-sending the whole image: Too many points!");
    }
    // Reached by all three branches, even when the record was too large to send. The hash covers
    // the record with its simplified strokes, not the lines passed in, and for pixel art it is
    // still taken from the strokes.
    sync->FinalizeDrawing(drawingId, VectorDrawingContainer::Hash(record, drawingId));
}

// Each snapshot overwrites the one before and takes a new version. As the counter is shared,
// strokes streamed afterwards carry the raised number too.
void ChainZoPlayer::SendPixelArtUpdate(const std::vector<std::uint8_t>& png) {
    auto* sync = Sync(rm_);
    const ChainModeState* state = ValidSyncedState(rm_);
    if (sync == nullptr || state == nullptr) return;
    auto snapshot = std::make_shared<RasterizedDrawingContainer>();
    snapshot->SetPngBytes(png);
    snapshot->DrawingId = GenDrawingId(*state);
    snapshot->IsPixelArt = PixelArtMode();
    snapshot->Mode = DrawingContainer::RecordMode::Overwrite;
    snapshot->Version = ++DrawingContainer::LastVersion;
    sync->RecordDrawing(snapshot);
}

// Returns the stroke in the form it was streamed, which may have fewer points than the input. If
// there is no valid state or drawing id, nothing is sent and the input comes back unchanged.
LineInformation ChainZoPlayer::DistributeDrawingPartial(const LineInformation& line) {
    if (ValidSyncedState(rm_) == nullptr) {
        LogHelper::Warn("Unable to distribute drawing element: No valid state available!");
        return line;
    }
    std::int32_t drawingId = 0;
    if (!TryGenDrawingId(drawingId)) {
        LogHelper::Warn("Unable to distribute drawing element: no drawingID available!");
        return line;
    }
    return StreamStroke(line, drawingId);
}

LineInformation ChainZoPlayer::StreamStroke(const LineInformation& line, std::int32_t drawingId) {
    // Only read, not raised: streamed strokes share the current version, while snapshots and first
    // final submissions move it on.
    const std::uint32_t version = DrawingContainer::LastVersion;
    bool simplified = false;
    LineInformation sent = FitStrokeToMessage(line, drawingId, version, &simplified);
    if (simplified) {
        // Copies are kept for one drawing at a time. The first simplified stroke of a new drawing
        // clears the old set before the id changes, and SubmitFinalDrawing later looks the copies
        // up by the same Ident.
        if (simplifiedFor_ != drawingId) simplifiedStrokes_.clear();
        simplifiedFor_ = drawingId;
        simplifiedStrokes_.insert_or_assign(line.Ident, sent);
        LogHelper::Debug("Stroke " + std::to_string(line.Ident) + " simplified from " +
                         std::to_string(line.Points.size()) + " to " + std::to_string(sent.Points.size()) +
                         " points to fit one message");
    }
    if (auto* sync = Sync(rm_)) sync->SendSingleLine(sent, drawingId, version, true);
    return sent;
}

// Streams every stroke again one by one, so oversized ones are fitted to a message as before and
// their stored copies renewed.
void ChainZoPlayer::DistributeDrawingFully() {
    const auto resend = DrawingToResendOf(ValidSyncedState(rm_) != nullptr, *this, Screens.DrawModule);
    if (!resend) return;
    for (const LineInformation& line : resend->lines) StreamStroke(line, resend->drawingId);
}

// Takes the drawing id from the last handled state, and sends 0 when no state has been handled
// yet.
void ChainZoPlayer::DrawCallUpdatePrecise(std::int32_t lineId, std::int32_t color) {
    if (auto* sync = Sync(rm_))
        sync->CallUpdatePrecise(lastHandled_ ? GenDrawingId(*lastHandled_) : 0, lineId, ColorOfRgb(color));
}

// The caller supplies the drawing id here. Mind the order: the controller takes the drawing id
// first, then the line id.
void ChainZoPlayer::DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    if (auto* sync = Sync(rm_)) sync->CallUpdatePosition(drawId, lineId, line);
}

void ChainZoPlayer::DrawCallUpdateRow(std::int32_t fromId, std::int32_t toId, std::int32_t color) {
    if (auto* sync = Sync(rm_))
        sync->CallUpdateRow(lastHandled_ ? GenDrawingId(*lastHandled_) : 0, fromId, toId, ColorOfRgb(color));
}

void ChainZoPlayer::DrawCallDeletePrecise(std::int32_t lineId) {
    std::int32_t drawingId = 0;
    TryGenDrawingId(drawingId);  // sent with id 0 when there is none
    if (auto* sync = Sync(rm_)) sync->CallDeletePrecise(drawingId, lineId);
}

// As with a single delete, the result of the id lookup is ignored and the call still goes out.
void ChainZoPlayer::DrawCallDeleteRow(std::int32_t fromId, std::int32_t toId) {
    std::int32_t drawingId = 0;
    TryGenDrawingId(drawingId);
    if (auto* sync = Sync(rm_)) sync->CallDeleteRow(drawingId, fromId, toId);
}

// Names the drawing only, with no stroke ids. It is sent even without a drawing id, whereas
// DistributeDrawingPartial sends nothing in that case.
void ChainZoPlayer::DrawCallClear() {
    std::int32_t drawingId = 0;
    TryGenDrawingId(drawingId);
    if (auto* sync = Sync(rm_)) sync->CallClear(drawingId);
}

}  // namespace scrivora
