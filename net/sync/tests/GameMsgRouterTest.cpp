// The common match router's acceptance rules: host commands only from the current host,
// host-answered requests only on the host, drawing edits only from owner or host, bounded
// confetti, the log request once per match from known players, and the answers it sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "net/party/LobbyCanvasMessages.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/GameMsgRouter.h"
#include "net/sync/StreamMessages.h"
#include "net/sync/tests/SyncTestSupport.h"

namespace scrivora::sync_test {
namespace {

namespace cc = CommonConnectionMessages;
namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GameMsgRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareMessagesForTests();
        log = std::make_unique<LogCapture>();
        // Local player "me"; "host" is the host; "other" and "third" are players.
        link = std::make_shared<FakeMatchLink>("me", "host", std::vector<std::string>{"host", "me", "other", "third"});
        controller = std::make_unique<MatchSyncController>(link);
        MatchRouterServices services;
        services.restorationDone = [this](RestorationTasks t) { calls.push_back("restored:" + std::to_string(int(t))); };
        services.sendStartInfo = [this] { calls.push_back("startInfo"); };
        services.returnLobby = [this] { calls.push_back("returnLobby"); };
        services.returnLobbyByHost = [this] { calls.push_back("returnLobbyByHost"); };
        services.onNotEnoughPlayersMsg = [this] { calls.push_back("notEnough"); };
        services.setPauseLocally = [this](bool p, bool, PauseReason) { calls.push_back(p ? "pause" : "resume"); };
        services.onNotificationPlayerLeftForGood = [this](const auto&) { calls.push_back("permaLeave"); };
        services.receiveSystemChat = [this](const SystemChatLine& l) { calls.push_back(l.textKey + ":" + l.nick); };
        services.reconnectPromptShown = [this] { return promptShown; };
        services.handleTimerReset = [this](std::int32_t at) { calls.push_back("timer:" + std::to_string(at)); };
        services.spawnConfettiBomb = [this](const WireOrderedMap<Platform, std::int32_t>& c) { bombs.push_back(c); };
        services.dumpMatchState = [this] { calls.push_back("dump"); };
        services.markShouldSendLogs = [this](const std::string& r, const SkiffPresence& from) {
            calls.push_back("logs:" + r + ":" + from.PlayfabUserId);
        };
        services.lobbyAddLine = [this](const LineInformation&) { calls.push_back("lobbyLine"); };
        services.drawingOwner = [](std::int32_t id) -> std::optional<std::string> {
            if (id == 7) return std::string("other");
            return std::nullopt;
        };
        router = std::make_unique<GameMsgRouter>(*controller, std::move(services), MatchRouterConfig{}, &drawings);
    }
    void TearDown() override {
        router.reset();
        controller.reset();
        log.reset();
    }

    std::unique_ptr<LogCapture> log;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<MatchSyncController> controller;
    std::unique_ptr<GameMsgRouter> router;
    DrawingContainerLookup drawings;
    std::vector<std::string> calls;
    std::vector<WireOrderedMap<Platform, std::int32_t>> bombs;
    bool promptShown = true;
};

TEST_F(GameMsgRouterTest, HostCommandsActOnlyWhenTheHostSentThem) {
    cc::WelcomeBackMsg welcome;
    welcome.Nick = "Bo";
    gm::SetPause pause;
    pause.Paused = true;
    cc::ResetReconnectTimerMessage timer;
    timer.CreatedAt = 42;
    struct Case {
        const PartyMessage* message;
        const char* effect;
    };
    const gm::MatchOver matchOver;
    const cc::ReconnectBackToLobbyMsg backToLobby;
    const gm::NotEnoughPlayers notEnough;
    const cc::CallToReregister reregister;
    const cc::HostNotifyAboutPermaLeave permaLeave;
    const StreamMessages::StreamFirstCorrect firstCorrect("viewer", Platform::Twitch);
    const gm::DrawingLookupSyncDone syncDone;
    const Case cases[] = {
        {&matchOver, "returnLobby"},
        {&backToLobby, "returnLobbyByHost"},
        {&notEnough, "notEnough"},
        {&reregister, "startInfo"},
        {&permaLeave, "permaLeave"},
        {&pause, "pause"},
        {&welcome, "Smart.ReconnectWelcomeBack:Bo"},
        {&firstCorrect, "Smart.TwitchSyncFirstStrike:viewer"},
        {&timer, "timer:42"},
        {&syncDone, "restored:1"},
    };
    for (const Case& c : cases) {
        calls.clear();
        link->Receive("other", *c.message);
        link->Receive("nobody", *c.message);  // unknown to the match: empty sender id
        EXPECT_TRUE(calls.empty()) << c.message->TypeName();
        link->Receive("host", *c.message);
        EXPECT_THAT(calls, ElementsAre(c.effect)) << c.message->TypeName();
    }
    EXPECT_EQ(router->Counters().notFromHost, 2u * std::size(cases));
}

