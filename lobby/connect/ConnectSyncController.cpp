// The joining client's send controller before the lobby: asks the host for the settings record and
// the player state.
#include "lobby/connect/ConnectSyncController.h"

#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonMessages.h"

namespace scrivora {

ConnectSyncController::ConnectSyncController(std::shared_ptr<ISkiffMatchLink> match)
    : SyncController(std::move(match)) {
    data_ = {Match().OnDataMessageRecd, [this](const SkiffPresence& sender, std::span<const std::uint8_t> payload) {
                 MessageDispatcher().OnDataMsgRecd(this, sender, payload);
             }};
}

ConnectSyncController::~ConnectSyncController() { Destroy(); }

void ConnectSyncController::RequestGameSpec() {
    SendToEveryoneIncludingSelf(std::make_shared<CommonMessages::GameSpecRequest>(), false);
}

void ConnectSyncController::RequestMatchPlayerState() {
    SendToHost(std::make_shared<CommonConnectionMessages::RequestMatchPlayerState>());
}

void ConnectSyncController::Destroy() {
    data_.Reset();
    MessageDispatcher().RemoveHandlers();
    SyncController::Destroy();
}

}  // namespace scrivora
