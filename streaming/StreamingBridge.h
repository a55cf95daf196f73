#pragma once
// The streaming hub: the connected chat services (at most one per platform), one
// thread-safe queue of every incoming chat line, the hand-over of the queued lines to the
// running game mode's audience logic, announcements to every connected chat, and whether
// any stream is connected.
//
// Chat lines may arrive on any thread; they wait in the bounded queue until the main thread
// collects them. Errors and disconnects that a service reports on another thread are posted
// to the main thread before they touch the hub's state. Everything else is main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/text/TranslateKey.h"
#include "net/sync/SyncEnums.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/ThreadBound.h"

namespace scrivora {

class IStreamingGameModeAdapter;

// One connected chat service (Twitch, YouTube, or the fake of the tests).
class ZoStreamingService {
public:
    // One chat line as the platform delivered it.
    struct StreamerChatMessage {
        Platform Type = Platform::None;
        std::string UserID;  // the platform's stable id of the author
        std::string Nick;    // the author's name as shown to players
        std::string Msg;     // the line as received: not trimmed, case kept
        // When the platform says the line was sent (UTC); empty for a made-up line.
        std::optional<std::chrono::system_clock::time_point> Timestamp;
    };

    using MsgCallback = Callback<void(const StreamerChatMessage&)>;
    using ErrCallback = Callback<void(Platform, const std::string&)>;
    using DisconnectCallback = Callback<void(Platform)>;

    virtual ~ZoStreamingService() = default;

    MsgCallback OnMsg;
    ErrCallback OnErr;
    DisconnectCallback OnDisconnect;
    // Set by the service when its connection or authorisation failed.
    bool HasError = false;

    virtual Platform Type() const = 0;
    // True when the service is ready to deliver chat; stores the three callbacks.
    virtual bool InitialiseService(MsgCallback onMsg, ErrCallback onErr, DisconnectCallback onDisconnect) = 0;
    virtual void SendMessage(const std::string& text) = 0;
    // Must end with OnDisconnect(Type()); the hub then drops the service and, when no
    // service is left, the game mode's adapter.
    virtual void Disconnect() = 0;
    virtual void DisconnectAsync() = 0;
};

class StreamingBridge {
    struct State;

public:
    using StreamerChatMessage = ZoStreamingService::StreamerChatMessage;

    // One client's hub. The composition root makes one per client and binds it on the
    // client's main thread; every operation below reaches the hub bound on the calling
    // thread, or the process's own hub when none is (tests, tools). The services' callbacks
    // keep to the hub they were handed over to, whichever thread calls them.
    class Hub {
    public:
        Hub();
        ~Hub();
        Hub(const Hub&) = delete;
        Hub& operator=(const Hub&) = delete;

        // Binds the hub on this thread until the scope ends (scopes nest).
        class Scope {
        public:
            explicit Scope(Hub& hub) : bound_(*hub.state_) {}

        private:
            platform::ThreadBound<State>::Scope bound_;
        };

    private:
        std::shared_ptr<State> state_;
    };

    // The queue keeps at most this many lines; a flood drops the oldest (and counts them).
    static constexpr std::size_t kMaxQueuedMessages = 20000;
    // One collection hands at most this many lines to the adapter; the rest wait.
    static constexpr std::size_t kMaxBatchMessages = 5000;

    enum class NotificationType : std::int32_t { None = 0, Connected = 1, Disconnected = 2 };

    // Any service connected (raised only when that changes, and on the first evaluation).
    static platform::Event<bool>& OnStreamingConnectionStatusChange();
    // Polling now.
    static platform::Event<bool>& OnMsgPollingChanged();

    static void HandOver(std::shared_ptr<ZoStreamingService> service);
    static bool AnyConnected();
    static bool TwitchConnected();
    static bool YouTubeConnected();
    static bool IsPolling();
    static std::optional<std::chrono::system_clock::time_point> PollStartTime();

    static void SendMessage(const std::string& text);
    // The localised line of a key sent to every chat.
    static void SendMessage(TranslateKey key);
    static void Disconnect();
    static void Disconnect(Platform platform);
    static void DisconnectAsync();
    static void NotifyHostPromo();

    static void SetGamemodeAdapter(IStreamingGameModeAdapter* adapter);
    static IStreamingGameModeAdapter* GamemodeAdapter();
    // Stops the registered adapter's poll and unregisters it, clears the queue.
    static void DisconnectedAdapter();
    static void ClearQueue();
    static void NotifyGameMsgPollStateChange(bool polling);
    static void CollectMessages();
    static void CheckErrors();

    // The services' callbacks. OnMsgRcv may run on any thread; the other two act at once on
    // the main thread and are posted to it from any other thread.
    static void OnMsgRcv(const StreamerChatMessage& message);
    static void OnConnError(Platform platform, const std::string& error);
    static void OnDisconnect(Platform platform);
    static void NotifyAboutConnectionChange();

    // Runs the errors and disconnects that other threads posted (the hub also runs them
    // before it collects or checks).
    static void RunPostedEvents();

    // Lines dropped from a full queue since the start.
    static std::uint64_t DroppedMessageCount();
    static std::size_t QueuedMessageCount();
    static std::vector<Platform> RegisteredPlatforms();

    // What the hub asks of the client (filled by the composition root): the localised text
    // of a key (stand-in: the key's name) and the low-priority information box (stand-in:
    // logged only).
    static void SetLocaliser(std::function<std::string(TranslateKey)> localise);
    static std::string Localise(TranslateKey key);
    static void SetInfoBox(std::function<void(const std::string&)> showInfo);
    // The main thread is the thread that calls this (by default the first thread that
    // handed over a service).
    static void BindMainThread();

    // Back to the start state: no services, an empty queue, no adapter, not polling, no
    // hooks. A new client and every test start from here.
    static void Reset();

private:
    static State& S();
    static bool OnMainThread(const State& s);
    static void DropService(Platform platform);
    static void Enqueue(State& s, const StreamerChatMessage& message);
    // Runs `action` with `s` bound: at once on its main thread, else posted to it.
    static void OnHubThread(State& s, std::function<void()> action);
};

}  // namespace scrivora
