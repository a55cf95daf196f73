#pragma once
// The host's lobby heartbeat against the local services, for the end-to-end tests: device
// login, the lobby service client and the heartbeat on one headless client's runtime. Kept
// apart from the relay's headers, whose RelayServer shares its name with the lobby
// service's record.
#include <functional>
#include <memory>
#include <optional>

#include "net/sync/SyncController.h"
#include "testsupport/net/HeadlessClient.h"

namespace scrivora::e2e {

class LobbyHeartbeatRig {
public:
    // Starts the services on 127.0.0.1 and logs the host's device in (Login() runs frames
    // through the caller's loop, so it only starts it).
    LobbyHeartbeatRig(testsupport::HeadlessClient& host, std::function<SyncController*()> sync);
    ~LobbyHeartbeatRig();

    bool Started() const;
    // None until the login answered, then whether it succeeded.
    std::optional<bool> LoggedIn() const;
    // One frame of the heartbeat on the host's clock.
    void Step(double frameSeconds);
    int PostsSent() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace scrivora::e2e
