// The relay server on real UDP sockets over 127.0.0.1, driven by wire probes (raw transport
// clients) and a hand-made transport peer.
// Missing-player time-outs run on a clock the test steps by hand.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/netio/UdpSocket.h"
#include "tools/relay/RelayServer.h"
#include "tools/relay/tests/integration/RelayWireProbe.h"
#include "transport/BytePrepender.h"

namespace scrivora {
namespace {

using relay_test::Bytes;
using relay_test::Events;
using relay_test::RelayWireProbe;

// Starts a fresh relay server inside the test process for each test and checks both what clients
// receive and what the server records in its counters and matches. Probes and hand-made peers
// connect to the port the server bound, and the messages they collect wake the test through the
// shared Events object. A probe hands out messages of one tag oldest first, so a test has to take
// earlier presence messages before it can check a later one. Lost connections are noticed in real
// time, while removing a missing player depends on nowMs and a call to RunHousekeeping.
class RelayLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.ports = {0};
        config.missingTimeoutMs = 60000;
        config.maxPlayersPerMatch = 3;
        config.firstMatchId = 100;
        // A lost client is noticed after ~0.5 s instead of ~9 s.
        config.keepAliveIntervalMs = 100;
        config.missingPingsUntilDisconnect = 3;
        config.disconnectTimeoutMs = 500;
        Start();
    }
    void Start() {
        server = LocalRelayServer::Create(config, runtime, nullptr, [this] { return nowMs.load(); });
        server->Start();
        // The configured port is 0, so the real number exists only once Start has bound the
        // socket; the clients need this one.
        port = server->Ports().at(0);
    }
    void TearDown() override {
        // Clients go first: their destructors stop the steppers and dispose connections that still
        // use the runtime, so the server and the io service have to be alive until then.
        clients.clear();
        server->Stop();
        io.Stop();
    }

    // The reference stays valid when more clients are added, because the vector holds pointers.
    // Connect is also true when the connection ended during the attempt, so a refused client shows
    // up in the next request and not here.
    RelayWireProbe& Client(const std::string& id) {
        clients.push_back(std::make_unique<RelayWireProbe>(runtime, events, port, id));
        EXPECT_TRUE(clients.back()->Connect()) << id;
        return *clients.back();
    }
    GameCreatedMsg Create(RelayWireProbe& client) {
        client.CreateGame();
        auto answer = client.Next(PlayerMessageTags::CreateGame);
        EXPECT_TRUE(answer.has_value());
        // With no answer the expectation has already failed; an empty record lets the test go on
        // without reading an empty optional.
        return answer ? answer->As<GameCreatedMsg>() : GameCreatedMsg{};
    }
    JoinGameMsg Join(RelayWireProbe& client, std::int32_t matchId) {
        client.JoinGame(matchId);
        auto answer = client.Next(PlayerMessageTags::JoinGame);
        EXPECT_TRUE(answer.has_value());
        return answer ? answer->As<JoinGameMsg>() : JoinGameMsg{};
    }
    MatchPresenceMsg NextPresence(RelayWireProbe& client) {
        auto message = client.Next(PlayerMessageTags::PresenceChanged);
        EXPECT_TRUE(message.has_value()) << "no presence message for " << client.Id();
        return message ? message->As<MatchPresenceMsg>() : MatchPresenceMsg{};
    }
    static std::vector<std::string> Ids(const std::vector<UserPresence>& list) {
        std::vector<std::string> ids;
        for (const auto& presence : list) ids.push_back(presence.PlayfabTitleUserId);
        return ids;
    }
    // Waits for at least `value`, so a counter that runs past it also ends the wait; tests that
    // need the exact number compare it afterwards.
    bool WaitForCounter(const std::function<int(const RelayCounters&)>& counter, int value) {
        return events.WaitUntil([&] { return counter(server->Counters()) >= value; });
    }

    // Declared first because the runtime is built from it, and destroyed last, after everything
    // that runs on it.
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    Events events;
    RelayServerConfig config;
    // The server's clock. It stands at 0 until a test sets it, and it is atomic so that the server
    // may read it from another thread meanwhile.
    std::atomic<std::int64_t> nowMs{0};
    std::shared_ptr<LocalRelayServer> server;
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<RelayWireProbe>> clients;
};