TEST_F(GameMsgRouterTest, GameSpecFromTheHostReplacesTheRecordAndFromOthersIsIgnored) {
    GameSpec forged;
    forged.RoomCode = "EVIL";
    link->Receive("other", forged);
    EXPECT_EQ(controller->GameSpec->RoomCode, "");
    EXPECT_TRUE(calls.empty());
    EXPECT_THAT(log->Lines().back().second, HasSubstr("Ignoring GameSpec from [Name: 'Nick-other', Id: 'other']"));

    GameSpec real;
    real.RoomCode = "GOOD";
    link->Receive("host", real);
    EXPECT_EQ(controller->GameSpec->RoomCode, "GOOD");
    EXPECT_THAT(calls, ElementsAre("restored:0"));
}

TEST_F(GameMsgRouterTest, DisconnectTargetAndRejectLeaveOnlyOnTheHostsWord) {
    cc::DisconnectTarget target;
    target.DCReason = DCReason::InvalidRegisterState;
    link->Receive("other", target);
    link->Receive("other", cc::ReconnectRejectedByHost());
    EXPECT_TRUE(link->leaves.empty());
    link->Receive("host", target);
    link->Receive("host", cc::ReconnectRejectedByHost());
    EXPECT_THAT(link->leaves, ElementsAre(DCReason::InvalidRegisterState, DCReason::ReconnectRejected));
}

TEST_F(GameMsgRouterTest, PingIsAnsweredWithTheSameIdToThePingerOnly) {
    cc::Ping ping;
    ping.Id = 5;
    link->Receive("other", ping);
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    cc::Pong pong;
    pong.Id = 5;
    EXPECT_EQ(link->sent[0].payload, PayloadOf(pong));
}

TEST_F(GameMsgRouterTest, RequestsOnlyTheHostAnswersAreIgnoredOnAClient) {
    link->Receive("other", cm::GameSpecRequest());
    EXPECT_TRUE(link->sent.empty());
    link->hostId = "me";
    controller->GameSpec->RoomCode = "ROOM";
    link->Receive("other", cm::GameSpecRequest());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    EXPECT_EQ(link->sent[0].payload, PayloadOf(*controller->GameSpec));
}

TEST_F(GameMsgRouterTest, DrawingEditsOnlyFromTheOwnerOrTheHost) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = 7;
    drawing->MutableLines().emplace_back();
    drawings.Upsert(drawing);

    gm::CallClear clear;
    clear.DrawingId = 7;
    link->Receive("third", clear);  // "other" draws drawing 7
    EXPECT_EQ(drawings.GetDrawing(7)->NumLines(), 1u);
    EXPECT_EQ(router->Counters().foreignDrawingEdit, 1u);
    link->Receive("other", clear);
    EXPECT_TRUE(drawings.GetDrawing(7)->NumLines() == 0);

    gm::RemoveDrawing remove;
    remove.Id = 7;
    link->Receive("host", remove);
    EXPECT_EQ(drawings.GetDrawing(7), nullptr);
}

TEST_F(GameMsgRouterTest, ADrawingWithoutNamedDrawerBelongsToItsFirstWriter) {
    gm::RecordDrawingV record;
    record.Drawing = std::make_shared<VectorDrawingContainer>();
    record.Drawing->DrawingId = 9;
    record.Drawing->MutableLines().emplace_back();
    link->Receive("third", record);
    ASSERT_NE(drawings.GetDrawing(9), nullptr);

    gm::RecordDrawingV forged;
    forged.Drawing = std::make_shared<VectorDrawingContainer>();
    forged.Drawing->DrawingId = 9;
    link->Receive("other", forged);
    EXPECT_EQ(drawings.GetDrawing(9)->NumLines(), 1u);
    gm::CallDeleteRow row;
    row.DrawingId = 9;
    row.To = 100;
    link->Receive("nobody", row);
    EXPECT_EQ(drawings.GetDrawing(9)->NumLines(), 1u);
    EXPECT_EQ(router->Counters().foreignDrawingEdit, 2u);
}

