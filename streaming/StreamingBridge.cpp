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

// Without a default label, a compiler that warns about unhandled enumerators can point out a newly
// added platform.
std::string PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Twitch: return "Twitch";
        case Platform::YouTube: return "YouTube";
        case Platform::None: break;
    }
    return "None";
}

}  // namespace

// Held apart from the hub so that a callback can lock a weak reference and get either a whole
// state or nothing. A callback that has locked it may keep it alive slightly longer than the hub,
// which is why `owner` is checked separately.
struct StreamingBridge::State {
    platform::Event<bool> statusChange;
    platform::Event<bool> pollingChanged;
    bool isPolling = false;
    std::optional<std::chrono::system_clock::time_point> pollStartTime;
    // Keyed by platform, which is what limits the hub to one service for each.
    std::map<Platform, std::shared_ptr<ZoStreamingService>> registered;
    // Not owned: it must be unregistered before the adapter is destroyed.
    IStreamingGameModeAdapter* adapter = nullptr;
    // None means not evaluated yet; it equals neither real outcome, so the first evaluation raises
    // the event.
    NotificationType lastNotification = NotificationType::None;

    // The only structures other threads touch.
    std::mutex queueMutex;
    // Oldest line at the front. The queue and the drop counter are both guarded by queueMutex.
    std::deque<StreamerChatMessage> queue;
    std::uint64_t dropped = 0;
    platform::MainThreadQueue posted;

    std::optional<std::thread::id> mainThread;
    std::function<std::string(TranslateKey)> localise;
    std::function<void(const std::string&)> showInfo;
    // The hub while it lives; read and cleared on its main thread only.
    StreamingBridge* owner = nullptr;
    // For the services' callbacks, which may outlive the hub.
    std::weak_ptr<State> self;

    // Until a thread is bound, every caller counts as the main thread and its actions run at once.
    bool OnMainThread() const { return !mainThread || *mainThread == std::this_thread::get_id(); }
};

// The weak self-reference can only be set once the shared pointer exists, hence in the body.
StreamingBridge::StreamingBridge() : state_(std::make_shared<State>()) {
    state_->self = state_;
    state_->owner = this;
}

StreamingBridge::~StreamingBridge() {
    // Services still running on their threads find the hub gone and drop their lines.
    Reset();
    // A callback may still hold the state at this point; the null owner keeps its action from
    // reaching a destroyed hub.
    state_->owner = nullptr;
}

platform::Event<bool>& StreamingBridge::OnStreamingConnectionStatusChange() { return state_->statusChange; }
platform::Event<bool>& StreamingBridge::OnMsgPollingChanged() { return state_->pollingChanged; }

void StreamingBridge::BindMainThread() { state_->mainThread = std::this_thread::get_id(); }

bool StreamingBridge::OnMainThread() const { return state_->OnMainThread(); }

// Static and working on the state, because the hub may be gone when a service calls back.
void StreamingBridge::OnHubThread(State& s, std::function<void(StreamingBridge&)> action) {
    if (s.OnMainThread()) {
        if (s.owner != nullptr) action(*s.owner);
        return;
    }
    // Captures a weak reference: the state owns this queue, so a strong one would make the state
    // keep itself alive.
    s.posted.Post([self = s.self, action = std::move(action)] {
        if (const auto state = self.lock(); state && state->owner != nullptr) action(*state->owner);
    });
    // Only a wake-up that drains `posted`; the action itself is not queued here, so it runs once
    // even if a collection drains it first. Without a current runtime it waits for the next
    // RunPostedEvents.
    if (auto* runtime = platform::Runtime::Current())
        runtime->Queue().Post([self = s.self] {
            if (const auto state = self.lock(); state && state->owner != nullptr) state->owner->RunPostedEvents();
        });
}

void StreamingBridge::HandOver(std::shared_ptr<ZoStreamingService> service) {
    State& s = *state_;
    if (!s.mainThread) BindMainThread();
    if (service) {
        // The callbacks keep to this hub, whichever thread calls them.
        const std::weak_ptr<State> hub = s.self;
        // The callbacks go in before registration, so a service may already report while it
        // initialises. One that returns false is never registered.
        const bool ready = service->InitialiseService(
            [hub](const StreamerChatMessage& m) {
                // Lines skip the main-thread hop, since the queue has its own lock.
                if (const auto state = hub.lock()) Enqueue(*state, m);
            },
            [hub](Platform p, const std::string& e) {
                if (const auto state = hub.lock())
                    OnHubThread(*state, [p, e](StreamingBridge& bridge) { bridge.OnConnError(p, e); });
            },
            [hub](Platform p) {
                if (const auto state = hub.lock())
                    OnHubThread(*state, [p](StreamingBridge& bridge) { bridge.OnDisconnect(p); });
            });
        // std::move is only a cast here: Type() is read before the assignment empties the pointer.
        if (ready) s.registered[service->Type()] = std::move(service);
    }
    NotifyAboutConnectionChange();
}

