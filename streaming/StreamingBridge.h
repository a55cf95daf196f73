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

// One client's streaming hub: the composition root makes one per client and hands it to
// every user. The services' callbacks keep to the hub they were handed over to, whichever
// thread calls them; once the hub is gone they drop what they bring.
class StreamingBridge {
    struct State;

public:
    using StreamerChatMessage = ZoStreamingService::StreamerChatMessage;

    StreamingBridge();
    ~StreamingBridge();
    StreamingBridge(const StreamingBridge&) = delete;
    StreamingBridge& operator=(const StreamingBridge&) = delete;

    // The queue keeps at most this many lines; a flood drops the oldest (and counts them).
    static constexpr std::size_t kMaxQueuedMessages = 20000;
    // One collection hands at most this many lines to the adapter; the rest wait.
    static constexpr std::size_t kMaxBatchMessages = 5000;

    enum class NotificationType : std::int32_t { None = 0, Connected = 1, Disconnected = 2 };

    // Any service connected (raised only when that changes, and on the first evaluation).
    platform::Event<bool>& OnStreamingConnectionStatusChange();
    // Polling now.
    platform::Event<bool>& OnMsgPollingChanged();

    void HandOver(std::shared_ptr<ZoStreamingService> service);
    bool AnyConnected() const;
    bool TwitchConnected() const;
    bool YouTubeConnected() const;
    bool IsPolling() const;
    std::optional<std::chrono::system_clock::time_point> PollStartTime() const;

    void SendMessage(const std::string& text);
    // The localised line of a key sent to every chat.
    void SendMessage(TranslateKey key);
    void Disconnect();
    void Disconnect(Platform platform);
    void DisconnectAsync();
    void NotifyHostPromo();

    void SetGamemodeAdapter(IStreamingGameModeAdapter* adapter);
    IStreamingGameModeAdapter* GamemodeAdapter() const;
    // Stops the registered adapter's poll and unregisters it, clears the queue.
    void DisconnectedAdapter();
    void ClearQueue();
    void NotifyGameMsgPollStateChange(bool polling);
    void CollectMessages();
    void CheckErrors();

    // The services' callbacks. OnMsgRcv may run on any thread; the other two act at once on
    // the main thread and are posted to it from any other thread.
    void OnMsgRcv(const StreamerChatMessage& message);
    void OnConnError(Platform platform, const std::string& error);
    void OnDisconnect(Platform platform);
    void NotifyAboutConnectionChange();

    // Runs the errors and disconnects that other threads posted (the hub also runs them
    // before it collects or checks).
    void RunPostedEvents();

    // Lines dropped from a full queue since the start.
    std::uint64_t DroppedMessageCount() const;
    std::size_t QueuedMessageCount() const;
    std::vector<Platform> RegisteredPlatforms() const;

    // What the hub asks of the client (filled by the composition root): the localised text
    // of a key (stand-in: the key's name) and the low-priority information box (stand-in:
    // logged only).
    void SetLocaliser(std::function<std::string(TranslateKey)> localise);
    std::string Localise(TranslateKey key) const;
    void SetInfoBox(std::function<void(const std::string&)> showInfo);
    // The main thread is the thread that calls this (by default the first thread that
    // handed over a service).
    void BindMainThread();

    // Back to the start state: no services, an empty queue, no adapter, not polling, no
    // hooks.
    void Reset();

private:
    bool OnMainThread() const;
    void DropService(Platform platform);
    static void Enqueue(State& s, const StreamerChatMessage& message);
    // Runs `action` on the hub of `s`: at once on its main thread, else posted to it; not at
    // all once the hub is gone.
    static void OnHubThread(State& s, std::function<void(StreamingBridge&)> action);

    // Shared with the services' callbacks, which may outlive the hub.
    std::shared_ptr<State> state_;
};

}  // namespace scrivora
