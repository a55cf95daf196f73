#pragma once
// Test rig for the relay client on real UDP sockets over 127.0.0.1: the local relay runs
// in-process, each simulated client has its own runtime on a manual clock, its own
// settings store and port history, and a relay match. Frames are stepped by hand; between
// frames the I/O thread gets a moment to move datagrams. Every wait is bounded in real
// time, so a broken test stops by itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/client/SkiffConnectionHandler.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "tools/relay/RelayServer.h"

namespace scrivora::testing {

// A UDP forwarder between one client and the relay whose link can be cut silently: while
// cut, datagrams in both directions are dropped without a trace, as on a dead network.
class CuttableLink {
public:
    CuttableLink(platform::IoService& io, std::uint16_t relayPort) : front_(io), back_(io) {
        relay_.address = platform::IpAddress::Loopback(platform::AddressFamily::V4);
        relay_.port = relayPort;
        front_.Open(platform::AddressFamily::V4, false);
        front_.Bind(0);
        back_.Open(platform::AddressFamily::V4, false);
        back_.Bind(0);
        front_.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            {
                std::lock_guard lock(mutex_);
                client_ = from;
            }
            if (!cut_) back_.SendTo(data, relay_);
        });
        back_.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            std::optional<platform::IpEndpoint> client;
            {
                std::lock_guard lock(mutex_);
                client = client_;
            }
            if (!cut_ && client) front_.SendTo(data, *client);
        });
    }
    ~CuttableLink() {
        front_.Close();
        back_.Close();
    }
    std::uint16_t Port() const { return front_.LocalPort(); }
    void Cut() { cut_ = true; }
    void Restore() { cut_ = false; }

private:
    platform::UdpSocket front_;
    platform::UdpSocket back_;
    platform::IpEndpoint relay_;
    std::mutex mutex_;
    std::optional<platform::IpEndpoint> client_;
    std::atomic<bool> cut_{false};
};

// Port numbers on which nothing listens: bound once by the system, then released.
inline std::vector<std::int32_t> ClosedPorts(platform::IoService& io, int count) {
    std::vector<std::unique_ptr<platform::UdpSocket>> sockets;
    std::vector<std::int32_t> ports;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<platform::UdpSocket>(io);
        socket->Open(platform::AddressFamily::V4, false);
        socket->Bind(0);
        ports.push_back(socket->LocalPort());
        sockets.push_back(std::move(socket));
    }
    for (auto& socket : sockets) socket->Close();
    return ports;
}

struct SimulatedClient {
    SimulatedClient(std::string id, std::shared_ptr<SystemTransportRuntime> transport,
                    std::vector<std::int32_t> blessedPorts, RelayConnectionConfig connectionConfig)
        : clock(std::make_shared<platform::ManualClock>(1000.0)), runtime(platform::RuntimeConfig{}, clock) {
        identity.PlayfabTitleUserId = id;
        identity.PlayfabUserName = "nick-" + id;
        identity.SessionTicket = "ticket-" + id;
        RelayPortChoiceConfig portConfig;
        portConfig.BlessedPorts = std::move(blessedPorts);
        relays = std::make_unique<SkiffRelayServerHandler>(store, portConfig);
        auto identitySource = [this] { return identity; };
        handler = SkiffConnectionHandler::Create(runtime, std::move(transport), *relays, identitySource, connectionConfig);
        match = SkiffMatch::Create(runtime, handler, identitySource);
        match->OnRemotePlayerJoined.Subscribe([this](SkiffMatch*, const SkiffPresence& p) { joined.push_back(p.PlayfabUserId); });
        match->OnRemotePlayerLeft.Subscribe([this](SkiffMatch*, const SkiffPresence& p) { left.push_back(p.PlayfabUserId); });
        match->OnRemotePlayerLeftBuffered.Subscribe(
            [this](SkiffMatch*, const SkiffPresence& p) { leftBuffered.push_back(p.PlayfabUserId); });
        match->OnHostPromotion.Subscribe([this](std::string host) { promotions.push_back(host); });
        match->OnNetworkLeft.Subscribe([this](std::int32_t id, DCReason reason) { networkLeft.emplace_back(id, reason); });
        match->OnDataMessageRecd.Subscribe([this](SkiffMatch*, const SkiffPresence& from, std::span<const std::uint8_t> bytes) {
            received.emplace_back(from.PlayfabUserId, std::string(bytes.begin(), bytes.end()));
        });
    }
    ~SimulatedClient() {
        match.reset();
        handler.reset();
    }