// A service in error stays registered but does not count as connected.
bool StreamingBridge::AnyConnected() const {
    for (const auto& [platform, service] : state_->registered) {
        if (!service->HasError) return true;
    }
    return false;
}

// Looks at registration alone, so unlike AnyConnected it stays true for a service whose HasError
// is set.
bool StreamingBridge::TwitchConnected() const { return state_->registered.contains(Platform::Twitch); }
bool StreamingBridge::YouTubeConnected() const { return state_->registered.contains(Platform::YouTube); }
bool StreamingBridge::IsPolling() const { return state_->isPolling; }
std::optional<std::chrono::system_clock::time_point> StreamingBridge::PollStartTime() const {
    return state_->pollStartTime;
}

void StreamingBridge::SendMessage(const std::string& text) {
    // A copy: a service may drop itself while sending.
    const auto services = state_->registered;
    for (const auto& [platform, service] : services) service->SendMessage(text);
}

void StreamingBridge::SendMessage(TranslateKey key) { SendMessage(Localise(key)); }

void StreamingBridge::Disconnect() {
    // Each service removes itself from the map through its OnDisconnect callback.
    const auto services = state_->registered;
    // The copied shared pointers keep each service alive while its own callback erases it from the
    // map.
    for (const auto& [platform, service] : services) service->Disconnect();
}

void StreamingBridge::Disconnect(Platform platform) {
    const auto found = state_->registered.find(platform);
    if (found != state_->registered.end()) {
        // Holds its own reference, because the map entry can vanish during the call and would
        // otherwise take the service with it.
        const auto service = found->second;
        service->Disconnect();
    }
    NotifyAboutConnectionChange();
}

void StreamingBridge::DisconnectAsync() {
    const auto services = state_->registered;
    for (const auto& [platform, service] : services) service->DisconnectAsync();
}

void StreamingBridge::NotifyHostPromo() {
    if (!AnyConnected()) return;
    DisconnectAsync();
    const std::string text = Localise(TranslateKey::TwitchDisconnectedHostPromo);
    if (state_->showInfo) {
        state_->showInfo(text);
    } else {
        LogHelper::Debug("Streaming info: " + text);
    }
}

// Replacing an adapter stops the old one's poll and empties the queue, so the new one does not
// receive lines meant for its predecessor. Passing null just unregisters.
void StreamingBridge::SetGamemodeAdapter(IStreamingGameModeAdapter* adapter) {
    if (state_->adapter != nullptr) DisconnectedAdapter();
    state_->adapter = adapter;
}

IStreamingGameModeAdapter* StreamingBridge::GamemodeAdapter() const { return state_->adapter; }

void StreamingBridge::DisconnectedAdapter() {
    State& s = *state_;
    if (s.adapter != nullptr) {
        // Unregistered first: the final collection of StopPoll still reaches the adapter
        // (it is handed the batch directly), and a re-entrant call finds nothing to do.
        IStreamingGameModeAdapter* adapter = s.adapter;
        adapter->StopPollFromHub();
        s.adapter = nullptr;
    }
    // Done even when no adapter was set, so leftover lines do not wait for the next mode.
    ClearQueue();
    NotifyAboutConnectionChange();
}

void StreamingBridge::ClearQueue() {
    State& s = *state_;
    // Declared before the lock and so destroyed after it is released: service threads wait only
    // for the swap, not for the freeing of thousands of lines. These lines are not added to the
    // drop counter.
    std::deque<StreamerChatMessage> dropped;
    std::lock_guard lock(s.queueMutex);
    dropped.swap(s.queue);
}

void StreamingBridge::NotifyGameMsgPollStateChange(bool polling) {
    State& s = *state_;
    // Set before the event so that listeners can read it. It keeps its value after polling ends,
    // until the next poll or a reset.
    if (polling) s.pollStartTime = std::chrono::system_clock::now();
    s.isPolling = polling;
    s.pollingChanged.Invoke(polling);
}

