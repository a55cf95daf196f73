#pragma once
// Owns the client's one connection to a relay. Opens it with a race of parallel attempts
// on several ports of the relay (a new attempt every 0.5 s of frame time, at most 10 s,
// the first whose hello completes wins), hands every received packet to the game
// connection, queues work produced on transport threads for the main thread and runs it
// once per frame while connected, turns a disconnect into a DCReason with the
// connection's statistics, runs the resend step of its connections once per fixed step,
// and notices a connection lost while the app was paused.
//
// Threads: HandleData and HandleDisconnect run on transport threads (HandleDisconnect on
// the caller's thread for a local disconnect); everything else on the main thread. The
// main-thread queue is drained by swapping the batch out under the lock; a disconnect
// bumps the queue's generation, so work queued before it is discarded, also the rest of
// a batch being run.
//
// One instance per client: made by Create, it puts its driver component on a scene
// object "[SkiffConnectionManager]" kept across scene loads in the given runtime.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/client/ConnectionSpecRecord.h"
#include "core/GlobalVars.h"
#include "net/client/RelayClientHooks.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "net/client/RelayLoginIdentity.h"
#include "net/relay/RelayEnums.h"
#include "net/relay/SkiffStatLogger.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "transport/ThreadSafeEvent.h"

namespace scrivora::platform {
class Runtime;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class Connection;
class MessageReader;
class MessageWriter;
class PolledUdpClientConnection;
class SkiffGameConnection;
class SkiffLogger;
class SkiffRelayServerHandler;
class SkiffConnectionDriver;
class SystemTransportRuntime;
struct DataReceivedEventArgs;
struct DisconnectedEventArgs;

struct RelayConnectionConfig {
    // A new attempt starts each time this much frame time has passed in the race.
    double AttemptIntervalSeconds = GlobalVars::CONNECT_ATTEMPT_COOLDOWN;
    // The race gives up after this much frame time.
    double RaceTimeLimitSeconds = GlobalVars::CONNECT_TIMEOUT;
    // Reliability settings of every relay connection; 0 keeps the transport's own default
    // (UdpConnection::DefaultKeepAliveIntervalMs and the two after it).
    // Tests shorten them so that a cut link is noticed quickly.
    int KeepAliveIntervalMs = 0;
    int MissingPingsUntilDisconnect = 0;
    int DisconnectTimeoutMs = 0;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(AttemptIntervalSeconds > 0)) return "AttemptIntervalSeconds must be above 0";
        if (!(RaceTimeLimitSeconds > 0)) return "RaceTimeLimitSeconds must be above 0";
        if (KeepAliveIntervalMs < 0) return "KeepAliveIntervalMs must not be negative";
        if (MissingPingsUntilDisconnect < 0) return "MissingPingsUntilDisconnect must not be negative";
        if (DisconnectTimeoutMs < 0) return "DisconnectTimeoutMs must not be negative";
        return {};
    }
};

// (reason, statistics of the ended connection or none)
using DisconnectInfoPair = std::pair<DCReason, std::optional<SkiffStatLogger::Stats>>;

// Where a relay client's connections log: its lines (named after the client) and its
// per-match transport statistics, both the client's own.
struct RelayClientLogs {
    std::shared_ptr<SkiffLogger> lines;      // none: a logger without a name
    std::shared_ptr<SkiffStatLogger> stats;  // none: a table of the handler's own
};

// The outcome of one connect race, read by the caller while it waits.
struct ConnectRace {
    bool Finished = false;
    std::shared_ptr<SkiffGameConnection> GameConnection;  // set on success
    platform::StepHandle Step;
};

class SkiffConnectionHandler : public std::enable_shared_from_this<SkiffConnectionHandler> {
public:
    using IdentitySource = Callback<RelayLoginIdentity()>;

    // The hooks are the client's (RelayClientHooks); none: hooks that do nothing. The logs
    // are the client's too.
    static std::shared_ptr<SkiffConnectionHandler> Create(platform::Runtime& runtime,
                                                          std::shared_ptr<SystemTransportRuntime> transport,
                                                          SkiffRelayServerHandler& relays, IdentitySource identity,
                                                          RelayConnectionConfig config = {},
                                                          std::shared_ptr<RelayClientHooks> hooks = nullptr,
                                                          RelayClientLogs logs = {});
    SkiffConnectionHandler(platform::Runtime& runtime, std::shared_ptr<SystemTransportRuntime> transport,
                           SkiffRelayServerHandler& relays, IdentitySource identity, RelayConnectionConfig config,
                           std::shared_ptr<RelayClientHooks> hooks = nullptr, RelayClientLogs logs = {});
    ~SkiffConnectionHandler();
    SkiffConnectionHandler(const SkiffConnectionHandler&) = delete;
    SkiffConnectionHandler& operator=(const SkiffConnectionHandler&) = delete;

