#pragma once
// Headless clients on one I/O service, stepped together: each frame advances every
// client's clock by the same frame time, and between frames the I/O threads get a moment
// to move datagrams. Waits are bounded in frame time and in real time, so a broken test
// stops by itself. The relay the clients reach is the caller's (tests/e2e starts the local
// one).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/netio/IoService.h"
#include "testsupport/net/HeadlessClient.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora::testsupport {

class ClientFleet {
public:
    static constexpr double kFrameSeconds = 0.02;
    static constexpr std::chrono::seconds kRealTimeLimit{20};

    ClientFleet();
    ~ClientFleet();
    ClientFleet(const ClientFleet&) = delete;
    ClientFleet& operator=(const ClientFleet&) = delete;

    // A client whose new matches go to the relay at 127.0.0.1:relayPort, racing the
    // fleet's closed ports first.
    HeadlessClient& Add(const std::string& id, std::uint16_t relayPort, RelayConnectionConfig connection = {});

    // One frame of every client, then a moment for the network.
    void Frame();
    // Runs frames until done() holds, at most maxFrameSeconds of frame time and
    // kRealTimeLimit of real time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxFrameSeconds = 15.0);
    void RunFor(double frameSeconds) {
        RunUntil([] { return false; }, frameSeconds);
    }
    // Creates a match (or joins one) and runs until it is settled; true when in the match.
    bool Create(HeadlessClient& client);
    bool Join(HeadlessClient& client, std::int32_t matchId);

    // Removes every client, then stops the I/O service.
    void Stop();

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport;
    // Ports on which nothing listens, raced first by every client.
    std::vector<std::int32_t> closedPorts;
    std::vector<std::unique_ptr<HeadlessClient>> clients;
};

}  // namespace scrivora::testsupport
