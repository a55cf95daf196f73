// Addressing rules of the send controllers against an in-memory relay match: host-only
// sends, loop-back, missing and unknown targets, the relay envelope cap, kicks, the
// settings record, network-left routing and the match controller's event wiring.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/MatchSyncController.h"
#include "net/sync/tests/SyncTestSupport.h"

namespace scrivora::sync_test {
namespace {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test drives a real match controller over a fake link and reads the outcome from two sides:
// what the link was asked to send, and what the local handlers received. The fixture starts as a
// client, with "host" as host and "me" as local player; tests that need host behaviour call
// MakeController("me"). That call replaces the link as well as the controller, so sends recorded
// earlier are gone, while the local message lists carry on. Messages must be declared before a
// controller is built, and the controller is torn down before the log capture.
class SyncControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareMessagesForTests();
        log = std::make_unique<LogCapture>();
        MakeController("host");
    }
    void TearDown() override {
        controller.reset();
        log.reset();
    }

    // Players host, me, other; "me" is local.
    void MakeController(const std::string& hostId) {
        // Resetting first matters: make_unique would otherwise build the new controller while the
        // old one was still alive for the same client.
        controller.reset();
        link = std::make_shared<FakeMatchLink>("me", hostId, std::vector<std::string>{"host", "me", "other"});
        SyncControllerHooks hooks;
        hooks.leaveLobby = [this](DCReason reason) { leftLobby.push_back(reason); };
        // The hook reads the member at each call, so a test can switch pingsDisabled after the
        // controller has been built.
        hooks.pingsDisabledTemporarily = [this] { return pingsDisabled; };
        controller = std::make_unique<MatchSyncController>(client, link, std::move(hooks));
        auto& disp = controller->MessageDispatcher();
        disp.Register<gm::MatchOver>([this](const auto& m, const SkiffPresence& from) { Local(m, from); });
        disp.Register<cm::PlayerChatMsg>([this](const auto& m, const SkiffPresence& from) { Local(m, from); });
        disp.Register<cc::Ping>([this](const auto& m, const SkiffPresence& from) { Local(m, from); });
        disp.Register<gm::PlayerFinishedLoadingMatch>(
            [this](const auto& m, const SkiffPresence& from) { Local(m, from); });
    }
    // Both lists grow together, so localSenders[i] is the sender of localMessages[i].
    void Local(const std::shared_ptr<PartyMessage>& m, const SkiffPresence& from) {
        localMessages.push_back(m);
        localSenders.push_back(from.PlayfabUserId);
    }
    std::shared_ptr<cm::PlayerChatMsg> Chat(std::string text = "hi") {
        auto m = std::make_shared<cm::PlayerChatMsg>();
        m->Message = std::move(text);
        return m;
    }

    std::unique_ptr<LogCapture> log;
    // Declared before client, which is built from it and hands the same store to its controllers,
    // so it is also destroyed later.
    DrawingContainerLookup drawings;
    ClientMatchState client{drawings};
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<MatchSyncController> controller;
    std::vector<std::shared_ptr<PartyMessage>> localMessages;
    std::vector<std::string> localSenders;
    std::vector<DCReason> leftLobby;
    bool pingsDisabled = false;
};

TEST_F(SyncControllerTest, SendToHostOnTheHostLoopsBackTheSameObjectAndSendsNothing) {
    MakeController("me");
    auto msg = Chat();
    controller->SendToHost(msg);
    ASSERT_EQ(localMessages.size(), 1u);
    // Comparing the shared pointers shows that the handler gets the very object that was passed
    // in, not a copy decoded from bytes.
    EXPECT_EQ(localMessages[0], msg);
    EXPECT_EQ(localSenders[0], "me");
    EXPECT_TRUE(link->sent.empty());

    link->connected = false;  // also while the relay connection is down
    controller->SendToHost(msg);
    EXPECT_EQ(localMessages.size(), 2u);
}

TEST_F(SyncControllerTest, SimulatedNetworkLossDropsLoopBacksAndReceivedMessages) {
    pingsDisabled = true;
    // Loop-backs pass the same gate as network traffic, so a simulated loss also hides a player's
    // own messages.
    controller->SendToEveryoneIncludingSelf(Chat(), false);
    link->Receive("other", *Chat());
    EXPECT_TRUE(localMessages.empty());
}

TEST_F(SyncControllerTest, SendToHostOnAClientIsOneSelectiveSendToTheHost) {
    controller->SendToHost(Chat("x"));
    EXPECT_TRUE(localMessages.empty());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_FALSE(link->sent[0].broadcast);
    EXPECT_THAT(link->sent[0].to, ElementsAre("host"));
    EXPECT_EQ(link->sent[0].payload, PayloadOf(*Chat("x")));
}

