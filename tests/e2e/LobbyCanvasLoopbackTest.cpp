// The shared lobby canvas between three headless clients over the local relay on
// loopback, with the local services: own edits reaching the others, a newcomer loading
// the canvas from the host while the others keep editing, the sender rules and repeated
// requests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ColorExt.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "lobby/sync/LobbyCanvasLink.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/CommonMessages.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::e2e {
namespace {

using PeerServices = testsupport::QuietCanvasServices;

// The host's stream sends, timed and counted on the way to the link.
struct MeteredSender final : ILobbyCanvasSender {
    ILobbyCanvasSender* inner = nullptr;
    std::function<double()> now;
    struct Sent {
        double at;
        std::vector<std::string> to;
        std::string owner;
        std::int32_t ident;
        std::size_t points;
    };
    std::vector<Sent> sent;
    std::size_t bytes = 0;
    bool HasLobby() const override { return inner->HasLobby(); }
    bool LocalIsHost() const override { return inner->LocalIsHost(); }
    void SendResync(const std::vector<std::string>& to, const LineInformation& line) override {
        sent.push_back({now(), to, line.Owner.value_or(""), line.Ident, line.Points.size()});
        bytes += line.Points.size() * 8 + 40;  // about what one record weighs on the wire
        inner->SendResync(to, line);
    }
    void SendLineCount(const std::string& to, const std::vector<std::int32_t>& s, const std::vector<std::int32_t>& f,
                       std::int32_t total) override {
        inner->SendLineCount(to, s, f, total);
    }
};

// One client's drawing and lobby canvas, rebuilt with each lobby scene.
struct CanvasPeer {
    explicit CanvasPeer(LobbyFlowPeer& peer) : peer(peer), link(drawing, peer.party) {
        services.localId = peer.client.Id();
        peer.canvas = &link;
        link.WatchPlayersLeaving(*peer.client.match);
        peer.onLobbyScene = [this](platform::Scene&) { Build(); };
    }
    // The strokes go before the drawing context they are registered with.
    ~CanvasPeer() { DestroyObjects(); }
    void DestroyObjects() {
        for (auto& layer : layers)
            if (platform::SceneObject* o = layer.Get()) platform::SceneObject::DestroyImmediate(o);
        for (platform::Component* c : {static_cast<platform::Component*>(canvasHandle.Get()),
                                       static_cast<platform::Component*>(streamHandle.Get())})
            if (c != nullptr) platform::SceneObject::DestroyImmediate(&c->Object());
        layers.clear();
    }
    void Build() {
        platform::Runtime& rt = peer.client.runtime;
        layers.clear();
        std::vector<platform::SceneObject*> objects;
        for (int i = 0; i < 3; ++i) objects.push_back(platform::SceneObject::Create(rt, "Layer"));
        for (platform::SceneObject* o : objects) layers.emplace_back(o);
        panel = platform::SceneObject::Create(rt, "DrawingUI");
        canvas = platform::SceneObject::Create(rt, "LobbyCanvas")->AddComponent<LobbyDrawModule>();
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
        canvasHandle = canvas;
        canvas->Setup(
            drawing, services, accolades, [&rt] { return rt.GetClock().NowSeconds(); }, *objects[1]);
        canvas->InitLobby(objects);
        canvas->DrawingUI = panel;
        link.Attach(*canvas);
        stream = platform::SceneObject::Create(rt, "LobbyStream")->AddComponent<LobbyDrawingStream>();
        stream->Bind(drawing);
        streamHandle = stream;
        metered.inner = &link;
        metered.now = [&rt] { return rt.GetClock().NowSeconds(); };
        stream->Net = &metered;
    }
    // What this canvas shows: owner -> idents of strokes not marked deleted.
    std::map<std::string, std::set<std::int32_t>> Strokes() const {
        std::map<std::string, std::set<std::int32_t>> out;
        for (DrawableElement* e : canvas->GetAllUnhiddenDrawablesFromMulti())
            out[e->Owner.value_or("")].insert(e->Ident);
        return out;
    }

