// ML: machine learning. Sends the ML mode's messages to every player or the host, looping
// "everyone" messages back to the local dispatcher.
#include "modes/ai/ml/MLModeMatchSyncController.h"

#include "modes/ai/ml/MLModeMessages.h"
#include "net/sync/CommonGameModeMessages.h"

namespace scrivora {

namespace gm = CommonGameModeMessages;

void MLModeMatchSyncController::UpdateMatchState(const std::shared_ptr<MLModeMessages::MLModeState>& state) {
    SendToEveryoneIncludingSelf(state, true);
}

void MLModeMatchSyncController::SendMLPresentationDone() {
    auto msg = std::make_shared<gm::MsgConfirm>();
    msg->IsAutoAccept = false;
    SendToHost(msg);
}

}  // namespace scrivora
