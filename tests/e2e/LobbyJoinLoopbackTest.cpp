// The way into a lobby between headless clients over the local relay on loopback, with the
// local services for room codes and the host's heartbeat, everything in this process:
// hosting and joining by room code, the ready-up, countdown and start on every peer, the
// join checks (host refusals and the joiner's own checks), cancel, a silent host, host
// promotion, and the exit prompt.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lobby/sync/LobbyReadyMessages.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "tests/e2e/LobbyFlowRig.h"
#include "tests/e2e/LobbyServicesTest.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {
namespace {

namespace cm = CommonMessages;
namespace ccm = CommonConnectionMessages;

class LobbyJoinLoopbackTest : public LobbyServicesTest {
protected:
    // Frame time for waits on real HTTP requests and real sockets: frames run about 20
    // times faster than real time, so a loaded machine needs more of them (the fleet's
    // real-time limit still bounds every wait).
    static constexpr double kRealRequests = 120.0;

    LobbyFlowPeer& Peer(const std::string& id, int hostLimit = 8) {
        return LobbyServicesTest::Peer(id, kRealRequests, hostLimit);
    }

    // Hosts a public lobby and runs until the service gave it a room code.
    std::string Host(LobbyFlowPeer& host) {
        host.handler->TryCreatePublicMatch();
        EXPECT_TRUE(RunUntil([&] { return host.Sync() && !host.Sync()->GameSpec->RoomCode.empty(); }, kRealRequests));
        return host.Sync() ? host.Sync()->GameSpec->RoomCode : std::string();
    }

    // Joins by room code and runs until the joiner's lobby holds the host's record.
    bool JoinByCode(LobbyFlowPeer& joiner, const std::string& code) {
        joiner.handler->TryJoinByRoomCodeWWaitBox(code);
        return RunUntil(
            [&] { return joiner.Sync() && joiner.Sync()->GotFirstSpecMsg && joiner.Entry(joiner.client.Id()); },
            kRealRequests);
    }

    // Forces the host's heartbeat and looks the code up until the lobby service's record
    // says whether a match runs (the record a joiner's lookup sees).
    bool ServiceShowsAMatchRunning(LobbyFlowPeer& host, const std::string& code, bool running) {
        host.heartbeat->Force();
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::optional<bool> seen;
            host.handler->GetLobbyFromRoomCode(
                code, [&](const std::optional<TrackedLobby>& lobby) { seen = lobby && lobby->MatchHasStarted; },
                [&](AuthError) { seen = !running; });
            RunUntil([&] { return seen.has_value(); }, kRealRequests);
            if (seen == running) return true;
            RunFor(1.0);
        }
        return false;
    }

    static RelayServer LocalRelayRecord() {
        RelayServer relay;
        relay.Name = "local-1";
        relay.Ip = "127.0.0.1";
        return relay;
    }

    static bool EveryoneHasAvatars(const LobbyFlowPeer& host, std::size_t count) {
        auto* sync = host.Sync();
        if (!sync || sync->GameSpec->PlayersAtStartOfGame.size() != count) return false;
        return std::all_of(sync->GameSpec->PlayersAtStartOfGame.begin(), sync->GameSpec->PlayersAtStartOfGame.end(),
                           [](const auto& p) { return !p->AvatarId.empty(); });
    }
};

