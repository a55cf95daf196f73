// Send controllers and the common router of three headless clients in one process, through
// the local relay on 127.0.0.1: every addressing form reaches exactly the right peers, the
// host's loop-back delivers locally, and host-only messages and drawing edits sent by the
// wrong player are ignored by the receivers. Every wait is bounded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/GameMsgRouter.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "net/sync/tests/integration/RelayLinkClient.h"
#include "tools/relay/RelayServer.h"

namespace scrivora::sync_test {
namespace {

namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// One headless player: relay link, match controller, router and its own drawing store.
struct Player {
    std::shared_ptr<RelayLinkClient> link;
    std::unique_ptr<MatchSyncController> controller;
    std::unique_ptr<GameMsgRouter> router;
    DrawingContainerLookup drawings;
    std::map<std::string, std::vector<std::string>> chatByText;  // text -> senders, in order
    int returnedToLobby = 0;
};

class SendControllerLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeclareMessagesForTests();
        log = LogCapture::Install();
        RelayServerConfig config;
        config.ports = {0};
        server = RelayServer::Create(config, runtime);
        server->Start();
        const std::uint16_t port = server->Ports().at(0);

        for (const char* id : {"A", "B", "C"}) {
            auto& p = players[id];
            p.link = std::make_shared<RelayLinkClient>(runtime, events, port, id);
            ASSERT_TRUE(p.link->Connect()) << id;
        }
        const std::int32_t matchId = players["A"].link->CreateGame();
        ASSERT_GE(matchId, 0);
        ASSERT_TRUE(players["B"].link->JoinGame(matchId));
        ASSERT_TRUE(players["C"].link->JoinGame(matchId));
        ASSERT_TRUE(PumpUntil([&] {
            for (auto& [id, p] : players)
                if (p.link->KnownPlayers().size() != 3 || p.link->HostPlayerId() != "A") return false;
            return true;
        }));

        for (auto& [id, p] : players) {
            Player* self = &p;
            p.controller = std::make_unique<MatchSyncController>(p.link);
            MatchRouterServices services;
            services.returnLobby = [self] { ++self->returnedToLobby; };
            p.router = std::make_unique<GameMsgRouter>(*p.controller, std::move(services), MatchRouterConfig{}, &p.drawings);
            // Chat lines are recorded by text, so each case below uses its own text.
            p.controller->MessageDispatcher().Register<cm::PlayerChatMsg>(
                [self](const std::shared_ptr<cm::PlayerChatMsg>& m, const SkiffPresence& from) {
                    self->chatByText[m->Message].push_back(from.PlayfabUserId);
                });
        }
    }
    void TearDown() override {
        players.clear();
        server->Stop();
        io.Stop();
        log->Uninstall();
    }

    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        return events.WaitUntil(
            [&] {
                for (auto& [id, p] : players) p.link->Pump();
                return done();
            },
            timeoutMs);
    }
    static std::shared_ptr<cm::PlayerChatMsg> Chat(const std::string& text) {
        auto m = std::make_shared<cm::PlayerChatMsg>();
        m->Message = text;
        return m;
    }
    // Who received the text: receiver id -> senders.
    std::map<std::string, std::vector<std::string>> Receivers(const std::string& text) {
        std::map<std::string, std::vector<std::string>> got;
        for (auto& [id, p] : players)
            if (auto found = p.chatByText.find(text); found != p.chatByText.end()) got[id] = found->second;
        return got;
    }
    // Waits until the sender's fence broadcast reached both others: everything the sender
    // sent before it has arrived by then (reliable, in order on each relay connection).
    void Fence(const std::string& sender) {
        const std::string text = "fence-" + std::to_string(++fences);
        players[sender].controller->SendToEveryoneExcludingSelf(Chat(text), false);
        ASSERT_TRUE(PumpUntil([&] { return Receivers(text).size() == 2; })) << text;
    }
    using Got = std::map<std::string, std::vector<std::string>>;

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    testing::Events events;
    std::shared_ptr<RelayServer> server;
    std::map<std::string, Player> players;
    std::shared_ptr<LogCapture> log;
    int fences = 0;
};