// A host ID of a single space counts as none. It is still blank at the second send, yet the log
// then names the empty player list, so that condition is reported ahead of the blank ID.
TEST_F(SyncControllerTest, SendToHostWithoutHostIdWarnsAndSendsNothing) {
    link->hostId = " ";
    controller->SendToHost(Chat());
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(log->Single(), "W:Trying to get Host but we don't have a host ID");
    log->Clear();
    link->players.clear();
    controller->SendToHost(Chat());
    EXPECT_EQ(log->Single(), "W:Trying to get Host but we don't know ANY players!?");
}

// The host check comes before both delivery paths. A client calling a host-only method must not
// run its own handler either, or it would act on a match event that the other players never got.
TEST_F(SyncControllerTest, HostOnlySendOnAClientSendsNothingAndSkipsTheLocalHandler) {
    controller->MatchOver();
    controller->CallForReregistration();
    controller->SetPause(true, true, PauseReason::User);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_TRUE(localMessages.empty());

    MakeController("me");
    controller->MatchOver();
    // This is the new link from MakeController, so the count of one belongs to the host's
    // MatchOver alone.
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_TRUE(link->sent[0].broadcast);
    EXPECT_EQ(localMessages.size(), 1u);
}

TEST_F(SyncControllerTest, EveryoneIncludingSelfLoopsBackOnlyWhileConnected) {
    controller->SendToEveryone(Chat(), false, true);
    EXPECT_EQ(localMessages.size(), 1u);
    controller->SendToEveryone(Chat(), false, false);
    EXPECT_EQ(localMessages.size(), 1u);
    EXPECT_EQ(link->sent.size(), 2u);

    // Unlike SendToHost on the host, which loops back even while disconnected, a send to everyone
    // is dropped as a whole: neither the link nor the local handler sees it.
    link->connected = false;
    controller->SendToEveryone(Chat(), false, true);
    EXPECT_EQ(localMessages.size(), 1u);
    EXPECT_EQ(link->sent.size(), 2u);
}

TEST_F(SyncControllerTest, ListWithSelfTwiceAndAMissingPlayerLoopsBackOnceAndSendsToThePresentOne) {
    link->players.emplace_back("gone", "Gone");
    link->Find("gone")->IsMissing = true;
    const auto me = *link->GetPlayerFromUserId("me");
    // Of the four entries, the two for "me" collapse into one local delivery, "gone" is left out
    // because it is marked missing, and "other" is the only recipient left.
    controller->SendToPlayers(Chat(), std::vector<SkiffPresence>{me, *link->GetPlayerFromUserId("other"), me,
                                                                 *link->GetPlayerFromUserId("gone")});
    EXPECT_EQ(localMessages.size(), 1u);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
}

TEST_F(SyncControllerTest, ListOfOnlySelfLoopsBackAndSendsToNobody) {
    controller->SendToPlayers(Chat(), std::vector<std::string>{"me"});
    EXPECT_EQ(localMessages.size(), 1u);
    // Taking out the local player empties the recipient list, but the link still gets one send
    // call, addressed to nobody. A list that was empty from the start makes no call at all.
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_TRUE(link->sent[0].to.empty());
}

TEST_F(SyncControllerTest, UnknownIdsAreSkippedAndEmptyListsSendNothing) {
    controller->SendToPlayers(Chat(), std::vector<std::string>{"nobody", "other"});
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    // The count stays at one through three cases that add nothing: an empty list, an unknown ID
    // and a player marked missing.
    controller->SendToPlayers(Chat(), std::vector<std::string>{});
    controller->SendToPlayer(Chat(), "nobody");
    link->Find("other")->IsMissing = true;
    controller->SendToPlayer(Chat(), "other");
    EXPECT_EQ(link->sent.size(), 1u);
    controller->SendToPlayer(Chat(), "me");
    EXPECT_EQ(localMessages.size(), 1u);
}

TEST_F(SyncControllerTest, RelayEnvelopeCountsTowardsTheCap) {
    // A payload that fits a selective record to one player, but not with fifteen ids.
    std::vector<std::string> ids;
    for (int i = 0; i < 15; ++i) {
        ids.push_back("player-" + std::to_string(10 + i));
        // The ids must belong to known players, since unknown ones are skipped and would not
        // lengthen the envelope.
        link->players.emplace_back(ids.back(), "N");
    }
    std::vector<std::string> tooLarge;
    controller->OnMessageTooLarge.Subscribe([&](std::string_view type, std::size_t) { tooLarge.emplace_back(type); });
    // The text alone leaves 144 bytes below the 63994 named in the log. One nine-character id
    // takes 9 of them, but fifteen take 135 before the sender's ID and the length fields are
    // counted, so the same message passes for one player and fails for all fifteen.
    const auto big = Chat(std::string(63850, 'a'));

    controller->SendToPlayers(big, std::vector<std::string>{ids[0]});
    EXPECT_EQ(link->sent.size(), 1u);
    controller->SendToPlayers(big, ids);
    EXPECT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(tooLarge, ElementsAre("PlayerChatMsg"));
    EXPECT_THAT(log->Single(), HasSubstr("Failed to send message of type PlayerChatMsg: Max size is 63994"));
}

