// The YouTube chat connection against the YouTube stand-in over 127.0.0.1: the running
// broadcasts' chats (an ended one skipped), both chats polled while the hub polls, the
// reply's interval or 3 s without one, lines before the poll start, the owner's lines and
// non-text events dropped, Super Chats kept, announcements posted to both chats.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "platform/web/HttpClient.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingGameModeAdapter.h"
#include "streaming/YouTubeStreamingService.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/YouTubeStandIn.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

// Stands in for a game mode: whatever the hub delivers through CollectMessages piles up in lines,
// so the test can look at the outcome after the frames have run.
class CapturingAdapter final : public IStreamingGameModeAdapter {
public:
    explicit CapturingAdapter(StreamingBridge& hub) : IStreamingGameModeAdapter(hub) {}
    void SignalError() override {}
    // Appends instead of replacing, because the lines of the two chats may arrive in separate
    // batches.
    void ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) override {
        lines.insert(lines.end(), messages.begin(), messages.end());
    }
    std::vector<StreamerChatMessage> lines;
};

// Formats a time as UTC with milliseconds and a fixed offset: 1700000000123 ms after the epoch
// gives 2023-11-14T22:13:20.123+00:00. Expects a time at or after the epoch, since ms % 1000 is
// negative before it.
std::string Rfc3339(std::chrono::system_clock::time_point at) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%03d+00:00", static_cast<int>(ms % 1000));
    return std::string(text) + fraction;
}

class YouTubeChatLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    platform::MainThreadQueue queue;
    // Replies are posted to queue and run on the test's thread once Frames drains it. queue is
    // declared first so that it outlives http.
    platform::HttpClient http{[this](platform::MainThreadQueue::Action a) { queue.Post(std::move(a)); }};
    // Game time in seconds. It moves only when a test adds to it, however long Frames really
    // takes, so fetch times can be compared exactly.
    double now = 500.0;
    testsupport::SteppedGameClock clock{now};
    StreamingBridge hub;
    std::shared_ptr<YouTubeStreamingService> service;

    // The config has to be filled before StartServices, and BaseUrl and IssueToken need the
    // running server, so the service is built last.
    void SetUp() override {
        config.youtube.clientId = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";
        StartServices();
        auto& yt = services->YouTube();
        yt.AddBroadcast("b1", "chat1");
        yt.AddBroadcast("b2", "chat2");
        // The third argument is an end time one hour back, which makes chat3 the one that must be
        // left out.
        yt.AddBroadcast("b3", "chat3", Rfc3339(std::chrono::system_clock::now() - std::chrono::hours(1)));
        YouTubeSettings settings;
        settings.apiBaseUrl = services->BaseUrl();
        auto api = std::make_shared<YouTubeApi>(http, settings, yt.IssueToken());
        service = std::make_shared<YouTubeStreamingService>(hub, api, &clock);
    }
    void TearDown() override { hub.Reset(); }

    // One frame drains the queue before Update, so a reply that has arrived is handled ahead of
    // the service's own step.
    void Frames(const std::function<bool()>& done) {
        testing::RunFramesUntil(
            [&] {
                queue.Drain();
                service->Update();
            },
            done);
    }
    YouTubeStandIn::Message Line(const std::string& author, const std::string& text,
                                 std::chrono::system_clock::time_point at,
                                 const std::string& type = "textMessageEvent") {
        YouTubeStandIn::Message m;
        m.type = type;
        m.publishedAt = Rfc3339(at);
        // The channel id is derived from the name, so author "Late" becomes "UCLate", the UserID
        // checked at the end.
        m.authorChannelId = "UC" + author;
        m.authorName = author;
        m.text = text;
        return m;
    }
};

