// The host's YouTube live chats as a hub service, polled while the hub polls; a refused request
// stops that chat.
#include "streaming/YouTubeStreamingService.h"

#include "core/log/LogHelper.h"

namespace scrivora {

namespace {

// Turns the live chats of the host's broadcasts into messages for the hub.
// UpdateChatIdsFromLiveBroadcasts has to complete first, since InitialiseService gives up when no
// chat id was collected. From then on Fetch lists one page of a chat, its completion queues the
// kept lines, and Schedule sets the time at which Update calls Fetch again. Update also empties
// the queue into OnMsg at its own pace. Completions hold only a weak pointer, so one that arrives
// after the service is gone does nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

YouTubeStreamingService::YouTubeStreamingService(StreamingBridge& hub, std::shared_ptr<YouTubeApi> api,
                                                 const GameClock* clock)
    : hub_(hub), api_(std::move(api)), clock_(clock) {}

YouTubeStreamingService::~YouTubeStreamingService() {
    for (auto& [chat, handle] : running_) handle.Abandon();
    for (auto& handle : sends_) handle.Abandon();
}

std::vector<ZoStreamingService::StreamerChatMessage> YouTubeStreamingService::KeptMessages(
    const YouTubeChatPage& page, std::optional<std::chrono::system_clock::time_point> pollStart) {
    std::vector<StreamerChatMessage> kept;
    for (const YouTubeChatMessage& m : page.messages) {
        // Without a readable time the line counts as sent at the Unix epoch: before any poll.
        const auto at = m.publishedAt.value_or(std::chrono::system_clock::time_point{});
        // Without a poll start no line is dropped for its age; a line sent exactly at the start is
        // kept.
        if (pollStart && at < *pollStart) continue;
        if (Blank(m.displayMessage)) continue;
        if (m.type != "textMessageEvent" && m.type != "superChatEvent") continue;
        if (m.authorIsChatOwner) continue;
        kept.push_back(StreamerChatMessage{Platform::YouTube, m.authorChannelId, m.authorName, m.displayMessage, at});
    }
    return kept;
}

bool YouTubeStreamingService::InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) {
    // Stored before the check for chats, because the Disconnect below reports through
    // OnDisconnect. OnMsg is set only once there is a chat to poll.
    OnErr = std::move(onErr);
    OnDisconnect = std::move(onDisconnect);
    if (chatIdsToPoll_.empty()) {
        LogHelper::Error("User does not have any running broadcasts, can not hook into chat!");
        Disconnect();
        return false;
    }
    OnMsg = std::move(onMsg);
    draining_ = true;
    nextDrain_ = UnscaledTimeOf(clock_);
    std::weak_ptr<YouTubeStreamingService> self = weak_from_this();
    // The subscription covers later changes only; a hub that is already polling is served by the
    // direct TryStartFetchingAll call below.
    pollingSubscription_ = hub_.OnMsgPollingChanged().SubscribeScoped([self](bool polling) {
        if (const auto service = self.lock()) service->OnMsgPollingChanged(polling);
    });
    TryStartFetchingAll();
    return true;
}

void YouTubeStreamingService::UpdateChatIdsFromLiveBroadcasts(std::function<void(int)> done) {
    if (!api_) {
        if (done) done(0);
        return;
    }
    chatIdsToPoll_.clear();
    std::weak_ptr<YouTubeStreamingService> self = weak_from_this();
    api_->ListMyBroadcasts([self, done = std::move(done)](std::optional<std::vector<YouTubeBroadcast>> broadcasts) {
        const auto service = self.lock();
        if (!service) return;
        const auto now = std::chrono::system_clock::now();
        for (const YouTubeBroadcast& b : broadcasts.value_or(std::vector<YouTubeBroadcast>{})) {
            if (!b.hasSnippet) {
                LogHelper::Warn("Skipping broadcast with ID [" + b.id + "] because it does not contain snippet data");
                continue;
            }
            // A broadcast without an end time counts as not ended and keeps its chat.
            if (b.actualEndTime && *b.actualEndTime < now) continue;
            // The ids form a set, so two broadcasts that name the same chat add one to the number
            // passed to `done`.
            if (!Blank(b.liveChatId)) service->chatIdsToPoll_.insert(b.liveChatId);
        }
        if (!broadcasts && service->chatIdsToPoll_.empty())
            LogHelper::Warn("[YouTube] Failed to get any Live Broadcasts from user!");
        if (done) done(static_cast<int>(service->chatIdsToPoll_.size()));
    });
}

void YouTubeStreamingService::SendMessage(const std::string& text) {
    if (!api_) return;
    for (const std::string& chat : chatIdsToPoll_) {
        sends_.push_back(api_->InsertChatMessage(chat, text, [chat](bool ok, const std::string& error) {
            if (!ok) LogHelper::Warn("[YouTube][" + chat + "] Failed to send message: " + error);
        }));
    }
    // Finished sends need no handle.
    std::erase_if(sends_, [](const platform::HttpRequestHandle& h) { return h.IsDone(); });
}

void YouTubeStreamingService::OnMsgPollingChanged(bool polling) {
    if (polling) TryStartFetchingAll();
}

void YouTubeStreamingService::TryStartFetchingAll() {
    // Dropping the timers breaks the chain of fetches. The page tokens stay, so polling that
    // resumes later carries on from the last page.
    if (!hub_.IsPolling()) {
        chatFetchTimers_.clear();
        return;
    }
    for (const std::string& chat : chatIdsToPoll_) Fetch(chat);
}

void YouTubeStreamingService::Fetch(const std::string& chatId) {
    // The timer is used up here and the completion sets the next one; left in place, it would make
    // the chat due again in each frame.
    chatFetchTimers_.erase(chatId);
    if (!api_) {
        LogHelper::Error("[YouTube][" + chatId +
                         "][FetchNewMessages] Unable to fetch messages: Youtube service connector was removed! Not "
                         "refreshing poll task ...");
        return;
    }
    if (!hub_.IsPolling()) return;
    // Polling switched off and on again while a request is out must not start a second one for the
    // same page, which would queue its lines twice.
    if (auto found = running_.find(chatId); found != running_.end() && !found->second.IsDone()) return;
    const auto token = chatToNextPageToken_.find(chatId);
    std::weak_ptr<YouTubeStreamingService> self = weak_from_this();
    running_[chatId] = api_->ListChatMessages(
        chatId, token == chatToNextPageToken_.end() ? std::string() : token->second,
        [self, chatId](std::optional<YouTubeChatPage> page, bool failed) {
            const auto service = self.lock();
            if (!service) return;
            if (page) {
                // A reply without a token clears the old one, so the next request starts without a
                // page position instead of repeating a used one.
                if (Blank(page->nextPageToken)) service->chatToNextPageToken_.erase(chatId);
                else
                    service->chatToNextPageToken_[chatId] = page->nextPageToken;
                for (auto& m : KeptMessages(*page, service->hub_.PollStartTime())) service->msgQueue_.push_back(m);
                // The interval arrives in milliseconds: 5000 becomes 5.0, so a reply handled at
                // 12.0 s makes the chat due at 17.0 s.
                service->Schedule(chatId, page->pollingIntervalMillis
                                              ? static_cast<double>(*page->pollingIntervalMillis) / 1000.0
                                              : kDefaultPollSeconds);
            } else if (!failed) {
                LogHelper::Error("[YouTube][" + chatId + "][FetchNewMessages] Did not receive any response!");
                service->Schedule(chatId, kNoReplyRetrySeconds);
            } else {
                // A refused request ends this chat's fetching until polling starts again.
                LogHelper::Warn("[YouTube][" + chatId + "][FetchNewMessages] The request was refused");
            }
        });
}

void YouTubeStreamingService::Schedule(const std::string& chatId, double delaySeconds) {
    // Polling may have stopped while the request was out; a timer set now would outlive the
    // clearing in TryStartFetchingAll.
    if (!hub_.IsPolling()) return;
    chatFetchTimers_[chatId] = UnscaledTimeOf(clock_) + delaySeconds;
}

std::optional<double> YouTubeStreamingService::NextFetchAt(const std::string& chatId) const {
    const auto found = chatFetchTimers_.find(chatId);
    if (found == chatFetchTimers_.end()) return std::nullopt;
    return found->second;
}

void YouTubeStreamingService::Update() {
    const double now = UnscaledTimeOf(clock_);
    // The due chats are copied out first because Fetch erases from chatFetchTimers_, which would
    // invalidate the iterator of a loop over that map.
    std::vector<std::string> due;
    for (const auto& [chat, at] : chatFetchTimers_)
        if (at <= now) due.push_back(chat);
    for (const std::string& chat : due) Fetch(chat);
    if (draining_ && now >= nextDrain_) {
        Drain();
        // Counted from the current time, so a long frame is followed by one drain and not a burst:
        // due at 10.0 but reached at 12.3, the next comes at 12.8.
        nextDrain_ = now + kDrainSeconds;
    }
}

void YouTubeStreamingService::Drain() {
    while (!msgQueue_.empty()) {
        const StreamerChatMessage message = std::move(msgQueue_.front());
        msgQueue_.pop_front();
        if (OnMsg) OnMsg(message);
    }
}

void YouTubeStreamingService::Disconnect() {
    LogHelper::Debug("[YouTube] Disconnecting streaming service ...");
    draining_ = false;
    pollingSubscription_.Reset();
    for (auto& [chat, handle] : running_) handle.Abandon();
    running_.clear();
    chatFetchTimers_.clear();
    api_.reset();
    // Holds the service alive to the end of this method, since the hub may release its own
    // reference in DisconnectedAdapter while OnDisconnect still has to be read.
    const auto keep = weak_from_this().lock();
    hub_.DisconnectedAdapter();
    if (OnDisconnect) OnDisconnect(Platform::YouTube);
}

}  // namespace scrivora
