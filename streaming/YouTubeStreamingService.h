#pragma once
// The live chats of the host's running YouTube broadcasts as a streaming service of the
// hub. While the hub polls, each chat's messages are listed at the interval the API asks
// for (3 s when it names none, 1 s after no reply); messages written before the poll
// started, the owner's own lines (the game's announcements among them), blank lines and
// events other than text messages and Super Chats are dropped. Kept lines wait in the
// service's queue and go to the hub every 0.5 s. Announcements go to every chat.
//
// Main thread only: the requests run on the HTTP client's worker and complete on the main
// thread; Update() (once a frame) starts the fetches that are due and drains the queue.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameClock.h"
#include "streaming/StreamingBridge.h"
#include "streaming/YouTubeApi.h"

namespace scrivora {

class YouTubeStreamingService final : public ZoStreamingService,
                                      public std::enable_shared_from_this<YouTubeStreamingService> {
public:
    static constexpr double kDefaultPollSeconds = 3.0;
    static constexpr double kNoReplyRetrySeconds = 1.0;
    static constexpr double kDrainSeconds = 0.5;

    // `hub`: the hub it is handed over to, which outlives it on the main thread. `clock`: the
    // main thread's clock; none: time stands at zero.
    YouTubeStreamingService(StreamingBridge& hub, std::shared_ptr<YouTubeApi> api, const GameClock* clock);
    ~YouTubeStreamingService() override;

    Platform Type() const override { return Platform::YouTube; }
    bool InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) override;
    void SendMessage(const std::string& text) override;
    void Disconnect() override;
    void DisconnectAsync() override { Disconnect(); }

    // Collects the chats of the running broadcasts; `done` gets their number.
    void UpdateChatIdsFromLiveBroadcasts(std::function<void(int)> done);
    const std::set<std::string>& ChatIds() const { return chatIdsToPoll_; }

    void OnMsgPollingChanged(bool polling);
    void TryStartFetchingAll();
    void Update();
    // When the chat's next fetch is due (main-thread seconds), if one is scheduled.
    std::optional<double> NextFetchAt(const std::string& chatId) const;

    // The lines of one reply that reach the hub, in order.
    static std::vector<StreamerChatMessage> KeptMessages(
        const YouTubeChatPage& page, std::optional<std::chrono::system_clock::time_point> pollStart);

private:
    void Fetch(const std::string& chatId);
    void Schedule(const std::string& chatId, double delaySeconds);
    void Drain();

    StreamingBridge& hub_;
    std::shared_ptr<YouTubeApi> api_;
    const GameClock* clock_;
    std::set<std::string> chatIdsToPoll_;
    std::map<std::string, double> chatFetchTimers_;
    std::map<std::string, std::string> chatToNextPageToken_;
    std::map<std::string, platform::HttpRequestHandle> running_;
    std::deque<StreamerChatMessage> msgQueue_;
    bool draining_ = false;
    double nextDrain_ = 0;
    platform::Event<bool>::Scoped pollingSubscription_;
    std::vector<platform::HttpRequestHandle> sends_;
};

}  // namespace scrivora
