// One 1,000-byte state broadcast from the host to 15 clients through the local relay on
// 127.0.0.1, sent with the match controller and received through each client's dispatcher.
//   BM_HostBroadcastLatency: one broadcast at a time; delivery latency per receiver
//     (median and 99th percentile, microseconds, from the send call to the handler).
//   BM_HostBroadcastBurst: 200 broadcasts back to back; messages the relay forwards per
//     second until every client has all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LogHandler.h"
#include "net/sync/MatchSyncController.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/net/ClientFleet.h"
#include "tools/relay/RelayServer.h"

namespace scrivora::sync_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 15;
constexpr std::size_t kPayloadBytes = 1000;

// The relay, the host and 15 headless clients, each with its send controller; kept for
// every run. The clients' frames are run back to back, so a delivery waits at most for the
// frames of the other clients.
struct Match {
    testsupport::ClientFleet fleet;
    std::shared_ptr<LocalRelayServer> server;
    std::vector<testsupport::HeadlessClient*> clients;  // [0] is the host
    // Per client: sequence number -> arrival time.
    std::vector<std::map<int, Clock::time_point>> arrivals =
        std::vector<std::map<int, Clock::time_point>>(kClients + 1);
    bool ready = false;

    Match() {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DeclareMessagesForTests();
        RelayServerConfig config;
        config.ports = {0};
        config.maxPlayersPerMatch = 16;
        server = LocalRelayServer::Create(config, fleet.transport);
        server->Start();
        const std::uint16_t port = server->Ports().at(0);
        for (int i = 0; i <= kClients; ++i) {
            std::string id = "p";  // appended: g++ 12 warns falsely about "p" + text
            id += std::to_string(i);
            clients.push_back(&fleet.Add(id, port));
        }
        if (!fleet.Create(*clients[0])) return;
        for (int i = 1; i <= kClients; ++i)
            if (!fleet.Join(*clients[i], *clients[0]->createdOrJoined)) return;
        if (!fleet.RunUntil([&] {
                for (auto* client : clients)
                    if (client->match->RemotePlayers().size() != kClients) return false;
                return true;
            }))
            return;
        for (int i = 0; i <= kClients; ++i) {
            clients[i]->OnParty<CommonMessages::PlayerChatMsg>(
                [this, i](const std::shared_ptr<CommonMessages::PlayerChatMsg>& m, const SkiffPresence&) {
                    arrivals[i][std::stoi(m->Message.substr(0, m->Message.find(' ')))] = Clock::now();
                });
        }
        ready = true;
    }
    ~Match() {
        fleet.clients.clear();
        server->Stop();
        fleet.Stop();
    }

    // Runs the clients' frames (1 ms of frame time each, no pause) until done() holds.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
        return testsupport::PumpUntil(
            done,
            [&] {
                for (auto* client : clients) client->Frame(0.001);
            },
            std::chrono::milliseconds(timeoutMs));
    }
    // A state message of kPayloadBytes on the wire (header and body).
    static std::shared_ptr<CommonMessages::PlayerChatMsg> State(int sequence) {
        auto m = std::make_shared<CommonMessages::PlayerChatMsg>();
        m->Message = std::to_string(sequence);
        m->Message.push_back(' ');
        m->Message.resize(kPayloadBytes - 4, 'x');  // header byte, tag and two length bytes
        return m;
    }
    bool AllReceived(int sequence) {
        for (int i = 1; i <= kClients; ++i)
            if (!arrivals[i].count(sequence)) return false;
        return true;
    }
};

Match& TheMatch() {
    static Match match;
    return match;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * (values.size() - 1) + 0.5))];
}

int nextSequence = 0;

void BM_HostBroadcastLatency(benchmark::State& state) {
    Match& match = TheMatch();
    if (!match.ready) {
        state.SkipWithError("the local relay match could not be set up");
        return;
    }
    if (Bytes payload = PayloadOf(*Match::State(0)); payload.size() != kPayloadBytes) {
        state.SkipWithError("state payload is not 1000 bytes");
        return;
    }
    std::vector<double> latenciesUs;
    for (auto _ : state) {
        const int sequence = ++nextSequence;
        const auto sent = Clock::now();
        match.clients[0]->Party().SendToEveryoneExcludingSelf(Match::State(sequence), true);
        if (!match.PumpUntil([&] { return match.AllReceived(sequence); })) {
            state.SkipWithError("a broadcast was not delivered");
            return;
        }
        for (int i = 1; i <= kClients; ++i)
            latenciesUs.push_back(
                std::chrono::duration<double, std::micro>(match.arrivals[i][sequence] - sent).count());
    }
    state.counters["median_us"] = Percentile(latenciesUs, 0.5);
    state.counters["p99_us"] = Percentile(latenciesUs, 0.99);
    state.counters["deliveries"] = static_cast<double>(latenciesUs.size());
}
BENCHMARK(BM_HostBroadcastLatency)->UseRealTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_HostBroadcastBurst(benchmark::State& state) {
    Match& match = TheMatch();
    if (!match.ready) {
        state.SkipWithError("the local relay match could not be set up");
        return;
    }
    constexpr int kBurst = 200;
    double forwarded = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto before = match.server->Counters().broadcastsForwarded;
        const auto start = Clock::now();
        const int first = nextSequence + 1;
        for (int n = 0; n < kBurst; ++n)
            match.clients[0]->Party().SendToEveryoneExcludingSelf(Match::State(++nextSequence), true);
        if (!match.PumpUntil([&] { return match.AllReceived(nextSequence) && match.AllReceived(first); }, 30000)) {
            state.SkipWithError("a burst was not delivered");
            return;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        forwarded += static_cast<double>(match.server->Counters().broadcastsForwarded - before);
    }
    state.counters["relay_forwards_per_s"] = forwarded / seconds;
}
BENCHMARK(BM_HostBroadcastBurst)->UseRealTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scrivora::sync_test