TEST_F(RelayLoopbackTest, CreateThenJoin) {
    auto& ann = Client("ann");
    const auto created = Create(ann);
    ASSERT_EQ(created.Error, CreateOrJoinErrorCode::None);
    // The first match gets config.firstMatchId, which SetUp sets to 100.
    EXPECT_EQ(created.GameId, 100);
    ASSERT_TRUE(created.MyPresence.has_value());
    EXPECT_EQ(created.MyPresence->PlayfabTitleUserId, "ann");
    EXPECT_EQ(created.MyPresence->PlayerNickname, "Nickann");

    auto& bob = Client("bob");
    const auto joined = Join(bob, created.GameId);
    ASSERT_EQ(joined.Error, CreateOrJoinErrorCode::None);
    EXPECT_EQ(joined.GameId, 100);
    EXPECT_EQ(joined.MyPresence->PlayfabTitleUserId, "bob");
    EXPECT_EQ(Ids(joined.OtherConnectedPresences), (std::vector<std::string>{"ann"}));
    EXPECT_TRUE(joined.MissingPresences.empty());
    EXPECT_EQ(joined.HostId, "ann");
    EXPECT_GT(joined.MyPresence->PlayerJoinNumberInLobby, joined.OtherConnectedPresences[0].PlayerJoinNumberInLobby);

    const auto presence = NextPresence(ann);
    // This is the first presence message ann has to take, so creating the match sent her none
    // about herself.
    EXPECT_EQ(Ids(presence.Joins), (std::vector<std::string>{"bob"}));
    EXPECT_EQ(Ids(presence.Current), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(presence.HostId, "ann");

    // A resent join is answered again with the same picture and no new event.
    const auto again = Join(bob, created.GameId);
    EXPECT_EQ(again.MyPresence, joined.MyPresence);
    // Three joins or creates were answered by now, but the repeated one added no member.
    EXPECT_EQ(server->Match(100)->members.size(), 2u);
}

TEST_F(RelayLoopbackTest, JoinErrorsAreTheRecordsCodes) {
    auto& ann = Client("ann");
    EXPECT_EQ(Join(ann, 999).Error, CreateOrJoinErrorCode::GameNotFound);
    // The failed join leaves ann's connection usable: she creates a match on it right away.
    const auto matchId = Create(ann).GameId;
    auto& bob = Client("bob");
    auto& cid = Client("cid");
    ASSERT_EQ(Join(bob, matchId).Error, CreateOrJoinErrorCode::None);
    ASSERT_EQ(Join(cid, matchId).Error, CreateOrJoinErrorCode::None);
    auto& dan = Client("dan");
    // ann, bob and cid fill the match, as maxPlayersPerMatch is 3; dan would be the fourth.
    EXPECT_EQ(Join(dan, matchId).Error, CreateOrJoinErrorCode::LobbyFull);

    // The same account on a second connection while connected in another match.
    const auto other = Create(dan).GameId;
    auto& bobAgain = Client("bob");
    EXPECT_EQ(Join(bobAgain, other).Error, CreateOrJoinErrorCode::AlreadyInGame);
    // One each for GameNotFound, LobbyFull and AlreadyInGame. The successful joins and creates in
    // between do not count.
    EXPECT_EQ(server->Counters().createOrJoinErrors, 3);
}

TEST_F(RelayLoopbackTest, PresenceSequenceAndHostHandOver) {
    auto& ann = Client("ann");
    auto& bob = Client("bob");
    auto& cid = Client("cid");
    const auto matchId = Create(ann).GameId;
    const auto bobJoin = Join(bob, matchId);
    // Taken before cid joins, so that the next presence message in ann's queue is the one about
    // cid.
    const auto annSeesBob = NextPresence(ann);
    Join(cid, matchId);
    const auto annSeesCid = NextPresence(ann);
    const auto bobSeesCid = NextPresence(bob);
    EXPECT_GT(annSeesCid.Joins.at(0).PresenceEventId, annSeesBob.Joins.at(0).PresenceEventId);
    // Both get the same join entry, so clients can order events alike by PresenceEventId.
    EXPECT_EQ(bobSeesCid.Joins, annSeesCid.Joins);

    // The host leaves: the connected player who joined first takes over.
    ann.Leave();
    const auto bobSeesAnnGo = NextPresence(bob);
    const auto cidSeesAnnGo = NextPresence(cid);
    EXPECT_EQ(Ids(bobSeesAnnGo.Leaves), (std::vector<std::string>{"ann"}));
    EXPECT_EQ(Ids(bobSeesAnnGo.Current), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_TRUE(bobSeesAnnGo.Missing.empty());
    EXPECT_EQ(bobSeesAnnGo.HostId, "bob");
    EXPECT_EQ(cidSeesAnnGo.HostId, "bob");
    EXPECT_GT(bobSeesAnnGo.Leaves[0].PresenceEventId, annSeesCid.Joins[0].PresenceEventId);
    EXPECT_EQ(server->Match(matchId)->hostId, "bob");

    // Only the host records the match state.
    SetMatchStateMsg inGame;
    inGame.State = MatchState::InGame;
    cid.Send(PlayerMessageTags::SetMatchState, inGame);
    bob.Send(PlayerMessageTags::SetMatchState, inGame);
    // The two requests come over separate connections and may be handled in either order. Waiting
    // for the sum, 1 recorded + 1 refused = 2, makes sure both are done before the checks below.
    ASSERT_TRUE(WaitForCounter([](const RelayCounters& c) { return c.matchStatesRecorded + c.matchStatesRefused; }, 2));
    EXPECT_EQ(server->Counters().matchStatesRefused, 1);
    EXPECT_EQ(server->Match(matchId)->state, MatchState::InGame);
    (void)bobJoin;
}

TEST_F(RelayLoopbackTest, ForgedSenderIdIsStampedWithTheTrueSender) {
    auto& ann = Client("ann");
    auto& bob = Client("bob");
    auto& cid = Client("cid");
    const auto matchId = Create(ann).GameId;
    Join(bob, matchId);
    Join(cid, matchId);

    GameDataMsg forged;
    forged.SenderID = "ann";  // bob poses as the host
    forged.Bytes = {0x2B, 0x00, 0xFF};
    bob.Send(PlayerMessageTags::GameDataBroadcast, forged);
    for (RelayWireProbe* receiver : {&ann, &cid}) {
        const auto data = receiver->Next(PlayerMessageTags::GameDataBroadcast);
        ASSERT_TRUE(data.has_value()) << receiver->Id();
        const auto record = data->As<GameDataMsg>();
        EXPECT_EQ(record.SenderID, "bob");
        EXPECT_EQ(record.Bytes, forged.Bytes);
    }

    SelectiveGameDataMsg selective;
    selective.SenderID = "";
    // cid is named twice and "nobody" is in no match: cid gets a single copy, and the list reaches
    // him as bob wrote it.
    selective.ToPlayerIds = {"cid", "nobody", "cid"};
    selective.Bytes = {7};
    bob.Send(PlayerMessageTags::GameDataSelective, selective);
    const auto toCid = cid.Next(PlayerMessageTags::GameDataSelective);
    ASSERT_TRUE(toCid.has_value());
    const auto record = toCid->As<SelectiveGameDataMsg>();
    EXPECT_EQ(record.SenderID, "bob");
    EXPECT_EQ(record.ToPlayerIds, selective.ToPlayerIds);
    EXPECT_EQ(record.Bytes, selective.Bytes);
    // One for each of bob's two messages, since neither carried his own id.
    EXPECT_EQ(server->Counters().forgedSenderIdsStamped, 2);
    EXPECT_EQ(server->Counters().selectiveForwarded, 1);  // once to cid, nothing to ann or "nobody"
    // Proving that nothing comes means waiting out the whole time, so it is 200 ms here and not
    // the default 5000.
    EXPECT_FALSE(ann.Next(PlayerMessageTags::GameDataSelective, 200).has_value());
}

TEST_F(RelayLoopbackTest, OnlyTheHostKicks) {
    auto& ann = Client("ann");
    auto& bob = Client("bob");
    auto& cid = Client("cid");
    const auto matchId = Create(ann).GameId;
    Join(bob, matchId);
    Join(cid, matchId);
    // Empties the queues: ann has the joins of bob and cid, bob only that of cid. Without this,
    // the NextPresence(bob) after the kick would return cid's join.
    NextPresence(ann);
    NextPresence(ann);
    NextPresence(bob);

    KickRequest kick;
    kick.TargetPlayerId = "cid";
    bob.Send(PlayerMessageTags::KickRequest, kick);
    // The refusal has to be counted before cid is checked; otherwise cid could look connected just
    // because the kick was not handled yet.
    ASSERT_TRUE(WaitForCounter([](const RelayCounters& c) { return c.kicksRefused; }, 1));
    EXPECT_FALSE(cid.Disconnected());
    EXPECT_EQ(server->Match(matchId)->members.size(), 3u);

    kick.TranslateKeyName = "KickedForInactivity";
    ann.Send(PlayerMessageTags::KickRequest, kick);
    ASSERT_TRUE(cid.WaitDisconnected());
    // A kick with a TranslateKeyName sends two strings, the reason and the key; the plain kick of
    // bob below sends the reason alone.
    EXPECT_EQ(relay_test::DisconnectStrings(cid.DisconnectBytes()),
              (std::vector<std::string>{"KickedWithReason", "KickedForInactivity"}));
    const auto bobSeesCidGo = NextPresence(bob);
    EXPECT_EQ(Ids(bobSeesCidGo.Leaves), (std::vector<std::string>{"cid"}));
    EXPECT_EQ(Ids(bobSeesCidGo.Current), (std::vector<std::string>{"ann", "bob"}));

    KickRequest plain;
    plain.TargetPlayerId = "bob";
    ann.Send(PlayerMessageTags::KickRequest, plain);
    ASSERT_TRUE(bob.WaitDisconnected());
    EXPECT_EQ(relay_test::DisconnectStrings(bob.DisconnectBytes()), (std::vector<std::string>{"Kicked"}));
}

// A transport peer by hand on a bare socket: says hello, sends reliable relay messages and
// acknowledges what it gets until it goes silent, after which it answers nothing at all.
class ManualPeer {
public:
    ManualPeer(platform::IoService& io, Events& events, std::uint16_t port)
        : events_(events), socket_(io), to_{platform::IpAddress::Loopback(platform::AddressFamily::V4), port} {
        EXPECT_TRUE(socket_.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(socket_.Bind(0));
        socket_.StartReceiving(
            [this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) { OnDatagram(data); });
    }
    // The receive callback uses mutex_ and messages_, which are declared after socket_ and so
    // destroyed before it; the socket is closed while they still exist.
    ~ManualPeer() { socket_.Close(); }

    void Hello(const HandshakeMsg& hello) {
        Bytes packet = {static_cast<std::uint8_t>(UdpSendOption::Hello), 0, 0, 0};
        const auto handshake = hello.ToHandshakeBytes();
        packet.insert(packet.end(), handshake.begin(), handshake.end());
        Send(packet);
    }
    void SendMessage(PlayerMessageTags tag, const Bytes& payload) {
        // Hello used id 0, so the first message gets 1. Each message needs its own id, as
        // acknowledgements name it.
        const std::uint16_t id = ++lastId_;
        // The id goes high byte first but the length low byte first, and the length leaves out the
        // tag byte. A first message with a 4-byte payload starts 1, 0, 1, 4, 0, then the tag.
        Bytes packet = {1,
                        static_cast<std::uint8_t>(id >> 8),
                        static_cast<std::uint8_t>(id),
                        static_cast<std::uint8_t>(payload.size()),
                        static_cast<std::uint8_t>(payload.size() >> 8),
                        static_cast<std::uint8_t>(tag)};
        packet.insert(packet.end(), payload.begin(), payload.end());
        Send(packet);
    }
    // Stops only the answers and the recording of messages; Hello and SendMessage still go out, so
    // a peer can join after this call.
    void GoSilent() { answering_ = false; }
    // Unlike the probe's Next, this leaves the message in the list, and as the loop does not stop
    // at a match it returns the newest one with the tag. A second call can return the same
    // message.
    std::optional<relay_test::RelayMessage> Next(PlayerMessageTags tag) {
        std::optional<relay_test::RelayMessage> found;
        events_.WaitUntil([&] {
            std::lock_guard lock(mutex_);
            for (const auto& message : messages_)
                if (message.tag == static_cast<std::uint8_t>(tag)) found = message;
            return found.has_value();
        });
        return found;
    }

private:
    void OnDatagram(std::span<const std::uint8_t> data) {
        constexpr std::size_t prefix = BytePrepender::RANDOM_BYTES_AT_START;
        // Three bytes after the random prefix are the least needed: the option and the two id
        // bytes that the acknowledgement repeats.
        if (!answering_ || data.size() < prefix + 3) return;
        const auto packet = data.subspan(prefix);
        const std::uint8_t option = packet[0];
        if (option != 1 && option != 12) return;  // only reliable data and pings need an answer
        Send({static_cast<std::uint8_t>(UdpSendOption::Acknowledgement), packet[1], packet[2], 0xFF});
        // A ping is acknowledged but carries no messages to store.
        if (option != 1) return;
        {
            std::lock_guard lock(mutex_);
            PooledReader reader(MessageReader::Get(packet.subspan(3)));
            for (auto& message : testsupport::SplitMessages(*reader)) messages_.push_back(std::move(message));
        }
        // Called after the lock is released, because the condition in Next takes mutex_ itself.
        events_.Notify();
    }
    // The random bytes put in front here are the same prefix that OnDatagram skips on the way in.
    void Send(const Bytes& packet) { (void)socket_.SendTo(BytePrepender::PrependRandomData(packet, 0), to_); }

    Events& events_;
    platform::UdpSocket socket_;
    platform::IpEndpoint to_;
    std::uint16_t lastId_ = 0;
    // Set by the test while the receive callback may be reading it, hence atomic.
    std::atomic<bool> answering_{true};
    std::mutex mutex_;
    std::vector<relay_test::RelayMessage> messages_;
};

Bytes MatchIdPayload(std::int32_t matchId) {
    // Low byte first: match 100 becomes 100, 0, 0, 0, and 300 would become 44, 1, 0, 0.
    return {static_cast<std::uint8_t>(matchId), static_cast<std::uint8_t>(matchId >> 8),
            static_cast<std::uint8_t>(matchId >> 16), static_cast<std::uint8_t>(matchId >> 24)};
}

TEST_F(RelayLoopbackTest, ASilentClientGoesMissingThenLeaves) {
    auto& ann = Client("ann");
    const auto matchId = Create(ann).GameId;
    HandshakeMsg hello;
    hello.PlayfabTitleUserId = "sid";
    hello.PlayerNickname = "Sid";
    // A probe's transport would acknowledge by itself, so a client that goes silent has to be made
    // by hand.
    ManualPeer sid(io, events, port);
    sid.GoSilent();  // it joins and then never acknowledges a thing
    sid.Hello(hello);
    sid.SendMessage(PlayerMessageTags::JoinGame, MatchIdPayload(matchId));

    const auto joined = NextPresence(ann);
    EXPECT_EQ(Ids(joined.Joins), (std::vector<std::string>{"sid"}));
    // The relay's answers go unacknowledged, so its side of the connection ends.
    const auto missing = NextPresence(ann);
    // Going missing is reported as a leave and as an entry in Missing, yet sid keeps the place in
    // the match: the member count below is still 2.
    EXPECT_EQ(Ids(missing.Leaves), (std::vector<std::string>{"sid"}));
    EXPECT_EQ(Ids(missing.Missing), (std::vector<std::string>{"sid"}));
    EXPECT_EQ(Ids(missing.Current), (std::vector<std::string>{"ann"}));
    EXPECT_GT(missing.Leaves[0].PresenceEventId, joined.Joins[0].PresenceEventId);

    // Still missing just before the time-out; gone at it.
    nowMs = config.missingTimeoutMs - 1;
    server->RunHousekeeping();
    EXPECT_EQ(server->Match(matchId)->members.size(), 2u);
    nowMs = config.missingTimeoutMs;
    server->RunHousekeeping();
    const auto gone = NextPresence(ann);
    // A second leave for the same player, now with Missing empty: this is how clients tell a final
    // departure from a lost link.
    EXPECT_EQ(Ids(gone.Leaves), (std::vector<std::string>{"sid"}));
    EXPECT_TRUE(gone.Missing.empty());
    EXPECT_GT(gone.Leaves[0].PresenceEventId, missing.Leaves[0].PresenceEventId);
    EXPECT_EQ(server->Match(matchId)->members.size(), 1u);
    EXPECT_EQ(server->Counters().playersTimedOut, 1);
}

TEST_F(RelayLoopbackTest, AHostGoingMissingHandsOverAndComesBackAsAPlayer) {
    HandshakeMsg hello;
    hello.PlayfabTitleUserId = "sid";
    ManualPeer sid(io, events, port);
    sid.Hello(hello);
    sid.SendMessage(PlayerMessageTags::CreateGame, {});
    const auto created = sid.Next(PlayerMessageTags::CreateGame);
    ASSERT_TRUE(created.has_value());
    const auto matchId = created->As<GameCreatedMsg>().GameId;
    auto& bob = Client("bob");
    auto& cid = Client("cid");
    EXPECT_EQ(Join(bob, matchId).HostId, "sid");
    Join(cid, matchId);
    NextPresence(bob);  // cid joined

    // The host's link dies silently: the connected player who joined first takes over.
    sid.GoSilent();
    const auto handOver = NextPresence(bob);
    EXPECT_EQ(Ids(handOver.Missing), (std::vector<std::string>{"sid"}));
    EXPECT_EQ(handOver.HostId, "bob");
    // cid joined last and has had no presence message so far, so the first one is already the
    // hand-over.
    EXPECT_EQ(NextPresence(cid).HostId, "bob");

    // sid returns on a new connection: connected again, but bob stays host.
    auto& sidBack = Client("sid");
    const auto back = Join(sidBack, matchId);
    ASSERT_EQ(back.Error, CreateOrJoinErrorCode::None);
    EXPECT_EQ(back.HostId, "bob");
    EXPECT_EQ(back.MyPresence->PlayerJoinNumberInLobby, 0);  // its place in the join order is kept
    const auto returned = NextPresence(cid);
    EXPECT_EQ(Ids(returned.Joins), (std::vector<std::string>{"sid"}));
    // The list follows the join order, so sid stands before bob although bob is the host now.
    EXPECT_EQ(Ids(returned.Current), (std::vector<std::string>{"sid", "bob", "cid"}));
    EXPECT_TRUE(returned.Missing.empty());
    EXPECT_GT(returned.Joins[0].PresenceEventId, handOver.Leaves.at(0).PresenceEventId);
    EXPECT_EQ(server->Counters().playersCameBack, 1);
}

TEST_F(RelayLoopbackTest, SystemMessagesAndRefusedHellos) {
    auto& ann = Client("ann");
    auto& bob = Client("bob");
    const auto matchId = Create(ann).GameId;
    Join(bob, matchId);
    // The result is the number of players reached. Both calls give 2, since the only match holds
    // ann and bob.
    EXPECT_EQ(server->InjectSystemMessage(matchId, SystemMessages::Maintenance5m), 2);
    EXPECT_EQ(server->InjectSystemMessage(std::nullopt, SystemMessages::MaintenanceNow), 2);
    for (RelayWireProbe* client : {&ann, &bob}) {
        // The two messages share a tag and are taken in the order they were injected: byte 1 for
        // Maintenance5m, then byte 0 for MaintenanceNow.
        const auto first = client->Next(PlayerMessageTags::SystemMsg);
        const auto second = client->Next(PlayerMessageTags::SystemMsg);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->payload, (Bytes{1}));
        EXPECT_EQ(second->payload, (Bytes{0}));
    }

    // A hello without a title user id is refused with a disconnect naming the reason.
    clients.push_back(std::make_unique<RelayWireProbe>(runtime, events, port, ""));
    auto& nobody = *clients.back();
    // The result is left unchecked because it is true for an accepted and a refused hello alike;
    // WaitDisconnected gives the verdict.
    nobody.Connect();
    ASSERT_TRUE(nobody.WaitDisconnected());
    EXPECT_EQ(relay_test::DisconnectStrings(nobody.DisconnectBytes()),
              (std::vector<std::string>{"InvalidRegisterState"}));

    // A broken message drops the rest of its packet and nothing else.
    bob.Send(PlayerMessageTags::GameDataBroadcast, Bytes{0x05, 'x'});
    ASSERT_TRUE(WaitForCounter([](const RelayCounters& c) { return c.badPayloads; }, 1));
    // bob is still a member, so the bad payload cost him neither his connection nor his place.
    EXPECT_EQ(server->Match(matchId)->members.size(), 2u);
}

}  // namespace
}  // namespace scrivora
