// The relay match's own handling of relay records, fed directly (no relay): join answers,
// presences, host changes, unknown senders, and the game connection's packet parsing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "net/client/SkiffGameConnection.h"
#include "net/client/SkiffMatch.h"
#include "net/client/SkiffPresenceRecords.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "platform/netio/IoService.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/SystemTransportRuntime.h"

namespace scrivora {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the relay client asked of the higher subsystems.
struct RecordingHooks final : RelayClientHooks {
    void ShowInfoBox(const std::string& key) override { infoBoxes.push_back(key); }
    void ClearChatLog() override { ++chatClears; }
    void MarkShouldSendLogs(const std::string& reason) override { logReasons.push_back(reason); }
    // A name not seen before starts at 0 in the map, so the first call stores the amount itself.
    void AddSessionStat(const std::string& name, int amount) override { stats[name] += amount; }
    std::vector<std::string> infoBoxes, logReasons;
    int chatClears = 0;
    std::map<std::string, int> stats;
};

class RelayMatchRecordsTest : public ::testing::Test {
protected:
    // Builds the real handler and match without a relay; the tests then call the match's record
    // handlers themselves. The identity source returns a copy of the fixture's identity whenever
    // it is asked, and its id "me" is what marks a presence as the local player. The events are
    // recorded as plain ids, so a test can check their order and number.
    void SetUp() override {
        identity.PlayfabTitleUserId = "me";
        identity.PlayfabUserName = "Me";
        auto source = [this] { return identity; };
        handler = SkiffConnectionHandler::Create(runtime, transport, relays, source, {}, hooks);
        match = SkiffMatch::Create(runtime, handler, source);
        match->OnRemotePlayerJoined.Subscribe(
            [this](SkiffMatch*, const SkiffPresence& p) { joined.push_back(p.PlayfabUserId); });
        match->OnRemotePlayerLeft.Subscribe(
            [this](SkiffMatch*, const SkiffPresence& p) { left.push_back(p.PlayfabUserId); });
        match->OnRemotePlayerLeftBuffered.Subscribe(
            [this](SkiffMatch*, const SkiffPresence& p) { buffered.push_back(p.PlayfabUserId); });
        match->OnHostPromotion.Subscribe([this](std::string id) { promotions.push_back(id); });
    }
    // Releases the match before the handler it was created with, and stops the I/O service once
    // both references are gone. The members would otherwise be released only after this method,
    // with the service already stopped.
    void TearDown() override {
        match.reset();
        handler.reset();
        io.Stop();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            clock->Advance(0.1);
            runtime.RunFrame();
        }
    }
    // Feeds the match a successful answer for match 55, hosted by ann, with the local player at
    // event id 10. The callback appends to a list, so an answer handled twice would show up as a
    // second entry.
    void JoinWith(std::vector<UserPresence> others, std::vector<UserPresence> missing = {}) {
        JoinGameMsg answer;
        answer.Error = CreateOrJoinErrorCode::None;
        answer.GameId = 55;
        answer.MyPresence = UserPresence("me", "Me", 2, 10);
        answer.OtherConnectedPresences = std::move(others);
        answer.MissingPresences = std::move(missing);
        answer.HostId = "ann";
        match->HandleSuccessfulJoin(answer, [this](std::int32_t id) { callbacks.push_back(id); });
    }
    // The default host equals the one in JoinWith's answer, so a message announces a host change
    // only when a test passes another id.
    static MatchPresenceMsg Presence(std::vector<UserPresence> joins, std::vector<UserPresence> leaves,
                                     std::vector<UserPresence> current, std::vector<UserPresence> missing,
                                     std::string host = "ann") {
        MatchPresenceMsg message;
        message.Joins = std::move(joins);
        message.Leaves = std::move(leaves);
        message.Current = std::move(current);
        message.Missing = std::move(missing);
        message.HostId = std::move(host);
        return message;
    }
    std::vector<std::string> RemoteIds() const {
        std::vector<std::string> ids;
        // A missing player gets a question mark, so one list comparison covers both who is there
        // and in which state: "bob?" is bob, listed but missing.
        for (const auto& p : match->RemotePlayers()) ids.push_back(p.PlayfabUserId + (p.IsMissing ? "?" : ""));
        return ids;
    }

