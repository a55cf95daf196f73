// Reliable messaging over 127.0.0.1: our transport (client connection to the server
// listener) against ENet, in one run on the same machine.
//   RoundTrip: a 100-byte reliable message to the server and echoed back; median and 99th
//              percentile in microseconds. Pings are spaced 2 ms apart, so our client's
//              pacing of one reliable id per millisecond never delays one. Both products
//              spend the gap between pings the same way: "Sleep" sleeps it (ENet first
//              services its host once, so its acknowledgements go out), "Spin" busy-waits
//              it (ENet servicing its host all the while). While a reply is awaited both
//              block on their own socket (ours with the client receiving on the caller's
//              thread; "IoThread" shows the default client, whose reply comes from the I/O
//              thread through a condition variable).
//              cpu_ms is the process's CPU time over the run (client, server, I/O thread).
//              "Interleaved" takes one round trip of each product in turn, the same gap
//              for both, and gives both sets of figures and their ratios. ENet's server
//              runs either its usual loop (service calls waiting 1 ms, so it wakes every
//              millisecond) or waits on its socket until a datagram comes, as our I/O
//              thread does: the server's idle time handled the same way for both.
//              Every round-trip case runs the server on one core and the client on
//              another, the same two for both products (see PinnedCores).
//   Throughput16: 16 clients each send 2000 reliable 100-byte messages at once; messages
//              per second until the server has them all. "Paced" is the product's client
//              (one id per millisecond per connection); ENet's "Paced" run sends each
//              client's messages one per millisecond the same way. "Unpaced" turns the
//              pacing off and keeps at most 64 messages unacknowledged per client, to show
//              the cost of the protocol itself.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/netio/IoService.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/PolledUdpClientConnection.h"
#include "transport/UdpConnectionListener.h"

namespace {

using namespace scrivora;
using Clock = std::chrono::steady_clock;

constexpr int kPayloadBytes = 100;
constexpr int kRoundTrips = 2000;
constexpr int kClients = 16;
constexpr int kMessagesPerClient = 2000;
constexpr int kWindow = 64;

enum class Gap { Sleep, Spin };

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Latency {
    double medianUs = 0;
    double p99Us = 0;
};

// Sorts the samples in place.
Latency Summarise(std::vector<double>& samplesUs) {
    std::sort(samplesUs.begin(), samplesUs.end());
    return {samplesUs[samplesUs.size() / 2], samplesUs[samplesUs.size() * 99 / 100]};
}

void ReportLatency(benchmark::State& state, std::vector<double>& samplesUs, double cpuMs) {
    const Latency latency = Summarise(samplesUs);
    state.counters["median_us"] = latency.medianUs;
    state.counters["p99_us"] = latency.p99Us;
    state.counters["cpu_ms"] = cpuMs;
}

// Cores of a virtual machine differ in speed from one another and over time, and a
// sleeping server thread wakes wherever the scheduler puts it. The round-trip cases pin
// every server thread to one core and the client to another, so both products' servers
// wake on the same core; the caller's cores come back when the case ends.
class PinnedCores {
public:
    PinnedCores() {
        pthread_getaffinity_np(pthread_self(), sizeof callerCores_, &callerCores_);
        std::vector<int> cores;
        for (int cpu = 1; cpu < CPU_SETSIZE; ++cpu)  // core 0 takes most interrupts
            if (CPU_ISSET(cpu, &callerCores_)) cores.push_back(cpu);
        if (cores.size() < 2) return;
        client_ = cores[0];
        server_ = cores[1];
        Pin(pthread_self(), client_);
    }
    ~PinnedCores() { pthread_setaffinity_np(pthread_self(), sizeof callerCores_, &callerCores_); }
    PinnedCores(const PinnedCores&) = delete;
    PinnedCores& operator=(const PinnedCores&) = delete;

    void PinServer(pthread_t thread) const { Pin(thread, server_); }
    void PinServer(platform::IoService& io) const {
        std::promise<void> pinned;
        io.Post([&] {
            Pin(pthread_self(), server_);
            pinned.set_value();
        });
        pinned.get_future().wait();
    }
    void Report(benchmark::State& state) const {
        state.counters["client_core"] = client_;
        state.counters["server_core"] = server_;
    }

private:
    static void Pin(pthread_t thread, int cpu) {
        if (cpu < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pthread_setaffinity_np(thread, sizeof one, &one);
    }

    cpu_set_t callerCores_{};
    int client_ = -1;
    int server_ = -1;
};

// ---- our transport ---------------------------------------------------------------------

struct SkiffWorld {
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<UdpConnectionListener> listener;
    std::atomic<long> serverReceived{0};
    std::vector<std::shared_ptr<PolledUdpClientConnection>> clients;
    std::vector<std::unique_ptr<TransportTimer>> steppers;
    std::mutex mutex;
    std::condition_variable cv;
    long clientReceived = 0;
    Clock::time_point deliveredAt;  // when the last reply reached the client's handler

