// The local ML player's state application on a host and two clients of one match in one
// process, each with recording screens: entry actions once per phase, repeats only
// refresh; the first round's intro and its longer choosing timer, also for the host's
// cutoff; the head row; a missed word choice sent again; a reconnection in the drawing
// round; the finished-matches counter. Classifiers are constant-output stand-ins.
#include <gtest/gtest.h>

#include <map>

#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/tests/MLMatchRig.h"
#include "modes/ai/ml/tests/MLPlayerFakes.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::ml_test {
namespace {

using Phase = MLModeRoundPhase;

using testsupport::CopyOfState;

class MLPlayerState : public testsupport::LocalPlayerFakesTest<MLRig, PeerScreens> {
protected:
    MLPlayerState() : LocalPlayerFakesTest({"ann", "bob", "cat"}) {}

    void Start(const std::function<void(GameSpec&)>& tweak = {}) {
        rig.Start(tweak, [](const std::string&) {
            MLModeHooks hooks;
            hooks.classify = EchoChosenLabel(0.95f);
            return hooks;
        });
        FakeScreensOf(ids);
    }
};

TEST(MLPlayerIds, DrawingIdsOfPlayersAndRounds) {
    struct Case {
        std::uint8_t idx;
        std::uint32_t round;
        std::int32_t id;
    };
    for (const Case c : {Case{0, 1, 16338}, Case{3, 2, 16432}, Case{15, 3, 16805}})
        EXPECT_EQ(MLModeMessages::MLDrawingId(c.idx, c.round), c.id) << int(c.idx) << "/" << c.round;
}

TEST_F(MLPlayerState, EveryPeerEntersEachPhaseOnceAndRepeatsOnlyRefresh) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    rig.RunFor(7.0);  // the intro; the host re-sends the state every 2 s
    for (const std::string& id : ids) {
        const PeerScreens& s = screens[id];
        EXPECT_EQ(s.choose.intros, 1) << id;
        EXPECT_EQ(s.choose.activations, 1) << id;
        EXPECT_EQ(s.timer.starts, 1) << id;
        EXPECT_EQ(s.choiceSongs, 1) << id;
        EXPECT_TRUE(s.scenery.robot) << id;
        EXPECT_EQ(s.scenery.headRowFills, 1) << id;
        EXPECT_EQ(s.scenery.headIds.size(), 3U) << id;
        EXPECT_FALSE(s.wait.shown) << id;
    }
    rig.Choose("ann", 0);
    rig.RunFor(2.5);
    for (const std::string& id : ids) EXPECT_EQ(screens[id].scenery.chosenIds, std::vector<std::string>{"ann"}) << id;
    EXPECT_TRUE(screens["ann"].wait.shown);
    EXPECT_EQ(screens["ann"].wait.action, MLListAction::ChoosingWord);
    EXPECT_TRUE(screens["ann"].choose.submitted);
    EXPECT_FALSE(screens["bob"].wait.shown);
    rig.Choose("bob", 1);
    rig.Choose("cat", 2);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    rig.RunFor(5.0);
    const MLModeState& drawing = rig.HostState();
    for (const std::string& id : ids) {
        const PeerScreens& s = screens[id];
        const std::int16_t word = drawing.ChosenWordOf(rig.IndexOf(id));
        // The tablet slid in and the app opened before the canvas opened, once.
        ASSERT_EQ(s.draw.Count("activate "), 1) << id;
        EXPECT_NE(std::find(s.draw.calls.begin(), s.draw.calls.end(),
                            "activate label " + std::to_string(word) + " prepare clear"),
                  s.draw.calls.end())
            << id;
        EXPECT_TRUE(s.scenery.tabletUp && s.scenery.appOpen) << id;
        EXPECT_FALSE(s.scenery.robot) << id;
        EXPECT_EQ(s.timer.stops, 1) << id;
        // Every peer holds a placeholder of every drawing and the round's chains.
        rig.As(id, [&] {
            for (const std::string& other : ids) {
                const std::int32_t drawingId = MLModeMessages::MLDrawingId(rig.IndexOf(other), 1);
                EXPECT_NE(rig.Rm(id).SyncController->Drawings().GetDrawing(drawingId), nullptr) << id << other;
                const auto* chain = rig.peers.Peer(id).match.Chains().TryGetChainByPlayerIdx(rig.IndexOf(other), 1);
                ASSERT_NE(chain, nullptr) << id << other;
                EXPECT_EQ(chain->size(), 2U) << id << other;
            }
        });
    }
    std::map<std::string, int> hidesAtDrawing;
    for (const std::string& id : ids) hidesAtDrawing[id] = screens[id].draw.Count("hide");
    rig.Draw("ann");
    rig.RunFor(0.3);
    EXPECT_TRUE(screens["ann"].wait.shown);
    EXPECT_EQ(screens["ann"].wait.action, MLListAction::Drawing);
    EXPECT_FALSE(screens["bob"].wait.shown);
    rig.Draw("bob");
    rig.Draw("cat");
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 10.0));
    rig.RunFor(5.0);
    for (const std::string& id : ids) {
        const PeerScreens& s = screens[id];
        EXPECT_EQ(s.presentation.activations, 1) << id;
        EXPECT_EQ(s.presentation.verdicts, 3U) << id;
        EXPECT_EQ(s.draw.Count("hide"), hidesAtDrawing[id] + 1) << id;
        // Each verdict into the local archive; the stand-in names every chosen word.
        ASSERT_EQ(s.archived.size(), 3U) << id;
        EXPECT_EQ(s.archived.back().substr(s.archived.back().size() - 4), "/1/1") << id;
        EXPECT_EQ(s.archived.front().substr(s.archived.front().size() - 4), "/1/0") << id;
    }
    for (const std::string& id : ids) rig.Watched(id);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord, 2); }, 5.0));
    for (const std::string& id : ids) {
        const PeerScreens& s = screens[id];
        // No intro after the first round: the choices at once, the tablet away.
        EXPECT_EQ(s.choose.intros, 1) << id;
        EXPECT_EQ(s.choose.activations, 2) << id;
        EXPECT_FALSE(s.scenery.tabletUp) << id;
        EXPECT_EQ(s.presentation.deactivations, 3) << id;  // WaitForConnect, Drawing, ChoosingWord
    }
    EXPECT_EQ(rig.HostState().Timer->RuntimeInSeconds, MLRoundManager::kChoosingWordSeconds);
}

