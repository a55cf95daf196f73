// The battle-royale scene as the client loads it, against a scripted service on 127.0.0.1
// (a fake at the edge): it builds the waiter and the manager for the match joined last,
// goes back to the menu with the disconnect message without one, and its leave request
// reaches the service after the scene is gone.
#include <gtest/gtest.h>

#include <thread>

#include "core/GlobalVars.h"
#include "core/log/LogRedaction.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/ai/royale/BattleRoyaleScene.h"
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"
#include "modes/ai/royale/ships/ShipManager.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneManager.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

// Drives the registered scene through the runtime's scene manager, frame by frame, and watches it
// through hooks, counters and the fake server's request counts. SetUp only registers the scenes; a
// test then fills in the joined match, if it wants one, and loads the scene, which builds the
// manager from the hooks. Connector, join state and statics belong to the fixture and reach the
// scene as pointers, so they survive a scene change. The last test does without the fixture,
// because it adds a drawing context and needs no server.
class BattleRoyaleSceneTest : public ::testing::Test {
protected:
    // Declared first, so the capture is in place before the other members are built and goes away
    // after them.
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::FakeHttpServer server;
    // Completions arrive through the runtime's queue, so rt has to be declared before the client,
    // and requests make progress as frames are run.
    platform::HttpClient http{rt.runtime.Queue()};
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [this] { return server.BaseUrl(); }, [] { return std::string("ticket-0001"); }, {})};
    BattleRoyalJoinState join;
    BattleRoyalMatchStatics statics;
    std::vector<std::string> boxes;
    int menus = 0;
    // Borrowed: the manager goes away with its scene, so this pointer must not be read after
    // another scene is loaded.
    BattleRoyalMatchManager* built = nullptr;

    ~BattleRoyaleSceneTest() override { LogRedaction::ForgetAll(); }

    void SetUp() override {
        // The 404 still counts as a request, which is all the tests look at.
        server.On("GET", "/ping/*", FakeHttpReply::Status(404));
        server.On("GET", "/leave/*", FakeHttpReply::Text("ok"));
        // An empty scene is enough, since loading it is what removes the royale scene.
        rt.runtime.Scenes().RegisterScene("Menu", [](platform::Scene&) {});
        BattleRoyaleSceneConfig config;
        config.hooks = [this] {
            BattleRoyalMatchHooks h;
            h.connector = &br;
            h.joinState = &join;
            h.statics = &statics;
            // Counting instead of really loading the menu leaves the scene in place for the
            // checks.
            h.loadMenu = [this] { ++menus; };
            h.showInfoBox = [this](const std::string& t) { boxes.push_back(t); };
            return h;
        };
        config.onBuilt = [this](BattleRoyalMatchManager& m, BattleRoyalMatchBeginWaiter&) { built = &m; };
        RegisterBattleRoyaleScene(rt.runtime, std::move(config));
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] {
            // Frames advance by zero seconds, so waiting on the server does not move game time;
            // the yield gives the server's thread a chance to answer.
            rt.Frame(0);
            std::this_thread::yield();
        });
    }
};

TEST_F(BattleRoyaleSceneTest, WithoutAJoinedMatchTheSceneGoesBackToTheMenu) {
    ASSERT_NE(rt.runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE()), nullptr);
    // The manager is built even without a joined match. The way back to the menu is its own doing,
    // complete by the end of the first frame.
    ASSERT_NE(built, nullptr);
    rt.Frame(0);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"MLDisconnected"});
}

TEST_F(BattleRoyaleSceneTest, TheLeaveRequestOutlivesTheScene) {
    // Set after SetUp, which works because the hooks hold a pointer to join and not a copy of its
    // content.
    join.JoinedMatch = BattleRoyalMatch{"me", "key-1", "m1", 2, 0};
    ASSERT_NE(rt.runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE()), nullptr);
    rt.Frame(0);
    // The match id is kept in the statics, outside the scene, so it can still be read after the
    // manager is destroyed.
    EXPECT_EQ(statics.LastMatchID, "m1");
    // At least one, because pings may repeat while frames are pumped. Waiting for it ensures the
    // manager is talking to the service before the scene is replaced.
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/ping/m1/me") >= 1; }));
    ASSERT_NE(rt.runtime.Scenes().LoadScene("Menu"), nullptr);  // the scene and its manager are gone
    // The request completes on later frames with no manager alive, so it must depend on nothing
    // but the connector, the client and the runtime.
    ASSERT_TRUE(Pump([&] { return server.RequestCount("/leave/m1/me") == 1; }));
}

TEST(BattleRoyaleSceneSceneryTest, TheSceneWithItsSceneryHandsTheManagerItsCanvasShipsAndFinale) {
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    platform::Input input;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    platform::HttpClient http{rt.runtime.Queue()};
    // Nothing answers: the test ends before the first ping could.
    BattleRoyalConnector br{testsupport::BattleRoyalTestDeps(
        http, [] { return std::string("http://127.0.0.1:9"); }, [] { return std::string("ticket-0001"); }, {})};
    BattleRoyalJoinState join;
    join.JoinedMatch = BattleRoyalMatch{"me", "key-1", "m1", 2, 0};
    BattleRoyalMatchStatics statics;
    BattleRoyalMatchManager* built = nullptr;
    BattleRoyaleSceneConfig config;
    config.hooks = [&] {
        BattleRoyalMatchHooks h;
        h.connector = &br;
        h.joinState = &join;
        h.statics = &statics;
        // Accepts any argument and drops it, so work handed to dispatch does not run in this test.
        h.dispatch = [](auto) {};
        return h;
    };
    // Supplying the scenery is what separates this scene from the fixture's; just the drawing
    // context is given here.
    config.scenery = [&] {
        BattleRoyaleScenerySources sources;
        sources.drawing = &drawing;
        return sources;
    };
    config.onBuilt = [&](BattleRoyalMatchManager& m, BattleRoyalMatchBeginWaiter&) { built = &m; };
    RegisterBattleRoyaleScene(rt.runtime, std::move(config));
    ASSERT_NE(rt.runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_BATTLEROYALE()), nullptr);
    ASSERT_NE(built, nullptr);
    // DrawModule is held as a base pointer, so the cast proves that the real drawing module was
    // attached.
    EXPECT_NE(dynamic_cast<BattleRoyalDrawModule*>(built->DrawModule), nullptr);
    ASSERT_NE(built->ShipMan, nullptr);
    // None() returns a reference to a shared object, so comparing addresses tells whether the
    // manager was given other finale hooks.
    ASSERT_NE(built->Finale, &BattleRoyalFinaleHooks::None());
    // The finale calls reach the scene's pods.
    EXPECT_FALSE(built->Finale->PodsAssigned());
    // PodsAssigned was false just before, so the true that follows comes from this call passing
    // through the hooks.
    built->Finale->AssignPods({"me", "Mia", "c1"}, {"op", "Otto", "c2"});
    EXPECT_TRUE(built->Finale->PodsAssigned());
}

}  // namespace
}  // namespace scrivora