// Local delivery does not depend on the relay send being accepted. The local player therefore sees
// a message that nobody else received, and the event is how a caller learns of it.
TEST_F(SyncControllerTest, PayloadOverTheCapIsNotSentButStillDeliveredLocally) {
    std::vector<std::pair<std::string, std::size_t>> tooLarge;
    controller->OnMessageTooLarge.Subscribe(
        [&](std::string_view type, std::size_t size) { tooLarge.emplace_back(type, size); });
    controller->SendToEveryoneIncludingSelf(Chat(std::string(63900, 'a')), false);
    EXPECT_TRUE(link->sent.empty());
    EXPECT_EQ(localMessages.size(), 1u);
    ASSERT_EQ(tooLarge.size(), 1u);
    EXPECT_EQ(tooLarge[0].first, "PlayerChatMsg");
    EXPECT_GE(tooLarge[0].second, PartyPayload::MaxMessageSize);
}

TEST_F(SyncControllerTest, KickOnTheHostBansWithoutDistributingAndOnAClientOnlyWarns) {
    controller->Kick("other", true);
    EXPECT_TRUE(link->kicks.empty());
    EXPECT_EQ(log->Single(), "W:Tried to kick but was not host!");

    MakeController("me");
    // The flag decides the ban: "other" enters BannedPlayerIds, while "host", kicked with false,
    // does not. Without a reason argument the link receives nullopt. The ban changes the
    // controller's own record and is not sent out, hence the empty send list.
    controller->Kick("other", true);
    controller->Kick("host", "KickedForBadBehaviour", false);
    EXPECT_TRUE(controller->GameSpec->BannedPlayerIds.contains("other"));
    EXPECT_FALSE(controller->GameSpec->BannedPlayerIds.contains("host"));
    ASSERT_EQ(link->kicks.size(), 2u);
    EXPECT_EQ(link->kicks[0].second, std::nullopt);
    EXPECT_EQ(link->kicks[1].second, "KickedForBadBehaviour");
    EXPECT_TRUE(link->sent.empty());
}

TEST_F(SyncControllerTest, DistributeGameSpecOnAClientFixesTheRecordButSendsNothing) {
    auto spec = std::make_shared<GameSpec>();
    spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("stranger", "", false));
    controller->DistributeGameSpec(spec);
    // The passed record is corrected in place even on a client: "stranger", who is not in the
    // match, is dropped and the three present players are added. The local player comes last
    // although the link lists it second.
    EXPECT_EQ(spec->PlayerIdsAtStartOfGame(), (std::vector<std::string>{"host", "other", "me"}));
    EXPECT_TRUE(link->sent.empty());
    // The client's own record is not replaced by the one passed in.
    EXPECT_NE(controller->GameSpec, spec);
}

// The setter does not compare old and new values, so subscribers must cope with being told the
// same avatar twice.
TEST_F(SyncControllerTest, AvatarEventRaisedOnEverySet) {
    int raised = 0;
    controller->OnLocalAvatarChanged.Subscribe([&](std::string) { ++raised; });
    controller->LocalOnlyStateAvatarId("cat");
    controller->LocalOnlyStateAvatarId("cat");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(controller->LocalOnlyStateAvatarId(), "cat");
}

TEST_F(SyncControllerTest, PingNumbersStartAtZeroAndCount) {
    // The counter is static and outlives each controller, so pings sent by an earlier test would
    // shift the numbers without this reset.
    cc::Ping::NextPingNumber = 0;
    // As host, PingHost loops back, which puts the pings in localMessages where their numbers can
    // be read. The unchecked casts below hold because this test sends nothing but pings.
    MakeController("me");
    controller->PingHost();
    controller->PingHost();
    ASSERT_EQ(localMessages.size(), 2u);
    EXPECT_EQ(std::static_pointer_cast<cc::Ping>(localMessages[0])->Id, 0);
    EXPECT_EQ(std::static_pointer_cast<cc::Ping>(localMessages[1])->Id, 1);
}