TEST_F(GameMsgRouterTest, ConfettiBombCountsAreBoundedAndOnlyTheHostThrowsThem) {
    gm::ConfettiBombMsg bomb;
    bomb.Count.insert_or_assign(Platform::Twitch, 2000000000);
    bomb.Count.insert_or_assign(Platform::YouTube, 3);
    bomb.Count.insert_or_assign(static_cast<Platform>(77), 5);
    link->Receive("other", bomb);
    EXPECT_TRUE(bombs.empty());
    link->Receive("host", bomb);
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].size(), 2u);
    EXPECT_EQ(*bombs[0].find_value(Platform::Twitch), 100);
    EXPECT_EQ(*bombs[0].find_value(Platform::YouTube), 3);
    EXPECT_EQ(router->Counters().confettiBounded, 1u);
}

TEST_F(GameMsgRouterTest, LogRequestOnlyFromAKnownPlayerAndOncePerMatch) {
    link->Receive("nobody", cm::SendLogsAtSessionEndMsg("spoof"));
    EXPECT_TRUE(calls.empty());
    link->Receive("other", cm::SendLogsAtSessionEndMsg("desync"));
    link->Receive("third", cm::SendLogsAtSessionEndMsg("again"));
    EXPECT_THAT(calls, ElementsAre("dump", "logs:desync:other"));
    EXPECT_EQ(router->Counters().logRequestRefused, 2u);
}

TEST_F(GameMsgRouterTest, TimerResetWithoutPromptAndOwnLobbyStrokesChangeNothing) {
    promptShown = false;
    link->Receive("host", cc::ResetReconnectTimerMessage());
    link->Receive("me", LobbyMessages::AddLobbyDrawLine());
    EXPECT_TRUE(calls.empty());
    link->Receive("other", LobbyMessages::AddLobbyDrawLine());
    EXPECT_THAT(calls, ElementsAre("lobbyLine"));
}

TEST_F(GameMsgRouterTest, HandlersOfADestroyedRouterDoNothing) {
    router.reset();
    link->Receive("host", gm::MatchOver());
    cc::Ping ping;
    link->Receive("other", ping);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(link->sent.empty());
}

TEST_F(GameMsgRouterTest, MatchPlayerStateAnswersWithTheModeStateSets) {
    link->Receive("other", cc::RequestMatchPlayerState());
    ASSERT_EQ(link->sent.size(), 1u);
    EXPECT_THAT(link->sent[0].to, ElementsAre("other"));
    EXPECT_EQ(link->sent[0].payload, Bytes{120});
}

// The chain import hook of the mode routers, through a router that registers a stand-in
// chain message from the host.
class ChainRouter final : public GameMsgRouter {
public:
    using GameMsgRouter::GameMsgRouter;
    void RegisterChainImport(std::function<std::vector<std::int32_t>()> import) {
        RegisterFromHost<gm::GameChainSyncRequest>(
            Controller().MessageDispatcher(),
            [this, import](const auto&, const SkiffPresence&) { OnGameChainStateImported(import); });
    }
};

TEST_F(GameMsgRouterTest, ImportedChainsGetPlaceholdersForMissingDrawingsOnly) {
    router.reset();
    MatchRouterServices services;
    services.restorationDone = [this](RestorationTasks t) { calls.push_back("restored:" + std::to_string(int(t))); };
    auto chains = std::make_unique<ChainRouter>(*controller, std::move(services), MatchRouterConfig{}, &drawings);
    auto held = std::make_shared<VectorDrawingContainer>();
    held->DrawingId = 3;
    held->MutableLines().emplace_back();
    drawings.Upsert(held);
    controller->GameSpec->BrushOptions.StrokeMode = GameSpecialMode::PixelArt;

    std::vector<std::int32_t> ids{3, 7};
    chains->RegisterChainImport([&] { return ids; });
    link->Receive("other", gm::GameChainSyncRequest());  // not the host: nothing
    EXPECT_TRUE(calls.empty());
    link->Receive("host", gm::GameChainSyncRequest());
    EXPECT_EQ(drawings.GetDrawing(3)->NumLines(), 1u);
    ASSERT_NE(drawings.GetDrawing(7), nullptr);
    EXPECT_TRUE(drawings.GetDrawing(7)->IsPixelArt);
    EXPECT_THAT(calls, ElementsAre("restored:2"));

    chains->RegisterChainImport([]() -> std::vector<std::int32_t> { throw std::runtime_error("bad chain"); });
    link->Receive("host", gm::GameChainSyncRequest());
    EXPECT_THAT(calls, ElementsAre("restored:2", "restored:2"));
    EXPECT_THAT(log->Lines().back().second, HasSubstr("Failed to populate drawing lookup based on gamechain: bad chain"));
}

}  // namespace
}  // namespace scrivora::sync_test