    // The order follows the dependencies: transport needs io, runtime needs clock, and relays
    // needs store. Handler and match come after all of these and so are destroyed before them.
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(0.0);
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::MemoryKeyValueStore store;
    SkiffRelayServerHandler relays{store};
    RelayLoginIdentity identity;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    std::shared_ptr<SkiffConnectionHandler> handler;
    std::shared_ptr<SkiffMatch> match;
    std::vector<std::string> joined, left, buffered, promotions;
    std::vector<std::int32_t> callbacks;
};

// The last two arguments are the player number and the presence event id. The ids 3 and 7 are
// lower than those in the later leaves and joins (8 and up), so these messages count as newer than
// the join answer.
const UserPresence kAnn("ann", "Ann", 0, 3);
const UserPresence kBob("bob", "Bob", 1, 7);

TEST_F(RelayMatchRecordsTest, JoinAnswerIsHandledOnceAndFillsThePlayers) {
    JoinWith({kAnn}, {kBob});
    JoinWith({kAnn}, {kBob});  // the answer to a resent request
    EXPECT_THAT(callbacks, ElementsAre(55));
    EXPECT_EQ(match->MatchId(), 55);
    EXPECT_EQ(match->HostPlayerId(), "ann");
    EXPECT_THAT(RemoteIds(), ElementsAre("ann", "bob?"));
    EXPECT_EQ(match->AllConnectedPlayers().size(), 2u);  // ann and me
    // The last event id is kept for missing players as well, here bob's 7.
    EXPECT_EQ(match->PresenceToLastEventIdLookup().at("bob"), 7);
    EXPECT_EQ(PresenceToString(*match->LocalPlayer()),
              "[SkiffPresence Name: 'Me', Id: 'me', PresenceEventId:10, PlayerNumber: 2, IsMissing: False]");
}

TEST_F(RelayMatchRecordsTest, PresenceMessagesBeforeAnyJoinAreIgnored) {
    // After a join, this message would carry two pieces of news, ann's arrival and a new host;
    // without one, neither event is raised.
    match->HandleMatchPresence(Presence({kAnn}, {}, {kAnn}, {}, "x"));
    EXPECT_THAT(joined, IsEmpty());
    EXPECT_THAT(promotions, IsEmpty());
}

TEST_F(RelayMatchRecordsTest, HostOnlyChangeRaisesOnlyThePromotion) {
    JoinWith({kAnn});
    // Both change lists are empty and ann is still current, so the host id, "me" instead of "ann",
    // is the one difference from the join answer.
    match->HandleMatchPresence(Presence({}, {}, {kAnn}, {}, "me"));
    EXPECT_THAT(promotions, ElementsAre("me"));
    EXPECT_THAT(joined, IsEmpty());
    EXPECT_THAT(left, IsEmpty());
    // The host is found even when it is the local player, who is not among the remote ones.
    EXPECT_EQ(match->GetHostPresence()->PlayfabUserId, "me");
}

TEST_F(RelayMatchRecordsTest, LeaveAndRejoinInOneMessageKeepsTheJoinOnlyWithAHigherId) {
    JoinWith({kAnn, kBob});
    // Leave 9 and join 8 of bob: the join is older than the leave, so it is dropped.
    match->HandleMatchPresence(
        Presence({UserPresence("bob", "Bob", 1, 8)}, {UserPresence("bob", "Bob", 1, 9)}, {kAnn}, {}));
    // The leave stands on its own: 9 is above bob's known 7, and the join with 8 can't undo it.
    EXPECT_THAT(left, ElementsAre("bob"));
    EXPECT_THAT(joined, IsEmpty());
    // The own join is never reported as a remote one.
    match->HandleMatchPresence(
        Presence({UserPresence("me", "Me", 2, 20)}, {}, {kAnn, UserPresence("me", "Me", 2, 20)}, {}));
    // Event id 20 is above the local player's 10, so the join is not dropped for being old; it is
    // left out because the id is the player's own.
    EXPECT_THAT(joined, IsEmpty());
    EXPECT_THAT(RemoteIds(), ElementsAre("ann"));
}

