// The streaming hub: chat services per platform and one thread-safe queue of their lines; services
// outliving it drop their lines.
#include "streaming/StreamingBridge.h"

#include <utility>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/Runtime.h"
#include "streaming/StreamingGameModeAdapter.h"

namespace scrivora {

namespace {

std::string PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
        case Platform::None: break;
    }
    return "None";
}

}  // namespace

struct StreamingBridge::State {
    platform::Event<bool> statusChange;
    platform::Event<bool> pollingChanged;
    bool isPolling = false;
    std::optional<std::chrono::system_clock::time_point> pollStartTime;
    std::map<Platform, std::shared_ptr<ZoStreamingService>> registered;
    IStreamingGameModeAdapter* adapter = nullptr;
    NotificationType lastNotification = NotificationType::None;

    // The only structures other threads touch.
    std::mutex queueMutex;
    std::deque<StreamerChatMessage> queue;
    std::uint64_t dropped = 0;
    platform::MainThreadQueue posted;

    std::optional<std::thread::id> mainThread;
    std::function<std::string(TranslateKey)> localise;
    std::function<void(const std::string&)> showInfo;
    // For the services' callbacks, which may outlive the hub.
    std::weak_ptr<State> self;

    static std::shared_ptr<State> Make() {
        auto state = std::make_shared<State>();
        state->self = state;
        return state;
    }
};

StreamingBridge::Hub::Hub() : state_(State::Make()) {}

StreamingBridge::Hub::~Hub() {
    // Services still running on their threads find the hub gone and drop their lines.
    platform::ThreadBound<State>::Scope bound(*state_);
    Reset();
}

StreamingBridge::State& StreamingBridge::S() {
    if (State* bound = platform::ThreadBound<State>::Current()) return *bound;
    static const std::shared_ptr<State> process = State::Make();
    return *process;
}

platform::Event<bool>& StreamingBridge::OnStreamingConnectionStatusChange() { return S().statusChange; }
platform::Event<bool>& StreamingBridge::OnMsgPollingChanged() { return S().pollingChanged; }

void StreamingBridge::BindMainThread() { S().mainThread = std::this_thread::get_id(); }

bool StreamingBridge::OnMainThread(const State& s) {
    return !s.mainThread || *s.mainThread == std::this_thread::get_id();
}

void StreamingBridge::OnHubThread(State& s, std::function<void()> action) {
    if (OnMainThread(s)) {
        platform::ThreadBound<State>::Scope bound(s);
        action();
        return;
    }
    s.posted.Post([self = s.self, action = std::move(action)] {
        if (const auto state = self.lock()) {
            platform::ThreadBound<State>::Scope bound(*state);
            action();
        }
    });
    if (auto* runtime = platform::Runtime::Current())
        runtime->Queue().Post([self = s.self] {
            if (const auto state = self.lock()) {
                platform::ThreadBound<State>::Scope bound(*state);
                RunPostedEvents();
            }
        });
}

void StreamingBridge::HandOver(std::shared_ptr<ZoStreamingService> service) {
    auto& s = S();
    if (!s.mainThread) BindMainThread();
    if (service) {
        // The callbacks keep to this hub, whichever thread calls them and whichever hub is
        // bound there.
        const std::weak_ptr<State> hub = s.self;
        const bool ready = service->InitialiseService(
            [hub](const StreamerChatMessage& m) {
                if (const auto state = hub.lock()) Enqueue(*state, m);
            },
            [hub](Platform p, const std::string& e) {
                if (const auto state = hub.lock()) OnHubThread(*state, [p, e] { OnConnError(p, e); });
            },
            [hub](Platform p) {
                if (const auto state = hub.lock()) OnHubThread(*state, [p] { OnDisconnect(p); });
            });
        if (ready) s.registered[service->Type()] = std::move(service);
    }
    NotifyAboutConnectionChange();
}

bool StreamingBridge::AnyConnected() {
    for (const auto& [platform, service] : S().registered) {
        if (!service->HasError) return true;
    }
    return false;
}

bool StreamingBridge::TwitchConnected() { return S().registered.contains(Platform::Twitch); }
bool StreamingBridge::YouTubeConnected() { return S().registered.contains(Platform::YouTube); }
bool StreamingBridge::IsPolling() { return S().isPolling; }
std::optional<std::chrono::system_clock::time_point> StreamingBridge::PollStartTime() { return S().pollStartTime; }

void StreamingBridge::SendMessage(const std::string& text) {
    // A copy: a service may drop itself while sending.
    const auto services = S().registered;
    for (const auto& [platform, service] : services) service->SendMessage(text);
}

void StreamingBridge::SendMessage(TranslateKey key) { SendMessage(Localise(key)); }

void StreamingBridge::Disconnect() {
    // Each service removes itself from the map through its OnDisconnect callback.
    const auto services = S().registered;
    for (const auto& [platform, service] : services) service->Disconnect();
}

void StreamingBridge::Disconnect(Platform platform) {
    const auto found = S().registered.find(platform);
    if (found != S().registered.end()) {
        const auto service = found->second;
        service->Disconnect();
    }
    NotifyAboutConnectionChange();
}

void StreamingBridge::DisconnectAsync() {
    const auto services = S().registered;
    for (const auto& [platform, service] : services) service->DisconnectAsync();
}

void StreamingBridge::NotifyHostPromo() {
    if (!AnyConnected()) return;
    DisconnectAsync();
    const std::string text = Localise(TranslateKey::TwitchDisconnectedHostPromo);
    if (S().showInfo) {
        S().showInfo(text);
    } else {
        LogHelper::Debug("Streaming info: " + text);
    }
}