void StreamingBridge::CollectMessages() {
    // Posted disconnects go first: if one removes the last service, the adapter and the queue are
    // cleared before a batch is taken.
    RunPostedEvents();
    State& s = *state_;
    std::vector<StreamerChatMessage> batch;
    {
        // The lock covers only the move out of the queue, so services can go on adding lines while
        // the adapter works. With 12000 lines waiting, three calls take 5000, 5000 and 2000.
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
    // With no adapter the batch is discarded, not put back.
    if (s.adapter != nullptr) s.adapter->ReceiveMsgBatch(batch);
}

void StreamingBridge::CheckErrors() {
    RunPostedEvents();
    State& s = *state_;
    if (s.registered.empty()) return;
    bool anyError = false;
    for (const auto& [platform, service] : s.registered) anyError = anyError || service->HasError;
    if (!anyError) return;
    // Signalled before disconnecting, because losing the last service also unregisters the
    // adapter.
    if (s.adapter != nullptr) s.adapter->SignalError();
    Disconnect();
}

void StreamingBridge::OnMsgRcv(const StreamerChatMessage& message) { Enqueue(*state_, message); }

void StreamingBridge::Enqueue(State& s, const StreamerChatMessage& message) {
    std::lock_guard lock(s.queueMutex);
    // At 20000 lines the oldest makes room for the new one, so the size stays at the limit and the
    // counter grows by one.
    if (s.queue.size() >= kMaxQueuedMessages) {
        s.queue.pop_front();
        ++s.dropped;
    }
    s.queue.push_back(message);
}

void StreamingBridge::OnConnError(Platform platform, const std::string& error) {
    // Callbacks wired by HandOver arrive already on the main thread; this check serves code that
    // calls the method directly.
    if (!OnMainThread()) {
        OnHubThread(*state_, [platform, error](StreamingBridge& hub) { hub.OnConnError(platform, error); });
        return;
    }
    LogHelper::Warn("[" + PlatformName(platform) + "] Connection Error: " + error);
    DropService(platform);
}

void StreamingBridge::OnDisconnect(Platform platform) {
    if (!OnMainThread()) {
        OnHubThread(*state_, [platform](StreamingBridge& hub) { hub.OnDisconnect(platform); });
        return;
    }
    DropService(platform);
}

void StreamingBridge::DropService(Platform platform) {
    State& s = *state_;
    // Erasing a platform that is not registered does nothing.
    s.registered.erase(platform);
    // The audience keeps playing through the services that are left; the adapter goes
    // only with the last one.
    if (s.registered.empty() && s.adapter != nullptr) {
        // This ends with its own connection notice, so returning here skips a second one.
        DisconnectedAdapter();
        return;
    }
    NotifyAboutConnectionChange();
}

void StreamingBridge::RunPostedEvents() {
    // On another thread this does nothing and the posted actions stay queued.
    if (OnMainThread()) state_->posted.Drain();
}

void StreamingBridge::NotifyAboutConnectionChange() {
    State& s = *state_;
    const bool connected = AnyConnected();
    const NotificationType now = connected ? NotificationType::Connected : NotificationType::Disconnected;
    if (now == s.lastNotification) return;
    // Stored before the event is raised, so a listener that leads back here finds no change and
    // does not raise it again.
    s.lastNotification = now;
    s.statusChange.Invoke(connected);
}

std::uint64_t StreamingBridge::DroppedMessageCount() const {
    // Service threads change the counter under this mutex, so even a plain read needs it.
    std::lock_guard lock(state_->queueMutex);
    return state_->dropped;
}

std::size_t StreamingBridge::QueuedMessageCount() const {
    std::lock_guard lock(state_->queueMutex);
    return state_->queue.size();
}

// In the order of the enum's values, as the map sorts them, and including services in error.
std::vector<Platform> StreamingBridge::RegisteredPlatforms() const {
    std::vector<Platform> result;
    for (const auto& [platform, service] : state_->registered) result.push_back(platform);
    return result;
}

void StreamingBridge::SetLocaliser(std::function<std::string(TranslateKey)> localise) {
    state_->localise = std::move(localise);
}

std::string StreamingBridge::Localise(TranslateKey key) const {
    if (state_->localise) return state_->localise(key);
    return std::string(EnumToString(key));
}

void StreamingBridge::SetInfoBox(std::function<void(const std::string&)> showInfo) {
    state_->showInfo = std::move(showInfo);
}

void StreamingBridge::Reset() {
    State& s = *state_;
    // Listeners are removed first, so they hear nothing of the reset.
    s.statusChange.Clear();
    s.pollingChanged.Clear();
    s.isPolling = false;
    s.pollStartTime.reset();
    s.registered.clear();
    s.adapter = nullptr;
    s.lastNotification = NotificationType::None;
    ClearQueue();
    {
        // ClearQueue has released the mutex by now; it is not recursive, so calling ClearQueue
        // inside this block would deadlock.
        std::lock_guard lock(s.queueMutex);
        s.dropped = 0;
    }
    s.posted.Clear();
    // The hub is unbound again: the next HandOver binds its calling thread unless BindMainThread
    // comes first.
    s.mainThread.reset();
    s.localise = nullptr;
    s.showInfo = nullptr;
}

}  // namespace scrivora