TEST_F(RelayMatchRecordsTest, BufferedLeaveOnlyForPlayersStillAbsentOrMissing) {
    JoinWith({kAnn, kBob});
    // bob leaves and is back 3 s later: no delayed notice.
    match->HandleMatchPresence(Presence({}, {UserPresence("bob", "Bob", 1, 8)}, {kAnn}, {}));
    Run(3);
    match->HandleMatchPresence(Presence({UserPresence("bob", "Bob", 1, 9)}, {}, {kAnn, kBob}, {}));
    // This reaches 5 s after the leave, past the 4 s delay, so a notice still pending would have
    // shown by now.
    Run(2);
    EXPECT_THAT(buffered, IsEmpty());

    // Two leaves 2 s apart: one notice, 4 s after the second. Listed but missing still counts.
    match->HandleMatchPresence(
        Presence({}, {UserPresence("bob", "Bob", 1, 10)}, {kAnn}, {UserPresence("bob", "Bob", 1, 10)}));
    Run(2);
    match->HandleMatchPresence(
        Presence({}, {UserPresence("bob", "Bob", 1, 11)}, {kAnn}, {UserPresence("bob", "Bob", 1, 11)}));
    // This is 5.8 s after the first leave but 3.8 s after the second. A timer still running from
    // the first leave would have fired at 4 s, so the silence shows that the second leave
    // restarted the wait.
    Run(3.8);
    EXPECT_THAT(buffered, IsEmpty());
    // Now 4.2 s after the second leave. The margin of 0.2 s on either side of the deadline is two
    // frames, so the check does not hang on rounding.
    Run(0.4);
    EXPECT_THAT(buffered, ElementsAre("bob"));
    // Longer than another full delay, to show that the first leave does not bring a notice of its
    // own later.
    Run(5);
    EXPECT_THAT(buffered, ElementsAre("bob"));
}

TEST_F(RelayMatchRecordsTest, DataFromAnUnknownSenderArrivesAsUnknownAtOnce) {
    JoinWith({kAnn});
    std::vector<std::pair<std::string, bool>> got;
    // Records the id and the unknown flag during the call itself. No frame is run in this test, so
    // both entries prove that data is passed on directly and not queued.
    match->OnDataMessageRecd.Subscribe([&](SkiffMatch*, const SkiffPresence& from, std::span<const std::uint8_t>) {
        got.emplace_back(from.PlayfabUserId, from.IsUnknownPresence());
    });
    GameDataMsg data;
    data.SenderID = "stranger";
    data.Bytes = {1, 2};
    // The sender's id is not handed on: the listener gets a presence with an empty id instead of
    // "stranger".
    match->OnMatchData(data);
    data.SenderID = "ann";
    match->OnMatchData(data);
    EXPECT_THAT(got, ElementsAre(std::pair<std::string, bool>{"", true}, std::pair<std::string, bool>{"ann", false}));
}

TEST_F(RelayMatchRecordsTest, DisconnectIsAppliedOnTheMainThread) {
    JoinWith({kAnn});
    std::vector<std::pair<std::int32_t, DCReason>> leftNetwork;
    match->OnNetworkLeft.Subscribe([&](std::int32_t id, DCReason reason) { leftNetwork.emplace_back(id, reason); });
    std::thread transportThread([&] { match->HandleSkiffDisconnected({DCReason::Kicked, std::nullopt}); });
    // Joining before the checks means that the two threads never touch the match at the same time,
    // and that the disconnect has been reported in full when the state is read.
    transportThread.join();
    EXPECT_THAT(RemoteIds(), ElementsAre("ann"));  // nothing changed yet
    // One frame is enough to run what the other thread left behind.
    Run(0.1);
    EXPECT_THAT(leftNetwork, ElementsAre(std::pair<std::int32_t, DCReason>{55, DCReason::Kicked}));
    EXPECT_THAT(RemoteIds(), IsEmpty());
    // Leaving empties the remote list but keeps the local player, now marked missing, and the
    // match id also stays at 55.
    ASSERT_EQ(match->AllConnectedPlayers().size(), 1u);
    EXPECT_TRUE(match->AllConnectedPlayers()[0].IsMissing);
    EXPECT_EQ(match->MatchId(), 55);
}

