// A whole Chain match of four headless clients through the local relay on 127.0.0.1 (see
// LocalRelayTest.h): each client runs its own round manager over its relay match and
// answers its own applied state through its send controller (a picked word, a drawing and
// its final hash, a guess, a yes vote), from the word choice to the match end. Frames are
// stepped by hand with each client bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "app/ClientContext.h"
#include "drawing/VectorDrawingContainer.h"
#include "match/MatchContext.h"
#include "modes/chain/ChainRoundManager.h"
#include "net/sync/SkiffMatchLink.h"
#include "testsupport/TempDir.h"
#include "tests/e2e/MatchPeersTest.h"

namespace scrivora {
namespace {

using Phase = ChainModeRoundPhase;

using Peer = e2e::MatchPeer<ChainRoundManager>;

// Answers the peer's own state once per step.
void Answer(Peer& peer, std::set<std::string>& answered) {
    ChainRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const ChainModeState& s = *rm.SyncedState;
    ChainZoPlayer* self = rm.PlayerIdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    std::string key =
        s.PhaseName() + "/" + std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.CurrentTurnInRound);
    if (answered.contains(key)) return;
    const bool waiting = s.PlayerSubmittedByIdx.contains(self->PlayerIndex) && !s.HasSubmitted(self->PlayerIndex);
    auto& sync = *rm.SyncController;
    switch (s.RoundPhase) {
        case Phase::ChoosingWord:
            if (!waiting) return;
            sync.SendWordChoice(static_cast<std::uint8_t>(1));
            break;
        case Phase::Drawing: {
            if (!waiting) return;
            auto drawing = std::make_shared<VectorDrawingContainer>();
            drawing->DrawingId = self->GenDrawingId(s);
            drawing->SetLines(std::vector<LineInformation>(2));
            sync.RecordDrawing(drawing);
            sync.FinalizeDrawing(drawing->DrawingId, drawing->Hash());
            break;
        }
        case Phase::Guessing:
            if (!waiting) return;
            sync.SendGuessToHost("guess of " + peer.client->Id());
            break;
        case Phase::RoundEnding:
            if (!s.RoundEndState ||
                s.RoundEndState->RoundEndPhase != ChainModeMessages::RoundEndSubPhase::PresentAndVote)
                return;
            key += "/" + std::to_string(s.RoundEndState->CurrentChainStarterIdx);
            if (answered.contains(key)) return;
            sync.DistributeWordMatchVote(true, false);
            break;
        default: return;
    }
    answered.insert(key);
}

class ChainMatchLoopbackTest : public e2e::MatchPeersTest<ChainRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareMessagesOnce();
        AddPeers(true);
    }

    // Game time in frames of 50 ms, each client answering its own state after its frame.
    bool RunMatchUntil(const std::function<bool()>& done, double maxGameSeconds) {
        return RunBoundUntil(done, maxGameSeconds, 0.05, std::chrono::seconds(60),
                             [this](Peer& peer) { Answer(peer, answered[peer.client->Id()]); });
    }

    std::map<std::string, std::set<std::string>> answered;
};

TEST_F(ChainMatchLoopbackTest, FourPlayersPlayARoundToTheMatchEnd) {
    ASSERT_TRUE(MeetInOneMatch());

    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    spec->Mode = GameMode::Chain;
    spec->RoundCount = 1;
    spec->BrushOptions.STime = 60;
    spec->BrushOptions.SGuessTime = 30;
    spec->BrushOptions.FastMode = true;
    LoadMatchScenes(spec, "ChainRoundManager",
                    [](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                        return scene.AddComponent<ChainRoundManager>(match, std::move(link));
                    });

    ASSERT_TRUE(RunMatchUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->RoundPhase != Phase::MatchEnding) return false;
            return true;
        },
        120.0));
    const auto& host = *peers[0].rm;
    EXPECT_EQ(host.SyncedState->TotalTurnsPerRound, 4u);
    ASSERT_TRUE(host.SyncedState->MatchEndState);
    const auto& infos = host.SyncedState->MatchEndState->Infos;
    ASSERT_EQ(infos.size(), 4u);
    // Every chain was accepted: 2 points for each starter.
    for (const auto& info : infos) EXPECT_EQ(info.Score, 2) << info.PlayerId;
    for (Peer& p : peers) {
        EXPECT_EQ(p.match->Chains().GetChainDumped(1), peers[0].match->Chains().GetChainDumped(1)) << p.client->Id();
        EXPECT_EQ(p.match->Chains().GetChainLengthByPlayerIdx(0, 1), 5) << p.client->Id();
    }
}

}  // namespace
}  // namespace scrivora
