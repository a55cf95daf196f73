// Steps headless clients on one I/O service together, frame by frame.
#include "testsupport/net/ClientFleet.h"

#include <thread>

#include "testsupport/BoundedWait.h"
#include "testsupport/transport/CuttableLink.h"

namespace scrivora::testsupport {

ClientFleet::ClientFleet() : transport(std::make_shared<SystemTransportRuntime>(io)), closedPorts(ClosedPorts(io, 3)) {}

ClientFleet::~ClientFleet() { Stop(); }

void ClientFleet::Stop() {
    clients.clear();
    io.Stop();
}

HeadlessClient& ClientFleet::Add(const std::string& id, std::uint16_t relayPort, RelayConnectionConfig connection) {
    HeadlessClientConfig config;
    config.blessedPorts = closedPorts;
    config.connection = connection;
    clients.push_back(std::make_unique<HeadlessClient>(id, transport, config));
    clients.back()->UseRelay("127.0.0.1", relayPort);
    return *clients.back();
}

void ClientFleet::Frame() {
    for (auto& client : clients) client->Frame(kFrameSeconds);
    // About 1 ms of real time per 20 ms frame, so a loaded machine still completes a
    // loopback hello well within the race limit; no logic of a test waits on real time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1000);
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

bool ClientFleet::RunUntil(const std::function<bool()>& done, double maxFrameSeconds) {
    double frameSeconds = 0;
    PumpUntil([&] { return frameSeconds >= maxFrameSeconds || done(); },
              [&] {
                  Frame();
                  frameSeconds += kFrameSeconds;
              },
              kRealTimeLimit);
    return done();
}

bool ClientFleet::Create(HeadlessClient& client) {
    client.StartCreate();
    return RunUntil([&] { return client.Settled(); }) && client.createdOrJoined;
}

bool ClientFleet::Join(HeadlessClient& client, std::int32_t matchId) {
    client.StartJoin(matchId);
    return RunUntil([&] { return client.Settled(); }) && client.createdOrJoined;
}

}  // namespace scrivora::testsupport