TEST_F(RelayMatchRecordsTest, HiddenNamesShowAReplacementExceptForTheLocalPlayer) {
    const SkiffPresence remote("ann", "Ann");
    const SkiffPresence local("me", "Me");
    EXPECT_EQ(DisplaySafeName(remote, "me", false, {}), "Ann");
    // Checks that the name differs, not what it is replaced with, so the replacement text can
    // change without touching this test.
    EXPECT_NE(DisplaySafeName(remote, "me", true, {}), "Ann");
    EXPECT_EQ(DisplaySafeName(local, "me", true, {}), "Me");
}

// ---- the game connection's packet parsing --------------------------------------------

std::vector<std::uint8_t> Packet(const std::function<void(MessageWriter&)>& fill) {
    MessageWriter writer(2000);
    writer.Clear(SendOption::None);
    // The caller's records go into one packet in the order they are written, which is also the
    // order the parser meets them in.
    fill(writer);
    return writer.ToByteArray(false);
}

TEST_F(RelayMatchRecordsTest, PacketsQueueOneActionPerMessageAndStopAtABadOne) {
    auto game = SkiffGameConnection::Create(handler);
    MatchPresenceMsg presence = Presence({kAnn}, {}, {kAnn}, {});
    GameDataMsg data;
    data.SenderID = "ann";
    KickRequest kick;
    kick.TargetPlayerId = "bob";

    // Presence, an unhandled tag 6, then data: two actions, in order.
    auto good = Packet([&](MessageWriter& w) {
        WriteTaggedRecord(w, PlayerMessageTags::PresenceChanged, presence);
        WriteTaggedRecord(w, PlayerMessageTags::KickRequest, kick);
        WriteTaggedRecord(w, PlayerMessageTags::GameDataBroadcast, data);
    });
    game->HandleMessage(MessageReader::Get(good));
    // No frame is run, so the actions stay queued and can be counted. Three records give two
    // actions because the kick request adds none.
    EXPECT_EQ(handler->QueuedActionCount(), 2u);
    // Empties the queue without running the actions, so the next count starts from zero and the
    // match is not changed.
    handler->DiscardQueuedActions();

    // A presence, then a message whose length runs past the packet's end.
    auto bad = Packet([&](MessageWriter& w) { WriteTaggedRecord(w, PlayerMessageTags::PresenceChanged, presence); });
    bad.insert(bad.end(), {0xFF, 0x00, 0x03, 0x01});
    game->HandleMessage(MessageReader::Get(bad));
    // What was parsed before the broken message is kept: the presence stays queued and the packet
    // is not dropped as a whole.
    EXPECT_EQ(handler->QueuedActionCount(), 1u);
    // The hooks have collected over both packets, so the single entry also shows that the
    // unhandled tag in the first one did not ask for logs.
    EXPECT_THAT(hooks->logReasons, ElementsAre("bad payload"));
    handler->DiscardQueuedActions();
    game->Destroy();
}

TEST_F(RelayMatchRecordsTest, ByteDumpOfAReader) {
    const std::vector<std::uint8_t> bytes{1, 0, 3};
    MessageReader* reader = MessageReader::Get(bytes);
    // Bytes are written in decimal, each followed by a comma, the last one included.
    EXPECT_EQ(SkiffGameConnection::GetMsgContent(*reader), "1,0,3,");
    // GetMsgContent is handed a reference, so giving the reader back is left to this test.
    reader->Recycle();
}

TEST_F(RelayMatchRecordsTest, NoticesChatAndCountersGoToTheClientsHooks) {
    match->HandleSystemMsg(SystemMessages::Maintenance5m);
    match->HandleSystemMsg(SystemMessages::Maintenance15m);
    match->HandleSystemMsg(static_cast<SystemMessages>(9));  // unknown: the urgent notice
    EXPECT_THAT(hooks->infoBoxes, ElementsAre("SysMaintenance5m", "SysMaintenance15m", "SysMaintenanceNow"));

    // No match was joined here, yet the disconnect is still counted once a frame has run. The
    // counter's name is made up of a fixed prefix and the reason.
    match->HandleSkiffDisconnected({DCReason::Kicked, std::nullopt});
    Run(0.1);
    EXPECT_EQ(hooks->stats["Disconnection Kicked"], 1);
    match->TryLeaveNetwork(DCReason::UserCancelled);
    // One clear in total, over the disconnect and the leave call together.
    EXPECT_EQ(hooks->chatClears, 1);
}

}  // namespace
}  // namespace scrivora
