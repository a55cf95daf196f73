// A whole Sync match of three headless clients through the local relay on 127.0.0.1: each
// client runs the real round manager over its relay match; the caller picks the first word
// and every guesser guesses it once, from the word choice to the match end. Frames are
// stepped by hand with each client bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <chrono>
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
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora {
namespace {

using Phase = SyncModeRoundPhase;

// One of the three clients with what it needs to run. The raw pointers own nothing, and rm is a
// component of scene, so both have to be cleared together once the scene is destroyed.
struct Peer {
    testsupport::HeadlessClient* client = nullptr;
    std::unique_ptr<ClientContext> context;
    std::unique_ptr<MatchContext> match;
    platform::SceneObject* scene = nullptr;
    SyncRoundManager* rm = nullptr;
    std::set<std::string> answered;
};

// The caller picks the first word; a guesser guesses the drawn word once per turn, except
// in the turns of quietDrawer.
void Answer(Peer& peer, const std::string& quietDrawer) {
    SyncRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const SyncModeState& s = *rm.SyncedState;
    SyncZoPlayer* self = rm.IdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    // The key names one phase of one turn. Answer runs after every frame, so without the key the
    // same guess would go out again each 0.05 s until a new state arrived.
    const std::string key =
        s.PhaseName() + "/" + std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.ActivePlayerIdx());
    if (peer.answered.contains(key)) return;
    auto& sync = *rm.SyncController;
    if (s.RoundPhase == Phase::ChoosingWord && s.WordSelectState && s.WordSelectState->CallerIdx == self->PlayerIndex) {
        sync.SendWordChoice(static_cast<std::uint8_t>(0));
    } else if (s.RoundPhase == Phase::Drawing && s.DrawingState && s.DrawingState->DrawerIdx != self->PlayerIndex &&
               rm.PlayerIndexToId(s.DrawingState->DrawerIdx) != quietDrawer) {
        sync.SendGuess(s.DrawingState->ChosenWord);
    } else {
        // Nothing was sent, so the key stays unmarked and the next frame looks again.
        return;
    }
    peer.answered.insert(key);
}

class SyncMatchLoopbackTest : public e2e::LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        // The static makes the declarations run once per process although SetUp runs for both
        // tests. InitTypes comes after all of them.
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            DeclareChainPartyMessages();
            DeclareSyncModePartyMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        for (const char* id : {"ann", "bob", "cat"}) {
            Peer peer;
            peer.client = &AddClient(id);
            ClientContextConfig config;
            config.name = id;
            config.appDataFolder = dir.Path() / id;
            config.persistentPreferences = false;
            config.endpoints = ServiceEndpoints::AllAt(std::string("http://127.0.0.1/") + id);
            peer.context = std::make_unique<ClientContext>(config);
            peer.match = std::make_unique<MatchContext>();
            peer.match->LoadAssets(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets");
            peers.push_back(std::move(peer));
        }
    }
    void TearDown() override {
        for (Peer& peer : peers) {
            // The scene is null for a client that left during the test, or when StartMatch stopped
            // early.
            if (peer.scene == nullptr) continue;
            auto active = peer.context->Activate();
            MatchContext::Scope bound(*peer.match);
            platform::SceneObject::DestroyImmediate(peer.scene);
        }
        // The peers go before the base class's teardown, since they point to clients obtained from
        // it.
        peers.clear();
        LocalRelayTest::TearDown();
    }

    // Steps all clients in turn by 0.05 s of game time, so a limit of 200 s means about 4000
    // passes. The real-time deadline of 60 s ends the loop even if the game clock has far to go.
    bool RunMatchUntil(const std::function<bool()>& done, double maxGameSeconds) {
        constexpr double kFrame = 0.05;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (double t = 0.0; t < maxGameSeconds && std::chrono::steady_clock::now() < deadline; t += kFrame) {
            if (done()) return true;
            for (Peer& peer : peers) {
                // The three clients share one process, so each one's context and match are bound
                // for its own frame and released before the next client's turn.
                auto active = peer.context->Activate();
                MatchContext::Scope bound(*peer.match);
                peer.client->Frame(kFrame);
                // Answering after the frame lets it use the state that the frame just applied. The
                // null checks skip a client whose scene is gone.
                if (peer.rm != nullptr && peer.scene != nullptr) Answer(peer, quietDrawer);
            }
            // The relay works over real sockets, so it is given some real time between passes.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tested once more, so a condition met by the last frame still counts.
        return done();
    }

    // Connects the three clients in one relay match (ann hosts) and loads the Sync match
    // scene on each.
    void StartMatch(std::int32_t drawSeconds) {
        ASSERT_TRUE(Create(*peers[0].client));
        const std::int32_t matchId = *peers[0].client->createdOrJoined;
        for (std::size_t i = 1; i < peers.size(); ++i) ASSERT_TRUE(Join(*peers[i].client, matchId));
        // The match is loaded only when each client sees the two others and names ann as host, so
        // all three start from the same view.
        ASSERT_TRUE(RunUntil([&] {
            for (Peer& p : peers)
                if (p.client->match->RemotePlayers().size() != 2 || p.client->match->HostPlayerId() != "ann")
                    return false;
            return true;
        }));
        auto spec = std::make_shared<GameSpec>();
        spec->InMatch = true;
        spec->Mode = GameMode::Sync;
        spec->RoundCount = 2;
        spec->BrushOptions.STime = drawSeconds;
        for (Peer& p : peers)
            spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(p.client->Id(), "", true));
        for (Peer& p : peers) {
            auto active = p.context->Activate();
            MatchContext::Scope bound(*p.match);
            // Put in place before the round manager is created, so it is there when the component
            // starts.
            p.context->Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            const std::string id = p.client->Id();
            auto link = std::make_shared<SkiffMatchLink>(p.client->match, [id] { return id; });
            p.scene = platform::SceneObject::Create(p.client->runtime, "SyncRoundManager");
            p.rm = p.scene->AddComponent<SyncRoundManager>(link);
        }
    }

    testsupport::TempDir dir;
    std::vector<Peer> peers;
    std::string quietDrawer;
};