    LobbyFlowPeer& peer;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    PeerServices services;
    DrawModuleAccoladeTracker accolades;
    LobbyCanvasLink link;
    MeteredSender metered;
    std::vector<platform::Handle<platform::SceneObject>> layers;
    platform::Handle<LobbyDrawModule> canvasHandle;
    platform::Handle<LobbyDrawingStream> streamHandle;
    platform::SceneObject* panel = nullptr;
    LobbyDrawModule* canvas = nullptr;
    LobbyDrawingStream* stream = nullptr;
    platform::Vector2 pointer{0, 0};
};

class LobbyCanvasLoopbackTest : public LobbyServicesTest {
protected:
    void SetUp() override {
        LobbyServicesTest::SetUp();
        DrawingSortingLayers::RegisterAll();
    }
    void TearDown() override {
        peers.clear();
        canvases.clear();
        LobbyServicesTest::TearDown();
    }

    CanvasPeer& Peer(const std::string& id) {
        canvases.push_back(std::make_unique<CanvasPeer>(LobbyServicesTest::Peer(id)));
        return *canvases.back();
    }
    std::string Host(CanvasPeer& host) {
        host.peer.handler->TryCreatePublicMatch();
        EXPECT_TRUE(RunUntil([&] { return host.peer.Sync() && !host.peer.Sync()->GameSpec->RoomCode.empty(); }));
        return host.peer.Sync() ? host.peer.Sync()->GameSpec->RoomCode : std::string();
    }
    bool Join(CanvasPeer& joiner, const std::string& code) {
        joiner.peer.handler->TryJoinByRoomCodeWWaitBox(code);
        return RunUntil([&] {
            return joiner.peer.Sync() && joiner.peer.Sync()->GotFirstSpecMsg &&
                   joiner.peer.Entry(joiner.peer.client.Id());
        });
    }
    // An own stroke of `points` points on the peer's selected layer, one frame per point.
    void Draw(CanvasPeer& p, int points, float y) {
        for (int i = 0; i < points; ++i) {
            p.pointer = {-4.0f + 8.0f * static_cast<float>(i) / static_cast<float>(points), y + (i % 2) * 0.3f};
            p.devices.state.mouse = DrawMouse{{400, 300}, i == 0, true, false, false};
            Frame();
        }
        p.devices.state.mouse = DrawMouse{{400, 300}, false, false, true, false};
        Frame();
        p.devices.state.mouse = DrawMouse{};
        Frame();
    }

