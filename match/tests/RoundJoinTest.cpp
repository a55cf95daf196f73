// The join sequence of a match on four peers linked by the in-memory relay: registration,
// the start on the last registration, the forced start after the wait, booting, state
// acceptance and the host's broadcasts.
#include <algorithm>

#include "match/MatchRecordSends.h"
#include "match/tests/HarnessTestFixture.h"

namespace scrivora {
namespace {

using namespace match_test;

class RoundJoinTest : public HarnessTest {
protected:
    void Start(HarnessRoundManager::Config config = {}) { HarnessTest::Start({"ann", "bob", "cat", "dan"}, config); }
};

TEST_F(RoundJoinTest, GameStartsOnTheLastRegistration) {
    Start();
    ASSERT_TRUE(peers->RunUntil([&] { return Rm("ann").gameStarts > 0; }, 5.0));
    EXPECT_EQ(Rm("ann").gameStarts, 1);
    EXPECT_LT(peers->relay.now, 15.0);  // not the forced start
    const auto& host = *Rm("ann").SyncedState;
    EXPECT_EQ(host.PlayerIdsRegisteredAfterStart.size(), 4U);
    EXPECT_TRUE(host.BootedPlayerIds.empty());
    EXPECT_EQ(Rm("ann").modeRegistrations.size(), 4U);
    // Every peer takes the play state, and the wait box closes with it; no client starts a game.
    peers->RunFor(0.5);
    for (const std::string& id : ids) {
        EXPECT_EQ(Rm(id).SyncedState->Phase, 2) << id;
        EXPECT_EQ(Rm(id).SyncedState->PlayerScoresByIdx.size(), 4U) << id;
        if (id != "ann") {
            EXPECT_EQ(Rm(id).gameStarts, 0) << id;
        }
        EXPECT_EQ(peers->Peer(id).lastLobbyIds, std::vector<std::int32_t>{4711}) << id;
    }
}

TEST_F(RoundJoinTest, MissingPlayerIsBootedAfterTheWaitAndGrace) {
    HarnessPlayer::notReady = {"dan"};
    Start();
    peers->RunFor(16.5);  // 15 s wait + 2 s grace not yet over
    EXPECT_EQ(Rm("ann").gameStarts, 0);
    EXPECT_TRUE(Rm("ann").SyncedState->BootedPlayerIds.empty());
    peers->RunFor(1.0);
    ASSERT_EQ(Rm("ann").gameStarts, 1);
    const auto& host = *Rm("ann").SyncedState;
    EXPECT_TRUE(host.BootedPlayerIds.contains("dan"));
    EXPECT_TRUE(host.AnnouncedDisconnectIds.contains("dan"));
    // dan heard DisconnectTarget (RegisterTimeout) and left the relay match with it.
    peers->RunFor(0.3);
    const auto& danLeaves = peers->Peer("dan").link->leaves;
    ASSERT_FALSE(danLeaves.empty());
    EXPECT_EQ(danLeaves.front(), DCReason::RegisterTimeout);
    const auto targets = SentWithHeader(peers->relay, 43);
    ASSERT_EQ(targets.size(), 1U);
    EXPECT_EQ(targets[0]->to, std::vector<std::string>{"dan"});
}

TEST_F(RoundJoinTest, TooFewAfterTheWaitSendsEveryoneToTheLobby) {
    HarnessPlayer::notReady = {"bob", "cat", "dan"};
    Start();
    peers->RunFor(17.5);
    EXPECT_EQ(Rm("ann").gameStarts, 0);
    EXPECT_EQ(SentWithHeader(peers->relay, 45).size(), 1U);
    peers->RunFor(0.3);
    // Every peer still in the match went back with the settings: nobody ready, not in a match.
    {
        const std::string id = "ann";
        auto& peer = peers->Peer(id);
        ASSERT_FALSE(peer.lobbySpecs.empty()) << id;
        const auto& spec = *peer.lobbySpecs.back();
        EXPECT_FALSE(spec.InMatch);
        for (const auto& player : spec.PlayersAtStartOfGame) EXPECT_FALSE(player->Ready);
        EXPECT_GE(peer.lobbyLoads, 1);
        EXPECT_EQ(peer.infoBoxes, std::vector<std::string>{"NotEnoughPlayers"});
        EXPECT_FALSE(peer.link->gameRunning.empty());
        EXPECT_FALSE(peer.link->gameRunning.back());
    }
    // The running match's own record is untouched.
    EXPECT_TRUE(Rm("ann").SyncController->GameSpec->InMatch);
}

TEST_F(RoundJoinTest, NotEnoughPlayersReachesEveryPeer) {
    Start();
    peers->RunFor(1.0);
    peers->Peer("ann").With([&] { Rm("ann").SyncController->InformNotEnoughPlayers(); });
    peers->RunFor(0.3);
    for (const std::string& id : ids) {
        auto& peer = peers->Peer(id);
        ASSERT_FALSE(peer.lobbySpecs.empty()) << id;
        EXPECT_FALSE(peer.lobbySpecs.back()->InMatch) << id;
        for (const auto& player : peer.lobbySpecs.back()->PlayersAtStartOfGame) EXPECT_FALSE(player->Ready) << id;
        EXPECT_EQ(peer.infoBoxes, std::vector<std::string>{"NotEnoughPlayers"}) << id;
    }
}

TEST_F(RoundJoinTest, SecondReadyMessageOnlyRebroadcasts) {
    Start();
    ASSERT_TRUE(peers->RunUntil([&] { return Rm("ann").gameStarts > 0; }, 5.0));
    peers->RunFor(0.5);
    auto& host = Rm("ann");
    const int broadcasts = host.broadcasts;
    const auto registrations = host.modeRegistrations;
    peers->Peer("bob").With([&] { Rm("bob").SyncController->BroadcastLocalPlayerReady(); });
    peers->RunFor(0.2);
    EXPECT_EQ(host.broadcasts, broadcasts + 1);
    EXPECT_EQ(host.modeRegistrations, registrations);
    EXPECT_EQ(host.gameStarts, 1);
    EXPECT_TRUE(SentWithHeader(peers->relay, 43).empty());  // nobody disconnected
}

TEST_F(RoundJoinTest, RegistrationAfterTheWaitDisconnectsThePlayer) {
    HarnessPlayer::notReady = {"dan"};
    Start();
    peers->RunFor(18.0);
    ASSERT_EQ(Rm("ann").gameStarts, 1);
    // A registration from an unknown player is only logged.
    peers->Peer("ann").With([&] { Rm("ann").RegisterNewPlayerInSyncState("zed"); });
    EXPECT_TRUE(Logged("Got register command from player zed that we don't have a record of spawning!"));
    // dan comes back to the relay and registers late: the host disconnects it with
    // InvalidRegisterState (1).
    auto danAgain = peers->relay.Join("dan", "Nick-dan");
    peers->Peer("ann").With([&] { Rm("ann").RegisterNewPlayerInSyncState("dan"); });
    const auto targets = SentWithHeader(peers->relay, 43);
    ASSERT_EQ(targets.size(), 2U);
    EXPECT_EQ(targets[1]->to, std::vector<std::string>{"dan"});
    EXPECT_EQ(targets[1]->payload, (std::vector<std::uint8_t>{43, 0x08, 0x01}));
}

TEST_F(RoundJoinTest, AccoladeReportsReachEveryRoundManager) {
    Start();
    peers->RunFor(0.5);
    auto report = std::make_shared<AccoladeMessages::ClientAccoladeData>();
    report->MajorRound = 1;
    report->Bools.insert_or_assign(AccoladeEnum::Chat_Chatty, true);
    peers->Peer("bob").With([&] { EXPECT_TRUE(DistributeClientAccoladeData(*Rm("bob").SyncController, report)); });
    peers->RunFor(0.2);
    for (const std::string& id : ids) EXPECT_EQ(Rm(id).accoladeReports, std::vector<std::string>{"bob"}) << id;
}

TEST_F(RoundJoinTest, PlayerIndicesMapToIds) {
    Start();
    peers->RunFor(0.2);
    peers->Peer("cat").With([&] {
        auto& rm = Rm("cat");
        EXPECT_EQ(rm.PlayerIdToIndex("cat"), 2);
        EXPECT_EQ(rm.PlayerIndexToId(3), "dan");
        EXPECT_EQ(rm.PlayerIdToIndex("zed"), 255);
        EXPECT_TRUE(Logged("Trying to get playerIdx for id zed but none available!"));
        EXPECT_EQ(rm.PlayerIndexToId(9), "");
        EXPECT_EQ(rm.StartingPlayers().size(), 4U);
        EXPECT_EQ(rm.StartingPlayers()[1]->ObjectOwnerPlayfabUserId, "bob");
        EXPECT_EQ(rm.SpawnedPlayersById.at("bob")->Nick, "Nick-bob");
    });
}

}  // namespace
}  // namespace scrivora
