// The join resync of the shared lobby canvas through the local relay on 127.0.0.1: the
// host holds 2,000 strokes of 50 points; a newcomer asks for the count, then the strokes,
// and the host streams them at its rate rule (25 steps a second, about 300 points a step).
//   BM_NewcomerLoadsCanvas: frame time until the newcomer holds every stroke (counter
//     "canvas_s"), beside what the rate rule predicts ("predicted_s"); the stream's bytes
//     a second of frame time ("bytes_per_s", the encoded strokes) and real time per load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/LogHandler.h"
#include "drawing/DrawingWire.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "lobby/sync/LobbyCanvasLink.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/net/ClientFleet.h"
#include "tools/relay/RelayServer.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora {
namespace {

// Strokes and points per stroke together set the load, 100,000 points, and the prediction at the
// end is worked out from the same two constants.
constexpr int kStrokes = 2000;
constexpr int kPoints = 50;
constexpr double kFrame = testsupport::ClientFleet::kFrameSeconds;

using Services = testsupport::QuietCanvasServices;

// The host's stream sends, counted on their way to the link.
struct CountingSender final : ILobbyCanvasSender {
    // Not owned, and used without a null check, so it must be set before the stream gets this
    // sender. Peer does so in its constructor.
    ILobbyCanvasSender* inner = nullptr;
    std::size_t bytes = 0;
    bool HasLobby() const override { return inner->HasLobby(); }
    bool LocalIsHost() const override { return inner->LocalIsHost(); }
    void SendResync(const std::vector<std::string>& to, const LineInformation& line) override {
        // Encodes the stroke once more just to learn its size. A stroke counts once per call
        // however many recipients it has; here there is one newcomer.
        bytes += DrawingWire::EncodeLine(line).size();
        inner->SendResync(to, line);
    }
    void SendLineCount(const std::string& to, const std::vector<std::int32_t>& s, const std::vector<std::int32_t>& f,
                       std::int32_t total) override {
        // Passed on uncounted, so bytes holds strokes only.
        inner->SendLineCount(to, s, f, total);
    }
};

// One client's lobby: its send controller and router, its canvas and stream.
struct Peer {
    // A reference into the fleet, so a Peer has to be gone before the fleet's clients are cleared.
    testsupport::HeadlessClient& client;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, steps};
    Services services;
    DrawModuleAccoladeTracker accolades;
    LobbyPartyContext party;
    // Built from drawing and party, which must therefore stay declared above it.
    LobbyCanvasLink link{drawing, party};
    CountingSender counting;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    std::vector<platform::SceneObject*> layers;
    LobbyDrawModule* canvas = nullptr;
    LobbyDrawingStream* stream = nullptr;

    // Wires one side from the bottom up: the sync controller over the match link, the router over
    // the controller, then the canvas and the stream, which live as components in the client's
    // runtime.
    Peer(testsupport::HeadlessClient& c, bool host) : client(c) {
        services.localId = c.Id();
        auto match = std::make_shared<SkiffMatchLink>(c.match, [&c] { return c.Id(); });
        sync = std::make_unique<LobbySyncController>(
            match, [](const std::shared_ptr<GameSpec>&) {}, host, GameSpec());
        party.SetLobbySync(sync.get());
        router = std::make_unique<LobbyMsgRouter>(*sync, LobbyRouterPartners{nullptr, nullptr, &link});
        // Three layers, of which the middle one, index 1, is handed to Setup; the test strokes
        // carry Layer 1 to match.
        for (int i = 0; i < 3; ++i) layers.push_back(platform::SceneObject::Create(c.runtime, "Layer"));
        canvas = platform::SceneObject::Create(c.runtime, "LobbyCanvas")->AddComponent<LobbyDrawModule>();
        canvas->Setup(
            drawing, services, accolades, [&c] { return c.runtime.GetClock().NowSeconds(); }, *layers[1]);
        canvas->InitLobby(layers);
        link.Attach(*canvas);
        stream = platform::SceneObject::Create(c.runtime, "LobbyStream")->AddComponent<LobbyDrawingStream>();
        stream->Bind(drawing);
        // The counter gets its target before the stream gets the counter, so no send can meet a
        // null inner.
        counting.inner = &link;
        stream->Net = &counting;
    }
    // The scene objects belong to the client's runtime, which outlives this Peer, so they are
    // destroyed by hand while the members they use still exist. The router goes before the
    // controller it refers to, and party drops its pointer before the controller is shut down.
    ~Peer() {
        for (auto* l : layers) platform::SceneObject::DestroyImmediate(l);
        platform::SceneObject::DestroyImmediate(&canvas->Object());
        platform::SceneObject::DestroyImmediate(&stream->Object());
        router.reset();
        party.SetLobbySync(nullptr);
        sync->Destroy();
    }
};

