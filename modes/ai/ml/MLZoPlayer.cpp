// The ML player object: drawing ids, the local start and the local player's sends
// (word choice, strokes and their edits, the finished drawing, the re-send after a
// reconnection) with the accolade figures they record.
#include "modes/ai/ml/MLZoPlayer.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "drawing/DrawingContainerLookup.h"
#include "match/accolades/DrawingFigures.h"
#include "match/round/RoundDrawingId.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/ai/ml/MLRoundManager.h"

namespace scrivora {

namespace {

MLModeMatchSyncController* Sync(MLRoundManager& rm) { return rm.SyncController.get(); }

// Null both without a state and with an invalid one. The pointer is borrowed from the round
// manager, so use it at once and do not store it.
const MLModeState* ValidSyncedState(const MLRoundManager& rm) {
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return nullptr;
    return rm.SyncedState.get();
}

}  // namespace

MLZoPlayer::MLZoPlayer(MLRoundManager& rm) : ZoPlayer(rm), rm_(rm) {}

// The cast gives null when there is no local player and when the local player belongs to another
// mode.
MLZoPlayer* MLZoPlayer::LocalOf(MatchContext& match) { return dynamic_cast<MLZoPlayer*>(match.Round().localPlayer); }

std::int32_t MLZoPlayer::GenDrawingId(std::uint32_t round) const {
    return MLModeMessages::MLDrawingId(PlayerIndex, round);
}

std::int32_t MLZoPlayer::GenDrawingId(const MLModeState& state) const { return GenDrawingId(state.CurrentGameRound); }

bool MLZoPlayer::TryGenDrawingId(std::int32_t& drawingId) const { return TryGenRoundDrawingId(*this, &rm_, drawingId); }

void MLZoPlayer::OnStartLocalClient() {
    ZoPlayer::OnStartLocalClient();
    // A state may have been applied before the local start; hiding the scenery and the waiting
    // screen then would undo what that state put on display.
    if (!stateConfiguredUI_) {
        if (Screens.Scenery != nullptr) Screens.Scenery->ShowGeneral(false);
        if (Screens.WaitScreen != nullptr) Screens.WaitScreen->Show(false);
    }
    SendStartInfoWhenLocalUserReady();
}

void MLZoPlayer::OnSelfDisconnected(std::int32_t skiffMatchId, bool userInitiated) {
    if (lastHandled_) {
        // The copy is taken before the phase is overwritten, so it keeps the real phase at the
        // moment of the drop. BaseClone returns the base type; release hands the ownership to the
        // shared pointer, and the cast relies on the clone being an MLModeState.
        std::unique_ptr<ModeState> copy = lastHandled_->BaseClone();
        stateOnDisconnect_ = std::shared_ptr<MLModeState>(static_cast<MLModeState*>(copy.release()));
        // The first state after the return then enters its phase anew.
        lastHandled_->SwitchToPhase(MLModeRoundPhase::Invalid);
    }
    ZoPlayer::OnSelfDisconnected(skiffMatchId, userInitiated);
}

void MLZoPlayer::SendOwnWord(std::uint8_t index) {
    // Figures are recorded before the base class sends the word. Without a state, a timer or
    // accolade data they are skipped and the word still goes out.
    if (const MLModeState* state = GetMostRecentState(); state != nullptr && state->Timer && accoladeData_) {
        accoladeData_->Floats.insert_or_assign(AccoladeEnum::WordChoice_Unfazed_TotalGame,
                                               state->Timer->ElapsedGametimeInSec());
        // Recorded only while at least one other player has yet to submit, so the last one to
        // choose gets no value here. The clamp stores 0 when the timer has already run out.
        if (!state->AllSubmittedExcept(PlayerIndex))
            accoladeData_->Floats.insert_or_assign(AccoladeEnum::Misc_Lightning,
                                                   std::max(state->Timer->DistanceToExpiry(), 0.0f));
    }
    ZoPlayer::SendOwnWord(index);
}

// Transmits just the id and a hash of the lines; the strokes themselves travel through
// DistributeDrawingPartial and DistributeDrawingFully. The hash must cover the same lines and id
// that peers hold. Missing accolade data, screen or timer only drops figures, never the
// submission.
void MLZoPlayer::SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines) {
    if (accoladeData_) {
        if (Screens.DrawModule != nullptr) AddDrawingFigures(*accoladeData_, Screens.DrawModule->Accolades());
        if (const MLModeState* state = GetMostRecentState(); state != nullptr && state->Timer) {
            accoladeData_->Floats.insert_or_assign(AccoladeEnum::Draw_SpeedDrawer_SingleRound,
                                                   state->Timer->ElapsedGametimeInSec());
            if (!state->AllSubmittedExcept(PlayerIndex))
                accoladeData_->Floats.insert_or_assign(AccoladeEnum::Misc_Lightning,
                                                       std::max(state->Timer->DistanceToExpiry(), 0.0f));
        }
    }
    if (auto* sync = Sync(rm_)) sync->FinalizeDrawing(drawingId, VectorDrawingContainer::Hash(lines, drawingId));
}

