// The local Sync player's state application on a host and two clients of one match in
// one process, each with recording screens: entry actions run once per phase or turn,
// repeated broadcasts only refresh, a failing step repeats the entry, the displayed
// timer's end finishes the turn on the host only, and the round end's word sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "modes/sync/tests/SyncMatchRig.h"
#include "modes/sync/tests/SyncPlayerFakes.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;

using testsupport::CopyOfState;

class SyncPlayerState : public testsupport::LocalPlayerFakesTest<SyncRig, PeerScreens> {
protected:
    SyncPlayerState() : LocalPlayerFakesTest({"ann", "bob", "cat"}) {}
    void SetUp() override { DeclareOnce(); }

    // Starts the match with recording screens on every peer.
    void Start(const std::function<void(GameSpec&)>& tweak = {}) {
        rig.Start(tweak);
        FakeScreensOf(ids);
    }
    void ReachDrawing() {
        ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
        rig.Choose(0);
        ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
    }
    // The peer's connection drops and comes back: the first state after the return is
    // the match's current one (applied here at once, so a host drawer needs no broadcast).
    void Reconnect(const std::string& id) {
        auto state = CopyOfState(rig.HostState());
        Rejoin(id, state);
        ASSERT_EQ(players[id]->LastStateThatWasHandledFully()->RoundPhase, state->RoundPhase);
    }
};

TEST_F(SyncPlayerState, EveryPeerEntersEachPhaseOnceAndRepeatsOnlyRefresh) {
    Start();
    ReachDrawing();
    const std::string drawer = rig.CallerId();
    std::map<std::string, int> timersAtDrawing, songsAtDrawing;
    for (const std::string& id : ids) {
        const PeerScreens& s = screens[id];
        // ChoosingWord and Drawing each started the displayed timer; the music started at
        // the word choice and carried on into the drawing.
        EXPECT_EQ(s.info.starts, 2) << id;
        EXPECT_EQ(s.songs, 1) << id;
        EXPECT_TRUE(s.stage.curtainOpen) << id;
        EXPECT_EQ(s.guess.inputOn, id != drawer) << id;
        timersAtDrawing[id] = s.info.starts;
        songsAtDrawing[id] = s.songs;
    }
    const auto& drawerCalls = screens[drawer].draw.calls;
    ASSERT_GE(drawerCalls.size(), 3U);
    EXPECT_EQ(drawerCalls[drawerCalls.size() - 2], "configure drawer clear");
    EXPECT_EQ(drawerCalls.back().rfind("activate ", 0), 0U);
    const std::string word = rig.HostState().DrawingState->ChosenWord;
    EXPECT_TRUE(screens[drawer].stage.Logged("sign word " + word));
    for (const std::string& id : rig.Others()) {
        EXPECT_EQ(screens[id].draw.calls.back(), "configure viewer clear") << id;
        EXPECT_TRUE(screens[id].stage.Logged("sign shape " +
                                             std::to_string(rig.HostState().DrawingState->WordInfo.Count) + "/" +
                                             std::to_string(rig.HostState().DrawingState->WordInfo.Positions.size())))
            << id;
    }
    // Repeated broadcasts of the same Drawing state (the host re-sends every 2 s).
    rig.RunFor(7.0);
    ASSERT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
    for (const std::string& id : ids) {
        EXPECT_EQ(screens[id].info.starts, timersAtDrawing[id]) << id;
        EXPECT_EQ(screens[id].songs, songsAtDrawing[id]) << id;
    }
    // Every peer recorded the turn in its chain store with the chosen word.
    for (const std::string& id : ids) {
        const auto* chain = rig.peers.Peer(id).match.Chains().TryGetChainByPlayerIdx(
            rig.HostState().DrawingState->DrawerIdx, rig.HostState().CurrentGameRound);
        ASSERT_NE(chain, nullptr) << id;
        EXPECT_EQ(chain->size(), 2U) << id;
    }
}