void StreamingBridge::SetGamemodeAdapter(IStreamingGameModeAdapter* adapter) {
    if (S().adapter != nullptr) DisconnectedAdapter();
    S().adapter = adapter;
}

IStreamingGameModeAdapter* StreamingBridge::GamemodeAdapter() { return S().adapter; }

void StreamingBridge::DisconnectedAdapter() {
    auto& s = S();
    if (s.adapter != nullptr) {
        // Unregistered first: the final collection of StopPoll still reaches the adapter
        // (it is handed the batch directly), and a re-entrant call finds nothing to do.
        IStreamingGameModeAdapter* adapter = s.adapter;
        adapter->StopPollFromHub();
        s.adapter = nullptr;
    }
    ClearQueue();
    NotifyAboutConnectionChange();
}

void StreamingBridge::ClearQueue() {
    auto& s = S();
    std::deque<StreamerChatMessage> dropped;
    std::lock_guard lock(s.queueMutex);
    dropped.swap(s.queue);
}

void StreamingBridge::NotifyGameMsgPollStateChange(bool polling) {
    auto& s = S();
    if (polling) s.pollStartTime = std::chrono::system_clock::now();
    s.isPolling = polling;
    s.pollingChanged.Invoke(polling);
}

void StreamingBridge::CollectMessages() {
    RunPostedEvents();
    auto& s = S();
    std::vector<StreamerChatMessage> batch;
    {
        std::lock_guard lock(s.queueMutex);
        const std::size_t take = std::min(s.queue.size(), kMaxBatchMessages);
        batch.reserve(take);
        for (std::size_t i = 0; i < take; ++i) {
            batch.push_back(std::move(s.queue.front()));
            s.queue.pop_front();
        }
    }
    if (batch.empty()) return;
    // Nicks come from outside: every player's screen shows them.
    for (auto& line : batch) line.Nick = TalvenStringExt::SanitizeNick(line.Nick);
    if (s.adapter != nullptr) s.adapter->ReceiveMsgBatch(batch);
}

void StreamingBridge::CheckErrors() {
    RunPostedEvents();
    auto& s = S();
    if (s.registered.empty()) return;
    bool anyError = false;
    for (const auto& [platform, service] : s.registered) anyError = anyError || service->HasError;
    if (!anyError) return;
    if (s.adapter != nullptr) s.adapter->SignalError();
    Disconnect();
}

void StreamingBridge::OnMsgRcv(const StreamerChatMessage& message) { Enqueue(S(), message); }

void StreamingBridge::Enqueue(State& s, const StreamerChatMessage& message) {
    std::lock_guard lock(s.queueMutex);
    if (s.queue.size() >= kMaxQueuedMessages) {
        s.queue.pop_front();
        ++s.dropped;
    }
    s.queue.push_back(message);
}

void StreamingBridge::OnConnError(Platform platform, const std::string& error) {
    if (!OnMainThread(S())) {
        OnHubThread(S(), [platform, error] { OnConnError(platform, error); });
        return;
    }
    LogHelper::Warn("[" + PlatformName(platform) + "] Connection Error: " + error);
    DropService(platform);
}

void StreamingBridge::OnDisconnect(Platform platform) {
    if (!OnMainThread(S())) {
        OnHubThread(S(), [platform] { OnDisconnect(platform); });
        return;
    }
    DropService(platform);
}

void StreamingBridge::DropService(Platform platform) {
    auto& s = S();
    s.registered.erase(platform);
    // The audience keeps playing through the services that are left; the adapter goes
    // only with the last one.
    if (s.registered.empty() && s.adapter != nullptr) {
        DisconnectedAdapter();
        return;
    }
    NotifyAboutConnectionChange();
}

void StreamingBridge::RunPostedEvents() {
    if (OnMainThread(S())) S().posted.Drain();
}

void StreamingBridge::NotifyAboutConnectionChange() {
    auto& s = S();
    const bool connected = AnyConnected();
    const NotificationType now = connected ? NotificationType::Connected : NotificationType::Disconnected;
    if (now == s.lastNotification) return;
    s.lastNotification = now;
    s.statusChange.Invoke(connected);
}

std::uint64_t StreamingBridge::DroppedMessageCount() {
    std::lock_guard lock(S().queueMutex);
    return S().dropped;
}

std::size_t StreamingBridge::QueuedMessageCount() {
    std::lock_guard lock(S().queueMutex);
    return S().queue.size();
}

std::vector<Platform> StreamingBridge::RegisteredPlatforms() {
    std::vector<Platform> result;
    for (const auto& [platform, service] : S().registered) result.push_back(platform);
    return result;
}

void StreamingBridge::SetLocaliser(std::function<std::string(TranslateKey)> localise) {
    S().localise = std::move(localise);
}

std::string StreamingBridge::Localise(TranslateKey key) {
    if (S().localise) return S().localise(key);
    return std::string(EnumToString(key));
}

void StreamingBridge::SetInfoBox(std::function<void(const std::string&)> showInfo) {
    S().showInfo = std::move(showInfo);
}

void StreamingBridge::Reset() {
    auto& s = S();
    s.statusChange.Clear();
    s.pollingChanged.Clear();
    s.isPolling = false;
    s.pollStartTime.reset();
    s.registered.clear();
    s.adapter = nullptr;
    s.lastNotification = NotificationType::None;
    ClearQueue();
    {
        std::lock_guard lock(s.queueMutex);
        s.dropped = 0;
    }
    s.posted.Clear();
    s.mainThread.reset();
    s.localise = nullptr;
    s.showInfo = nullptr;
}

}  // namespace scrivora