void MLZoPlayer::DistributeDrawingPartial(const LineInformation& line) {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    // The id is generated last, so it is attempted only when there is a controller, a valid state
    // and a stroke with points.
    if (sync == nullptr || ValidSyncedState(rm_) == nullptr || line.Points.empty() || !TryGenDrawingId(drawingId))
        return;
    sync->SendSingleLine(line, drawingId, DrawingContainer::LastVersion, true);
}

void MLZoPlayer::DistributeDrawingFully() {
    auto* sync = Sync(rm_);
    std::int32_t drawingId = 0;
    if (sync == nullptr || ValidSyncedState(rm_) == nullptr) {
        LogHelper::Warn("Unable to distribute drawing elements: No valid state available!");
        return;
    }
    // The strokes go out under the id of the current round, so this must run while the draw module
    // still holds that round's drawing.
    if (!TryGenDrawingId(drawingId) || Screens.DrawModule == nullptr) return;
    const std::vector<LineInformation> lines = Screens.DrawModule->OwnLines(false);
    LogHelper::Debug("Sending everyone all our " + std::to_string(lines.size()) +
                     " lines to make sure we didn't draw any while being disconnected!");
    for (const LineInformation& line : lines)
        sync->SendSingleLine(line, drawingId, DrawingContainer::LastVersion, true);
}

void MLZoPlayer::DrawCallUpdatePrecise(std::int32_t lineId, platform::Color color) {
    auto* sync = Sync(rm_);
    // Edits take their round from the last fully applied state, not from the synced one: a newer
    // round that has arrived but is not yet on screen must not receive edits of the old drawing.
    // Before the first applied state nothing is sent.
    if (sync == nullptr || !lastHandled_) return;
    sync->CallUpdatePrecise(GenDrawingId(*lastHandled_), lineId, color);
}

void MLZoPlayer::DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
    // The caller names the drawing here, so no applied state is needed, unlike in the other edits.
    if (auto* sync = Sync(rm_)) sync->CallUpdatePosition(drawId, lineId, line);
}

void MLZoPlayer::DrawCallClear() {
    auto* sync = Sync(rm_);
    // Clearing acts on a whole drawing, which makes the round of the id matter most: it comes from
    // the state the player's screen shows.
    if (sync == nullptr || !lastHandled_) return;
    sync->CallClear(GenDrawingId(*lastHandled_));
}

void MLZoPlayer::DrawCallDeletePrecise(std::int32_t lineId) {
    auto* sync = Sync(rm_);
    if (sync == nullptr || !lastHandled_) return;
    sync->CallDeletePrecise(GenDrawingId(*lastHandled_), lineId);
}

}  // namespace scrivora
