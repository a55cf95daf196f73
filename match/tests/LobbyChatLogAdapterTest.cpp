// The lobby chat panel's log over the client's chat log: router lines go through the
// log's lobby acceptance, every appended line is mirrored for the lobby's views (the
// newest LobbyChatLogAdapter::kCapacity, as the log holds them when read), and clearing
// empties both; the lobby senders it
// connects: a lobby player line needs an entry in the lobby's record and takes the
// tracker's colour, and the hooks go with the adapter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lobby/tests/LobbySyncTestSupport.h"
#include "match/chatui/LobbyChatLogAdapter.h"
#include "match/tests/HarnessTestFixture.h"

namespace scrivora::match_test {
namespace {

class LobbyChatLogAdapterTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        Start({"ann", "bob"});
        auto& hooks = Match().Chat().Hooks();
        hooks.activeScene = [] { return ChatScene::Lobby; };
        hooks.localPlayerId = [] { return std::string("ann"); };
        hooks.lobbySenderAvatar = [](const std::string& id, const std::string&) -> std::optional<std::string> {
            if (id == "stranger") return std::nullopt;
            return "avatar-" + id;
        };
        hooks.senderColor = [](const std::string&) { return platform::Color{1, 0, 0, 1}; };
    }
    MatchContext& Match() { return peers->Peer("ann").match; }
};

TEST_F(LobbyChatLogAdapterTest, RouterLinesGoThroughTheLogAndAreMirroredForTheLobby) {
    Match().Chat().ReceiveSystemChat("before");
    LobbyChatLogAdapter adapter(Match());
    ASSERT_EQ(adapter.Entries().size(), 1U);  // what the log held already
    std::vector<std::string> raised;
    adapter.OnNewEntry.Subscribe([&](const LobbyChatEntry& e) { raised.push_back(e.text); });

    adapter.ReceiveUserChat("bob", "Bob", "hi <b>there</b>");
    adapter.ReceiveUserChat("stranger", "Zed", "dropped");  // not among the lobby's players
    adapter.ReceiveSystemChat(LobbySystemLine{"UIJoinedLobby", "Cat"});
    adapter.PostSystem("report sent");
    EXPECT_THAT(raised, ::testing::ElementsAre("hi there", "UIJoinedLobby Cat", "report sent"));
    EXPECT_EQ(Match().Chat().Count(), 4U);
    const LobbyChatEntry& bob = adapter.Entries()[1];
    EXPECT_FALSE(bob.system);
    EXPECT_EQ(bob.senderId, "bob");
    EXPECT_EQ(bob.senderName, "Bob");
    ASSERT_TRUE(bob.colour.has_value());
    EXPECT_TRUE(adapter.Entries()[2].system);

    for (std::size_t i = 0; i < LobbyChatLogAdapter::kCapacity + 5; ++i) adapter.PostSystem("s" + std::to_string(i));
    EXPECT_EQ(adapter.Entries().size(), LobbyChatLogAdapter::kCapacity);
    EXPECT_EQ(adapter.Entries().back().text, "s" + std::to_string(LobbyChatLogAdapter::kCapacity + 4));
    Match().Chat().ClearLog();  // cleared behind the adapter, as a match start does
    EXPECT_TRUE(adapter.Entries().empty());
    adapter.PostSystem("after");
    adapter.Clear();
    EXPECT_TRUE(adapter.Entries().empty());
    EXPECT_EQ(Match().Chat().Count(), 0U);
}

TEST_F(LobbyChatLogAdapterTest, LobbySendersNeedAnEntryInTheLobbyRecordAndGoWithTheAdapter) {
    auto& hooks = Match().Chat().Hooks();
    hooks.lobbySenderAvatar = nullptr;
    hooks.senderColor = nullptr;
    LobbyPartyContext party;
    PlayerColorTracker colours(PlayerColorTracker::DefaultPalette(), 7);
    colours.UpdateRegisteredUsers({"ann", "bob"});
    auto link = std::make_shared<lobby_test::FakeMatchLink>("ann", "ann", std::vector<std::string>{"ann", "bob"});
    LobbySyncController sync(link, nullptr, true, GameSpec{});
    sync.GameSpec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("bob", "char_fox", false));
    {
        LobbyChatLogAdapter adapter(Match());
        adapter.ConnectLobbySenders(party, colours);
        adapter.ReceiveUserChat("bob", "Bob", "no lobby yet");  // no lobby controller: dropped
        party.SetLobbySync(&sync);
        adapter.ReceiveUserChat("bob", "Bob", "hello");
        adapter.ReceiveUserChat("ann", "Ann", "not in the record");
        ASSERT_EQ(Match().Chat().Count(), 1U);
        const auto line = Match().Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 1).front();
        const auto& player = dynamic_cast<const PlayerMessageLogEntry&>(*line);
        EXPECT_EQ(player.SenderAvatar, "char_fox");
        PlayerColour bob;
        ASSERT_TRUE(colours.TryGetColorForUser("bob", true, bob));
        ASSERT_TRUE(player.SenderColor.has_value());
        EXPECT_EQ(*player.SenderColor, (platform::Color{bob.r, bob.g, bob.b, bob.a}));
        EXPECT_EQ(adapter.Entries().back().colour, player.SenderColor);
        party.SetLobbySync(nullptr);
    }
    EXPECT_FALSE(hooks.lobbySenderAvatar);
    EXPECT_FALSE(hooks.senderColor);
}

}  // namespace
}  // namespace scrivora::match_test
