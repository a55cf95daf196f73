// A whole Sync match of three headless clients through the local relay on 127.0.0.1: each
// client runs the real round manager and its local player over its relay match; the
// caller picks the first word, the drawer streams a stroke and every guesser guesses the
// word once, from the word choice to the match end and its ceremony; a drawer whose link
// is cut during its turn rejoins, re-sends its picture and draws on. Frames are stepped by hand with each client
// bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <thread>

#include "app/ClientContext.h"
#include "match/MatchContext.h"
#include "match/ending/flow/IEndingManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/tests/SyncPlayerFakes.h"
#include "net/sync/SkiffMatchLink.h"
#include "testsupport/TempDir.h"
#include "testsupport/transport/CuttableLink.h"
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
    SyncZoPlayer* self = rm.PlayerIdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    const std::string key =
        s.PhaseName() + "/" + std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.ActivePlayerIdx());
    if (answered.contains(key)) return;
    auto& sync = *rm.SyncController;
    if (s.RoundPhase == Phase::ChoosingWord && s.WordSelectState && s.WordSelectState->CallerIdx == self->PlayerIndex) {
        sync.SendWordChoice(static_cast<std::uint8_t>(0));
    } else if (s.RoundPhase == Phase::Drawing && s.DrawingState && s.DrawingState->DrawerIdx == self->PlayerIndex) {
        // The drawer streams one stroke through its player object once it applied the turn.
        const SyncModeState* applied = self->LastStateThatWasHandledFully();
        if (applied == nullptr || applied->RoundPhase != Phase::Drawing) return;
        LineInformation line;
        line.Ident = static_cast<std::int32_t>(s.CurrentGameRound);
        line.Owner = peer.client->Id();
        line.Points = {{0.1f, 0.1f}, {0.6f, 0.4f}};
        self->DrawAddLine(line);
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
        DeclareMessagesOnce<DeclareSyncModePartyMessages>();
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
                        [](platform::SceneObject& scene, MatchContext& match, std::shared_ptr<SkiffMatchLink> link) {
                            return scene.AddComponent<SyncRoundManager>(match, std::move(link));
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
    Peer* newHost = nullptr;
    ASSERT_TRUE(HostLeaves([this](const auto& done, double seconds) { return RunMatchUntil(done, seconds); }, newHost));
    Peer& host = *newHost;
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

// The ending ceremony of one client (stands in for the ending screen's flow).
struct RecordingEnding final : IEndingManager {
    std::vector<std::vector<EndingPlayerInfo>> started;
    void StartEnding(const std::vector<EndingPlayerInfo>& infos, bool) override { started.push_back(infos); }
};

TEST_F(SyncMatchLoopbackTest, EveryLocalPlayerStreamsItsStrokeAndReachesTheEndingCeremony) {
    StartMatch(30);
    if (HasFatalFailure()) return;
    std::map<std::string, RecordingEnding> endings;
    std::map<std::string, int> finished;
    for (Peer& p : peers) {
        const std::string id = p.client->Id();
        p.rm->SetEndingManager(&endings[id]);
        p.rm->LocalPlayerHooks.countFinishedSyncMatch = [&finished, id] { ++finished[id]; };
    }
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            for (Peer& p : peers)
                if (endings[p.client->Id()].started.empty()) return false;
            return true;
        },
        200.0));
    RunMatchUntil([] { return false; }, 3.0);  // later broadcasts of the match end
    for (Peer& p : peers) {
        const std::string id = p.client->Id();
        ASSERT_EQ(endings[id].started.size(), 1u) << id;
        EXPECT_EQ(endings[id].started[0].size(), 3u) << id;
        EXPECT_EQ(finished[id], 1) << id;
        // Every drawer's stroke of each round reached this client's drawing store.
        for (SyncZoPlayer* drawer : p.rm->StartingPlayersTyped())
            for (std::uint32_t round = 1; round <= 2; ++round) {
                const auto drawing = p.rm->SyncController->Drawings().GetDrawing(drawer->GenDrawingId(round));
                ASSERT_NE(drawing, nullptr) << id << " " << drawer->ObjectOwnerPlayfabUserId << " " << round;
                EXPECT_EQ(drawing->NumLines(), 1) << id << " " << drawer->ObjectOwnerPlayfabUserId << " " << round;
            }
    }
}

