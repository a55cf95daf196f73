// The chat log: which player lines it takes in the lobby and in a match, the hidden-chat
// reminder on a stepped clock, its queries, its bound, and a peer's line through the
// match router.
#include <gtest/gtest.h>

#include "match/tests/HarnessTestFixture.h"
#include "net/sync/CommonMessages.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

using namespace match_test;
using Dir = ChatManager::IterateDirection;

std::vector<std::string> Texts(const std::vector<ChatManager::Entry>& entries) {
    std::vector<std::string> texts;
    for (const auto& entry : entries) texts.push_back(entry->Text);
    return texts;
}

// A log beside a harness match of ann (local, host) and bob, with a stepped clock.
class ChatLogTest : public HarnessTest {
protected:
    // The match must be in play before the hooks are set, since Chat() reaches ann's log through
    // the peers. The hooks read scene and now from the fixture on each call, so a test steers the
    // log by assigning these fields.
    void SetUp() override {
        HarnessTest::SetUp();
        StartPlaying({"ann", "bob"});
        auto& hooks = Chat().Hooks();
        hooks.localPlayerId = [] { return std::string("ann"); };
        hooks.activeScene = [this] { return scene; };
        // The prefix shows in the expected lines which text came from the lookup: the reminder
        // appears as "T:YouHaveDisabledChat".
        texts.prefix = "T:";
        hooks.uiTexts = &texts;
        hooks.now = [this] { return now; };
        // Stands in for the lobby's settings: an id without an avatar is not in the lobby, and its
        // lines are refused there. Only lobbyPlayer is known.
        hooks.lobbySenderAvatar = [](const std::string& id, const std::string&) -> std::optional<std::string> {
            if (id == "lobbyPlayer") return std::string("Fox");
            return std::nullopt;
        };
        subscription = Chat().OnNewChatMessage.Subscribe([this](const ChatManager::Entry&) { ++events; });
    }
    void TearDown() override {
        // Has to come before the harness is torn down, because Chat() still needs the peers.
        Chat().OnNewChatMessage.Unsubscribe(subscription);
        HarnessTest::TearDown();
    }
    ChatManager& Chat() { return peers->Peer("ann").match.Chat(); }
    testsupport::FakeTextLookup texts;
    void HideIncoming(bool hide) {
        peers->Peer("ann").With([&] { peers->Peer("ann").match.Safety().HideIncomingChat.SetValue(hide); });
    }
    void Say(const std::string& sender, const std::string& text) {
        peers->Peer("ann").With([&] { Chat().ReceiveUserChat(sender, sender + "Nick", text, false); });
    }
    std::vector<std::string> All() { return Texts(Chat().GetAllMsgs(Dir::Forward, INT32_MAX)); }

    ChatScene scene = ChatScene::Match;
    MessageLogEntry::Clock::time_point now = MessageLogEntry::Clock::time_point{} + std::chrono::hours(1000);
    int events = 0;
    platform::SubscriptionId subscription = 0;
};