// A stroke fully determined by its ident. The ident also serves as the sorting order, and 2,000 is
// well within the 32,767 of a 16-bit value.
LineInformation Stroke(int ident) {
    LineInformation l;
    l.Owner = "bob";
    l.Ident = ident;
    l.Layer = 1;
    l.SortingOrder = static_cast<std::int16_t>(ident);
    l.BrushSize = 8;
    l.Color = 0x336699;
    // x runs from 0 to 4.9 in steps of 0.1, and y cycles through 0 to 0.8. Stroke 10 starts at 10
    // % 9 = 1, so at y = 0.1.
    for (int i = 0; i < kPoints; ++i)
        l.Points.push_back({static_cast<float>(i) * 0.1f, static_cast<float>((ident + i) % 9) * 0.1f});
    return l;
}

void BM_NewcomerLoadsCanvas(benchmark::State& state) {
    // Keeps log output from adding to the measured real time.
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    DeclareLobbyPartyMessages();
    // Called after the three sets of messages have been declared; keep that order when adding
    // another set.
    MessageDispatcher::InitTypes();
    DrawingSortingLayers::RegisterAll();
    double frameSeconds = 0, bytes = 0;
    int loads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::ClientFleet fleet;
        RelayServerConfig config;
        // Port 0 lets the system pick a free one, which is read back from Ports() after the start.
        config.ports = {0};
        auto server = LocalRelayServer::Create(config, fleet.transport);
        server->Start();
        auto& hostClient = fleet.Add("zed", server->Ports().at(0));
        auto& newClient = fleet.Add("cat", server->Ports().at(0));
        // The steps depend on each other and stop at the first failure: createdOrJoined is
        // dereferenced only after Create succeeded, and the wait ends when the host sees its one
        // remote player.
        if (!fleet.Create(hostClient) || !fleet.Join(newClient, *hostClient.createdOrJoined) ||
            !fleet.RunUntil([&] { return hostClient.match->RemotePlayers().size() == 1; })) {
            state.SkipWithError("the local relay match could not be set up");
            break;
        }
        {
            // The inner scope ends both peers before the fleet's clients are cleared.
            Peer host(hostClient, true), newcomer(newClient, false);
            // Placed straight into the host's canvas during the pause, so that the timed part
            // starts with the newcomer's request. Idents run from 1 to 2,000.
            for (int i = 1; i <= kStrokes; ++i) host.canvas->ReceiveLine(Stroke(i), false);
            state.ResumeTiming();
            newcomer.canvas->SendRequestWhenNecessary(false);
            double t = 0;
            fleet.RunUntil(
                [&] {
                    // Adds one frame each time the condition is tested, so t measures simulated
                    // frame time, while the benchmark's own timer measures real time.
                    t += kFrame;
                    return newcomer.canvas->StrokeTotal() == static_cast<std::size_t>(kStrokes);
                },
                120.0);
            state.PauseTiming();
            // RunUntil also returns when its limit of 120 seconds is reached, so the total is
            // checked again before the load counts. The break still destroys both peers on its way
            // out.
            if (newcomer.canvas->StrokeTotal() != static_cast<std::size_t>(kStrokes)) {
                state.SkipWithError("the newcomer did not receive the whole canvas");
                break;
            }
            frameSeconds += t;
            bytes += static_cast<double>(host.counting.bytes);
            ++loads;
        }
        // The clients go first, while the server and transport they use still run; the fleet is
        // stopped last.
        fleet.clients.clear();
        server->Stop();
        fleet.Stop();
        state.ResumeTiming();
    }
    // After a skipped run there is no load to average, and the divisions below would be by zero.
    if (loads == 0) return;
    // Each step ends with the stroke that reaches the budget: ceil(300 / 50) strokes a step.
    const double strokesPerStep = std::ceil(300.0 / kPoints);
    state.counters["canvas_s"] = frameSeconds / loads;
    // With 50 points a stroke, 300 / 50 gives 6 strokes a step. 2,000 / 6 rounds up to 334 steps,
    // and at 25 steps a second that is 13.36 s.
    state.counters["predicted_s"] = std::ceil(kStrokes / strokesPerStep) / 25.0;
    // Both values are sums over all loads, so their quotient is the mean rate in frame time.
    state.counters["bytes_per_s"] = bytes / frameSeconds;
}
// One pass is a full load over many frames, so it is run once rather than repeated to settle a
// count.
BENCHMARK(BM_NewcomerLoadsCanvas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace scrivora
