// The ML phase cutoffs on a host and headless clients in one process: each phase is
// completed for the silent players after its timer and grace, only on the host; a pause
// holds the timer and the cutoff.
#include <gtest/gtest.h>

#include "modes/ai/ml/MLRoundCutoffController.h"
#include "modes/ai/ml/tests/MLMatchRig.h"

namespace scrivora::ml_test {
namespace {

using Phase = MLModeRoundPhase;

TEST(MLCutoff, ASilentChooserGetsSlotZeroAfterTheGrace) {
    MLRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.Choose("ann", 1);
    rig.Choose("cat", 2);
    // The first round's choosing timer is 7 s longer while the judge robot comes in.
    rig.RunFor(15.0 + 7.0 + 6.0 - 0.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord) << "15 s, the intro's 7 s and 6 s of grace";
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 1.0));
    const auto& s = rig.HostState();
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("bob")), s.WordChoices[0]);
    EXPECT_EQ(s.ChosenWordOf(rig.IndexOf("ann")), s.WordChoices[1]);
}

TEST(MLCutoff, ASilentDrawerGetsAnEmptyDrawingEveryPeerStores) {
    MLRig rig({"ann", "bob", "cat"});
    rig.autoPlay = true;
    rig.silent = {"bob"};
    ASSERT_TRUE(rig.StartAndReachChoosing([](GameSpec& spec) { spec.BrushOptions.STime = 20; }));
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 30.0)) << "bob's word is chosen by the cutoff";
    rig.RunFor(20.0 + 9.0 - 0.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::Drawing) << "the drawing time and 9 s of grace";
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 1.0));
    const std::int32_t bobsId = MLModeMessages::MLDrawingId(rig.IndexOf("bob"), 1);
    rig.RunFor(0.3);
    for (const char* id : {"ann", "bob", "cat"}) {
        const auto held = rig.Rm(id).SyncController->Drawings().GetDrawing(bobsId);
        ASSERT_NE(held, nullptr) << id;
        EXPECT_EQ(held->NumLines(), 0u) << id;
        EXPECT_EQ(held->Mode, DrawingContainer::RecordMode::Lazy) << id;
    }
    // The empty drawing is judged like any other (here by no classifier).
    const auto& players = rig.HostState().RoundEndState->Players;
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[rig.IndexOf("bob")].DrawingId, bobsId);
}

TEST(MLCutoff, UnwatchedPresentationsCountAfterTheGraceOnlyOnTheHost) {
    MLRig rig({"ann", "bob", "cat"});
    rig.autoPlay = true;
    rig.noPresentation = {"cat"};
    ASSERT_TRUE(rig.StartAndReachChoosing());
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 5.0));
    const std::int32_t seconds = rig.HostState().Timer->RuntimeInSeconds;
    rig.RunFor(seconds + 6.0 - 0.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 1.0));
    EXPECT_EQ(rig.HostState().CurrentGameRound, 2u);

    // The host goes silent (its scene is gone, it stays the relay's host): the clients'
    // cutoffs expire and do nothing.
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 5.0));
    rig.peers.Peer("ann").UnloadMatchScene();
    rig.RunFor(rig.Rm("bob").SyncedState->Timer->RuntimeInSeconds + 10.0);
    for (const char* id : {"bob", "cat"}) {
        EXPECT_EQ(rig.Rm(id).SyncedState->RoundPhase, Phase::RoundEnding) << id;
        const auto* timer = rig.Rm(id).CutoffController->Timer();
        ASSERT_NE(timer, nullptr) << id;
        EXPECT_TRUE(timer->IsExpired()) << id;
        EXPECT_FALSE(timer->DidExecuteCallback) << id;
    }
}

TEST(MLCutoff, ThePlayerWhoNeverRegistersIsDroppedAfterTheConnectionWait) {
    MLRig rig({"ann", "bob", "cat"});
    rig.Start({}, {}, {"cat"});
    rig.RunFor(15.0 + 1.0 - 0.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::WaitForConnect);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 1.0));
    EXPECT_TRUE(rig.HostState().BootedPlayerIds.contains("cat"));
    EXPECT_FALSE(rig.HostState().PlayerSubmittedByIdx.contains(rig.IndexOf("cat")));
}

TEST(MLCutoff, APausedMatchHoldsTheTimerAndTheCutoff) {
    MLRig rig({"ann", "bob"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.As("ann", [&] { rig.HostRm().Match().Pause().PauseForEveryone(*rig.HostRm().SyncController, &rig.HostRm()); });
    rig.RunFor(1.0);
    ASSERT_TRUE(rig.HostRm().Match().Pause().Paused());
    const float left = rig.HostState().Timer->DistanceToExpiry();
    rig.RunFor(40.0);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    EXPECT_FLOAT_EQ(rig.HostState().Timer->DistanceToExpiry(), left);
}

}  // namespace
}  // namespace scrivora::ml_test