    // The active connection exists and is Connected.
    bool IsConnected() const;
    // Starts the race for the spec as a step of the handler's driver.
    std::shared_ptr<ConnectRace> ConnectAsync(ConnectionSpec spec);
    void CancelConnect();
    bool CanceledConnectionAttempts() const { return canceledConnectionAttempts_; }
    // Ends the active connection with the reason; OnDisconnected is raised before it returns.
    void DisconnectManually(DCReason reason);
    // Sends on the active connection; the caller keeps and recycles the writer.
    void SendMessage(const MessageWriter& writer);
    // Any thread.
    void EnqueueOnMainThread(std::function<void()> action);

    // The hello's handshake bytes, built on first use and kept.
    const std::vector<std::uint8_t>& GetHandshakeData();

    SkiffRelayServerHandler& Relays() { return relays_; }
    // What the relay client asks of higher subsystems; shared so that work finishing on
    // a transport thread can hold it.
    const std::shared_ptr<RelayClientHooks>& Hooks() const { return hooks_; }
    // The client's relay logger, shared with its game connections.
    const std::shared_ptr<SkiffLogger>& Logger() const { return logger_; }
    // The client's per-match transport statistics, which its relay match adds to.
    SkiffStatLogger& Stats() const { return *stats_; }
    platform::Runtime& Runtime() { return runtime_; }
    // The remote address of the active connection, empty when none.
    std::string ActiveRemoteAddress() const;
    // Tests: the active connection (to cut or inspect it), and the attempt ports of the race.
    std::shared_ptr<PolledUdpClientConnection> ActiveConnection() const;
    std::vector<std::int32_t> AttemptPorts() const;
    std::size_t QueuedActionCount() const;
    // Drops the queued actions unrun, as a disconnect does (tests and fuzzing).
    void DiscardQueuedActions();

    // Raised on the thread that saw the disconnect.
    ThreadSafeEvent<const DisconnectInfoPair&> OnDisconnected;
    // A received packet, on its transport thread; the listener owns and recycles the reader.
    ThreadSafeEvent<MessageReader*> OnMessage;

    // Frame hooks, called by the driver component.
    void Update();
    void FixedUpdate();
    void OnApplicationPause(bool paused);

private:
    struct QueuedAction {
        std::uint64_t generation;
        Callback<void()> action;
    };
    platform::TimedStep ConnectAsyncInstanced(ConnectionSpec spec, std::shared_ptr<ConnectRace> race);
    platform::TimedStep PauseChange(bool paused);
    void Info(const std::string& text) const;
    void Warn(const std::string& text) const;
    void Error(const std::string& text) const;
    void HandleData(const DataReceivedEventArgs& args);
    void HandleDisconnect(Connection* sender, const DisconnectedEventArgs& args);
    void Attach(const std::shared_ptr<PolledUdpClientConnection>& connection);
    void Detach(const std::shared_ptr<PolledUdpClientConnection>& connection);

    platform::Runtime& runtime_;
    std::shared_ptr<SystemTransportRuntime> transport_;
    SkiffRelayServerHandler& relays_;
    IdentitySource identity_;
    RelayConnectionConfig config_;
    std::shared_ptr<RelayClientHooks> hooks_;
    // The client's relay logger: lines from transport threads carry the client's name too.
    const std::shared_ptr<SkiffLogger> logger_;
    const std::shared_ptr<SkiffStatLogger> stats_;
    // Weak: the runtime may destroy the driver object first (at shutdown).
    platform::Handle<platform::SceneObject> object_;
    platform::Handle<SkiffConnectionDriver> driver_;

    // Main thread only.
    std::map<std::int32_t, std::shared_ptr<PolledUdpClientConnection>> connectionPerPort_;
    bool canceledConnectionAttempts_ = false;
    bool connectedBeforePause_ = false;
    std::optional<std::vector<std::uint8_t>> handshakeData_;

    // Shared with transport threads.
    mutable std::mutex stateMutex_;  // the three below
    std::shared_ptr<PolledUdpClientConnection> connectionToServer_;
    std::uint64_t dataSubscription_ = 0;
    std::uint64_t disconnectSubscription_ = 0;
    std::shared_ptr<SkiffGameConnection> gameConnection_;
    bool handledDcSinceLastConnect_ = false;


    mutable std::mutex queueMutex_;  // the queue and its generation
    std::vector<QueuedAction> eventQueue_;
    std::uint64_t queueGeneration_ = 0;
};

}  // namespace scrivora