// In a match the sender has to be spawned and not muted, in the lobby it has to be known to the
// settings, and elsewhere nothing is kept. Lines with no visible text or no sender are refused
// wherever they arrive.
TEST_F(ChatLogTest, AcceptanceByScene) {
    struct Case {
        const char* name;
        ChatScene scene;
        std::string sender;
        std::string text;
        bool muted;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"blank line", ChatScene::Match, "bob", "  \t ", false, false},
        {"empty sender", ChatScene::Match, "", "hi", false, false},
        {"tags only", ChatScene::Match, "bob", "<b></b>", false, false},
        {"spawned sender in a match", ChatScene::Match, "bob", "hi", false, true},
        {"unknown sender in a match", ChatScene::Match, "zed", "hi", false, false},
        {"muted sender in a match", ChatScene::Match, "bob", "hi", true, false},
        {"lobby player", ChatScene::Lobby, "lobbyPlayer", "hi", false, true},
        {"muted is the lobby view's business", ChatScene::Lobby, "lobbyPlayer", "hi", true, true},
        {"not in the lobby's settings", ChatScene::Lobby, "bob", "hi", false, false},
        {"neither lobby nor match", ChatScene::Other, "bob", "hi", false, false},
    };
    for (const Case& c : cases) {
        // Log and event count start from zero for each row, so the checks below see only that
        // row's line.
        Chat().ClearLog();
        events = 0;
        scene = c.scene;
        // Set in every row, not just the muted ones, so that one row's mute does not leak into the
        // next.
        peers->Peer("ann").With([&] { Rm("ann").SpawnedPlayersById.at("bob")->SetMutedForLocalPlayer(c.muted); });
        Say(c.sender, c.text);
        EXPECT_EQ(Chat().Count(), c.kept ? 1U : 0U) << c.name;
        // A refused line must not raise the event either, or listeners would hear of a line the
        // log does not hold.
        EXPECT_EQ(events, c.kept ? 1 : 0) << c.name;
    }
    peers->Peer("ann").With([&] { Rm("ann").SpawnedPlayersById.at("bob")->SetMutedForLocalPlayer(false); });
    Chat().ClearLog();
    scene = ChatScene::Match;
    Say("ann", "mine");
    // The cast gives null for a system entry, and the assertion below stops the test before its
    // fields are read.
    const auto entry = std::dynamic_pointer_cast<const PlayerMessageLogEntry>(Chat().GetAllMsgs(Dir::Forward, 1)[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsOwnMessage);
    EXPECT_EQ(entry->SenderName, "annNick");
    // In a match the avatar is the spawned player's character, not the answer of the lobby hook.
    EXPECT_EQ(entry->SenderAvatar, Rm("ann").SpawnedPlayersById.at("ann")->CharacterName);
}

TEST_F(ChatLogTest, PeersTextIsStoredCleanTrimmedAndCapped) {
    // The explicit lengths are needed because a string built from a bare literal would end at the
    // first zero byte. Zero bytes, tags and outer spaces go and the line break becomes a space,
    // which leaves "big news".
    Say("bob", std::string("\0\0", 2) + "  <color=red>big</color>\nnews  " + std::string("\0", 1));
    Say("bob", std::string(2000, 'x'));
    // The cap falls right after a space: the kept line does not end on it.
    Say("bob", std::string(ChatManager::kMaxLineUnits - 1, 'y') + " tail");
    const auto texts = All();
    ASSERT_EQ(texts.size(), 3U);
    EXPECT_EQ(texts[0], "big news");
    EXPECT_EQ(texts[1].size(), static_cast<std::size_t>(ChatManager::kMaxLineUnits));
    // The space is the last unit within the cap, so cutting leaves it at the end and trimming then
    // removes it. The line ends up one unit shorter than the cap.
    EXPECT_EQ(texts[2], std::string(ChatManager::kMaxLineUnits - 1, 'y'));
}

