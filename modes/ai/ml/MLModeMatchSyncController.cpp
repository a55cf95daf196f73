// ML: machine learning. Sends the ML mode's messages to every player or the host, looping
// "everyone" messages back to the local dispatcher.
#include "modes/ai/ml/MLModeMatchSyncController.h"

#include "core/ColorExt.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "net/party/DrawingMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace gm = CommonGameModeMessages;

void MLModeMatchSyncController::UpdateMatchState(const std::shared_ptr<MLModeMessages::MLModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void MLModeMatchSyncController::FinalizeDrawing(std::int32_t drawingId, std::int32_t finalHash) {
    auto msg = std::make_shared<gm::MsgDrawingFinished>();
    msg->DrawingID = drawingId;
    msg->FinalHash = finalHash;
    SendToEveryoneIncludingSelf(msg, false);
}

void MLModeMatchSyncController::CallUpdatePrecise(std::int32_t drawId, std::int32_t lineId,
                                                  const platform::Color& color) {
    auto msg = std::make_shared<gm::CallUpdateColorPrecise>();
    msg->DrawId = drawId;
    msg->LineId = lineId;
    msg->Color = ColorExt::ToHex(color);
    SendToEveryoneIncludingSelf(msg, false);
}

void MLModeMatchSyncController::CallClear(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::CallClear>();
    msg->DrawingId = drawingId;
    SendToEveryoneIncludingSelf(msg, false);
}

void MLModeMatchSyncController::CallDeletePrecise(std::int32_t drawingId, std::int32_t lineId) {
    auto msg = std::make_shared<gm::CallDeletePrecise>();
    msg->DrawingId = drawingId;
    msg->LineInfoId = lineId;
    SendToEveryoneIncludingSelf(msg, false);
}

void MLModeMatchSyncController::RemoveDrawing(std::int32_t drawingId) {
    auto msg = std::make_shared<gm::RemoveDrawing>();
    msg->Id = drawingId;
    SendToEveryoneIncludingSelf(msg, true);
}

void MLModeMatchSyncController::SendMLPresentationDone() {
    auto msg = std::make_shared<gm::MsgConfirm>();
    msg->IsAutoAccept = false;
    SendToHost(msg);
}

}  // namespace scrivora