    explicit SkiffWorld(bool echo) {
        listener = UdpConnectionListener::Create({"127.0.0.1", 0}, IPMode::IPv4, nullptr, runtime);
        listener->NewConnection.Subscribe([this, echo](const NewConnectionEventArgs& args) {
            std::weak_ptr<Connection> weak = args.Connection;
            args.Connection->DataReceived.Subscribe([this, echo, weak](const DataReceivedEventArgs& data) {
                if (echo) {
                    if (auto connection = weak.lock()) {
                        PooledWriter reply = GetPooledWriter(SendOption::Reliable);
                        reply->Write(data.Message->Content());
                        connection->Send(*reply);
                    }
                }
                data.Message->Recycle();
                ++serverReceived;
            });
        });
        listener->Start();
    }
    ~SkiffWorld() {
        for (auto& stepper : steppers) stepper->Cancel();
        for (auto& client : clients) client->Dispose();
        listener->Dispose();
        io.Stop();
    }
    std::shared_ptr<PolledUdpClientConnection> Connect(ClientConnectionConfig config) {
        auto client = PolledUdpClientConnection::Create(nullptr, {"127.0.0.1", listener->LocalPort()}, IPMode::IPv4,
                                                        runtime, config);
        client->DataReceived.Subscribe([this](const DataReceivedEventArgs& data) {
            const auto now = Clock::now();  // the harness's own lock is not timed
            data.Message->Recycle();
            {
                std::lock_guard lock(mutex);
                ++clientReceived;
                deliveredAt = now;
            }
            cv.notify_all();
        });
        std::weak_ptr<PolledUdpClientConnection> weak = client;
        steppers.push_back(runtime->CreateTimer(10, 10, [weak] {
            if (auto c = weak.lock()) c->RunPeriodicStep();
        }));
        client->ConnectAsync(std::vector<std::uint8_t>{1});
        while (client->State() == ConnectionState::Connecting) {
            if (config.ReceiveOnCallerThread) client->Poll(1);
            else
                std::this_thread::yield();
        }
        clients.push_back(client);
        return client;
    }
};

PooledWriter Payload() {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(1);
    for (int i = 0; i < kPayloadBytes - 3; ++i) writer->Write(static_cast<std::uint8_t>(i));
    writer->EndMessage();
    return writer;
}

// One round trip from `client`, in microseconds, then the rest of the 2 ms gap spent as
// `gap` says. `polled`: the client receives on the caller's thread, waiting on its own
// socket as ENet's host does; otherwise replies come from the I/O thread through a
// condition variable.
double SkiffPing(SkiffWorld& world, PolledUdpClientConnection& client, const MessageWriter& message, Gap gap,
                 bool polled) {
    long expected = 0;
    {
        std::lock_guard lock(world.mutex);
        expected = world.clientReceived + 1;
    }
    const auto start = Clock::now();
    client.Send(message);
    Clock::time_point end;
    if (polled) {
        // Measured at delivery, as ENet's is (its acknowledgement leaves on the next
        // service call; ours leaves in the batch right after the handler).
        for (;;) {
            client.Poll(1);
            std::lock_guard lock(world.mutex);
            if (world.clientReceived >= expected) {
                end = world.deliveredAt;
                break;
            }
        }
    } else {
        std::unique_lock lock(world.mutex);
        world.cv.wait(lock, [&] { return world.clientReceived >= expected; });
        end = Clock::now();
    }
    // A spinning gap polls the connection all the while, as ENet's services its host; the
    // default client has nothing to poll and only spins.
    if (gap == Gap::Sleep) std::this_thread::sleep_until(start + std::chrono::milliseconds(2));
    else
        while (Clock::now() < start + std::chrono::milliseconds(2))
            if (polled) client.Poll(0);
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void SkiffRoundTrip(benchmark::State& state, Gap gap, bool polled) {
    const PinnedCores cores;
    SkiffWorld world(true);
    cores.PinServer(world.io);
    auto client = world.Connect({.ReceiveOnCallerThread = polled});
    PooledWriter message = Payload();
    std::vector<double> samples;
    double cpuMs = 0;
    for (auto _ : state) {
        samples.clear();
        const double cpuStart = ProcessCpuMs();
        for (int i = 0; i < kRoundTrips; ++i) samples.push_back(SkiffPing(world, *client, *message, gap, polled));
        cpuMs = ProcessCpuMs() - cpuStart;
    }
    ReportLatency(state, samples, cpuMs);
    cores.Report(state);
}

void BM_SkiffRoundTripSleep(benchmark::State& state) { SkiffRoundTrip(state, Gap::Sleep, true); }
void BM_SkiffRoundTripSpin(benchmark::State& state) { SkiffRoundTrip(state, Gap::Spin, true); }
void BM_SkiffRoundTripSleepIoThread(benchmark::State& state) { SkiffRoundTrip(state, Gap::Sleep, false); }

void SkiffThroughput(benchmark::State& state, int minIdIntervalMs) {
    SkiffWorld world(false);
    ClientConnectionConfig config;
    config.MinReliableIdIntervalMs = minIdIntervalMs;
    for (int i = 0; i < kClients; ++i) world.Connect(config);
    PooledWriter message = Payload();
    double seconds = 0;
    for (auto _ : state) {
        const long target = world.serverReceived.load() + static_cast<long>(kClients) * kMessagesPerClient;
        const auto start = Clock::now();
        std::vector<std::thread> senders;
        for (auto& client : world.clients) {
            senders.emplace_back([&, client] {
                for (int m = 0; m < kMessagesPerClient;) {
                    // The protocol has no congestion window of its own: without pacing the
                    // sender keeps at most kWindow messages unacknowledged.
                    if (minIdIntervalMs == 0 && client->PendingReliableCount() >= kWindow) {
                        std::this_thread::sleep_for(std::chrono::microseconds(50));
                        continue;
                    }
                    client->Send(*message);
                    ++m;
                }
            });
        }
        for (auto& sender : senders) sender.join();
        const auto deadline = start + std::chrono::seconds(60);
        while (world.serverReceived.load() < target && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (world.serverReceived.load() < target) {
            state.SkipWithError("not every message arrived within 60 s");
            return;
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["msgs_per_s"] = kClients * kMessagesPerClient / seconds;
}

void BM_SkiffThroughput16Paced(benchmark::State& state) { SkiffThroughput(state, 1); }
void BM_SkiffThroughput16Unpaced(benchmark::State& state) { SkiffThroughput(state, 0); }

// ---- ENet ------------------------------------------------------------------------------

struct EnetWorld {
    ENetHost* server = nullptr;
    std::uint16_t port = 0;
    std::atomic<bool> stop{false};
    std::atomic<long> serverReceived{0};
    std::thread serverThread;

    // `serviceWaitMs`: how long the server's service call waits for a datagram. 1 ms is the
    // usual game-server loop and wakes its thread every millisecond even when idle; a long
    // wait leaves the thread asleep on its socket until a datagram comes, as our I/O thread
    // sleeps.
    explicit EnetWorld(bool echo, int serviceWaitMs = 1) {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        server = enet_host_create(&address, kClients + 4, 1, 0, 0);
        ENetAddress bound{};
        enet_socket_get_address(server->socket, &bound);
        port = bound.port;
        serverThread = std::thread([this, echo, serviceWaitMs] {
            ENetEvent event;
            while (!stop.load()) {
                while (enet_host_service(server, &event, static_cast<enet_uint32>(serviceWaitMs)) > 0) {
                    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                        if (echo) {
                            ENetPacket* reply = enet_packet_create(event.packet->data, event.packet->dataLength,
                                                                   ENET_PACKET_FLAG_RELIABLE);
                            enet_peer_send(event.peer, 0, reply);
                            enet_host_flush(server);
                        }
                        enet_packet_destroy(event.packet);
                        ++serverReceived;
                    }
                }
            }
        });
    }
    ~EnetWorld() {
        stop = true;
        serverThread.join();
        enet_host_destroy(server);
        enet_deinitialize();
    }
    std::pair<ENetHost*, ENetPeer*> Connect() {
        ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        ENetPeer* peer = enet_host_connect(client, &address, 1, 0);
        ENetEvent event;
        while (enet_host_service(client, &event, 10) >= 0 && event.type != ENET_EVENT_TYPE_CONNECT) {}
        return {client, peer};
    }
};

// One round trip from the ENet client, in microseconds, then the rest of the 2 ms gap.
double EnetPing(ENetHost* client, ENetPeer* peer, const std::vector<std::uint8_t>& payload, Gap gap) {
    const auto start = Clock::now();
    enet_peer_send(peer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(client);
    ENetEvent event;
    bool received = false;
    while (!received && enet_host_service(client, &event, 1) >= 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
            received = true;
        }
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (gap == Gap::Sleep) {
        enet_host_service(client, &event, 0);  // sends the acknowledgement
        std::this_thread::sleep_until(start + std::chrono::milliseconds(2));
    } else {
        while (Clock::now() < start + std::chrono::milliseconds(2)) enet_host_service(client, &event, 0);
    }
    return us;
}

void EnetRoundTrip(benchmark::State& state, Gap gap) {
    const PinnedCores cores;
    EnetWorld world(true);
    cores.PinServer(world.serverThread.native_handle());
    auto [client, peer] = world.Connect();
    std::vector<std::uint8_t> payload(kPayloadBytes, 7);
    std::vector<double> samples;
    double cpuMs = 0;
    for (auto _ : state) {
        samples.clear();
        const double cpuStart = ProcessCpuMs();
        for (int i = 0; i < kRoundTrips; ++i) samples.push_back(EnetPing(client, peer, payload, gap));
        cpuMs = ProcessCpuMs() - cpuStart;
    }
    ReportLatency(state, samples, cpuMs);
    cores.Report(state);
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(client);
}

void EnetThroughput16(benchmark::State& state, bool paced) {
    EnetWorld world(false);
    std::vector<std::pair<ENetHost*, ENetPeer*>> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(world.Connect());
    std::vector<std::uint8_t> payload(kPayloadBytes, 7);
    double seconds = 0;
    for (auto _ : state) {
        const long target = world.serverReceived.load() + static_cast<long>(kClients) * kMessagesPerClient;
        const auto start = Clock::now();
        std::vector<std::thread> senders;
        for (auto& [host, peer] : clients) {
            senders.emplace_back([&, host = host, peer = peer] {
                ENetEvent event;
                for (int m = 0; m < kMessagesPerClient; ++m) {
                    if (paced) {
                        std::this_thread::sleep_until(start + std::chrono::milliseconds(m));
                        enet_peer_send(peer, 0,
                                       enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
                        enet_host_service(host, &event, 0);  // puts it on the wire, takes acknowledgements
                        continue;
                    }
                    enet_peer_send(peer, 0,
                                   enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
                }
                while (world.serverReceived.load() < target) enet_host_service(host, &event, 1);
            });
        }
        for (auto& sender : senders) sender.join();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["msgs_per_s"] = kClients * kMessagesPerClient / seconds;
    for (auto& [host, peer] : clients) {
        enet_peer_disconnect_now(peer, 0);
        enet_host_destroy(host);
    }
}

void BM_EnetRoundTripSleep(benchmark::State& state) { EnetRoundTrip(state, Gap::Sleep); }
void BM_EnetRoundTripSpin(benchmark::State& state) { EnetRoundTrip(state, Gap::Spin); }
void BM_EnetThroughput16Paced(benchmark::State& state) { EnetThroughput16(state, true); }
void BM_EnetThroughput16Unpaced(benchmark::State& state) { EnetThroughput16(state, false); }

// Both products in one loop, one round trip each in turn (ours polled on this thread),
// so that a host whose speed drifts during the run slows both alike: the ratios are of
// medians and 99th percentiles taken over the same seconds. Arguments: the gap (0 sleeps,
// 1 spins, for both) and ENet's server's service wait in milliseconds (see EnetWorld).
void BM_RoundTripInterleaved(benchmark::State& state) {
    const Gap gap = state.range(0) == 0 ? Gap::Sleep : Gap::Spin;
    const PinnedCores cores;
    SkiffWorld skiff(true);
    cores.PinServer(skiff.io);
    auto skiffClient = skiff.Connect({.ReceiveOnCallerThread = true});
    PooledWriter message = Payload();
    EnetWorld enet(true, static_cast<int>(state.range(1)));
    cores.PinServer(enet.serverThread.native_handle());
    auto [enetClient, enetPeer] = enet.Connect();
    std::vector<std::uint8_t> payload(kPayloadBytes, 7);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        ours.clear();
        theirs.clear();
        for (int i = 0; i < kRoundTrips; ++i) {
            ours.push_back(SkiffPing(skiff, *skiffClient, *message, gap, true));
            theirs.push_back(EnetPing(enetClient, enetPeer, payload, gap));
        }
    }
    const Latency skiffLatency = Summarise(ours);
    const Latency enetLatency = Summarise(theirs);
    state.counters["median_us"] = skiffLatency.medianUs;
    state.counters["p99_us"] = skiffLatency.p99Us;
    state.counters["enet_median_us"] = enetLatency.medianUs;
    state.counters["enet_p99_us"] = enetLatency.p99Us;
    state.counters["median_ratio"] = skiffLatency.medianUs / enetLatency.medianUs;
    state.counters["p99_ratio"] = skiffLatency.p99Us / enetLatency.p99Us;
    cores.Report(state);
    enet_peer_disconnect_now(enetPeer, 0);
    enet_host_destroy(enetClient);
}

}  // namespace

BENCHMARK(BM_SkiffRoundTripSleep)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnetRoundTripSleep)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoundTripInterleaved)
    ->ArgNames({"spin", "enet_server_wait_ms"})
    ->ArgsProduct({{0, 1}, {1, 100}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SkiffRoundTripSleepIoThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SkiffRoundTripSpin)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnetRoundTripSpin)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SkiffThroughput16Paced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnetThroughput16Paced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SkiffThroughput16Unpaced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnetThroughput16Unpaced)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
