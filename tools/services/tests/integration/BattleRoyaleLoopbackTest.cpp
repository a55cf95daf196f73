// The battle-royale client against the local battle-royale service on 127.0.0.1, on a
// stepped service clock: admission ("late", "full"), idempotent joins, seating per ship
// with the service's bots, tickets that must name the player, leaves, month bounds of the
// leaderboards, medals of a closed month and the id report.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/BattleRoyaleStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"
#include "testsupport/royale/BattleRoyaleTestDeps.h"

namespace scrivora {
namespace {

constexpr std::int64_t kMarch15th2025Ms = 1'742'040'000'000;  // 2025-03-15 12:00 UTC

class BattleRoyaleLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    struct Player {
        BackendAccount account;
        std::string ticket;
    };
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<BattleRoyalConnector> br;
    std::shared_ptr<std::atomic<std::int64_t>> nowMs = std::make_shared<std::atomic<std::int64_t>>(kMarch15th2025Ms);
    Player ann, bob;
    std::string ticket;  // the ticket the connector sends

    void Start(BattleRoyaleSettings settings) {
        config.battleRoyale = settings;
        config.battleRoyaleClock = [clock = nowMs] { return clock->load(); };
        StartServices();
        ann = New("ann@example.org");
        bob = New("bob@example.org");
        ticket = ann.ticket;
        http = std::make_unique<platform::HttpClient>(rt.runtime.Queue());
        br = std::make_unique<BattleRoyalConnector>(testsupport::BattleRoyalTestDeps(
            *http, [this] { return services->BaseUrl(); }, [this] { return ticket; }, {},
            std::chrono::milliseconds(5000), 0.0));
    }
    void TearDown() override {
        br.reset();
        http.reset();
        services.reset();
    }
    Player New(const std::string& mail) {
        Player p;
        EXPECT_EQ(services->Backend().SignUp(mail, "a good password", p.account), BackendStore::SignUpResult::Created);
        p.ticket = services->Backend().IssueTicket(p.account.masterId).value_or("");
        return p;
    }
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] {
            rt.Frame(0);
            std::this_thread::yield();
        });
    }
    std::variant<std::int32_t, BRMLEnterError> Seconds() {
        std::optional<std::variant<std::int32_t, BRMLEnterError>> out;
        br->FetchSecondsUntilStart(
            *rt.runner, [&](std::int32_t s) { out = s; }, [&](BRMLEnterError e) { out = e; });
        EXPECT_TRUE(Pump([&] { return out.has_value(); }));
        return out.value_or(BRMLEnterError::ResponseInvalid);
    }
    std::variant<MatchJoinResponse, BRMLEnterError> Join(const Player& p, const std::string& nick,
                                                         const std::string& character = "char-1") {
        std::optional<std::variant<MatchJoinResponse, BRMLEnterError>> out;
        br->JoinMatch(
            *rt.runner, p.account.titleId, nick, character, [&](const MatchJoinResponse& r) { out = r; },
            [&](BRMLEnterError e) { out = e; });
        EXPECT_TRUE(Pump([&] { return out.has_value(); }));
        return out.value_or(BRMLEnterError::ResponseInvalid);
    }
    std::optional<BRLobbyInfo> Ping(const std::string& match, const Player& p) {
        std::optional<BRLobbyInfo> info;
        bool failed = false;
        br->Ping(
            *rt.runner, match, p.account.titleId, [&](const BRLobbyInfo& i) { info = i; }, [&] { failed = true; });
        EXPECT_TRUE(Pump([&] { return info || failed; }));
        return info;
    }
    std::int32_t Joined() {
        std::optional<std::int32_t> count;
        br->FetchJoinedPlayerCount(
            *rt.runner, [&](std::int32_t c) { count = c; }, [&](const std::string&) { count = -1; });
        EXPECT_TRUE(Pump([&] { return count.has_value(); }));
        return count.value_or(-1);
    }
};

