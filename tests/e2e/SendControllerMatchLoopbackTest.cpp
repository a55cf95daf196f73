// Send controllers and the common router of three headless clients in one process, each
// with the relay client's real SkiffMatch on its own runtime, through the local relay on
// 127.0.0.1 (see LocalRelayTest.h): every addressing form reaches exactly the right
// peers, the host's loop-back delivers locally, and a host-only message or a drawing edit
// sent by the wrong player is ignored by the receivers. Frames are stepped by hand and
// every wait is bounded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/GameMsgRouter.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "tests/e2e/LocalRelayTest.h"

namespace scrivora::sync_test {
namespace {

namespace cm = CommonMessages;
namespace gm = CommonGameModeMessages;

// Counts the returns to the lobby the router asks for.
struct LobbyReturns final : IMatchScene {
    int count = 0;
    void ReturnLobby() override { ++count; }
};

// One player's match networking on top of a simulated relay client.
struct Player {
    testsupport::HeadlessClient* client = nullptr;
    LobbyReturns scene;  // before the router, which calls it
    std::unique_ptr<GameMsgRouter> router;
    DrawingContainerLookup drawings;
    std::map<std::string, std::vector<std::string>> chatByText;  // text -> senders, in order
};

class SendControllerMatchTest : public e2e::LocalRelayTest {
protected:
    void SetUp() override {
        LocalRelayTest::SetUp();
        DeclareMessagesForTests();
        for (const char* id : {"A", "B", "C"}) players[id].client = &AddClient(id);
        ASSERT_TRUE(Create(*players["A"].client));
        const std::int32_t matchId = *players["A"].client->createdOrJoined;
        ASSERT_TRUE(Join(*players["B"].client, matchId));
        ASSERT_TRUE(Join(*players["C"].client, matchId));
        ASSERT_TRUE(RunUntil([&] {
            for (auto& [id, p] : players)
                if (p.client->match->RemotePlayers().size() != 2 || p.client->match->HostPlayerId() != "A")
                    return false;
            return true;
        }));

        for (auto& [id, p] : players) {
            Player* self = &p;
            MatchRouterPartners partners;
            partners.scene = &p.scene;
            p.router = std::make_unique<GameMsgRouter>(p.client->Party(), partners, MatchRouterConfig{}, &p.drawings);
            // Chat lines are recorded by text, so each case below uses its own text.
            p.client->OnParty<cm::PlayerChatMsg>(
                [self](const std::shared_ptr<cm::PlayerChatMsg>& m, const SkiffPresence& from) {
                    self->chatByText[m->Message].push_back(from.PlayfabUserId);
                });
        }
    }
    void TearDown() override {
        players.clear();  // the routers hold the clients' send controllers
        LocalRelayTest::TearDown();
    }

    static std::shared_ptr<cm::PlayerChatMsg> Chat(const std::string& text) {
        auto m = std::make_shared<cm::PlayerChatMsg>();
        m->Message = text;
        return m;
    }
    using Got = std::map<std::string, std::vector<std::string>>;
    // Who received the text: receiver id -> senders.
    Got Receivers(const std::string& text) {
        Got got;
        for (auto& [id, p] : players)
            if (auto found = p.chatByText.find(text); found != p.chatByText.end()) got[id] = found->second;
        return got;
    }
    // Waits until the sender's fence broadcast reached both others: what the sender sent
    // before it has arrived by then.
    void Fence(const std::string& sender) {
        const std::string text = "fence-" + std::to_string(++fences);
        players[sender].client->Party().SendToEveryoneExcludingSelf(Chat(text), false);
        ASSERT_TRUE(RunUntil([&] { return Receivers(text).size() == 2; })) << text;
    }
    MatchSyncController& Controller(const std::string& id) { return players[id].client->Party(); }

