// Tests the host's admission: the limit, banned joiners and running matches, reconciliation, the
// avatar check, kicks, leavers and the public minimum trust.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/core/SharedInterfaceFakes.h"
#include "lobby/sync/LobbyMsgRouter.h"
#include "lobby/sync/LobbySyncController.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "platform/runtime/ManualClock.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;
using lobby_test::RecordingPartners;
namespace cm = CommonMessages;

class LobbyAdmissionTest : public ::testing::Test {
protected:
    void SetUp() override { lobby_test::DeclareLobbyMessagesForTests(); }

    // The local player "me" hosts with `entries` players in the record (me and p1..).
    void Host(int entries, int limit = 8, bool localIsHost = true) {
        std::vector<std::string> ids{"me"};
        for (int i = 1; i < entries; ++i) ids.push_back("p" + std::to_string(i));
        link = std::make_shared<FakeMatchLink>("me", localIsHost ? "me" : "p1", ids);
        GameSpec defaults;
        for (const std::string& id : ids)
            defaults.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(id, "avatar", false));
        LobbySyncHooks hooks;
        hooks.clock = &gameClock;
        hooks.hostPlayerLimit = [limit] { return limit; };
        hooks.forceHeartbeat = [this] { ++forced; };
        hooks.joinerTrustRank = trustHook;
        sync = std::make_unique<LobbySyncController>(link, nullptr, localIsHost, defaults, hooks);
        router = std::make_unique<LobbyMsgRouter>(*sync, partners.All());
    }

    // A new player connects at the relay and the join is announced.
    void Join(const std::string& id) {
        link->players.emplace_back(id, "Nick-" + id);
        link->players.back().PlayerNumber = static_cast<int>(link->players.size());
        const SkiffPresence presence = link->players.back();
        link->OnRemotePlayerJoined.Invoke(&presence);
    }

    bool HasEntry(const std::string& id) const { return sync->GetPlayerFromGameSpec(id) != nullptr; }
    std::optional<std::string> KickKeyOf(const std::string& id) const {
        for (const auto& [who, key] : link->kicks)
            if (who == id) return key.value_or("");
        return std::nullopt;
    }
    // Frames of 0.1 s until `seconds` have passed on both clocks.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock.Advance(0.1);
            sync->Update(0.1);
        }
    }

    platform::ManualClock clock;
    testsupport::ClockReadingGameClock gameClock{clock};
    RecordingPartners partners;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    std::unique_ptr<LobbyMsgRouter> router;
    int forced = 0;
    // The trust client's answers, held until the test gives them.
    std::map<std::string, std::function<void(std::optional<int>)>> trustAsked;
    std::function<void(const std::string&, std::function<void(std::optional<int>)>)> trustHook;
};

TEST_F(LobbyAdmissionTest, JoinersAgainstTheHostsLimit) {
    struct Row {
        int entries;
        bool admitted;
        bool forcesHeartbeat;
    };
    for (const Row& row : {Row{8, false, false}, Row{6, true, true}, Row{5, true, false}}) {
        SCOPED_TRACE(row.entries);
        forced = 0;
        Host(row.entries);
        Join("new");
        EXPECT_EQ(HasEntry("new"), row.admitted);
        EXPECT_EQ(forced > 0, row.forcesHeartbeat);
        if (row.admitted) {
            EXPECT_FALSE(KickKeyOf("new"));
        } else {
            EXPECT_EQ(KickKeyOf("new"), "LobbyFull");
        }
    }
}

TEST_F(LobbyAdmissionTest, BannedAndMatchRunningJoinersAreRefusedEvenWithRoom) {
    Host(2);
    sync->GameSpec->BannedPlayerIds.insert("banned");
    Join("banned");
    EXPECT_FALSE(HasEntry("banned"));
    EXPECT_EQ(KickKeyOf("banned"), "DCReasonKicked");

    sync->GameSpec->InMatch = true;
    Join("late");
    EXPECT_FALSE(HasEntry("late"));
    EXPECT_EQ(KickKeyOf("late"), "JoinErrMatchInProgress");
    // A kick at admission never bans.
    EXPECT_FALSE(sync->GameSpec->BannedPlayerIds.contains("late"));
}

TEST_F(LobbyAdmissionTest, AJoinerWithAnEntryIsNotExaminedAgain) {
    Host(3);
    const SkiffPresence p1 = *link->GetPlayerFromUserId("p1");
    link->OnRemotePlayerJoined.Invoke(&p1);
    EXPECT_EQ(sync->GameSpec->PlayersAtStartOfGame.size(), 3u);
    EXPECT_TRUE(link->kicks.empty());
}