TEST_F(SyncMatchLoopbackTest, ThreePlayersPlayTwoRoundsToTheMatchEnd) {
    StartMatch(30);
    // A failed ASSERT in StartMatch returns from that helper only, so the test has to stop itself
    // before it uses managers that may still be null.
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
    // Six turns of 24 points make 144. This holds only if the guesses land before the time bonus
    // starts to fall.
    EXPECT_EQ(total, 6 * (10 + 9 + 5));
    // Each player draws twice for 5 and guesses in the other four turns for at least 9, so 10 + 36
    // = 46. Who guesses first is not fixed, hence a lower bound here.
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
    // Nobody guesses while ann draws, so her turn stays open long enough for her to leave in the
    // middle of it.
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
    // The index and the word are read before ann leaves, from a client who stays, to compare with
    // the ending that the new host makes.
    ASSERT_TRUE(peers[1].rm->TryGetPlayerIdxFromId("ann", annIdx));
    const std::string word = peers[1].rm->SyncedState->DrawingState->ChosenWord;

    // The host announces its leave, then its scene goes and it leaves the relay match.
    {
        auto active = ann.context->Activate();
        MatchContext::Scope bound(*ann.match);
        ann.rm->PrepareForDisconnect(true);
    }
    // The scene is destroyed only after a client who stays holds the announcement, so the message
    // cannot be lost with it.
    ASSERT_TRUE(RunMatchUntil([&] { return peers[1].rm->SyncedState->AnnouncedDisconnectIds.contains("ann"); }, 5.0));
    {
        auto active = ann.context->Activate();
        MatchContext::Scope bound(*ann.match);
        platform::SceneObject::DestroyImmediate(ann.scene);
        // Cleared at once, because RunMatchUntil and TearDown tell by the null that ann has no
        // scene left to answer for or destroy.
        ann.scene = nullptr;
        ann.rm = nullptr;
        ann.client->Leave();
    }
    // Asks each remaining client for its own view: it is the host when its match names its own id.
    // The result is null until that happens.
    const auto newHost = [&]() -> Peer* {
        for (std::size_t i = 1; i < peers.size(); ++i)
            if (peers[i].client->match->HostPlayerId() == peers[i].client->Id()) return &peers[i];
        return nullptr;
    };
    ASSERT_TRUE(RunMatchUntil([&] { return newHost() != nullptr; }, 10.0));
    Peer& host = *newHost();
    // The waits since the announcement add up to at most 5 + 10 + 20 = 35 s, while the turn has 60
    // s, so it is the leave that ends it and not the timer.
    ASSERT_TRUE(RunMatchUntil([&] { return host.rm->SyncedState->RoundPhase == Phase::RoundEnding; }, 20.0));
    const auto& ending = *host.rm->SyncedState;
    ASSERT_NE(ending.RoundEndingState, nullptr);
    EXPECT_EQ(ending.RoundEndingState->DrawerIdx, annIdx);
    EXPECT_EQ(ending.RoundEndingState->Word, word);
    EXPECT_TRUE(ending.BootedPlayerIds.contains("ann"));

    // The two who stay play the match to its end.
    ASSERT_TRUE(RunMatchUntil(
        [&] {
            // quietDrawer still names ann, but she no longer draws, so the two others guess in
            // each other's turns as usual.
            return peers[1].rm->SyncedState->RoundPhase == Phase::MatchEnding &&
                   peers[2].rm->SyncedState->RoundPhase == Phase::MatchEnding;
        },
        400.0));
}

}  // namespace
}  // namespace scrivora
