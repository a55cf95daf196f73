// One 1,000-byte state broadcast from the host to 15 clients through the local relay on
// 127.0.0.1, sent with the match controller and received through each client's dispatcher.
//   BM_HostBroadcastLatency: one broadcast at a time; delivery latency per receiver
//     (median and 99th percentile, microseconds, from the send call to the handler).
//   BM_HostBroadcastBurst: 200 broadcasts back to back; messages the relay forwards per
//     second until every client has all of them.
// Beside them the Sync drawer's stroke stream: one finished stroke (AddSingleLine, 24
// points) from a drawer who is not the host to the 15 others, taken into each watcher's
// drawing store as the router does (a new drawing every 500 strokes).
//   BM_StrokeToWatcherLatency: one stroke at a time; latency per watcher (median, p99).
//   BM_StrokeToWatcherBurst: 200 strokes back to back (a reconnect's re-send); strokes the
//     relay forwards per second, and the latency of the last one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchStrokes.h"
#include "core/log/LogHandler.h"
#include "drawing/DrawingEdits.h"
#include "net/party/DrawingMessages.h"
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
    // Per client: stroke id -> arrival time (after the store took it).
    std::vector<std::map<int, Clock::time_point>> strokeArrivals =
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
            clients[i]->OnParty<CommonGameModeMessages::AddSingleLine>(
                [this, i](const std::shared_ptr<CommonGameModeMessages::AddSingleLine>& m, const SkiffPresence&) {
                    clients[i]->Party().Drawings().ReceiveSingleLine(SingleLineArrival{m->Line, m->DrawId, m->Version});
                    strokeArrivals[i][m->Line.Ident] = Clock::now();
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
    // Totals over the bursts of one benchmark.
    struct BurstTotals {
        double seconds = 0;
        double forwarded = 0;
        Clock::time_point lastStart;
    };
    // One burst of the messages first..last, sent back to back by `send`; the clients run
    // until `has` holds for the first and the last. False: the burst was not delivered.
    bool Burst(int first, int last, const std::function<void(int)>& send, const std::function<bool(int)>& has,
               BurstTotals& totals) {
        const auto before = server->Counters().broadcastsForwarded;
        totals.lastStart = Clock::now();
        for (int n = first; n <= last; ++n) send(n);
        if (!PumpUntil([&] { return has(last) && has(first); }, 30000)) return false;
        totals.seconds += std::chrono::duration<double>(Clock::now() - totals.lastStart).count();
        totals.forwarded += static_cast<double>(server->Counters().broadcastsForwarded - before);
        return true;
    }
    // Every watcher (all but the drawer, client 1) has the stroke.
    bool AllWatchersHave(int strokeId) {
        for (int i = 0; i <= kClients; ++i)
            if (i != kDrawer && !strokeArrivals[i].count(strokeId)) return false;
        return true;
    }
    static constexpr int kDrawer = 1;
    // A new drawing every 500 strokes, so a watcher's store holds drawings of a real size.
    static std::int32_t DrawIdOf(int strokeId) { return 4242 + (strokeId - 1) / 500; }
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

// The shared match, or null once the benchmark is marked as skipped.
Match* ReadyMatch(benchmark::State& state) {
    Match& match = TheMatch();
    if (match.ready) return &match;
    state.SkipWithError("the local relay match could not be set up");
    return nullptr;
}

void LatencyCounters(benchmark::State& state, const std::vector<double>& latenciesUs) {
    state.counters["median_us"] = Percentile(latenciesUs, 0.5);
    state.counters["p99_us"] = Percentile(latenciesUs, 0.99);
    state.counters["deliveries"] = static_cast<double>(latenciesUs.size());
}

int nextSequence = 0;

void BM_HostBroadcastLatency(benchmark::State& state) {
    Match* shared = ReadyMatch(state);
    if (shared == nullptr) return;
    Match& match = *shared;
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
    LatencyCounters(state, latenciesUs);
}
BENCHMARK(BM_HostBroadcastLatency)->UseRealTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_HostBroadcastBurst(benchmark::State& state) {
    Match* shared = ReadyMatch(state);
    if (shared == nullptr) return;
    Match& match = *shared;
    constexpr int kBurst = 200;
    MatchSyncController& host = match.clients[0]->Party();
    Match::BurstTotals totals;
    for (auto _ : state) {
        const int first = nextSequence + 1;
        nextSequence += kBurst;
        if (!match.Burst(
                first, nextSequence, [&](int n) { host.SendToEveryoneExcludingSelf(Match::State(n), true); },
                [&](int n) { return match.AllReceived(n); }, totals)) {
            state.SkipWithError("a burst was not delivered");
            return;
        }
    }
    state.counters["relay_forwards_per_s"] = totals.forwarded / totals.seconds;
}
BENCHMARK(BM_HostBroadcastBurst)->UseRealTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int nextStroke = 0;

void BM_StrokeToWatcherLatency(benchmark::State& state) {
    Match* shared = ReadyMatch(state);
    if (shared == nullptr) return;
    Match& match = *shared;
    CommonGameModeMessages::AddSingleLine probe;
    probe.Line = bench::StreamedStroke(1, "p1");
    probe.DrawId = Match::DrawIdOf(1);
    MatchSyncController& drawer = match.clients[Match::kDrawer]->Party();
    std::vector<double> latenciesUs;
    for (auto _ : state) {
        const int id = ++nextStroke;
        const auto sent = Clock::now();
        drawer.SendSingleLine(bench::StreamedStroke(id, "p1"), Match::DrawIdOf(id), 1, false);
        if (!match.PumpUntil([&] { return match.AllWatchersHave(id); })) {
            state.SkipWithError("a stroke was not delivered");
            return;
        }
        for (int i = 0; i <= kClients; ++i)
            if (i != Match::kDrawer)
                latenciesUs.push_back(
                    std::chrono::duration<double, std::micro>(match.strokeArrivals[i][id] - sent).count());
    }
    LatencyCounters(state, latenciesUs);
    state.counters["payload_bytes"] = static_cast<double>(PayloadOf(probe).size());
}
BENCHMARK(BM_StrokeToWatcherLatency)->UseRealTime()->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_StrokeToWatcherBurst(benchmark::State& state) {
    Match* shared = ReadyMatch(state);
    if (shared == nullptr) return;
    Match& match = *shared;
    constexpr int kBurst = 200;
    MatchSyncController& drawer = match.clients[Match::kDrawer]->Party();
    Match::BurstTotals totals;
    std::vector<double> lastUs;
    for (auto _ : state) {
        const int first = nextStroke + 1;
        const int last = nextStroke += kBurst;
        if (!match.Burst(
                first, last,
                [&](int n) { drawer.SendSingleLine(bench::StreamedStroke(n, "p1"), Match::DrawIdOf(n), 1, false); },
                [&](int n) { return match.AllWatchersHave(n); }, totals)) {
            state.SkipWithError("a burst of strokes was not delivered");
            return;
        }
        for (int i = 0; i <= kClients; ++i)
            if (i != Match::kDrawer)
                lastUs.push_back(
                    std::chrono::duration<double, std::micro>(match.strokeArrivals[i][last] - totals.lastStart)
                        .count());
    }
    state.counters["relay_forwards_per_s"] = totals.forwarded / totals.seconds;
    state.counters["last_stroke_median_us"] = Percentile(lastUs, 0.5);
}
BENCHMARK(BM_StrokeToWatcherBurst)->UseRealTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace scrivora::sync_test
