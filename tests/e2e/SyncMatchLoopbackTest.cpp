// A whole Sync match of three headless clients through the local relay on 127.0.0.1: each
// client runs the real round manager over its relay match; the caller picks the first word
// and every guesser guesses it once, from the word choice to the match end. Frames are
// stepped by hand with each client bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "app/ClientContext.h"
#include "match/MatchContext.h"
#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncRoundManager.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/TempDir.h"
#include "tests/e2e/MatchPeersTest.h"

namespace scrivora {
namespace {

using Phase = SyncModeRoundPhase;

using Peer = e2e::MatchPeer<SyncRoundManager>;

// The caller picks the first word; a guesser guesses the drawn word once per turn, except
// in the turns of quietDrawer.
void Answer(Peer& peer, const std::string& quietDrawer, std::set<std::string>& answered) {
    SyncRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const SyncModeState& s = *rm.SyncedState;
    SyncZoPlayer* self = rm.IdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    const std::string key =
        s.PhaseName() + "/" + std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.ActivePlayerIdx());
    if (answered.contains(key)) return;
    auto& sync = *rm.SyncController;
    if (s.RoundPhase == Phase::ChoosingWord && s.WordSelectState && s.WordSelectState->CallerIdx == self->PlayerIndex) {
        sync.SendWordChoice(static_cast<std::uint8_t>(0));
    } else if (s.RoundPhase == Phase::Drawing && s.DrawingState && s.DrawingState->DrawerIdx != self->PlayerIndex &&
               rm.PlayerIndexToId(s.DrawingState->DrawerIdx) != quietDrawer) {
        sync.SendGuess(s.DrawingState->ChosenWord);
    } else {
        return;
    }
    answered.insert(key);
}

class SyncMatchLoopbackTest : public e2e::MatchPeersTest<SyncRoundManager> {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            DeclareChainPartyMessages();
            DeclareSyncModePartyMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        AddPeers(true, {"ann", "bob", "cat"});
    }

    // Game time in frames of 50 ms, each client in the match answering its own state after
    // its frame.
    bool RunMatchUntil(const std::function<bool()>& done, double maxGameSeconds) {
        return RunBoundUntil(done, maxGameSeconds, 0.05, std::chrono::seconds(60), [this](Peer& peer) {
            if (peer.rm != nullptr && peer.scene != nullptr) Answer(peer, quietDrawer, answered[peer.client->Id()]);
        });
    }

    // Connects the three clients in one relay match (ann hosts) and loads the Sync match
    // scene on each.
    void StartMatch(std::int32_t drawSeconds) {
        ASSERT_TRUE(MeetInOneMatch());
        auto spec = std::make_shared<GameSpec>();
        spec->InMatch = true;
        spec->Mode = GameMode::Sync;
        spec->RoundCount = 2;
        spec->BrushOptions.STime = drawSeconds;
        LoadMatchScenes(spec, "SyncRoundManager",
                        [](platform::SceneObject& scene, std::shared_ptr<SkiffMatchLink> link) {
                            return scene.AddComponent<SyncRoundManager>(std::move(link));
                        });
    }

    std::string quietDrawer;
    std::map<std::string, std::set<std::string>> answered;
};

TEST_F(SyncMatchLoopbackTest, ThreePlayersPlayTwoRoundsToTheMatchEnd) {
    StartMatch(30);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(RunMatchUntil(
        [&] {
            for (Peer& p : peers)
                if (p.rm->SyncedState->RoundPhase != Phase::MatchEnding) return false;
            return true;
        },
        200.0));
    const auto& host = *peers[0].rm;
    EXPECT_EQ(host.TurnsStarted(), 6);
    ASSERT_TRUE(host.SyncedState->MatchEndState);
    const auto& infos = host.SyncedState->MatchEndState->Infos;
    ASSERT_EQ(infos.size(), 3u);
    // Every turn: 10 and 9 for the guessers, 2 + 3 for the drawer.
    const int total =
        std::accumulate(infos.begin(), infos.end(), 0, [](int sum, const auto& i) { return sum + i.Score; });
    EXPECT_EQ(total, 6 * (10 + 9 + 5));
    for (const auto& info : infos) EXPECT_GE(info.Score, 2 * 5 + 4 * 9) << info.PlayerId;
    for (std::size_t i = 1; i < infos.size(); ++i) EXPECT_GE(infos[i - 1].Score, infos[i].Score);
    // Every client holds the host's standings.
    for (Peer& p : peers) {
        ASSERT_TRUE(p.rm->SyncedState->MatchEndState) << p.client->Id();
        const auto& seen = p.rm->SyncedState->MatchEndState->Infos;
        ASSERT_EQ(seen.size(), infos.size()) << p.client->Id();
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].PlayerId, infos[i].PlayerId) << p.client->Id();
            EXPECT_EQ(seen[i].Score, infos[i].Score) << p.client->Id();
        }
    }
}

TEST_F(SyncMatchLoopbackTest, HostLeavingWhileDrawingEndsTheTurnOnTheNewHost) {
    quietDrawer = "ann";
    StartMatch(60);
    if (HasFatalFailure()) return;
    Peer& ann = peers[0];
    const auto annDraws = [&](Peer& p) {
        const auto& s = *p.rm->SyncedState;
        return s.RoundPhase == Phase::Drawing && s.DrawingState &&
               p.rm->PlayerIndexToId(s.DrawingState->DrawerIdx) == "ann";
    };
    ASSERT_TRUE(RunMatchUntil([&] { return annDraws(peers[0]) && annDraws(peers[1]) && annDraws(peers[2]); }, 200.0));
    std::uint8_t annIdx = 255;
    ASSERT_TRUE(peers[1].rm->TryGetPlayerIdxFromId("ann", annIdx));
    const std::string word = peers[1].rm->SyncedState->DrawingState->ChosenWord;

    // The host announces its leave, then its scene goes and it leaves the relay match.
    {
        auto active = ann.context->Activate();
        MatchContext::Scope bound(*ann.match);
        ann.rm->PrepareForDisconnect(true);
    }
    ASSERT_TRUE(RunMatchUntil([&] { return peers[1].rm->SyncedState->AnnouncedDisconnectIds.contains("ann"); }, 5.0));
    {
        auto active = ann.context->Activate();
        MatchContext::Scope bound(*ann.match);
        platform::SceneObject::DestroyImmediate(ann.scene);
        ann.scene = nullptr;
        ann.rm = nullptr;
        ann.client->Leave();
    }
    const auto newHost = [&]() -> Peer* {
        for (std::size_t i = 1; i < peers.size(); ++i)
            if (peers[i].client->match->HostPlayerId() == peers[i].client->Id()) return &peers[i];
        return nullptr;
    };
    ASSERT_TRUE(RunMatchUntil([&] { return newHost() != nullptr; }, 10.0));
    Peer& host = *newHost();
    ASSERT_TRUE(RunMatchUntil([&] { return host.rm->SyncedState->RoundPhase == Phase::RoundEnding; }, 20.0));
    const auto& ending = *host.rm->SyncedState;
    ASSERT_NE(ending.RoundEndingState, nullptr);
    EXPECT_EQ(ending.RoundEndingState->DrawerIdx, annIdx);
    EXPECT_EQ(ending.RoundEndingState->Word, word);
    EXPECT_TRUE(ending.BootedPlayerIds.contains("ann"));

    // The two who stay play the match to its end.
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            return peers[1].rm->SyncedState->RoundPhase == Phase::MatchEnding &&
                   peers[2].rm->SyncedState->RoundPhase == Phase::MatchEnding;
        },
        400.0));
}

}  // namespace
}  // namespace scrivora