TEST_F(SyncPlayerState, AFailingStepRepeatsTheEntryWithTheNextBroadcast) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    // bob's timer display fails once when the drawing starts.
    screens["bob"].info.failNextStarts = 1;
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Rm("bob").SyncedState->RoundPhase == Phase::Drawing; }, 5.0));
    rig.Frame();
    EXPECT_EQ(players["bob"]->LastStateThatWasHandledFully()->RoundPhase, Phase::ChoosingWord);
    EXPECT_EQ(screens["bob"].info.starts, 1);
    // The next broadcast enters Drawing again, once.
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 3.0));
    EXPECT_EQ(screens["bob"].info.starts, 2);
    rig.RunFor(5.0);
    EXPECT_EQ(screens["bob"].info.starts, 2);
}

TEST_F(SyncPlayerState, TheDisplayedTimerEndsTheTurnTwoSecondsLaterOnTheHostOnly) {
    Start();
    ReachDrawing();
    // A client's timer running out ends nothing.
    std::string client;
    for (const std::string& id : ids)
        if (id != Host()) client = id;
    ASSERT_TRUE(screens[client].info.onExpiry);
    rig.As(client, [&] { screens[client].info.onExpiry(); });
    EXPECT_FALSE(screens[client].draw.canDraw);
    rig.RunFor(3.0);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
    // The host's: the turn ends 2 s (game time) later.
    ASSERT_TRUE(screens[Host()].info.onExpiry);
    rig.As(Host(), [&] { screens[Host()].info.onExpiry(); });
    rig.RunFor(1.8);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing);
    rig.RunFor(0.4);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
}

TEST_F(SyncPlayerState, RoundEndWithoutASeenDrawingShowsTheSolutionsLength) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    const std::string viewer = rig.Others().front();
    auto state = CopyOfState(rig.HostState());
    const std::uint8_t caller = state->ActivePlayerIdx();
    state->SwitchToPhase(Phase::RoundEnding);
    state->RoundEndingState = std::make_shared<SyncModeMessages::RoundEndingState>();
    state->RoundEndingState->DrawerIdx = caller;
    state->RoundEndingState->Word = "ice cream";
    rig.As(viewer, [&] { players[viewer]->UpdateOnState(state); });
    const auto& log = screens[viewer].stage.calls;
    ASSERT_GE(log.size(), 2U);
    EXPECT_TRUE(screens[viewer].stage.Logged("sign shape 9/0"));
    EXPECT_EQ(log.back(), "sign word ice cream");
    EXPECT_TRUE(screens[viewer].stage.Logged("sign incorrect"));
    // Without a chosen word the shape is empty.
    auto empty = CopyOfState(*state);
    empty->RoundEndingState = std::make_shared<SyncModeMessages::RoundEndingState>();
    empty->RoundEndingState->DrawerIdx = caller;
    const std::string other = rig.Others().back();
    rig.As(other, [&] { players[other]->UpdateOnState(empty); });
    EXPECT_TRUE(screens[other].stage.Logged("sign shape 0/0"));
}

TEST_F(SyncPlayerState, CorrectGuessesAreAnnouncedOnEveryPeerAndCountedOnTheSign) {
    Start();
    ReachDrawing();
    const std::string word = rig.HostState().DrawingState->ChosenWord;
    const std::vector<std::string> guessers = rig.Others();
    rig.Guess(guessers[0], word);
    rig.RunFor(0.5);
    for (const std::string& id : ids) {
        EXPECT_EQ(screens[id].guess.announced.size(), 1U) << id;
        EXPECT_EQ(screens[id].correctSounds, 1) << id;
        EXPECT_TRUE(screens[id].stage.Logged("correct " + guessers[0])) << id;
    }
    rig.RunFor(2.5);
    EXPECT_EQ(screens[guessers[1]].guess.correct.size(), 1U);
    EXPECT_EQ(screens[guessers[1]].guess.total, 3);
    // The last guesser ends the turn: everyone but the drawer guessed it.
    rig.Guess(guessers[1], word);
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 3.0));
    for (const std::string& id : ids) {
        EXPECT_TRUE(screens[id].stage.Logged("sign correct")) << id;
        EXPECT_FALSE(screens[id].guess.inputOn) << id;
    }
}

