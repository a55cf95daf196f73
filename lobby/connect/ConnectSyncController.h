#pragma once
// The send controller a joining client uses between joining the relay match and entering
// the lobby: it asks the host for the settings record and, for a running match, the match
// player state. The connection handler registers its own handlers on the dispatcher and
// drives the retries. Main thread only.
#include <memory>

#include "net/sync/SyncController.h"

namespace scrivora {

class ConnectSyncController final : public SyncController {
public:
    explicit ConnectSyncController(std::shared_ptr<ISkiffMatchLink> match);
    ~ConnectSyncController() override;

    // GameSpecRequest to everyone, self included (only the host answers it).
    void RequestGameSpec();
    // RequestMatchPlayerState to the host.
    void RequestMatchPlayerState();

    // Unsubscribes from the match and removes every handler.
    void Destroy() override;

private:
    platform::Event<const SkiffPresence&, std::span<const std::uint8_t>>::Scoped data_;
};

}  // namespace scrivora
