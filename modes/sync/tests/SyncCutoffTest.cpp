// The phase cutoffs on a host and headless clients in one process: a pause holds them, a
// lost delayed next turn is forced after the round end's grace, and a new host re-arms an
// expired cutoff; and a drawer's own drawing coming back after a reconnect.
#include <gtest/gtest.h>

#include "drawing/DrawingContainer.h"
#include "drawing/VectorDrawingContainer.h"
#include "modes/sync/tests/SyncMatchRig.h"

namespace scrivora::sync_test {
namespace {

using Phase = SyncModeRoundPhase;

// The first turn's caller made a client (not the host) by skipping the host's turn.
bool ChoosingByClient(SyncRig& rig) {
    if (!rig.StartAndReachChoosing()) return false;
    if (rig.CallerId() == rig.peers.relay.hostId) {
        rig.As(rig.peers.relay.hostId, [&] { rig.HostRm().NextTurn(); });
        rig.Frame();
    }
    return rig.HostState().RoundPhase == Phase::ChoosingWord && rig.CallerId() != rig.peers.relay.hostId;
}

TEST(SyncCutoff, APausedMatchHoldsTheTimerAndTheCutoff) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing());
    rig.As("ann", [&] { rig.HostRm().Match().Pause().PauseForEveryone(*rig.HostRm().SyncController, &rig.HostRm()); });
    rig.RunFor(1.0);
    ASSERT_TRUE(rig.HostRm().Match().Pause().Paused());
    const float left = rig.HostState().Timer->DistanceToExpiry();
    rig.RunFor(80.0);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);
    EXPECT_FLOAT_EQ(rig.HostState().Timer->DistanceToExpiry(), left);
    EXPECT_EQ(rig.HostRm().TimeBonus, SyncRoundManager::TIME_BONUS);
}

TEST(SyncCutoff, ALostNextTurnIsForcedTenSecondsIntoTheRoundEnd) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing([](GameSpec& spec) { spec.BrushOptions.STime = 4; }));
    ASSERT_TRUE(rig.RunUntilPhase(Phase::RoundEnding, 12.0));
    rig.As("ann", [&] { rig.HostRm().StopAllSteps(); });  // the delayed next turn is lost
    rig.RunFor(9.5);
    EXPECT_EQ(rig.HostState().RoundPhase, Phase::RoundEnding);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::ChoosingWord, 1.0));
}

TEST(SyncCutoff, ANewHostReArmsAnExpiredCutoff) {
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(ChoosingByClient(rig));
    const std::string caller = rig.CallerId();
    const std::string next = caller == "bob" ? "cat" : "bob";
    rig.RunFor(62.0);  // the state timer ran out 2 s ago; the cutoff would act at 66 s
    ASSERT_EQ(rig.HostState().RoundPhase, Phase::ChoosingWord);

    rig.peers.Peer("ann").UnloadMatchScene();
    rig.peers.relay.Leave("ann", DCReason::UserCancelled);
    rig.peers.relay.SetHost(next);
    rig.Frame();
    rig.As(next, [&] { rig.Rm(next).HandlePlayerGoneForGoodOnHost("ann", false); });
    auto& host = rig.Rm(next);
    EXPECT_EQ(host.SyncedState->RoundPhase, Phase::ChoosingWord);
    rig.RunFor(5.5);
    EXPECT_EQ(host.SyncedState->RoundPhase, Phase::ChoosingWord) << "the grace runs again under the new host";
    ASSERT_TRUE(rig.RunUntil([&] { return host.SyncedState->RoundPhase == Phase::RoundEnding; }, 1.5));
    EXPECT_TRUE(host.SyncedState->RoundEndingState->Word.empty());
    EXPECT_EQ(host.SyncedState->RoundEndingState->DrawerIdx, host.SyncedState->ActivePlayerIdx());
    ASSERT_TRUE(rig.RunUntil([&] { return host.SyncedState->RoundPhase == Phase::ChoosingWord; }, 5.5));
}

TEST(SyncDrawings, TheDrawersOwnDrawingBackOnlyRaisesItsCounters) {
    std::vector<std::int32_t> raisedTo;
    std::vector<std::int32_t> shown;
    SyncRig rig({"ann", "bob", "cat"});
    ASSERT_TRUE(rig.StartAndReachChoosing({}, [&](const std::string&) {
        SyncModeHooks hooks;
        hooks.raiseOwnStrokeIds = [&raisedTo](std::int32_t highest) { raisedTo.push_back(highest); };
        hooks.showCurrentDrawing = [&shown](const std::shared_ptr<VectorDrawingContainer>& drawing, bool) {
            shown.push_back(drawing->DrawingId);
        };
        return hooks;
    }));
    if (rig.CallerId() == "ann") {
        rig.As("ann", [&] { rig.HostRm().NextTurn(); });
        rig.Frame();
    }
    const std::string drawer = rig.CallerId();
    rig.Choose(0);
    ASSERT_TRUE(rig.RunUntilPhase(Phase::Drawing, 2.0));
    rig.RunFor(0.3);
    const std::int32_t id = SyncModeMessages::SyncDrawingId(rig.IndexOf(drawer), 1);
    const auto send = [&](std::int32_t drawingId, std::uint32_t version) {
        auto drawing = std::make_shared<VectorDrawingContainer>();
        drawing->DrawingId = drawingId;
        drawing->Version = version;
        std::vector<LineInformation> lines(2);
        lines[0].Ident = 7;
        lines[1].Ident = 4;
        drawing->SetLines(std::move(lines));
        rig.As("ann", [&] { rig.HostRm().SyncController->RecordDrawing(drawing); });
        rig.RunFor(0.3);
    };
    DrawingContainer::LastVersion = 50;
    send(id, 20);  // the host re-sends the drawer's own drawing, as after a reconnect
    EXPECT_EQ(DrawingContainer::LastVersion, 50u) << "a lower version never lowers the counter";
    EXPECT_EQ(raisedTo, std::vector<std::int32_t>{7});
    ASSERT_NE(rig.Rm(drawer).SyncController->Drawings().GetDrawing(id), nullptr);
    const auto shownBefore = shown.size();
    EXPECT_GE(shownBefore, 1u);

    // Another id only lands in the stores: nobody's canvas changes.
    send(id + 1, 99);
    EXPECT_EQ(shown.size(), shownBefore);
    EXPECT_NE(rig.Rm(drawer).SyncController->Drawings().GetDrawing(id + 1), nullptr);
    EXPECT_EQ(DrawingContainer::LastVersion, 50u);
}

}  // namespace
}  // namespace scrivora::sync_test
