// Full DTLS handshakes per second against a listener with 4 workers on 127.0.0.1: each
// round connects a batch of clients at once (each through its own prefix forwarder, as
// the client writes the 8-byte datagram prefix and the listener does not) and waits until
// every one is connected. The clients' own work runs in the same process.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/dtls/DtlsConnection.h"
#include "transport/dtls/DtlsConnectionListener.h"

namespace {

using namespace scrivora;
using Bytes = std::vector<std::uint8_t>;
const platform::IpAddress kLoopback = *platform::IpAddress::Parse("127.0.0.1");

// Sits between one client and the listener with a socket facing each. Client datagrams lose their
// first 8 bytes and replies gain 8. As each forwarder sends from its own port, the listener sees a
// distinct peer address for every client.
struct Forwarder {
    Forwarder(platform::IoService& io, std::uint16_t serverPort)
        : clientSide(io), serverSide(io), server{kLoopback, serverPort} {
        (void)clientSide.Open(platform::AddressFamily::V4, false);
        (void)clientSide.Bind(platform::IpEndpoint{kLoopback, 0});
        (void)serverSide.Open(platform::AddressFamily::V4, false);
        (void)serverSide.Bind(platform::IpEndpoint{kLoopback, 0});
        (void)clientSide.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            {
                // One callback writes the client's address and the other reads it, so both take
                // the lock.
                std::lock_guard lock(mutex);
                client = from;
            }
            // A datagram of 8 bytes or fewer holds nothing beyond the prefix and is dropped; one
            // of 108 bytes goes on as 100.
            if (data.size() > 8) (void)serverSide.SendTo(data.subspan(8), server);
        });
        (void)serverSide.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            Bytes prefixed(8, 0x5c);
            prefixed.insert(prefixed.end(), data.begin(), data.end());
            std::optional<platform::IpEndpoint> to;
            {
                // The address is copied under the lock and the send happens after it is released.
                // Until the client has sent something there is no address, and a reply is dropped.
                std::lock_guard lock(mutex);
                to = client;
            }
            if (to) (void)clientSide.SendTo(prefixed, *to);
        });
    }
    // The receive callbacks use mutex and client, which are declared after the sockets and so are
    // destroyed before them. Closing both sockets here comes ahead of that.
    ~Forwarder() {
        clientSide.Close();
        serverSide.Close();
    }
    platform::UdpSocket clientSide, serverSide;
    platform::IpEndpoint server;
    std::mutex mutex;
    std::optional<platform::IpEndpoint> client;
};

void Dtls_ServerHandshakes4Workers(benchmark::State& state) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    // Key and certificate are made once, before the timed loop, so RSA key generation is not part
    // of the figure.
    const auto key = platform::PrivateKey::GenerateRsa(2048);
    const auto certificate = platform::X509Certificate::CreateSelfSigned(*key, "bench");
    auto listener = dtls::DtlsConnectionListener::Create(4, {"127.0.0.1", 0}, nullptr, IPMode::IPv4, io, runtime);
    listener->SetCertificate(*certificate, *key);
    // Atomic because the handler may run on a thread other than the one that reads it below.
    std::atomic<int> accepted{0};
    listener->NewConnection.Subscribe([&](const NewConnectionEventArgs&) { ++accepted; });
    listener->Start();

    constexpr int kBatch = 25;
    std::int64_t handshakes = 0;
    for (auto _ : state) {
        // Declared before clients, so the forwarders outlive the connections that send through
        // them.
        std::vector<std::unique_ptr<Forwarder>> forwarders;
        std::vector<std::shared_ptr<dtls::DtlsConnection>> clients;
        for (int i = 0; i < kBatch; ++i) {
            forwarders.push_back(std::make_unique<Forwarder>(io, listener->LocalPort()));
            auto client = dtls::DtlsConnection::Create(
                nullptr, {"127.0.0.1", forwarders.back()->clientSide.LocalPort()}, IPMode::IPv4, runtime);
            client->SetValidServerCertificates({*certificate});
            clients.push_back(client);
        }
        // Started only once all 25 exist, so that their handshakes overlap.
        for (auto& client : clients) client->ConnectAsync(Bytes{1});
        // Bounds the round, so a handshake that never completes cannot hang the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            // Counted afresh on each pass: the wait ends early only when all 25 are connected in
            // the same pass.
            int connected = 0;
            for (auto& client : clients) {
                client->RunPeriodicStep();
                connected += client->State() == ConnectionState::Connected;
            }
            if (connected == kBatch || std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (auto& client : clients) {
            // Taken before Dispose and per client, so a round that ends at the deadline with 23
            // connected adds 23.
            handshakes += client->State() == ConnectionState::Connected;
            client->Dispose();
        }
    }
    state.counters["handshakes_per_second"] =
        benchmark::Counter(static_cast<double>(handshakes), benchmark::Counter::kIsRate);
    state.counters["accepted"] = accepted.load();
    listener->Dispose();
}
// Real time, because the waiting thread mostly sleeps while other threads do much of the work; its
// CPU time would make the rate far too high.
BENCHMARK(Dtls_ServerHandshakes4Workers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