    void Frame(double seconds) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    std::vector<std::string> RemoteIds() const {
        std::vector<std::string> ids;
        for (const auto& p : match->RemotePlayers()) ids.push_back(p.PlayfabUserId + (p.IsMissing ? "?" : ""));
        return ids;
    }

    std::shared_ptr<platform::ManualClock> clock;
    platform::Runtime runtime;
    platform::MemoryKeyValueStore store;
    standin::RelayIdentity identity;
    std::unique_ptr<SkiffRelayServerHandler> relays;
    std::shared_ptr<SkiffConnectionHandler> handler;
    std::shared_ptr<SkiffMatch> match;

    std::vector<std::string> joined, left, leftBuffered, promotions;
    std::vector<std::pair<std::int32_t, DCReason>> networkLeft;
    std::vector<std::pair<std::string, std::string>> received;
    std::optional<std::int32_t> createdOrJoined;
    std::optional<std::pair<bool, CreateOrJoinErrorCode>> failure;
};

class RelayClientTest : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 0.02;

    void SetUp() override {
        RelayServerConfig config;
        config.ports = {0};
        config.missingTimeoutMs = 60000;
        config.firstMatchId = 700;
        config.keepAliveIntervalMs = 100;  // a silent client is noticed in about half a second
        config.missingPingsUntilDisconnect = 3;
        config.disconnectTimeoutMs = 500;
        relay = RelayServer::Create(config, transport, nullptr, [this] { return relayNowMs.load(); });
        relay->Start();
        relayPort = relay->Ports().at(0);
        closedPorts = ClosedPorts(io, 3);
    }
    void TearDown() override {
        clients.clear();
        links.clear();
        relay->Stop();
        io.Stop();
    }

    // A client whose relay entry advertises `port` as its whole range, behind `blessed`.
    SimulatedClient& AddClient(const std::string& id, std::optional<std::uint16_t> port = std::nullopt,
                               RelayConnectionConfig connectionConfig = {}) {
        clients.push_back(std::make_unique<SimulatedClient>(id, transport, closedPorts, connectionConfig));
        auto& client = *clients.back();
        const std::uint16_t target = port.value_or(relayPort);
        client.relays->SetPreferredRelayForNewGame(LobbyRelayServer{"local", "127.0.0.1", target, target + 1});
        return client;
    }

    // Runs frames of every client until the condition holds, at most `maxFrameSeconds` of
    // frame time and 20 s of real time. Returns whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxFrameSeconds = 15.0) {
        const auto realDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (double t = 0; t < maxFrameSeconds; t += kFrameSeconds) {
            if (done()) return true;
            for (auto& client : clients) client->Frame(kFrameSeconds);
            GiveTheNetworkAMoment();
            if (std::chrono::steady_clock::now() > realDeadline) return done();
        }
        return done();
    }
    void RunFor(double frameSeconds) {
        RunUntil([] { return false; }, frameSeconds);
    }
    // Lets the I/O threads move datagrams (about 1 ms of real time per 20 ms frame, so a
    // loaded machine still completes a loopback hello well within the race limit); no
    // logic of the test waits on real time.
    static void GiveTheNetworkAMoment() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(1000);
        while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }

    bool Create(SimulatedClient& client) {
        client.match->CreateAndJoinNetwork([&client](std::int32_t id) { client.createdOrJoined = id; },
                                           [&client](bool up, CreateOrJoinErrorCode code) { client.failure = {up, code}; });
        return RunUntil([&] { return client.createdOrJoined || client.failure; }) && client.createdOrJoined;
    }
    bool Join(SimulatedClient& client, std::int32_t matchId) {
        client.createdOrJoined.reset();
        client.failure.reset();
        client.match->JoinNetwork(matchId, "127.0.0.1", [&client](std::int32_t id) { client.createdOrJoined = id; },
                                  [&client](bool up, CreateOrJoinErrorCode code) { client.failure = {up, code}; });
        return RunUntil([&] { return client.createdOrJoined || client.failure; }) && client.createdOrJoined;
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport = std::make_shared<SystemTransportRuntime>(io);
    std::atomic<std::int64_t> relayNowMs{0};
    std::shared_ptr<RelayServer> relay;
    std::uint16_t relayPort = 0;
    std::vector<std::int32_t> closedPorts;
    std::vector<std::unique_ptr<CuttableLink>> links;
    std::vector<std::unique_ptr<SimulatedClient>> clients;
};

}  // namespace scrivora::testing