TEST_F(LobbyAdmissionTest, RefusedJoinerStillConnectedIsNotReAdded) {
    Host(8);
    Join("ninth");  // refused: full; the relay still lists it
    sync->GameSpec->BannedPlayerIds.insert("ghost");
    link->players.emplace_back("ghost", "Ghost");  // banned, connected, never announced
    // A place frees up; the 2-s reconciliation must not fill it with either of them.
    std::erase_if(sync->GameSpec->PlayersAtStartOfGame, [](const auto& p) { return p->PlayfabUserId == "p7"; });
    std::erase_if(link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p7"; });
    Run(2.1);
    EXPECT_FALSE(HasEntry("ninth"));
    EXPECT_FALSE(HasEntry("ghost"));
    EXPECT_EQ(sync->GameSpec->PlayersAtStartOfGame.size(), 7u);
    // A connected player the host never refused is appended while there is room.
    link->players.emplace_back("quiet", "Quiet");
    Run(2.1);
    EXPECT_TRUE(HasEntry("quiet"));
}

TEST_F(LobbyAdmissionTest, ReconciliationStopsAtTheLimit) {
    Host(7);
    link->players.emplace_back("a", "A");
    link->players.emplace_back("b", "B");
    Run(2.1);
    EXPECT_TRUE(HasEntry("a"));
    EXPECT_FALSE(HasEntry("b"));
}

TEST_F(LobbyAdmissionTest, AvatarCheckBetweenFifteenAndSeventeenSeconds) {
    Host(2);
    Join("silent");
    Join("chooser");
    cm::SelectedCharacterMsg avatar;
    avatar.CharacterId = "fox";
    link->Receive("chooser", avatar);
    Run(14.9);
    EXPECT_FALSE(KickKeyOf("silent"));
    Run(2.2);  // at most one period past the deadline
    EXPECT_EQ(KickKeyOf("silent"), "");
    EXPECT_FALSE(KickKeyOf("chooser"));
    EXPECT_TRUE(sync->AvatarDeadlines().empty());
}

TEST_F(LobbyAdmissionTest, ThePeriodicBroadcastGoesEveryTwoSeconds) {
    Host(2);
    link->sent.clear();
    Run(1.9);
    EXPECT_TRUE(link->sent.empty());
    Run(0.2);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(link->sent[0].payload[0], 101);
    EXPECT_TRUE(link->sent[0].broadcast);
}

TEST_F(LobbyAdmissionTest, APromotedHostAnswersSpecRequestsAndRunsTheCheck) {
    Host(3, 8, false);  // p1 hosts; "me" is a client
    Join("newbie");     // every peer records the deadline
    link->sent.clear();
    link->Receive("p2", cm::GameSpecRequest());
    EXPECT_TRUE(link->sent.empty());

    // p1 leaves, the relay names "me"; the last record's entries count as admitted.
    sync->GameSpec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("newbie", "", false));
    std::erase_if(link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p1"; });
    link->hostId = "me";
    link->OnHostPromotion.Invoke("me");
    link->Receive("p2", cm::GameSpecRequest());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_EQ(link->sent[0].to, std::vector<std::string>{"p2"});
    EXPECT_EQ(link->sent[0].payload[0], 101);

    Run(16.0);
    EXPECT_EQ(KickKeyOf("newbie"), "");
    EXPECT_FALSE(HasEntry("p1"));
    EXPECT_TRUE(HasEntry("p2"));
}

TEST_F(LobbyAdmissionTest, NonHostRefusesToKick) {
    Host(3, 8, false);
    sync->KickFromLobby("p2", "", false);
    EXPECT_TRUE(link->kicks.empty());
}

TEST_F(LobbyAdmissionTest, ALeaverLosesItsEntryAndTheCanvasHearsOfIt) {
    Host(3);
    link->sent.clear();
    const SkiffPresence p2 = *link->GetPlayerFromUserId("p2");
    std::erase_if(link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p2"; });
    link->OnRemotePlayerLeft.Invoke(&p2);
    EXPECT_FALSE(HasEntry("p2"));
    ASSERT_EQ(link->sent.size(), 2u);
    EXPECT_EQ(link->sent[0].payload[0], 101);
    EXPECT_EQ(link->sent[1].payload[0], 84);
    EXPECT_EQ(partners.calls.back(), "canvas collaborators");  // looped back to the host
}

TEST_F(LobbyAdmissionTest, ReadyReachesTheHostsRecord) {
    Host(3);
    lobby_test::FakeMatchLink& l = *link;
    LobbyMessages::PlayerReadyMsg ready;
    ready.Ready = true;
    l.Receive("p1", ready);
    EXPECT_TRUE(sync->GetPlayerFromGameSpec("p1")->Ready);
    EXPECT_TRUE(sync->GotFirstSpecMsg);  // the host's distribution looped back
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST_F(LobbyAdmissionTest, PublicMinimumTrustHoldsJoinersUntilTheirRankIsKnown) {
    trustHook = [this](const std::string& id, std::function<void(std::optional<int>)> done) {
        trustAsked[id] = std::move(done);
    };
    Host(1);
    sync->GameSpec->MinTrustScore = 3;
    Join("low");
    EXPECT_FALSE(HasEntry("low"));
    Run(2.5);  // the reconciliation does not add a joiner whose rank is not known
    EXPECT_FALSE(HasEntry("low"));
    ASSERT_EQ(trustAsked.size(), 1u);
    trustAsked.at("low")(2);
    EXPECT_FALSE(HasEntry("low"));
    EXPECT_EQ(KickKeyOf("low"), "JoinErrTrustTooLow");

    Join("fine");
    trustAsked.at("fine")(4);
    EXPECT_TRUE(HasEntry("fine"));
    Join("unanswered");
    trustAsked.at("unanswered")(std::nullopt);  // the trust service did not answer: admitted
    EXPECT_TRUE(HasEntry("unanswered"));

    sync->GameSpec->IsLobbyLocked = true;  // reached by room code: no minimum
    Join("friend");
    EXPECT_TRUE(HasEntry("friend"));
    EXPECT_FALSE(trustAsked.contains("friend"));
}

}  // namespace
}  // namespace scrivora