    std::map<std::string, Player> players;
    int fences = 0;
};

TEST_F(SendControllerMatchTest, EverySendFormReachesExactlyTheRightPeers) {
    Controller("B").SendToHost(Chat("b-to-host"));
    Controller("C").SendToEveryoneIncludingSelf(Chat("c-to-all"), false);
    Controller("C").SendToEveryoneExcludingSelf(Chat("c-to-others"), false);
    Controller("B").SendToPlayer(Chat("b-to-c"), "C");
    Controller("A").SendToPlayers(Chat("a-to-list"), std::vector<std::string>{"A", "C", "C"});
    Controller("B").SendToPlayers(Chat("b-to-b-and-a"), std::vector<std::string>{"B", "A"});
    Controller("A").SendToHost(Chat("a-to-host"));  // the host's own loop-back
    // Local deliveries have run when the send returns.
    EXPECT_EQ(Receivers("a-to-host"), (Got{{"A", {"A"}}}));
    for (const char* sender : {"A", "B", "C"}) Fence(sender);

    EXPECT_EQ(Receivers("b-to-host"), (Got{{"A", {"B"}}}));
    EXPECT_EQ(Receivers("c-to-all"), (Got{{"A", {"C"}}, {"B", {"C"}}, {"C", {"C"}}}));
    EXPECT_EQ(Receivers("c-to-others"), (Got{{"A", {"C"}}, {"B", {"C"}}}));
    EXPECT_EQ(Receivers("b-to-c"), (Got{{"C", {"B"}}}));
    EXPECT_EQ(Receivers("a-to-list"), (Got{{"A", {"A"}}, {"C", {"A"}}}));
    EXPECT_EQ(Receivers("b-to-b-and-a"), (Got{{"A", {"B"}}, {"B", {"B"}}}));
    EXPECT_EQ(Receivers("a-to-host"), (Got{{"A", {"A"}}}));
}

TEST_F(SendControllerMatchTest, HostOnlyMessageFromANonHostIsIgnoredByReceivers) {
    // The controller refuses: nothing leaves B, nothing reaches B's own handler.
    Controller("B").MatchOver();
    // Sent past the controller's check, straight on B's relay match.
    Bytes payload = PayloadOf(gm::MatchOver());
    players["B"].client->match->SendToAll(payload);
    Fence("B");
    for (auto& [id, p] : players) EXPECT_EQ(p.scene.count, 0) << id;
    EXPECT_EQ(players["A"].router->Counters().notFromHost, 1u);
    EXPECT_EQ(players["C"].router->Counters().notFromHost, 1u);

    Controller("A").MatchOver();
    EXPECT_TRUE(RunUntil([&] {
        return players["A"].scene.count == 1 && players["B"].scene.count == 1 && players["C"].scene.count == 1;
    }));
}

TEST_F(SendControllerMatchTest, ForgedDrawingEditIsIgnored) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = 5;
    drawing->MutableLines().emplace_back();
    Controller("C").RecordDrawing(drawing);  // C draws drawing 5
    ASSERT_TRUE(RunUntil([&] {
        for (auto& [id, p] : players)
            if (!p.drawings.GetDrawing(5)) return false;
        return true;
    }));

    auto clear = std::make_shared<gm::CallClear>();
    clear->DrawingId = 5;
    Controller("B").SendToEveryoneExcludingSelf(clear, false);
    Fence("B");
    EXPECT_EQ(players["A"].drawings.GetDrawing(5)->NumLines(), 1u);
    EXPECT_EQ(players["C"].drawings.GetDrawing(5)->NumLines(), 1u);
    EXPECT_EQ(players["A"].router->Counters().foreignDrawingEdit, 1u);

    Controller("C").SendToEveryoneIncludingSelf(clear, false);
    EXPECT_TRUE(RunUntil([&] {
        for (auto& [id, p] : players)
            if (p.drawings.GetDrawing(5)->NumLines() != 0) return false;
        return true;
    }));
}

}  // namespace
}  // namespace scrivora::sync_test