TEST_F(MLPlayerState, TheFirstRoundsIntroLengthensTheChoosingTimerAlsoForTheHostsCutoff) {
    Start();
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 30.0));
    const std::string client = AClient();
    double t = 0.0;
    auto step = [&](double until) {
        while (t + 1e-9 < until) {
            rig.Frame();
            t += testsupport::MatchPeers::kFrameSeconds;
        }
    };
    step(6.3);
    EXPECT_EQ(screens[client].choose.intros, 1);
    EXPECT_EQ(screens[client].choose.activations, 0);
    step(6.9);
    EXPECT_EQ(screens[client].choose.activations, 1);
    EXPECT_EQ(screens[client].timer.timer.RuntimeInSeconds, 22);
    EXPECT_EQ(rig.Rm(client).SyncedState->Timer->RuntimeInSeconds, 22);
    EXPECT_EQ(rig.HostState().Timer->RuntimeInSeconds, 22);
    // A fresh client whose first state already carries the longer timer keeps 22 s.
    auto extended = CopyOfState(rig.HostState());
    extended->Timer = extended->Timer->Clone(false);
    rig.As(client, [&] {
        players[client]->OnSelfDisconnected(0, true);
        players[client]->SetDisconnected(false);  // entered afresh, not as a reconnection
        players[client]->UpdateOnState(extended);
    });
    EXPECT_EQ(extended->Timer->RuntimeInSeconds, 22);
    // Nobody chooses: the host's cutoff fires 22 + 6 s after the phase began.
    step(27.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 1.5));
    EXPECT_EQ(rig.HostState().ChosenWordOf(rig.IndexOf(client)), rig.HostState().WordChoices[0]);
}

TEST_F(MLPlayerState, TheHeadRowHidesWhenOnePlayerIsLeft) {
    Start([](GameSpec&) {});
    rig.HostRm().Hooks().lowPlayerStartAllowed = [] { return true; };
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    const std::string host = Host();
    EXPECT_TRUE(screens[host].scenery.headRowShown);
    for (const std::string& id : ids)
        if (id != host) rig.As(host, [&] { rig.HostRm().HandlePlayerGoneForGoodOnHost(id, true); });
    rig.RunFor(0.5);
    ASSERT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    EXPECT_FALSE(screens[host].scenery.headRowShown);
}

TEST_F(MLPlayerState, TheHeadRowHidesWhenTheDrawingStarts) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    const std::string client = AClient();
    EXPECT_TRUE(screens[client].scenery.headRowShown);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 40.0));
    EXPECT_FALSE(screens[client].scenery.headRowShown);
}

