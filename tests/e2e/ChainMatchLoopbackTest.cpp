// A whole Chain match of four headless clients through the local relay on 127.0.0.1 (see
// LocalRelayTest.h): each client runs its own round manager over its relay match and
// answers its own applied state through its send controller (a picked word, a drawing and
// its final hash, a guess, a yes vote), from the word choice to the match end. Frames are
// stepped by hand with each client bound; every wait is bounded in real time too.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "app/ClientContext.h"
#include "drawing/VectorDrawingContainer.h"
#include "match/MatchContext.h"
#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainRoundManager.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/TempDir.h"
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora {
namespace {

using Phase = ChainModeRoundPhase;

struct Peer {
    testsupport::HeadlessClient* client = nullptr;
    std::unique_ptr<ClientContext> context;
    std::unique_ptr<MatchContext> match;
    platform::SceneObject* scene = nullptr;
    ChainRoundManager* rm = nullptr;
    std::set<std::string> answered;
};

// Answers the peer's own state once per step.
void Answer(Peer& peer) {
    ChainRoundManager& rm = *peer.rm;
    if (!rm.SyncedState || !rm.SyncedState->IsValid()) return;
    const ChainModeState& s = *rm.SyncedState;
    ChainZoPlayer* self = rm.PlayerIdToPlayer(peer.client->Id());
    if (self == nullptr) return;
    std::string key =
        s.PhaseName() + "/" + std::to_string(s.CurrentGameRound) + "/" + std::to_string(s.CurrentTurnInRound);
    if (peer.answered.contains(key)) return;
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
            if (peer.answered.contains(key)) return;
            sync.DistributeWordMatchVote(true, false);
            break;
        default: return;
    }
    peer.answered.insert(key);
}

class ChainMatchLoopbackTest : public e2e::LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        static const bool declared = [] {
            sync_test::DeclareMessagesForTests();
            DeclareMatchPartyMessages();
            DeclareChainPartyMessages();
            MessageDispatcher::InitTypes();
            return true;
        }();
        (void)declared;
        for (const char* id : {"ann", "bob", "cat", "dan"}) {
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
            if (peer.scene == nullptr) continue;
            auto active = peer.context->Activate();
            MatchContext::Scope bound(*peer.match);
            platform::SceneObject::DestroyImmediate(peer.scene);
        }
        peers.clear();
        LocalRelayTest::TearDown();
    }

    bool RunMatchUntil(const std::function<bool()>& done, double maxGameSeconds) {
        constexpr double kFrame = 0.05;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (double t = 0.0; t < maxGameSeconds && std::chrono::steady_clock::now() < deadline; t += kFrame) {
            if (done()) return true;
            for (Peer& peer : peers) {
                auto active = peer.context->Activate();
                MatchContext::Scope bound(*peer.match);
                peer.client->Frame(kFrame);
                if (peer.rm != nullptr) Answer(peer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    testsupport::TempDir dir;
    std::vector<Peer> peers;
};

TEST_F(ChainMatchLoopbackTest, FourPlayersPlayARoundToTheMatchEnd) {
    ASSERT_TRUE(Create(*peers[0].client));
    const std::int32_t matchId = *peers[0].client->createdOrJoined;
    for (std::size_t i = 1; i < peers.size(); ++i) ASSERT_TRUE(Join(*peers[i].client, matchId));
    ASSERT_TRUE(RunUntil([&] {
        for (Peer& p : peers)
            if (p.client->match->RemotePlayers().size() != 3 || p.client->match->HostPlayerId() != "ann") return false;
        return true;
    }));

    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    spec->Mode = GameMode::Chain;
    spec->RoundCount = 1;
    spec->BrushOptions.STime = 60;
    spec->BrushOptions.SGuessTime = 30;
    spec->BrushOptions.FastMode = true;
    for (Peer& p : peers)
        spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(p.client->Id(), "", true));
    for (Peer& p : peers) {
        auto active = p.context->Activate();
        MatchContext::Scope bound(*p.match);
        p.context->Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
        const std::string id = p.client->Id();
        auto link = std::make_shared<SkiffMatchLink>(p.client->match, [id] { return id; });
        p.scene = platform::SceneObject::Create(p.client->runtime, "ChainRoundManager");
        p.rm = p.scene->AddComponent<ChainRoundManager>(link);
    }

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
