// The relay under attack on real UDP over loopback: half-open fragmented messages must not
// keep its memory, and a flood of hellos that are never followed up must not keep a real
// client out. The attacker is a raw socket per connection (any 127.x.y.z source address
// reaches the relay on 127.0.0.1), so it can send what no client would.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "tools/relay/RelayServer.h"
#include "tools/relay/tests/integration/RelayWireProbe.h"
#include "transport/BytePrepender.h"
#include "transport/MessageFragment.h"

namespace scrivora {
namespace {

using relay_test::Bytes;
using relay_test::Events;
using relay_test::RelayWireProbe;

// One raw UDP socket with its own source address and port.
class RawPeer {
public:
    RawPeer(const std::string& sourceAddress, std::uint16_t relayPort) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        inet_pton(AF_INET, sourceAddress.c_str(), &from.sin_addr);
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0;
        to_.sin_family = AF_INET;
        to_.sin_port = htons(relayPort);
        inet_pton(AF_INET, "127.0.0.1", &to_.sin_addr);
    }
    ~RawPeer() {
        if (fd_ >= 0) close(fd_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    bool Bound() const { return bound_; }

    void Hello(const std::string& titleUserId) {
        HandshakeMsg hello;
        hello.PlayfabTitleUserId = titleUserId;
        hello.PlayerNickname = titleUserId;
        Bytes packet{static_cast<std::uint8_t>(UdpSendOption::Hello), 0, NextId(), 0};
        const Bytes handshake = hello.ToHandshakeBytes();
        packet.insert(packet.end(), handshake.begin(), handshake.end());
        Send(packet);
    }
    // One piece of a message that says it is `total` bytes long and never gets the rest.
    void HalfOpenFragment(std::int32_t chunkId, std::uint16_t total, std::size_t pieceSize) {
        Bytes packet{static_cast<std::uint8_t>(SendOption::ReliableFragment), 0, NextId()};
        for (int shift = 0; shift < 32; shift += 8) packet.push_back(static_cast<std::uint8_t>(chunkId >> shift));
        packet.push_back(static_cast<std::uint8_t>(total));
        packet.push_back(static_cast<std::uint8_t>(total >> 8));
        packet.push_back(0);  // offset 0
        packet.push_back(0);
        for (std::size_t length = pieceSize;; length >>= 7) {  // packed piece length
            packet.push_back(static_cast<std::uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            if (length <= 0x7F) break;
        }
        packet.insert(packet.end(), pieceSize, 0x5A);
        Send(packet);
    }
    void Leave() { Send({static_cast<std::uint8_t>(UdpSendOption::Disconnect)}); }

private:
    std::uint8_t NextId() { return ++lastId_; }
    void Send(const Bytes& packet) {
        const Bytes datagram = BytePrepender::PrependRandomData(packet, 0);
        (void)sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }

    int fd_ = -1;
    bool bound_ = false;
    sockaddr_in to_{};
    std::uint8_t lastId_ = 0;
};

// The sanitizers' allocators keep freed blocks resident (ASan's quarantine holds them to
// catch a late use), so resident memory says nothing of what the relay gave back there;
// the relay's own count of partial bytes is checked in every build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentMemoryIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kResidentMemoryIsMeaningful = false;
#else
constexpr bool kResidentMemoryIsMeaningful = true;
#endif
#else
constexpr bool kResidentMemoryIsMeaningful = true;
#endif

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class RelayAttackLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.ports = {0};
        server = LocalRelayServer::Create(config, runtime);
        server->Start();
        port = server->Ports().at(0);
    }
    void TearDown() override {
        server->Stop();
        io.Stop();
    }
    // Fragments of `connections` peers, 64 half-open messages each, the peers then leave;
    // returns once the relay has dropped every partial of theirs.
    void HalfOpenFragments(int connections) {
        // Partials the relay has opened so far: the open ones and those dropped for room.
        const auto dropped = MessageFragment::PartialsDroppedForRoom();
        const auto opened = [dropped] {
            return MessageFragment::PartialsDroppedForRoom() - dropped + MessageFragment::GlobalPartialBytes() / 64000;
        };
        std::vector<std::unique_ptr<RawPeer>> peers;
        for (int i = 0; i < connections; ++i) {
            peers.push_back(std::make_unique<RawPeer>("127.0.0.1", port));
            ASSERT_TRUE(peers.back()->Bound());
            peers.back()->Hello("attacker" + std::to_string(i));
            for (int chunk = 0; chunk < 64; ++chunk) peers.back()->HalfOpenFragment(chunk + 1, 64000, 1000);
            // One peer's burst at a time, so the socket's receive buffer takes it whole.
            ASSERT_TRUE(events.WaitUntil([&] { return opened() >= (i + 1) * 64; }, 10000))
                << "peer " << i << ": " << opened() << " partials opened";
            peakPartialBytes = std::max(peakPartialBytes, MessageFragment::GlobalPartialBytes());
        }
        peakResident = std::max(peakResident, ResidentBytes());
        for (auto& peer : peers) peer->Leave();
        EXPECT_TRUE(events.WaitUntil([] { return MessageFragment::GlobalPartialBytes() == 0; }, 10000));
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    Events events;
    RelayServerConfig config;
    std::shared_ptr<LocalRelayServer> server;
    std::uint16_t port = 0;
    std::int64_t peakPartialBytes = 0;
    std::int64_t peakResident = 0;
};

TEST_F(RelayAttackLoopbackTest, HalfOpenFragmentsOf120ConnectionsGiveTheirMemoryBack) {
    HalfOpenFragments(8);  // the pools grow to their working size
    const std::int64_t start = ResidentBytes();
    HalfOpenFragments(120);
    const std::int64_t after = ResidentBytes();
    EXPECT_LE(peakPartialBytes, MessageFragment::GlobalPartialBudget());
    if (kResidentMemoryIsMeaningful) {
        EXPECT_LE(after, start + start / 10)
            << "resident " << start / 1024 << " KiB before, " << after / 1024 << " KiB after";
    }
    std::cout << "[ figures  ] resident " << start / 1024 << " KiB at the start, " << peakResident / 1024
              << " KiB with 120 x 64 half-open messages, " << after / 1024 << " KiB after they left\n";
}

TEST_F(RelayAttackLoopbackTest, ARealClientGetsInWithinASecondDuringAHelloFlood) {
    struct Flood {
        const char* name;
        std::string (*source)(int i);
    };
    const Flood floods[] = {
        {"1000 hellos from one address", [](int) { return std::string("127.0.0.2"); }},
        {"1000 hellos from 250 addresses", [](int i) { return "127.0.1." + std::to_string(1 + i % 250); }},
    };
    int attempt = 0;
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.name);
        for (int i = 0; i < 1000; ++i) {
            RawPeer peer(flood.source(i), port);  // a port of its own each time
            ASSERT_TRUE(peer.Bound());
            peer.Hello("flood" + std::to_string(i));
        }
        const auto start = std::chrono::steady_clock::now();
        RelayWireProbe client(runtime, events, port, "real" + std::to_string(++attempt));
        ASSERT_TRUE(client.Connect());
        ASSERT_FALSE(client.Disconnected());
        client.CreateGame();
        const auto created = client.Next(PlayerMessageTags::CreateGame, 1000);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->As<GameCreatedMsg>().Error, CreateOrJoinErrorCode::None);
        EXPECT_LT(took, std::chrono::seconds(1))
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
}

}  // namespace
}  // namespace scrivora