TEST_F(YouTubeChatLoopbackTest, BothRunningChatsArePolledAndFiltered) {
    // -1 means the callback has not run yet; 0 would be a real answer.
    int chats = -1;
    service->UpdateChatIdsFromLiveBroadcasts([&](int count) { chats = count; });
    Frames([&] { return chats >= 0; });
    EXPECT_EQ(chats, 2);
    EXPECT_EQ(service->ChatIds(), (std::set<std::string>{"chat1", "chat2"}));
    // The hand-over waits for the lookup, because a service without chats leaves the hub
    // unconnected, as the next test shows.
    hub.HandOver(service);
    ASSERT_TRUE(hub.YouTubeConnected());
    CapturingAdapter adapter(hub);
    hub.SetGamemodeAdapter(&adapter);

    // Not polling: nothing is fetched.
    EXPECT_EQ(services->YouTube().ListCount("chat1"), 0);
    services->YouTube().SetPollingInterval(std::nullopt);
    hub.NotifyGameMsgPollStateChange(true);
    // The poll start is wall-clock time, like the publishing times of the messages, while the
    // fetches are scheduled on the game clock.
    const auto pollStart = *hub.PollStartTime();
    // A next fetch time for both chats shows that each first reply has been handled. now is still
    // 500, so the default gives 503.
    Frames([&] { return service->NextFetchAt("chat1") && service->NextFetchAt("chat2"); });
    // No interval in the reply: the next fetch in 3 s.
    EXPECT_DOUBLE_EQ(*service->NextFetchAt("chat1"), now + 3.0);
    EXPECT_EQ(services->YouTube().ListCount("chat3"), 0);

    auto& yt = services->YouTube();
    // One second on either side of the poll start separates the dropped line from the kept one.
    yt.AddMessage("chat1", Line("Early", "!gravity", pollStart - std::chrono::seconds(1)));
    yt.AddMessage("chat1", Line("Late", "!pixel", pollStart + std::chrono::seconds(1)));
    yt.AddMessage("chat2", Line("Member", "welcome", pollStart + std::chrono::seconds(1), "newSponsorEvent"));
    yt.AddMessage("chat2", Line("Rich", "lighthouse", pollStart + std::chrono::seconds(2), "superChatEvent"));
    hub.SendMessage("Vote now!");  // the owner's line in both chats
    // Three per chat: the two added above and the posted announcement. All must be there before
    // time moves, so that the second listing includes them.
    Frames([&] { return yt.Messages("chat1").size() == 3 && yt.Messages("chat2").size() == 3; });

    services->YouTube().SetPollingInterval(1500);
    now += 3.0;
    // Both chats are listed again; this reply names 1.5 s.
    Frames([&] {
        // The old fetch time is 503 and now is 503 too, so only a time set by the second reply is
        // greater than now.
        const auto next = service->NextFetchAt("chat1");
        return next && *next > now && service->NextFetchAt("chat2") && *service->NextFetchAt("chat2") > now;
    });
    EXPECT_DOUBLE_EQ(*service->NextFetchAt("chat1"), now + 1.5);
    EXPECT_EQ(yt.ListCount("chat1"), 2);
    EXPECT_EQ(yt.ListCount("chat2"), 2);
    // The kept lines reach the hub with the next drain, half a second on.
    now += 0.5;
    // 503.5 is still short of the next fetch at 504.5, so no third listing mixes in here.
    Frames([&] {
        hub.CollectMessages();
        return adapter.lines.size() >= 2;
    });
    // Of six messages four are dropped: the early line, the sponsor event and the announcement in
    // each chat.
    ASSERT_EQ(adapter.lines.size(), 2u);
    // A set, because the order between the two chats is not fixed.
    std::set<std::string> texts{adapter.lines[0].Msg, adapter.lines[1].Msg};
    EXPECT_EQ(texts, (std::set<std::string>{"!pixel", "lighthouse"}));
    for (const auto& line : adapter.lines) {
        EXPECT_EQ(line.Type, Platform::YouTube);
        EXPECT_TRUE(line.UserID == "UCLate" || line.UserID == "UCRich");
        EXPECT_TRUE(line.Timestamp && *line.Timestamp > pollStart);
    }

    // Polling stops: no fetch is scheduled after the running ones.
    hub.NotifyGameMsgPollStateChange(false);
    const int listed = yt.ListCount("chat1");
    // 513.5 is well past 504.5, so a fetch would be due if polling were still on.
    now += 10.0;
    // There is no event to wait for when nothing should happen, so a fixed number of frames is
    // run.
    for (int i = 0; i < 20; ++i) {
        queue.Drain();
        service->Update();
    }
    EXPECT_EQ(yt.ListCount("chat1"), listed);

    hub.Disconnect(Platform::YouTube);
    EXPECT_FALSE(hub.YouTubeConnected());
}

TEST_F(YouTubeChatLoopbackTest, NoRunningBroadcastMeansNoService) {
    // With a null api there is nothing to ask: the callback runs inside the call with 0, which is
    // why no frames are needed before the check.
    auto none = std::make_shared<YouTubeStreamingService>(hub, nullptr, &clock);
    int chats = -1;
    none->UpdateChatIdsFromLiveBroadcasts([&](int count) { chats = count; });
    EXPECT_EQ(chats, 0);
    hub.HandOver(none);
    EXPECT_FALSE(hub.YouTubeConnected());
}

}  // namespace
}  // namespace scrivora