TEST_F(LobbyJoinLoopbackTest, ThreeJoinByRoomCodeReadyCountdownAndStartOnEveryPeer) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    auto& cat = Peer("cat");
    auto& dan = Peer("dan");
    const std::string code = Host(ann);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_TRUE(ann.handler->JoinedAsHost);
    EXPECT_EQ(ann.dialogs.waitBoxesOpen, 0);  // the lobby closed the host's wait box

    for (LobbyFlowPeer* joiner : {&bob, &cat, &dan}) {
        ASSERT_TRUE(JoinByCode(*joiner, code)) << joiner->client.Id();
        EXPECT_FALSE(joiner->handler->JoinedAsHost);
        EXPECT_EQ(joiner->handler->TempSyncController(), nullptr);
    }
    // Every joiner's avatar (the default character on a fresh install) reaches the host.
    ASSERT_TRUE(RunUntil([&] { return EveryoneHasAvatars(ann, 4); }));
    EXPECT_EQ(ann.Entry("bob")->AvatarId, LobbyManager::kDefaultCharacterId);

    // Readying is possible once the record has a room code and every entry an avatar.
    const std::vector<LobbyFlowPeer*> all{&ann, &bob, &cat, &dan};
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(all.begin(), all.end(), [](auto* p) { return p->Lobby()->ReadyButtonsInteractable(); });
    }));
    for (auto* peer : all) peer->Lobby()->TogglePlayerReady();

    // The countdown 5..1 and the start message reach every peer; each loads the match scene.
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(all.begin(), all.end(), [](auto* p) { return !p->startMessages.empty(); }); }));
    for (auto* peer : all) {
        EXPECT_EQ(peer->chat.countdown, (std::vector<std::string>{"5", "4", "3", "2", "1"})) << peer->client.Id();
        ASSERT_EQ(peer->startMessages.size(), 1u);
        EXPECT_EQ(peer->startMessages[0]->Spec->PlayersAtStartOfGame.size(), 4u);
        EXPECT_EQ(peer->startMessages[0]->Spec->RoomCode, code);
        EXPECT_EQ(peer->matchScenes, std::vector<std::string>{"ChainMode"});
    }
    // Only the host sends the start analytics, the player count first and the list last.
    ASSERT_FALSE(ann.designEvents.empty());
    EXPECT_EQ(ann.designEvents.front(), "GameStart:Chain:PlayerCount:4");
    EXPECT_EQ(ann.designEvents.back(), "GameStart:Chain:Wordlist:Custom");
    EXPECT_TRUE(bob.designEvents.empty());
    // The stand-in match scene shows the settings and leads back to the lobby, where nobody
    // is ready and the host admits and starts again.
    ASSERT_TRUE(
        RunUntil([&] { return std::all_of(all.begin(), all.end(), [](auto* p) { return p->StandIn() != nullptr; }); }));
    EXPECT_NE(bob.StandIn()->Text().find("Players: 4"), std::string::npos) << bob.StandIn()->Text();
    for (auto* peer : all) peer->StandIn()->BackToLobby();
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(all.begin(), all.end(), [](auto* p) { return p->Sync() && p->Sync()->GotFirstSpecMsg; });
    }));
    ASSERT_TRUE(RunUntil([&] { return EveryoneHasAvatars(ann, 4); }));
    EXPECT_FALSE(ann.Sync()->GameSpec->InMatch);
    EXPECT_FALSE(ann.Lobby()->CountdownRunning());
    EXPECT_EQ(ann.Sync()->GameSpec->RoomCode, code);
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(all.begin(), all.end(), [](auto* p) { return p->Lobby()->ReadyButtonsInteractable(); });
    }));
    for (auto* peer : all) peer->Lobby()->TogglePlayerReady();
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(all.begin(), all.end(), [](auto* p) { return p->startMessages.size() == 2; }); }));
}

TEST_F(LobbyJoinLoopbackTest, TheStartUpInvitationJoinsOnceAfterTheVersionGate) {
    auto& ann = Peer("ann");
    const std::string code = Host(ann);
    auto& bob = Peer("bob");
    bool hasMinVersion = false;
    platform::Event<> versionChanged;
    bob.handler->JoinInvitationWhenReady(
        code, [&] { return hasMinVersion; }, versionChanged);
    EXPECT_TRUE(bob.handler->InvitePending());
    versionChanged.Invoke();  // still below the minimum: nothing
    RunFor(0.5);
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);
    hasMinVersion = true;
    versionChanged.Invoke();
    EXPECT_FALSE(bob.handler->InvitePending());
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 1);
    EXPECT_FALSE(bob.dialogs.cancel);  // no cancel button
    versionChanged.Invoke();           // joined once only
    ASSERT_TRUE(RunUntil([&] { return ann.Entry("bob") && bob.Sync() && bob.Sync()->GotFirstSpecMsg; }));
    EXPECT_EQ(ann.Sync()->GameSpec->PlayersAtStartOfGame.size(), 2u);
}