TEST_F(SyncPlayerState, TheTurnOrderStripIsRebuiltAtEachTurn) {
    rig.autoChoose = true;
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 30.0));
    const int first = screens["ann"].stage.rebuilds;
    EXPECT_GE(first, 1);
    // The next turn: the list of remaining players shrank by one, the strip lost none.
    ASSERT_TRUE(rig.RunUntil(
        [&] { return AllApplied(Phase::ChoosingWord) && rig.HostState().RemainingPlayerIdsThisRound.size() < 2; },
        120.0));
    EXPECT_GT(screens["ann"].stage.rebuilds, first);
    EXPECT_EQ(screens["ann"].stage.strip, static_cast<int>(rig.HostState().RemainingPlayerIdsThisRound.size()) + 1);
}

TEST_F(SyncPlayerState, TheCallersLostChoiceIsSentAgainWithTheNextBroadcast) {
    Start();
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord); }, 30.0));
    const std::string caller = rig.CallerId();
    FakeChooseWord& words = screens[caller].words;
    ASSERT_EQ(words.activations, 1);
    ASSERT_EQ(words.words.size(), 3U);
    // The pick is dropped on the way (the host is briefly unreachable).
    words.submitted = true;
    ASSERT_TRUE(rig.RunUntil([&] { return rig.HostState().RoundPhase == Phase::Drawing; }, 5.0));
    EXPECT_GE(words.resends, 1);
    EXPECT_EQ(words.activations, 1);
}

LineInformation Stroke(std::int32_t id, const std::string& owner) {
    LineInformation line;
    line.Ident = id;
    line.Owner = owner;
    line.Points = {{0.1f, 0.2f}, {0.4f, 0.5f}};
    line.BrushSize = 10;
    return line;
}

TEST_F(SyncPlayerState, ADrawerReconnectingWithStrokesSendsThemAllThenTheBulkDeletion) {
    Start();
    ReachDrawing();
    const std::string drawer = rig.CallerId();
    FakeDrawScreen& canvas = screens[drawer].draw;
    canvas.hasLines = true;
    canvas.lines = {Stroke(11, drawer), Stroke(12, drawer)};
    Reconnect(drawer);
    rig.RunFor(0.2);
    EXPECT_EQ(canvas.calls.back(), "activate " + rig.HostState().DrawingState->ChosenWord);
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 2], "configure drawer");
    for (const std::string& id : rig.Others()) {
        ASSERT_EQ(screens[id].draw.received.size(), 2U) << id;
        EXPECT_EQ(screens[id].draw.received[1].Ident, 12) << id;
        EXPECT_EQ(screens[id].draw.calls.back(), "bulk 2") << id;
    }
}

TEST_F(SyncPlayerState, ADrawerWithAnEmptyCanvasAndAGuesserRebuildFromTheStore) {
    Start();
    ReachDrawing();
    const std::string drawer = rig.CallerId();
    rig.As(drawer, [&] {
        players[drawer]->DrawAddLine(Stroke(21, drawer));
        players[drawer]->DrawAddLine(Stroke(22, drawer));
    });
    rig.RunFor(0.2);
    const std::string guesser = rig.Others().front();
    EXPECT_EQ(screens[guesser].draw.received.size(), 2U);

    Reconnect(drawer);
    Reconnect(guesser);
    rig.RunFor(0.2);
    const auto& drawerCalls = screens[drawer].draw.calls;
    EXPECT_NE(std::find(drawerCalls.begin(), drawerCalls.end(), "restore 2"), drawerCalls.end());
    const auto& guesserCalls = screens[guesser].draw.calls;
    ASSERT_GE(guesserCalls.size(), 2U);
    EXPECT_EQ(guesserCalls[guesserCalls.size() - 2], "configure viewer clear");
    EXPECT_EQ(guesserCalls.back(), "show 2");
}

}  // namespace
}  // namespace scrivora::sync_test