TEST_F(BattleRoyaleLoopbackTest, AdmissionSeatingAndLeaving) {
    BattleRoyaleSettings settings;
    settings.lobbyWaitSeconds = 60;
    settings.bots = 3;
    settings.seatsPerShip = 2;
    settings.minPlayers = 4;
    Start(settings);
    EXPECT_EQ(std::get<std::int32_t>(Seconds()), 60);
    std::optional<std::int32_t> required;
    br->FetchMinRequiredPlayerCount(
        *rt.runner, [&](std::int32_t c) { required = c; }, nullptr);
    ASSERT_TRUE(Pump([&] { return required.has_value(); }));
    EXPECT_EQ(*required, 4);
    EXPECT_EQ(Joined(), 3);  // the service's bots

    const auto first = std::get<MatchJoinResponse>(Join(ann, "a/b c"));
    EXPECT_EQ(first.MinPlayerCount, 4);
    EXPECT_EQ(first.ServerTime, kBattleRoyalUnixEpochTicks + kMarch15th2025Ms * 10'000);
    EXPECT_FALSE(first.Key.empty());
    // A retried join that did arrive changes nothing: same match, same key, one seat.
    const auto again = std::get<MatchJoinResponse>(Join(ann, "a/b c"));
    EXPECT_EQ(again.Key, first.Key);
    EXPECT_EQ(again.MatchID, first.MatchID);
    EXPECT_EQ(Joined(), 4);

    nowMs->fetch_add(10'500);
    const auto info = Ping(first.MatchID, ann);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->RemainingSec, 50);  // 49.5 s rounded up
    EXPECT_EQ(info->PlayerShipNum, 1);  // fourth entrant, two seats per ship
    ASSERT_EQ(info->JoinedPlayers.size(), 4u);
    EXPECT_EQ(info->JoinedPlayers[0].PlayerID, "bot-1");
    EXPECT_EQ(info->JoinedPlayers[3].Nick, "a/b c");

    // Another account's ticket cannot join, ping or leave for Ann.
    ticket = bob.ticket;
    EXPECT_EQ(std::get<BRMLEnterError>(Join(ann, "x")), BRMLEnterError::Unavailable);
    EXPECT_FALSE(Ping(first.MatchID, ann));
    int left = 0;
    br->LeaveMatch(*rt.runner, first.MatchID, ann.account.titleId, [&] { ++left; });
    ASSERT_TRUE(Pump([&] { return left == 1; }));
    ticket = ann.ticket;
    EXPECT_EQ(Joined(), 4);
    // Her own leave, twice: both complete, the seat is gone once.
    br->LeaveMatch(*rt.runner, first.MatchID, ann.account.titleId, [&] { ++left; });
    br->LeaveMatch(*rt.runner, first.MatchID, ann.account.titleId, [&] { ++left; });
    ASSERT_TRUE(Pump([&] { return left == 3; }));
    EXPECT_EQ(Joined(), 3);

    // Within the cut-off a join is late; a full match says so.
    nowMs->fetch_add(46'000);  // 3.5 s left: within the 5 s cut-off
    EXPECT_EQ(std::get<BRMLEnterError>(Seconds()), BRMLEnterError::TooLate);
    EXPECT_EQ(std::get<BRMLEnterError>(Join(ann, "Ann")), BRMLEnterError::TooLate);
}

TEST_F(BattleRoyaleLoopbackTest, AFullMatchAndTheNextOne) {
    BattleRoyaleSettings settings;
    settings.lobbyWaitSeconds = 30;
    settings.maxPlayers = 2;
    settings.bots = 1;
    Start(settings);
    const auto joined = std::get<MatchJoinResponse>(Join(ann, "Ann"));
    EXPECT_EQ(std::get<BRMLEnterError>(Seconds()), BRMLEnterError::Full);
    ticket = bob.ticket;
    EXPECT_EQ(std::get<BRMLEnterError>(Join(bob, "Bob")), BRMLEnterError::Full);
    // Once it has started, the next match opens with its bots and takes Bob.
    nowMs->fetch_add(30'000);
    EXPECT_EQ(std::get<std::int32_t>(Seconds()), 30);
    // (Bob has no character chosen: the empty id stands for the default one.)
    EXPECT_NE(std::get<MatchJoinResponse>(Join(bob, "Bob", "")).MatchID, joined.MatchID);
}

TEST_F(BattleRoyaleLoopbackTest, LeaderboardMonthsMedalsAndIds) {
    BattleRoyaleSettings settings;
    settings.rewardCharacterId = "robo";
    settings.rewardPercentage = 10;
    Start(settings);
    BattleRoyaleStore& store = services->BattleRoyale();
    for (int i = 0; i < 39; ++i) store.AddResult("p" + std::to_string(i), "N", "c", 2025, 2, 200u - i, false);
    store.AddResult(ann.account.titleId, "Ann", "c", 2025, 2, 1, true);
    store.AddResult(ann.account.titleId, "Ann", "c", 2025, 3, 5, false);

    auto board = [&](int month, int year) {
        std::optional<BRLeaderboardResponse> out;
        bool none = false;
        br->CheckLeaderboard(
            *rt.runner, ann.account.titleId, month, year, [&](const BRLeaderboardResponse& r) { out = r; },
            [&] { none = true; });
        EXPECT_TRUE(Pump([&] { return out || none; }));
        return out;
    };
    const auto february = board(2, 2025);
    ASSERT_TRUE(february);
    EXPECT_EQ(february->TotalPlayerCount, 40u);
    EXPECT_EQ(february->TopTen.size(), 10u);
    ASSERT_TRUE(february->Requester);
    EXPECT_EQ(february->Requester->Rank, 40u);
    EXPECT_FALSE(february->RequesterIsTopTen());
    EXPECT_TRUE(february->ContainsMonthRewardData);
    EXPECT_EQ(february->CurMonthRewardId, "robo");
    ASSERT_TRUE(february->MonthRewardDeadline);
    EXPECT_EQ(february->MonthRewardDeadline->ToTicks(), kBattleRoyalUnixEpochTicks + 1'740'787'200LL * 10'000'000);
    const auto march = board(3, 2025);
    ASSERT_TRUE(march);
    EXPECT_TRUE(march->RequesterIsTopTen());
    EXPECT_FALSE(board(6, 2024));  // before the first month
    EXPECT_TRUE(board(7, 2024));
    EXPECT_FALSE(board(4, 2025));  // not yet

    // February has closed: its best four (10 % of 40) hold a medal.
    std::map<std::string, bool> medals;
    for (const std::string id : {"p0", "p3", "p4"})
        br->CheckMedal(*rt.runner, id, [&medals, id](bool m) { medals[id] = m; });
    ASSERT_TRUE(Pump([&] { return medals.size() == 3; }));
    EXPECT_EQ(medals, (std::map<std::string, bool>{{"p0", true}, {"p3", true}, {"p4", false}}));

    // Ids link only as the account's own pair.
    platform::HttpRequest foreign =
        platform::HttpRequest::Get(Url("/pf/ids/" + ann.account.titleId + "/" + bob.account.masterId));
    foreign.WithHeader("SessionTicket", ann.ticket);
    EXPECT_EQ(Send(foreign).statusCode, 401);
    EXPECT_FALSE(store.ReportedMaster(ann.account.titleId));
    br->ReportIds(*rt.runner, ann.account.titleId, ann.account.masterId);
    ASSERT_TRUE(Pump([&] { return br->IdsReported(); }));
    EXPECT_EQ(store.ReportedMaster(ann.account.titleId).value_or(""), ann.account.masterId);
}

}  // namespace
}  // namespace scrivora