    std::vector<std::unique_ptr<CanvasPeer>> canvases;
};

TEST_F(LobbyCanvasLoopbackTest, EditsReachTheOthersAndANewcomerLoadsTheCanvas) {
    CanvasPeer& zed = Peer("zed");  // the host; its id sorts last, so its strokes stream last
    CanvasPeer& bob = Peer("bob");
    const std::string code = Host(zed);
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(Join(bob, code));
    ASSERT_NE(bob.canvas, nullptr);

    // Live edits: strokes, a recolour, an erase, its undo and redo, a clear of a layer.
    Draw(zed, 6, 0);
    Draw(zed, 6, 1);
    ASSERT_TRUE(RunUntil([&] { return bob.Strokes()["zed"].size() == 2; }));
    const auto zedIdents = zed.Strokes()["zed"];
    const std::int32_t first = *zedIdents.begin(), second = *zedIdents.rbegin();
    DrawableElement* e = zed.canvas->Find("zed", first);
    const platform::Color before = e->RGBColor, red{1, 0, 0, 1};
    e->SetColor(red);
    zed.canvas->OnSendUpdatePrecise(*e, before, red);
    ASSERT_TRUE(RunUntil([&] {
        DrawableElement* there = bob.canvas->Find("zed", first);
        return there != nullptr && there->RGBColor.r == 1.0f && there->RGBColor.g == 0.0f;
    }));
    zed.canvas->DeletedPrecise(*zed.canvas->Find("zed", second));
    ASSERT_TRUE(RunUntil([&] { return bob.canvas->Find("zed", second) == nullptr; }));
    RunFor(0.2);
    zed.canvas->Undo(DrawingToolTrigger::Button);
    ASSERT_TRUE(RunUntil([&] { return bob.canvas->Find("zed", second) != nullptr; }));
    RunFor(0.2);
    zed.canvas->Redo(DrawingToolTrigger::Button);
    ASSERT_TRUE(RunUntil([&] { return bob.canvas->Find("zed", second) == nullptr; }));
    bob.canvas->SetLayer(0);
    Draw(bob, 5, 2);
    ASSERT_TRUE(RunUntil([&] { return zed.Strokes()["bob"].size() == 1; }));
    bob.canvas->ExecuteClear(DrawingToolTrigger::Button, true, true);
    ASSERT_TRUE(RunUntil([&] { return zed.Strokes()["bob"].empty(); }));

    // A drawing to load: bob on layer 0 and 1, zed on layer 1, 50 points a stroke.
    for (int i = 0; i < 4; ++i) Draw(bob, 50, static_cast<float>(i) * 0.1f);
    bob.canvas->SetLayer(1);
    for (int i = 0; i < 4; ++i) Draw(bob, 50, static_cast<float>(i) * 0.1f);
    for (int i = 0; i < 12; ++i) Draw(zed, 50, static_cast<float>(i) * 0.1f);
    ASSERT_TRUE(RunUntil([&] { return zed.Strokes()["bob"].size() == 8 && bob.Strokes()["zed"].size() == 13; }));
    const std::int32_t lastOfZed = *zed.Strokes()["zed"].rbegin();

    CanvasPeer& cat = Peer("cat");
    ASSERT_TRUE(Join(cat, code));
    ASSERT_NE(cat.canvas, nullptr);
    // The lobby's set-up asked the host for the count; its arrival asks for the strokes.
    ASSERT_TRUE(RunUntil([&] { return cat.canvas->IsLoadingDrawing(); }));
    EXPECT_EQ(cat.canvas->ExpectedOnJoin(), 21);
    EXPECT_TRUE(cat.canvas->DrawingRequestSent());
    // While it loads: bob clears layer 0, zed erases a stroke not yet sent.
    bob.canvas->SetLayer(0);
    bob.canvas->ExecuteClear(DrawingToolTrigger::Button, true, true);
    zed.canvas->DeletedPrecise(*zed.canvas->Find("zed", lastOfZed));
    ASSERT_TRUE(RunUntil([&] { return !cat.canvas->IsLoadingDrawing() && cat.canvas->ReceivedOnJoin() > 0; }));
    RunFor(0.5);
    EXPECT_EQ(cat.Strokes(), zed.Strokes());
    EXPECT_EQ(cat.Strokes(), bob.Strokes());
    EXPECT_EQ(cat.Strokes()["bob"].size(), 4u);
    EXPECT_EQ(cat.Strokes()["zed"].size(), 12u);

    // The host's pace: at most 25 steps a second, each ending with the stroke that reaches
    // 300 points.
    std::map<double, std::size_t> pointsPerStep;
    for (const auto& s : zed.metered.sent) pointsPerStep[s.at] += s.points;
    ASSERT_GE(pointsPerStep.size(), 2u);
    for (const auto& [at, points] : pointsPerStep) EXPECT_LE(points, 300u + 50u) << at;
    const double span = pointsPerStep.rbegin()->first - pointsPerStep.begin()->first;
    EXPECT_LE(static_cast<double>(pointsPerStep.size() - 1), span * 25.0 + 1e-6);
}

TEST_F(LobbyCanvasLoopbackTest, OnlyTheHostDeletesAllStrokesOfAPlayer) {
    CanvasPeer& zed = Peer("zed");  // the host
    CanvasPeer& bob = Peer("bob");
    ASSERT_TRUE(Join(bob, Host(zed)));
    ASSERT_NE(bob.canvas, nullptr);
    Draw(zed, 6, 0);
    Draw(bob, 6, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return bob.Strokes()["zed"].size() == 1 && zed.Strokes()["bob"].size() == 1; }));

    // A player who is not host sends nothing.
    bob.link.DeleteAllPlayerLines("zed");
    RunFor(0.5);
    EXPECT_EQ(bob.Strokes()["zed"].size(), 1u);
    EXPECT_EQ(zed.Strokes()["zed"].size(), 1u);

    // The host's deletion reaches every canvas, its own included.
    zed.link.DeleteAllPlayerLines("bob");
    ASSERT_TRUE(RunUntil([&] { return bob.Strokes()["bob"].empty() && zed.Strokes()["bob"].empty(); }));
    EXPECT_EQ(bob.Strokes()["zed"].size(), 1u);
}

