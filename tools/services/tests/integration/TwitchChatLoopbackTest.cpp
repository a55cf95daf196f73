// The chat client against the local chat stand-in over 127.0.0.1: login with the issued
// token, joining the own channel, chatters' lines arriving with their user ids and sent
// times, action lines marked, the client's own lines reaching the channel, a refused token,
// and a dropped connection reported as an error.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/chat/IrcChatClient.h"
#include "testsupport/BoundedWait.h"
#include "tools/services/LocalChatService.h"
#include "tools/services/TwitchStandIn.h"

namespace scrivora {
namespace {

struct Recorder {
    testsupport::Events events;
    std::mutex mutex;
    std::vector<platform::IrcChatLine> lines;
    std::vector<std::string> joined;
    std::vector<std::string> errors;
    std::atomic<int> refused{0};
    std::atomic<int> disconnected{0};

    platform::IrcChatClient::Handlers Handlers() {
        platform::IrcChatClient::Handlers h;
        h.onMessage = [this](const platform::IrcChatLine& line) { Add(lines, line); };
        h.onJoined = [this](const std::string& channel) { Add(joined, channel); };
        h.onConnectionError = [this](const std::string& error) { Add(errors, error); };
        h.onIncorrectLogin = [this] {
            ++refused;
            events.Notify();
        };
        h.onDisconnected = [this] {
            ++disconnected;
            events.Notify();
        };
        return h;
    }
    template <class T>
    void Add(std::vector<T>& to, const T& value) {
        {
            std::lock_guard lock(mutex);
            to.push_back(value);
        }
        events.Notify();
    }
    template <class T>
    std::size_t Count(const std::vector<T>& of) {
        std::lock_guard lock(mutex);
        return of.size();
    }
};

class TwitchChatLoopbackTest : public ::testing::Test {
protected:
    std::int64_t now = 1893456000;
    TwitchStandIn twitch{
        TwitchStandInSettings{
            "clientid0123456789abcdefghijkl", {{"scrivora_streamer", "90001"}, {"viewer_one", "90002"}}, 4 * 3600},
        [this] { return now; }};
    LocalChatService chat{twitch};

    void SetUp() override { ASSERT_TRUE(chat.Start()); }

    std::unique_ptr<platform::IrcChatClient> Client(const std::string& login, const std::string& token,
                                                    const std::string& channel, Recorder& recorder) {
        auto client = std::make_unique<platform::IrcChatClient>(
            platform::IrcChatClientConfig{chat.Url(), login, "oauth:" + token, channel, 5000});
        client->SetHandlers(recorder.Handlers());
        EXPECT_TRUE(client->ConnectAsync());
        return client;
    }
};

TEST_F(TwitchChatLoopbackTest, ChattersLinesReachTheStreamerWithIdsTimesAndActionMarks) {
    Recorder streamer, viewer;
    auto host =
        Client("scrivora_streamer", twitch.IssueToken({"scrivora_streamer", "90001"}), "Scrivora_Streamer", streamer);
    ASSERT_TRUE(streamer.events.WaitUntil([&] { return streamer.Count(streamer.joined) == 1; }));
    EXPECT_EQ(host->JoinedChannel("#SCRIVORA_streamer"), "scrivora_streamer");

    auto chatter = Client("viewer_one", twitch.IssueToken({"viewer_one", "90002"}), "scrivora_streamer", viewer);
    ASSERT_TRUE(viewer.events.WaitUntil([&] { return viewer.Count(viewer.joined) == 1; }));
    ASSERT_TRUE(chatter->SendMessage("scrivora_streamer", "!gravity"));
    ASSERT_TRUE(chatter->SendMessage("scrivora_streamer",
                                     "\x01"
                                     "ACTION waves\x01"));
    ASSERT_TRUE(streamer.events.WaitUntil([&] { return streamer.Count(streamer.lines) == 2; }));
    {
        std::lock_guard lock(streamer.mutex);
        const auto& first = streamer.lines[0];
        EXPECT_EQ(first.channel, "scrivora_streamer");
        EXPECT_EQ(first.userId, "90002");
        EXPECT_EQ(first.login, "viewer_one");
        EXPECT_EQ(first.text, "!gravity");
        EXPECT_FALSE(first.action);
        ASSERT_TRUE(first.sentAt);
        EXPECT_EQ(first.sentAt->time_since_epoch(), std::chrono::seconds(now));
        EXPECT_TRUE(streamer.lines[1].action);
        EXPECT_EQ(streamer.lines[1].text, "waves");
    }
    // The streamer's own line, with a line break that must not become a second command.
    ASSERT_TRUE(host->SendMessage("scrivora_streamer", "hello\r\nJOIN #other"));
    ASSERT_TRUE(viewer.events.WaitUntil([&] { return viewer.Count(viewer.lines) == 1; }));
    EXPECT_EQ(chat.ChannelLog("scrivora_streamer").back(), "scrivora_streamer: helloJOIN #other");
    EXPECT_FALSE(host->SendMessage("other", "not joined"));

    host->DisconnectAsync();
    ASSERT_TRUE(streamer.events.WaitUntil([&] { return streamer.disconnected == 1; }));
    EXPECT_EQ(streamer.Count(streamer.errors), 0u);
}

TEST_F(TwitchChatLoopbackTest, AWrongOrRevokedTokenIsAnIncorrectLogin) {
    Recorder wrong, revoked;
    auto a = Client("scrivora_streamer", "notissued", "scrivora_streamer", wrong);
    const std::string token = twitch.IssueToken({"scrivora_streamer", "90001"});
    twitch.Revoke(token);
    auto b = Client("scrivora_streamer", token, "scrivora_streamer", revoked);
    ASSERT_TRUE(wrong.events.WaitUntil([&] { return wrong.refused == 1; }));
    ASSERT_TRUE(revoked.events.WaitUntil([&] { return revoked.refused == 1; }));
    EXPECT_EQ(wrong.Count(wrong.joined), 0u);
    // Another login's token does not log in either.
    Recorder other;
    auto c = Client("scrivora_streamer", twitch.IssueToken({"viewer_one", "90002"}), "scrivora_streamer", other);
    ASSERT_TRUE(other.events.WaitUntil([&] { return other.refused == 1; }));
}

TEST_F(TwitchChatLoopbackTest, AConnectionTheServerEndsIsAnError) {
    Recorder streamer;
    auto host =
        Client("scrivora_streamer", twitch.IssueToken({"scrivora_streamer", "90001"}), "scrivora_streamer", streamer);
    ASSERT_TRUE(streamer.events.WaitUntil([&] { return streamer.Count(streamer.joined) == 1; }));
    chat.DropAll();
    ASSERT_TRUE(streamer.events.WaitUntil([&] { return streamer.Count(streamer.errors) == 1; }));
    EXPECT_EQ(streamer.disconnected, 0);
    EXPECT_TRUE(host->JoinedChannels().empty());
    // Nothing listens there any more: connecting fails with an error.
    chat.Stop();
    Recorder late;
    auto again = Client("scrivora_streamer", "x", "scrivora_streamer", late);
    ASSERT_TRUE(late.events.WaitUntil([&] { return late.Count(late.errors) == 1; }));
}

}  // namespace
}  // namespace scrivora