// Cat reaches the relay through a link the test can cut, and notices a silent relay in
// about half a second.
class SyncDrawerReconnectTest : public SyncMatchLoopbackTest {
protected:
    testsupport::HeadlessClient& AddPeerClient(const std::string& id) override {
        if (id != "cat") return AddClient(id);
        links.push_back(std::make_unique<testsupport::CuttableLink>(io, relayPort));
        link = links.back().get();
        RelayConnectionConfig quickToNotice;
        quickToNotice.KeepAliveIntervalMs = 100;
        quickToNotice.MissingPingsUntilDisconnect = 3;
        quickToNotice.DisconnectTimeoutMs = 500;
        return AddClient(id, link->Port(), quickToNotice);
    }
    testsupport::CuttableLink* link = nullptr;
};

TEST_F(SyncDrawerReconnectTest, ACutDrawerRejoinsResendsItsPictureAndDrawsOn) {
    quietDrawer = "cat";  // nobody guesses: the turn runs on
    StartMatch(120);
    if (HasFatalFailure()) return;
    Peer &ann = peers[0], &bob = peers[1], &cat = peers[2];
    const std::int32_t matchId = *ann.client->createdOrJoined;
    std::int32_t drawingId = 0;
    const auto linesAt = [&](Peer& p) {
        const auto drawing = p.rm->SyncController->Drawings().GetDrawing(drawingId);
        return drawing != nullptr ? drawing->NumLines() : 0;
    };
    const auto catDraws = [&](Peer& p) {
        const auto& s = *p.rm->SyncedState;
        return s.RoundPhase == Phase::Drawing && s.DrawingState &&
               p.rm->PlayerIndexToId(s.DrawingState->DrawerIdx) == "cat";
    };
    SyncZoPlayer* catPlayer = nullptr;
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            if (!catDraws(ann) || !catDraws(bob) || !catDraws(cat)) return false;
            catPlayer = cat.rm->PlayerIdToPlayer("cat");
            drawingId = catPlayer->GenDrawingId(ann.rm->SyncedState->CurrentGameRound);
            return linesAt(ann) == 1 && linesAt(bob) == 1;
        },
        400.0));

    // Cat's canvas (a recording stand-in: this client has no screens) holds the streamed
    // stroke and one the others never got, drawn while the link was dead.
    sync_test::FakeDrawScreen canvas;
    LineInformation unsent;
    unsent.Ident = 500;
    unsent.Owner = "cat";
    unsent.Points = {{0.3f, 0.3f}, {0.8f, 0.8f}};
    Bound(cat, [&] {
        canvas.lines = cat.rm->SyncController->Drawings().GetDrawing(drawingId)->GetLines();
        canvas.lines.push_back(unsent);
        canvas.hasLines = true;
        catPlayer->Screens.DrawModule = &canvas;
    });

    // The link goes dead: cat notices, the host waits for it.
    link->Cut();
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            return !cat.client->networkLeft.empty() && cat.match->Round().isDisconnected &&
                   ann.rm->SyncedState->ReconnectingIDs.contains("cat");
        },
        60.0));
    EXPECT_TRUE(catDraws(ann));

    // Back on the same relay match, cat asks the host to take it in again.
    link->Restore();
    cat.client->createdOrJoined.reset();
    cat.client->failure.reset();
    cat.client->StartJoin(matchId);
    ASSERT_TRUE(RunMatchUntil([&] { return cat.client->Settled(); }, 60.0));
    ASSERT_EQ(cat.client->createdOrJoined, std::optional<std::int32_t>(matchId));
    Bound(cat, [&] { cat.rm->SyncController->AskForReintegration(); });
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            return !ann.rm->SyncedState->ReconnectingIDs.contains("cat") && !cat.match->Round().isDisconnected &&
                   catDraws(cat);
        },
        30.0));
    EXPECT_TRUE(catDraws(ann));
    EXPECT_FALSE(ann.rm->SyncedState->BootedPlayerIds.contains("cat"));
    // Back in, the drawer re-sends its whole picture: the missed stroke reaches the others.
    ASSERT_TRUE(RunMatchUntil([&] { return linesAt(ann) == 2 && linesAt(bob) == 2; }, 10.0));

    // The turn goes on: cat's next stroke reaches both others.
    LineInformation line;
    line.Ident = 1000;
    line.Owner = "cat";
    line.Points = {{0.2f, 0.6f}, {0.7f, 0.1f}};
    Bound(cat, [&] { catPlayer->DrawAddLine(line); });
    ASSERT_TRUE(RunMatchUntil([&] { return linesAt(ann) == 3 && linesAt(bob) == 3; }, 10.0));
    EXPECT_TRUE(catDraws(bob));
}

}  // namespace
}  // namespace scrivora