// The reminder is due when more than 30 s have passed since the last reminder, not since the last
// line. "two" comes at exactly 30 s and gets none; "three" comes 1 ms later and does, although the
// line before it is only 1 ms old.
TEST_F(ChatLogTest, HiddenChatReminderOnTheSteppedClock) {
    HideIncoming(true);
    Say("bob", "from bob");  // another player's line is dropped
    EXPECT_TRUE(All().empty());
    Say("ann", "one");  // the first own line brings the reminder first
    EXPECT_EQ(All(), (std::vector<std::string>{"T:YouHaveDisabledChat", "one"}));
    now += std::chrono::seconds(30);
    Say("ann", "two");  // 30 s is not more than 30 s
    EXPECT_EQ(All().size(), 3U);
    now += std::chrono::milliseconds(1);
    Say("ann", "three");
    EXPECT_EQ(All(),
              (std::vector<std::string>{"T:YouHaveDisabledChat", "one", "two", "T:YouHaveDisabledChat", "three"}));
    // Clearing keeps the reminder time.
    Chat().ClearLog();
    EXPECT_TRUE(All().empty());
    // Only 10 s after the last reminder, so an emptied log alone does not bring a new one.
    now += std::chrono::seconds(10);
    Say("ann", "four");
    EXPECT_EQ(All(), std::vector<std::string>{"four"});
    // Outside lobby and match only the reminder is added.
    Chat().ClearLog();
    // Now 41 s since the last reminder, so one is due. It is added before the scene is checked,
    // which is why it stays while the line itself is lost.
    now += std::chrono::seconds(31);
    scene = ChatScene::Other;
    Say("ann", "lost");
    EXPECT_EQ(All(), std::vector<std::string>{"T:YouHaveDisabledChat"});
    // In a Sync match scene own lines pass and no reminder is ever added.
    Chat().ClearLog();
    // Past the 30 s again, so the missing reminder below is due to the scene and not to the clock.
    now += std::chrono::seconds(31);
    scene = ChatScene::SyncMatch;
    Say("ann", "sync");
    EXPECT_EQ(All(), std::vector<std::string>{"sync"});
    HideIncoming(false);
}

// Forward starts at the oldest entry and Backward at the newest. The count is only an upper limit:
// 50 asked of five entries gives five, and a negative count gives none.
TEST_F(ChatLogTest, QueriesBothWaysAndTheBound) {
    for (int i = 0; i < 5; ++i) Chat().ReceiveSystemChat(std::to_string(i));
    EXPECT_EQ(Texts(Chat().GetAllMsgs(Dir::Forward, 2)), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Texts(Chat().GetAllMsgs(Dir::Backward, 3)), (std::vector<std::string>{"4", "3", "2"}));
    EXPECT_EQ(Chat().GetAllMsgs(Dir::Backward, 50).size(), 5U);
    EXPECT_TRUE(Chat().GetAllMsgs(Dir::Forward, -1).empty());
    // An entry handed in twice is listed twice, unchanged.
    auto entry = std::make_shared<chat::SystemLogEntry>("<b>sys</b>", now);
    Chat().ReceiveSystemChat(entry);
    Chat().ReceiveSystemChat(entry);
    const auto newest = Chat().GetAllMsgs(Dir::Backward, 2);
    // Compares the pointers: the log lists the very object it was given. System text also keeps
    // its markup, unlike a player's line.
    EXPECT_EQ(newest[0], newest[1]);
    EXPECT_EQ(newest[0]->Text, "<b>sys</b>");
    // At the bound the oldest lines go.
    Chat().ClearLog();
    // Three lines more than the log holds, so 0, 1 and 2 are pushed out and "3" is the oldest
    // left.
    for (std::size_t i = 0; i < ChatManager::kMaxEntries + 3; ++i) Chat().ReceiveSystemChat(std::to_string(i));
    EXPECT_EQ(Chat().Count(), ChatManager::kMaxEntries);
    EXPECT_EQ(Chat().GetAllMsgs(Dir::Forward, 1)[0]->Text, "3");
}

// Bob sends through his own controller, and ann's log is the one examined. The tags vanish and the
// two-character line break becomes a single space, so one message stays one line.
TEST_F(ChatLogTest, PeersLineThroughTheRouterIsOneCleanLine) {
    peers->Peer("bob").With(
        [&] { Rm("bob").SyncController->SendChatToAll("<size=90>hello</size>\r\n<color=#f00>world</color>"); });
    // The line reaches ann only as the peers' frames run, so reading the log right after the send
    // would be too early.
    peers->RunFor(0.3);
    const auto entries = Chat().GetAllMsgs(Dir::Forward, 10);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]->Text, "hello world");
    const auto* line = dynamic_cast<const PlayerMessageLogEntry*>(entries[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->SenderId, "bob");
    EXPECT_FALSE(line->IsOwnMessage);
}

}  // namespace
}  // namespace scrivora
