#pragma once
// The fixture of the lobby and menu loopback tests: the local relay, the local services
// listing it, and lobby peers logged in on demand. Tests hold the peers by reference; they
// go before the relay and the services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LocalRelayTest.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {

class LobbyServicesTest : public LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareNetPartyMessages();
        DeclareSyncPartyMessages();
        DeclareLobbyPartyMessages();
        MessageDispatcher::InitTypes();
        ServicesConfig config;
        config.relays.push_back(LocalRelay{"127.0.0.1", relayPort, relayPort + 1});
        services = std::make_unique<ServicesServer>(config);
        ASSERT_TRUE(services->Start());
    }
    void TearDown() override {
        peers.clear();
        LocalRelayTest::TearDown();
        services.reset();
    }

    // A new peer, once it has logged in and fetched the relays (within `realSeconds`);
    // `hostPlayerLimit` is the lobby size it hosts with.
    LobbyFlowPeer& Peer(const std::string& id, double realSeconds = 15.0, int hostPlayerLimit = 8) {
        auto& client = AddClient(id);
        peers.push_back(std::make_unique<LobbyFlowPeer>(client, services->BaseUrl(), hostPlayerLimit));
        LobbyFlowPeer& peer = *peers.back();
        EXPECT_TRUE(RunUntil([&] { return peer.Ready(); }, realSeconds)) << id;
        return peer;
    }

    std::unique_ptr<ServicesServer> services;
    std::vector<std::unique_ptr<LobbyFlowPeer>> peers;
};

}  // namespace scrivora::e2e