TEST_F(LobbyJoinLoopbackTest, AKickIsRememberedForTheRunAndAHostAloneDeletesItsEntry) {
    auto& ann = Peer("ann");
    auto& bob = Peer("bob");
    const std::string code = Host(ann);
    ASSERT_TRUE(JoinByCode(bob, code));
    ann.Sync()->KickFromLobby("bob", "", false);
    ASSERT_TRUE(RunUntil([&] { return bob.ActiveScene() == "Menu"; }));
    EXPECT_EQ(bob.designEvents, std::vector<std::string>{"Connection:KickedByHost:Lobby"});
    EXPECT_TRUE(bob.handler->IsMatchWeWereKickedFrom("127.0.0.1", ann.client.match->MatchId()));

    // The same match again, through its room code: refused at once, without the relay.
    bob.dialogs.infos.clear();
    bob.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return !bob.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(bob.dialogs.infos, std::vector<std::string>{"DCReasonKicked!"});
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);
    RunFor(0.5);
    EXPECT_TRUE(ann.client.RemoteIds().empty());

    // The host, alone again, leaves: its service entry goes, so the code is unknown now.
    ann.Lobby()->ClickDisconnect();
    ann.dialogs.accept();
    ASSERT_TRUE(RunUntil([&] { return ann.ActiveScene() == "Menu"; }));
    auto& cat = Peer("cat");
    cat.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return !cat.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(cat.dialogs.infos, std::vector<std::string>{"InvalidRoomCode!"});
}

// A ticket the services never issued: every lookup is refused with a 401.
struct ForgedTicket final : SessionTicketSource {
    std::string SessionTicket() const override { return "forged-ticket"; }
};

class RequestOwner final : public platform::Component {};

// Bob's connection, through a lobby service client the service refuses.
LobbyConnectionDependencies RefusedConnection(LobbyFlowPeer& bob, LobbyServiceClient& refusing,
                                              RecordedDialogs& dialogs) {
    LobbyConnectionDependencies deps{bob.client.match, *bob.client.relays, refusing, bob.services->relays,
                                     bob.client.store, &dialogs,           {}};
    deps.localPlayerId = [&bob] { return bob.client.Id(); };
    return deps;
}