// An error raises OnSelfDisconnected and keeps the player in the lobby, whereas a kick, a cancel
// and a missing host go to the leaveLobby hook without raising that event. Each reason takes just
// one of the two routes.
TEST_F(SyncControllerTest, NetworkLeftRoutesByReason) {
    std::vector<std::int32_t> selfDisconnected;
    controller->OnSelfDisconnected.Subscribe([&](std::int32_t id, bool flag) {
        EXPECT_FALSE(flag);
        selfDisconnected.push_back(id);
    });
    link->OnNetworkLeft.Invoke(7, DCReason::Error);
    EXPECT_THAT(selfDisconnected, ElementsAre(7));
    EXPECT_TRUE(leftLobby.empty());

    link->OnNetworkLeft.Invoke(7, DCReason::Kicked);
    EXPECT_EQ(log->Single(),
              "W:We've left the network because of a kick / reject ('Kicked'). Leaving the game now ...");
    link->OnNetworkLeft.Invoke(7, DCReason::UserCancelled);
    link->OnNetworkLeft.Invoke(7, DCReason::NoHostAvailable);
    EXPECT_THAT(leftLobby, ElementsAre(DCReason::Kicked, DCReason::UserCancelled, DCReason::NoHostAvailable));
    EXPECT_EQ(selfDisconnected.size(), 1u);
}

TEST_F(SyncControllerTest, RunningControllerAndStartMessageBelongToItsClient) {
    EXPECT_EQ(client.running, controller.get());
    EXPECT_EQ(&controller->Drawings(), &drawings);
    controller.reset();
    // The controller withdraws itself from the client when destroyed, so code that reaches it
    // through client.running finds null instead of a dangling pointer.
    EXPECT_EQ(client.running, nullptr);  // freed, so no longer published

    // Another client: its own controller, start message and drawing store.
    DrawingContainerLookup otherDrawings;
    ClientMatchState other(otherDrawings);
    other.startMessageToLoadOnStart = std::make_shared<cm::StartMatchMsg>();
    {
        // The inner scope ends this controller before the last checks. While it lives, the first
        // client's running pointer stays null, so the pointer is kept per client and not shared
        // globally.
        MatchSyncController otherController(other, link);
        EXPECT_EQ(other.running, &otherController);
        EXPECT_EQ(client.running, nullptr);
        EXPECT_EQ(&otherController.Drawings(), &otherDrawings);
    }
    EXPECT_EQ(other.running, nullptr);
    EXPECT_EQ(client.startMessageToLoadOnStart, nullptr);
}

TEST(SyncControllerWithoutClientTest, StandsAloneAndPublishesNothing) {
    DeclareMessagesForTests();
    auto link = std::make_shared<FakeMatchLink>("me", "host", std::vector<std::string>{"host", "me"});
    // No ClientMatchState is passed in here, yet Drawings() must still return a usable, empty
    // store.
    MatchSyncController controller(MatchSyncController::Standalone{}, link);
    EXPECT_EQ(controller.Drawings().Count(), 0u);
}

TEST_F(SyncControllerTest, MatchControllerTakesTheStartSpecAndWiresTheRelayEvents) {
    auto spec = std::make_shared<GameSpec>();
    spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("other", "", true));
    // The constructor picks up the start message, so it has to be set before MakeController; the
    // controller from SetUp was built without one. The spec is shared, not copied, as the pointer
    // comparison shows.
    client.startMessageToLoadOnStart = std::make_shared<cm::StartMatchMsg>(spec);
    MakeController("host");
    EXPECT_EQ(controller->GameSpec, spec);
    EXPECT_EQ(client.running, controller.get());

    std::vector<std::string> events;
    controller->OnHostPromotion.Subscribe([&](std::string id) { events.push_back("host:" + id); });
    controller->OnPlayerJoined.Subscribe(
        [&](const SkiffPresence& p) { events.push_back("joined:" + p.PlayfabUserId); });
    controller->OnPlayerGoneForAWhile.Subscribe(
        [&](const SkiffPresence& p, const GameSpecPlayer&) { events.push_back("gone:" + p.PlayfabUserId); });
    const SkiffPresence other("other", "O"), stranger("stranger", "S");
    link->OnHostPromotion.Invoke("other");
    link->OnRemotePlayerJoined.Invoke(&other);
    // A null player is ignored and adds no "joined" entry.
    link->OnRemotePlayerJoined.Invoke(nullptr);
    link->OnRemotePlayerLeftBuffered.Invoke(&other);
    // The gone event carries a GameSpecPlayer, and "stranger" has no entry in the start spec, so
    // nothing is raised for it.
    link->OnRemotePlayerLeftBuffered.Invoke(&stranger);
    link->Receive("other", *Chat());
    EXPECT_THAT(events, ElementsAre("host:other", "joined:other", "gone:other"));
    EXPECT_THAT(localSenders, ElementsAre("other"));

    // Destroy detaches the controller from the link but does not free it; the fixture still owns
    // it and deletes it in TearDown. Later relay events must leave both counts unchanged.
    client.running->Destroy();
    link->Receive("other", *Chat());
    link->OnRemotePlayerJoined.Invoke(&other);
    EXPECT_EQ(localSenders.size(), 1u);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(link->OnDataMessageRecd.Count(), 0u);
}

}  // namespace
}  // namespace scrivora::sync_test
