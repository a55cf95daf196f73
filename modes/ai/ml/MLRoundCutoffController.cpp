// ML: machine learning. After a phase's grace period the host completes it for every player who has
// not submitted; a partial drawing is judged as it is.
#include "modes/ai/ml/MLRoundCutoffController.h"

#include "drawing/VectorDrawingContainer.h"
#include "modes/ai/ml/MLRoundManager.h"

namespace scrivora {

using Phase = MLModeRoundPhase;

void MLRoundCutoffController::StartNewTimerForChangedState(const std::shared_ptr<MLModeState>& newState) {
    switch (newState->RoundPhase) {
        case Phase::WaitForConnect:
            SetNewCutoffTimer(newState, kWaitForConnectGrace, [this] { RM.TryStartGame(true); });
            break;
        case Phase::ChoosingWord:
            SetNewCutoffTimer(newState, kChoosingWordGrace, [this] { ChooseForSilentPlayers(); });
            break;
        case Phase::Drawing: SetNewCutoffTimer(newState, kDrawingGrace, [this] { SubmitEmptyDrawings(); }); break;
        case Phase::RoundEnding:
            SetNewCutoffTimer(newState, kRoundEndingGrace, [this] { CountPresentationsWatched(); });
            break;
        case Phase::Invalid:
        case Phase::MatchEnding: ClearTimer(); break;
    }
}

void MLRoundCutoffController::ChooseForSilentPlayers() {
    for (std::uint8_t idx : GetPlayersWithoutSubmission(*RM.SyncedState)) {
        const std::string id = RM.PlayerIndexToId(idx);
        if (!id.empty()) RM.RoundManager::ReceiveWordChoice(id, static_cast<std::uint8_t>(0));
    }
}

void MLRoundCutoffController::SubmitEmptyDrawings() {
    const std::uint32_t round = RM.SyncedState->CurrentGameRound;
    for (std::uint8_t idx : GetPlayersWithoutSubmission(*RM.SyncedState)) {
        MLZoPlayer* player = RM.PlayerIndexToPlayer(idx);
        if (player == nullptr) continue;
        auto drawing = std::make_shared<VectorDrawingContainer>();
        drawing->DrawingId = player->GenDrawingId(round);
        drawing->IsPixelArt = false;
        // Lazy: a peer that holds part of the drawing keeps it; it is judged as it is.
        drawing->Mode = DrawingContainer::RecordMode::Lazy;
        drawing->FinalHash = drawing->Hash();
        RM.SyncController->RecordDrawing(drawing);
        // The lazy record leaves an empty placeholder of the local player as it is; its
        // final hash makes it final here, so the evaluation does not wait for it.
        RM.SyncController->Drawings().Finalize(drawing->DrawingId, drawing->FinalHash);
        RM.ReceiveDrawing(idx, drawing->DrawingId);
    }
}

void MLRoundCutoffController::CountPresentationsWatched() {
    for (std::uint8_t idx : GetPlayersWithoutSubmission(*RM.SyncedState)) RM.RecordPresentationDone(idx);
}

}  // namespace scrivora