TEST_F(LobbyJoinLoopbackTest, ARefusedLookupAndAnUnknownRelayAreNotAWrongCode) {
    auto& bob = Peer("bob");
    // A listed lobby on a relay this client does not know: no relay contact at all.
    TrackedLobby elsewhere;
    elsewhere.RelayHostIP = "10.9.9.9";
    elsewhere.SkiffMatchId = 700;
    bob.handler->JoinLobby(elsewhere, PartyJoinContext::JoinLobbyAsClient());
    EXPECT_EQ(bob.dialogs.infos, std::vector<std::string>{"UICouldNotConnectToGameserver"});
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);
    EXPECT_FALSE(bob.client.handler->IsConnected());

    // The same client with a lobby service client whose ticket the service refuses.
    ForgedTicket forged;
    platform::SceneObject* object = platform::SceneObject::Create(bob.client.runtime, "refused");
    auto* owner = object->AddComponent<RequestOwner>();
    LobbyServiceClient refusing(bob.http, bob.services->addresses, forged, *owner);
    RecordedDialogs dialogs;
    auto* handler = object->AddComponent<LobbyConnectionHandler>(RefusedConnection(bob, refusing, dialogs));
    handler->TryJoinByRoomCodeWWaitBox("ABCD");
    ASSERT_TRUE(RunUntil([&] { return !dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(dialogs.infos, std::vector<std::string>{"UICouldNotConnectToMatchmaking!"});
    EXPECT_EQ(dialogs.waitBoxesOpen, 0);
    platform::SceneObject::DestroyImmediate(object);
}

// A host that answers the joiner's requests with a record of its choice, over the real relay.
struct ScriptedHost {
    explicit ScriptedHost(testsupport::HeadlessClient& host) : client(host) {}
    testsupport::HeadlessClient& client;
    std::shared_ptr<GameSpec> spec = std::make_shared<GameSpec>();
    std::shared_ptr<ccm::MatchPlayerState> state;
    int requests = 0;

    void Answer() {
        client.OnParty<cm::GameSpecRequest>(
            [this](const std::shared_ptr<cm::GameSpecRequest>&, const SkiffPresence& from) {
                ++requests;
                if (from.PlayfabUserId != client.Id() && spec) client.Party().SendToPlayer(spec, from.PlayfabUserId);
            });
        client.OnParty<ccm::RequestMatchPlayerState>(
            [this](const std::shared_ptr<ccm::RequestMatchPlayerState>&, const SkiffPresence& from) {
                if (state) client.Party().SendToPlayer(state, from.PlayfabUserId);
            });
    }
};

TEST_F(LobbyJoinLoopbackTest, TheJoinersOwnChecksRefuseWithTheirBoxes) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    ScriptedHost host(ann);
    host.Answer();
    auto entry = [](const std::string& id) { return std::make_shared<GameSpecPlayer>(id, "fox", false); };
    auto& joiner = Peer("bob");
    const RelayServer relay = LocalRelayRecord();
    const std::int32_t matchId = *ann.createdOrJoined;

    struct Case {
        const char* name;
        std::function<void(GameSpec&)> setUp;
        const char* box;
    };
    const std::vector<Case> cases{
        {"banned", [](GameSpec& s) { s.BannedPlayerIds.insert("bob"); }, "DCReasonKicked"},
        {"full: 2 others, limit 2",
         [&](GameSpec& s) {
             s.PlayerLimit = 2;
             s.PlayersAtStartOfGame = {entry("ann"), entry("zed")};
         },
         "LobbyFull"},
        {"match running, not registered", [](GameSpec& s) { s.InMatch = true; }, "JoinErrMatchInProgress"},
        {"registered in the running match but booted",
         [&](GameSpec& s) {
             s.InMatch = true;
             s.PlayersAtStartOfGame = {entry("ann"), entry("bob")};
             host.state = std::make_shared<ccm::MatchPlayerState>();
             host.state->BootedPlayerIds.insert("bob");
         },
         "DCReconnectRejected"},
        {"registered, not booted, but no way to rejoin (a plain join)",
         [&](GameSpec& s) {
             s.InMatch = true;
             s.PlayersAtStartOfGame = {entry("ann"), entry("bob")};
             host.state = std::make_shared<ccm::MatchPlayerState>();
         },
         "DCReconnectRejected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *host.spec = GameSpec{};
        host.spec->PlayersAtStartOfGame = {entry("ann")};
        c.setUp(*host.spec);
        joiner.dialogs.infos.clear();
        joiner.handler->TryJoinByIdWWaitBox(matchId, relay);
        ASSERT_TRUE(RunUntil([&] { return !joiner.dialogs.infos.empty(); }));
        EXPECT_EQ(joiner.dialogs.infos, std::vector<std::string>{c.box});
        EXPECT_EQ(joiner.dialogs.waitBoxesOpen, 0);
        EXPECT_EQ(joiner.ActiveScene(), "Menu");
        // The joiner left the relay match again.
        ASSERT_TRUE(RunUntil([&] { return ann.RemoteIds().empty(); }));
    }

    // A rejoin of the running match (the reconnection's context): the host's record becomes
    // the start message and the joined callback runs; no lobby loads.
    *host.spec = GameSpec{};
    host.spec->InMatch = true;
    host.spec->RoundCount = 3;
    host.spec->PlayersAtStartOfGame = {entry("ann"), entry("bob")};
    host.state = std::make_shared<ccm::MatchPlayerState>();
    joiner.dialogs.infos.clear();
    joiner.startMessages.clear();
    int rejoined = 0, failed = 0;
    auto rejoin = PartyJoinContext::DontJoinAnything();
    rejoin->JoinedCallback = [&] { ++rejoined; };
    joiner.handler->LastConnectedRelayServer = relay;
    joiner.handler->RejoinLastLobby(matchId, rejoin, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([&] { return rejoined == 1; }));
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(joiner.startMessages.size(), 1u);
    EXPECT_EQ(joiner.startMessages[0]->Spec->RoundCount, 3);
    EXPECT_TRUE(joiner.dialogs.infos.empty());
    EXPECT_EQ(joiner.ActiveScene(), "Menu");
    EXPECT_EQ(joiner.handler->TempSyncController(), nullptr);
    joiner.client.Leave();
    ASSERT_TRUE(RunUntil([&] { return ann.RemoteIds().empty(); }));

    // The own entry does not count against the limit: one other player, limit 2, admitted.
    *host.spec = GameSpec{};
    host.spec->PlayerLimit = 2;
    host.spec->PlayersAtStartOfGame = {entry("ann"), entry("bob")};
    joiner.dialogs.infos.clear();
    joiner.handler->TryJoinByIdWWaitBox(matchId, relay);
    ASSERT_TRUE(RunUntil([&] { return joiner.ActiveScene() == "Lobby"; }));
    EXPECT_TRUE(joiner.dialogs.infos.empty());
}

TEST_F(LobbyJoinLoopbackTest, TheHostRefusesBannedFullAndRunningBeforeAnyEntry) {
    auto& ann = Peer("ann", 4);
    const std::string code = Host(ann);
    ann.Sync()->GameSpec->BannedPlayerIds.insert("eve");
    auto& eve = Peer("eve");
    eve.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return !eve.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(ann.Entry("eve"), nullptr);
    EXPECT_NE(eve.ActiveScene(), "Lobby");
    // Two refusals race: the host's kick through the relay (its text key is only logged, so the
    // joiner sees the box of a kick with a reason) and the joiner's own check of the game spec the
    // host answered before it saw the newcomer. Either box tells the joiner it may not come in.
    ASSERT_EQ(eve.dialogs.infos.size(), 1u);
    const std::string& box = eve.dialogs.infos.front();
    EXPECT_TRUE(box == "LobbyFull" || box == "DCReasonKicked") << box;

    // While a match runs (here: the countdown's flag), the host refuses a newcomer too.
    ann.Sync()->GameSpec->InMatch = true;
    auto& gil = Peer("gil");
    gil.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return !gil.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(ann.Entry("gil"), nullptr);
    EXPECT_NE(gil.ActiveScene(), "Lobby");
    ann.Sync()->GameSpec->InMatch = false;
    // A joiner looks the code up first: wait until the service holds the host's new record.
    ASSERT_TRUE(ServiceShowsAMatchRunning(ann, code, false));

    // Three more fill the host's limit of 4; a fifth is refused.
    for (const char* id : {"bob", "cat", "dan"}) ASSERT_TRUE(JoinByCode(Peer(id), code)) << id;
    auto& fay = Peer("fay");
    fay.handler->TryJoinByRoomCodeWWaitBox(code);
    ASSERT_TRUE(RunUntil([&] { return !fay.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(fay.dialogs.infos.back(), "LobbyFull");
    EXPECT_EQ(ann.Entry("fay"), nullptr);
    EXPECT_EQ(ann.Sync()->GameSpec->PlayersAtStartOfGame.size(), 4u);
}

TEST_F(LobbyJoinLoopbackTest, AnUnknownRoomCodeAndCancelWhileConnecting) {
    auto& bob = Peer("bob");
    bob.handler->TryJoinByRoomCodeWWaitBox("QQQQ");
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 1);
    ASSERT_TRUE(RunUntil([&] { return !bob.dialogs.infos.empty(); }, kRealRequests));
    EXPECT_EQ(bob.dialogs.infos, std::vector<std::string>{"InvalidRoomCode!"});
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);

    // Cancel while the relay join runs: the wait box closes and no error box opens.
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    bob.dialogs.infos.clear();
    bob.handler->TryJoinByIdWWaitBox(*ann.createdOrJoined, LocalRelayRecord());
    ASSERT_EQ(bob.dialogs.waitBoxesOpen, 1);
    ASSERT_TRUE(bob.dialogs.cancel);
    bob.dialogs.cancel();
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);
    RunFor(3.0);
    EXPECT_TRUE(bob.dialogs.infos.empty());
    EXPECT_NE(bob.ActiveScene(), "Lobby");
    EXPECT_TRUE(ann.RemoteIds().empty());
}

TEST_F(LobbyJoinLoopbackTest, ARelaySuccessAfterTheCancelLeadsToTheLeave) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    ScriptedHost host(ann);
    host.Answer();
    auto& bob = Peer("bob");
    // The relay takes bob in (the host sees him) but holds its answer to bob, so bob's
    // attempt is given up before it handles the success (a network loss, no disconnect).
    relay->HoldSendsOf(PlayerMessageTags::JoinGame);
    bob.handler->TryJoinByIdWWaitBox(*ann.createdOrJoined, LocalRelayRecord());
    ASSERT_TRUE(RunUntil([&] { return !ann.RemoteIds().empty(); }));
    ASSERT_EQ(relay->HeldSends(), 1u);
    EXPECT_EQ(bob.handler->TempSyncController(), nullptr);
    const int leavesBefore = bob.leaves;
    const int clearsBefore = bob.chatClears;
    bob.handler->CancelLookForLobby(DCReason::NoConnection, false);
    EXPECT_EQ(bob.dialogs.waitBoxesOpen, 0);
    // The late success runs the leave operation and leaves the relay match.
    relay->ReleaseHeldSends();
    ASSERT_TRUE(RunUntil([&] { return ann.RemoteIds().empty(); }));
    EXPECT_EQ(bob.leaves, leavesBefore + 1);
    EXPECT_EQ(bob.chatClears, clearsBefore + 1);
    EXPECT_EQ(bob.handler->TempSyncController(), nullptr);
    EXPECT_NE(bob.ActiveScene(), "Lobby");
}

TEST_F(LobbyJoinLoopbackTest, ASilentHostEndsTheJoinWithRegisterTimeoutAfterAboutEightSeconds) {
    auto& ann = AddClient("ann");
    ASSERT_TRUE(Create(ann));
    ScriptedHost host(ann);
    host.Answer();
    host.spec = nullptr;
    auto& bob = Peer("bob");
    bob.handler->TryJoinByIdWWaitBox(*ann.createdOrJoined, LocalRelayRecord());
    ASSERT_TRUE(RunUntil([&] { return bob.handler->TempSyncController() != nullptr; }));
    const double joinedAt = bob.client.runtime.UnscaledTime();
    ASSERT_TRUE(RunUntil([&] { return !bob.dialogs.infos.empty(); }, 12.0));
    const double waited = bob.client.runtime.UnscaledTime() - joinedAt;
    EXPECT_NEAR(waited, 8.0, 0.5);
    EXPECT_EQ(bob.dialogs.infos, std::vector<std::string>{"UICouldNotConnectToGameserver"});
    EXPECT_EQ(host.requests, 3);
    EXPECT_EQ(bob.handler->GameSpecFetch(), FetchState::Timeout);
    ASSERT_TRUE(RunUntil([&] { return ann.RemoteIds().empty(); }));
}

// A second program on this machine, started as a player's invitation link starts the game:
// `scrivora --headless --profile guest +connect_lobby CODE`. The profile is a returning
// player's (its device was linked at sign-up), so it logs in by device, passes the version
// gate, looks the code up and joins; its entry appears in the host's record.
TEST_F(LobbyJoinLoopbackTest, AnotherProcessJoinsByTheInvitationOnItsCommandLine) {
    LobbyFlowPeer& host = Peer("host");
    const std::string code = Host(host);
    ASSERT_FALSE(code.empty());

    testsupport::TempDir dataHome;
    const std::string guestId = SignUpGuestProfile(host.client, dataHome.Path());
    ASSERT_FALSE(guestId.empty());
    testsupport::ChildProcess guest;
    ASSERT_TRUE(StartGuestProgram(guest, dataHome.Path(), code));
    // The program runs in real time; each wait is bounded by the fleet's real-time limit.
    bool joined = false;
    for (int wait = 0; wait < 3 && !joined; ++wait)
        joined = RunUntil([&] { return host.Entry(guestId) != nullptr; }, 2000.0);
    EXPECT_TRUE(joined) << "the invited program's entry never reached the host's record";
    ASSERT_TRUE(guest.Signal(SIGTERM));
    EXPECT_EQ(guest.WaitForExit(std::chrono::seconds(20)), 0);
    ExpectGuestWiringAsPending(dataHome.Path());
}

}  // namespace
}  // namespace scrivora::e2e