TEST_F(MLPlayerState, AWordChoiceTheHostMissedIsSentAgain) {
    Start();
    const std::string client = AClient();
    MLChooseWordModule* module = nullptr;
    int sends = 0;
    rig.As(client, [&] {
        MLChooseWordHooks hooks;
        hooks.send = [&, client](std::uint8_t idx) {
            // The first send is lost on the way.
            if (++sends > 1) players[client]->SendOwnWord(idx);
        };
        module = platform::SceneObject::Create(rig.peers.Peer(client).runtime, "choose")
                     ->AddComponent<MLChooseWordModule>(std::move(hooks));
    });
    screens[client].chooseOverride = module;
    players[client]->Screens = screens[client].Screens();
    ASSERT_TRUE(rig.RunUntil([&] { return module->Buttons[1].Shown && module->Buttons[1].Enabled; }, 40.0));
    rig.As(client, [&] { module->SendButton(1); });
    rig.RunFor(0.5);
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf(client)));
    // The next broadcast shows the host lacks it: the remembered pick goes again.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().HasSubmitted(rig.IndexOf(client)); }, 3.0));
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(rig.HostState().ChosenWordOf(rig.IndexOf(client)), rig.HostState().WordChoices[1]);
    rig.RunFor(0.5);
    EXPECT_TRUE(module->HasSubmitted());
    EXPECT_TRUE(screens[client].wait.shown);
    rig.RunFor(4.0);
    EXPECT_EQ(sends, 2);
}

TEST_F(MLPlayerState, AReconnectionInTheDrawingRoundResendsOrRestoresTheStrokes) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    for (const std::string& id : ids) rig.Choose(id, 0);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    rig.RunFor(1.0);
    const std::string client = AClient();
    const std::int32_t ownId = MLModeMessages::MLDrawingId(rig.IndexOf(client), 1);
    auto reconnectInto = [&](std::uint32_t round) {
        auto state = CopyOfState(rig.HostState());
        state->CurrentGameRound = round;
        Rejoin(client, state);
    };
    const std::uint32_t savedVersion = DrawingContainer::LastVersion;

    // Strokes on the canvas: all sent again, at the current version, which the host's
    // newer copy (version 5, one other stroke) takes.
    rig.As(Host(), [&] {
        auto newer = std::make_shared<VectorDrawingContainer>();
        newer->DrawingId = ownId;
        newer->Version = 5;
        newer->MutableLines().push_back(TwoStrokes()[0]);
        newer->MutableLines().back().Ident = 9;
        rig.HostRm().SyncController->Drawings().Upsert(newer);
    });
    DrawingContainer::LastVersion = 5;
    screens[client].draw.lines = TwoStrokes();
    reconnectInto(1);
    rig.RunFor(0.5);
    // The same round: the canvas stays (the prepare animation depends on the wall clock).
    const std::string reopened = screens[client].draw.calls.back();
    EXPECT_EQ(reopened.rfind("activate label " + std::to_string(rig.HostState().ChosenWordOf(rig.IndexOf(client))), 0),
              0U);
    EXPECT_EQ(reopened.find(" clear"), std::string::npos) << reopened;
    EXPECT_TRUE(screens[client].scenery.tabletUp && screens[client].scenery.appOpen);
    rig.As(Host(), [&] { EXPECT_EQ(rig.HostRm().SyncController->Drawings().GetDrawing(ownId)->NumLines(), 3U); });

    // An empty canvas takes the strokes back from the own store.
    screens[client].draw.lines.clear();
    reconnectInto(1);
    rig.RunFor(0.2);
    EXPECT_EQ(screens[client].draw.calls.back().rfind("restore ", 0), 0U) << screens[client].draw.calls.back();
    EXPECT_FALSE(screens[client].draw.lines.empty());

    // Back in a later drawing round, the canvas starts empty.
    reconnectInto(2);
    EXPECT_NE(screens[client].draw.Count("activate label"), 0);
    bool cleared = false;
    for (const std::string& call : screens[client].draw.calls)
        cleared = cleared || (call.rfind("activate ", 0) == 0 && call.find(" clear") != std::string::npos);
    EXPECT_TRUE(cleared);
    DrawingContainer::LastVersion = savedVersion;
}

TEST_F(MLPlayerState, AFinishedMatchIsCountedOnceOnEveryPeer) {
    rig.autoPlay = true;
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::MatchEnding); }, 300.0));
    rig.RunFor(5.0);
    for (const std::string& id : ids) EXPECT_EQ(screens[id].gamesFinished, 1) << id;
    // A reconnection into the match end enters it again without counting again.
    const std::string client = AClient();
    Rejoin(client, CopyOfState(rig.HostState()));
    EXPECT_EQ(screens[client].gamesFinished, 1);
}

}  // namespace
}  // namespace scrivora::ml_test
