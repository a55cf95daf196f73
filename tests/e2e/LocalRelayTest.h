#pragma once
// Fixture of the end-to-end tests: the local relay in-process on 127.0.0.1 (port chosen by
// the system, missing-player time-outs on a clock the test sets) and a fleet of headless
// clients on real UDP sockets. Each client has its own runtime on a manual clock, its own
// settings store and port history; frames are stepped by the fleet and every wait is
// bounded, so a broken test stops by itself.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/net/ClientFleet.h"
#include "testsupport/transport/CuttableLink.h"
#include "tools/relay/RelayServer.h"

namespace scrivora::e2e {

class LocalRelayTest : public ::testing::Test, protected testsupport::ClientFleet {
protected:
    void SetUp() override {
        RelayServerConfig config;
        config.ports = {0};
        config.missingTimeoutMs = 60000;
        config.firstMatchId = 700;
        config.keepAliveIntervalMs = 100;  // a silent client is noticed in about half a second
        config.missingPingsUntilDisconnect = 3;
        config.disconnectTimeoutMs = 500;
        relay = LocalRelayServer::Create(config, transport, nullptr, [this] { return relayNowMs.load(); });
        relay->Start();
        relayPort = relay->Ports().at(0);
    }
    void TearDown() override {
        clients.clear();
        links.clear();
        relay->Stop();
        Stop();
    }

    // A client whose relay entry advertises `port` (by default the relay's) as its range.
    testsupport::HeadlessClient& AddClient(const std::string& id, std::optional<std::uint16_t> port = std::nullopt,
                                           RelayConnectionConfig connectionConfig = {}) {
        return Add(id, port.value_or(relayPort), connectionConfig);
    }

    std::atomic<std::int64_t> relayNowMs{0};
    std::shared_ptr<LocalRelayServer> relay;
    std::uint16_t relayPort = 0;
    std::vector<std::unique_ptr<testsupport::CuttableLink>> links;
};

// The suite name of the relay client's tests.
using RelayClientTest = LocalRelayTest;

}  // namespace scrivora::e2e
