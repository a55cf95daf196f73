// The framework's records through the match router: who may send them and where they land.
#include <gtest/gtest.h>

#include "match/MatchMessageCatalog.h"
#include "match/MatchRecordSends.h"
#include "match/MatchRecordsRouter.h"
#include "net/sync/tests/SyncTestSupport.h"

namespace scrivora {
namespace {

using sync_test::FakeMatchLink;

// Keeps each report that reaches the hook as "sender:round", so a report the router refuses leaves
// no entry.
class RecordingRouter final : public MatchRecordsRouter {
public:
    using MatchRecordsRouter::MatchRecordsRouter;
    std::vector<std::string> reports;

protected:
    void OnClientAccoladeData(const std::string& senderId,
                              const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data) override {
        reports.push_back(senderId + ":" + std::to_string(data->MajorRound));
    }
};

// Stands in for the local player and lists the finished restoration tasks in call order, which
// also exposes a repeated call.
class RestorationRecorder final : public ILocalMatchPlayer {
public:
    std::vector<RestorationTasks> done;
    void RestorationDone(RestorationTasks task) override { done.push_back(task); }
};

class MatchRecordsRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        sync_test::DeclareMessagesForTests();
        DeclareMatchPartyMessages();
        MessageDispatcher::InitTypes();
        // The local peer "me" is a plain player and not the host, so host-only records have to
        // arrive from another peer.
        link = std::make_shared<FakeMatchLink>("me", "host", std::vector<std::string>{"host", "me", "other"});
        controller = std::make_unique<MatchSyncController>(MatchSyncController::Standalone{}, link);
        MatchRouterPartners partners;
        partners.localPlayer = &player;
        router = std::make_unique<RecordingRouter>(*controller, partners, match, MatchRouterConfig{}, &drawings);
        // Chat_Chatty, which the state test awards, is the one accolade given static info; the
        // accolades in the report tests have none.
        std::vector<AccoladeInfo> infos{AccoladeInfo(AccoladeEnum::Chat_Chatty)};
        match.Accolades().InitStaticAccoladeDict(&infos);
    }
    // The router was built over the controller by reference, so it is released first.
    void TearDown() override {
        router.reset();
        controller.reset();
    }
    sync_test::LogCapture log;
    MatchContext match;
    RestorationRecorder player;
    DrawingContainerLookup drawings;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<MatchSyncController> controller;
    std::unique_ptr<RecordingRouter> router;
};

TEST_F(MatchRecordsRouterTest, ChainsOnlyFromTheHostWithPlaceholders) {
    CommonGameModeMessages::GameChainState state;
    state.GameChainByIdx.insert_or_assign(
        GameChainIdentifier{1, 1},
        CommonGameModeMessages::GameChainState::Chain{std::make_shared<GameChainStartPickedWord>("sun"),
                                                      std::make_shared<GameDrawing>(2, 44)});
    // The refused sender goes first, while the stores are still empty; after the host's copy these
    // checks could not tell a refusal from an acceptance.
    link->Receive("other", state);
    EXPECT_EQ(match.Chains().ChainCount(), 0u);
    EXPECT_TRUE(player.done.empty());
    link->Receive("host", state);
    // The length counts the start word as well as the drawing, hence 2.
    EXPECT_EQ(match.Chains().GetChainLengthByPlayerIdx(1, 1), 2);
    // No drawing was ever received, so the container for id 44 comes from the chain's reference to
    // it.
    EXPECT_NE(drawings.GetDrawing(44), nullptr);
    EXPECT_EQ(player.done, std::vector<RestorationTasks>{RestorationTasks::GameChain});
}

TEST_F(MatchRecordsRouterTest, AccoladeStateFromTheHostAndReportsFromPlayers) {
    AccoladeMessages::AccoladeState state;
    state.Accolades.insert_or_assign(
        "other", std::vector<AccoladeMessages::AwardedAccolade>{{AccoladeEnum::Chat_Chatty, nullptr}});
    link->Receive("other", state);
    EXPECT_TRUE(match.AccoladeCandidates().AwardedToPlayerId().empty());
    link->Receive("host", state);
    EXPECT_EQ(match.AccoladeCandidates().AwardedToPlayerId().size(), 1u);

    AccoladeMessages::ClientAccoladeData report;
    report.MajorRound = 3;
    report.Ints.insert_or_assign(AccoladeEnum::Misc_Distracted, 1);
    // Unlike the state above, a report is accepted from a player who is not the host.
    link->Receive("other", report);
    link->Receive("stranger", report);  // not a player of the match
    EXPECT_EQ(router->reports, std::vector<std::string>{"other:3"});
}

TEST_F(MatchRecordsRouterTest, AReportGoesToEveryoneIncludingSelfUnlessEmpty) {
    auto report = std::make_shared<AccoladeMessages::ClientAccoladeData>();
    report->MajorRound = 2;
    // A round number alone counts as empty: the call returns false and nothing is sent. One entry
    // in Bools is enough to change that.
    EXPECT_FALSE(DistributeClientAccoladeData(*controller, report));
    EXPECT_TRUE(link->sent.empty());
    report->Bools.insert_or_assign(AccoladeEnum::Misc_Lightning, true);
    EXPECT_TRUE(DistributeClientAccoladeData(*controller, report));
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_TRUE(link->sent[0].broadcast);
    // The first payload byte is the message header.
    EXPECT_EQ(link->sent[0].payload.front(), 201);
    // Nothing was fed in through Receive, so this entry shows that sending also delivers the
    // report locally, under the peer's own id.
    EXPECT_EQ(router->reports, std::vector<std::string>{"me:2"});  // the local copy
}

}  // namespace
}  // namespace scrivora