TEST_F(LobbyCanvasLoopbackTest, ForgedSendersAndRepeatedRequestsAreIgnored) {
    CanvasPeer& zed = Peer("zed");
    CanvasPeer& bob = Peer("bob");
    CanvasPeer& cat = Peer("cat");
    const std::string code = Host(zed);
    ASSERT_TRUE(Join(bob, code));
    ASSERT_TRUE(Join(cat, code));
    for (int i = 0; i < 5; ++i) Draw(zed, 20, static_cast<float>(i) * 0.1f);
    ASSERT_TRUE(RunUntil([&] { return cat.Strokes()["zed"].size() == 5 && bob.Strokes()["zed"].size() == 5; }));

    // bob is no host and speaks for nobody but itself.
    LineInformation forged = *zed.canvas->GetDrawingAsLineInfo(false, true).begin();
    forged.Ident = 900;
    bob.peer.Sync()->LobbyDrawingSync({"cat"}, forged);
    bob.peer.Sync()->LobbyDrawingSyncLineCount("cat", {1, 2, 3}, {0, 0, 0}, 40);
    bob.peer.Sync()->LobbyAddDrawLine(forged);  // owner zed, sent by bob
    bob.peer.Sync()->LobbyDrawingDeletePrecise("zed", *zed.Strokes()["zed"].begin());
    RunFor(0.5);
    EXPECT_EQ(cat.canvas->ExpectedOnJoin(), 0);  // the host's answer at the join, not bob's 40
    EXPECT_EQ(cat.canvas->Find("zed", 900), nullptr);
    EXPECT_EQ(cat.Strokes()["zed"].size(), 5u);
    EXPECT_EQ(zed.Strokes()["zed"].size(), 5u);
    ASSERT_NE(cat.peer.Lobby()->Router(), nullptr);
    EXPECT_GE(cat.peer.Lobby()->Router()->Counters().notFromHost, 2u);
    EXPECT_GE(cat.peer.Lobby()->Router()->Counters().foreignOwner, 2u);

    // cat asks for the drawing three times: every stroke goes to it once. The requests
    // travel in real time, a frame takes about a millisecond of it and the stream would be
    // done two frames after the first request, so on a busy machine a repeat could come in
    // after it and rightly be served again. The host's stream waits until it has seen the
    // repeats: they must find it still running.
    ASSERT_NE(zed.peer.Lobby()->Router(), nullptr);
    const LobbyRouterCounters& zedCounters = zed.peer.Lobby()->Router()->Counters();
    const std::uint64_t ignoredBefore = zedCounters.streamRunning;
    const std::int32_t rate = zed.stream->StreamingRate;
    zed.stream->StreamingRate = 0;
    for (int i = 0; i < 3; ++i)
        cat.peer.Sync()->SendToHost(std::make_shared<CommonMessages::RequestLobbyDrawingState>());
    EXPECT_TRUE(RunUntil([&] { return zedCounters.streamRunning >= ignoredBefore + 2; }));
    zed.stream->StreamingRate = rate;
    RunFor(1.0);
    std::map<std::int32_t, int> toCat;
    for (const auto& s : zed.metered.sent)
        for (const auto& to : s.to)
            if (to == "cat") ++toCat[s.ident];
    EXPECT_EQ(toCat.size(), 5u);
    for (const auto& [ident, times] : toCat) EXPECT_EQ(times, 1) << ident;
    EXPECT_EQ(cat.Strokes()["zed"].size(), 5u);
}

}  // namespace
}  // namespace scrivora::e2e