TEST_F(SendControllerLoopbackTest, EverySendFormReachesExactlyTheRightPeers) {
    auto& A = *players["A"].controller;
    auto& B = *players["B"].controller;
    auto& C = *players["C"].controller;

    B.SendToHost(Chat("b-to-host"));
    C.SendToEveryoneIncludingSelf(Chat("c-to-all"), false);
    C.SendToEveryoneExcludingSelf(Chat("c-to-others"), false);
    B.SendToPlayer(Chat("b-to-c"), "C");
    A.SendToPlayers(Chat("a-to-list"), std::vector<std::string>{"A", "C", "C"});
    B.SendToPlayers(Chat("b-to-b-and-a"), std::vector<std::string>{"B", "A"});
    A.SendToHost(Chat("a-to-host"));  // the host's own loop-back
    for (const char* sender : {"A", "B", "C"}) Fence(sender);

    EXPECT_EQ(Receivers("b-to-host"), (Got{{"A", {"B"}}}));
    EXPECT_EQ(Receivers("c-to-all"), (Got{{"A", {"C"}}, {"B", {"C"}}, {"C", {"C"}}}));
    EXPECT_EQ(Receivers("c-to-others"), (Got{{"A", {"C"}}, {"B", {"C"}}}));
    EXPECT_EQ(Receivers("b-to-c"), (Got{{"C", {"B"}}}));
    EXPECT_EQ(Receivers("a-to-list"), (Got{{"A", {"A"}}, {"C", {"A"}}}));
    EXPECT_EQ(Receivers("b-to-b-and-a"), (Got{{"A", {"B"}}, {"B", {"B"}}}));
    EXPECT_EQ(Receivers("a-to-host"), (Got{{"A", {"A"}}}));
}

TEST_F(SendControllerLoopbackTest, HostOnlyMessageFromANonHostIsIgnoredByReceivers) {
    // The controller itself refuses: nothing leaves B, nothing reaches B's own handler.
    players["B"].controller->MatchOver();
    // Sent past the controller, even under the host's name: the relay stamps B as sender.
    players["B"].link->writtenSenderId = "A";
    players["B"].link->SendToAll(PayloadOf(gm::MatchOver()));
    Fence("B");
    for (auto& [id, p] : players) EXPECT_EQ(p.returnedToLobby, 0) << id;
    EXPECT_EQ(players["A"].router->Counters().notFromHost, 1u);
    EXPECT_EQ(players["C"].router->Counters().notFromHost, 1u);

    players["A"].controller->MatchOver();
    ASSERT_TRUE(PumpUntil([&] {
        return players["A"].returnedToLobby == 1 && players["B"].returnedToLobby == 1 && players["C"].returnedToLobby == 1;
    }));
}

TEST_F(SendControllerLoopbackTest, ForgedDrawingEditIsIgnored) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = 5;
    drawing->MutableLines().emplace_back();
    players["C"].controller->RecordDrawing(drawing);  // C draws drawing 5
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& [id, p] : players)
            if (!p.drawings.GetDrawing(5)) return false;
        return true;
    }));

    auto clear = std::make_shared<gm::CallClear>();
    clear->DrawingId = 5;
    players["B"].controller->SendToEveryoneIncludingSelf(clear, false);
    Fence("B");
    EXPECT_EQ(players["A"].drawings.GetDrawing(5)->NumLines(), 1u);
    EXPECT_EQ(players["C"].drawings.GetDrawing(5)->NumLines(), 1u);
    EXPECT_EQ(players["A"].router->Counters().foreignDrawingEdit, 1u);

    players["C"].controller->SendToEveryoneIncludingSelf(clear, false);
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& [id, p] : players)
            if (p.drawings.GetDrawing(5)->NumLines() != 0) return false;
        return true;
    }));
}

}  // namespace
}  // namespace scrivora::sync_test
