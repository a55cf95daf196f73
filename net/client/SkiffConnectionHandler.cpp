// Owns the client's relay connection: a race of attempts on several ports, pause checks, and a
// release safe from the transport thread.
#include "net/client/SkiffConnectionHandler.h"

#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "core/VersionData.h"
#include "net/client/SkiffGameConnection.h"
#include "net/client/SkiffRelayServerHandler.h"
#include "net/relay/RelayRecords.h"
#include "net/relay/SkiffLogger.h"
#include "platform/netio/IpAddress.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"
#include "transport/PolledUdpClientConnection.h"

namespace scrivora {

// Gives the handler its frame hooks and runs its steps (the race, the pause check).
class SkiffConnectionDriver final : public platform::Component {
public:
    // The handler is held weakly, so this object, which survives scene loads, does not prolong the
    // handler's life. Each hook locks it for the length of one call.
    explicit SkiffConnectionDriver(std::weak_ptr<SkiffConnectionHandler> handler) : handler_(std::move(handler)) {}

protected:
    void OnCreated() override {
        pauseSubscription_ = GetRuntime().ApplicationPaused.SubscribeScoped([this](bool paused) {
            if (auto handler = handler_.lock()) handler->OnApplicationPause(paused);
        });
    }
    void OnUpdate() override {
        if (auto handler = handler_.lock()) handler->Update();
    }
    void OnFixedUpdate() override {
        if (auto handler = handler_.lock()) handler->FixedUpdate();
    }
    // The subscribed lambda captures this component, so the subscription must end before the
    // component does.
    void OnDestroyed() override { pauseSubscription_.Reset(); }

private:
    std::weak_ptr<SkiffConnectionHandler> handler_;
    platform::Event<bool>::Scoped pauseSubscription_;
};

void SkiffConnectionHandler::Info(const std::string& text) const { logger_->WriteInfo(text); }
void SkiffConnectionHandler::Warn(const std::string& text) const { logger_->WriteWarning(text); }
void SkiffConnectionHandler::Error(const std::string& text) const { logger_->WriteError(text); }

std::shared_ptr<SkiffConnectionHandler> SkiffConnectionHandler::Create(
    platform::Runtime& runtime, std::shared_ptr<SystemTransportRuntime> transport, SkiffRelayServerHandler& relays,
    IdentitySource identity, RelayConnectionConfig config, std::shared_ptr<RelayClientHooks> hooks,
    RelayClientLogs logs) {
    // The handler must be owned by a shared_ptr before anything else happens: the driver takes a
    // weak pointer to it, and Attach and the race later ask it for pointers to itself.
    auto handler = std::make_shared<SkiffConnectionHandler>(runtime, std::move(transport), relays, std::move(identity),
                                                            config, std::move(hooks), std::move(logs));
    auto* object = platform::SceneObject::Create(runtime, "[SkiffConnectionManager]");
    // The driver runs the race and the periodic work of the connection, so both would stop at a
    // scene change if its object were unloaded with the scene.
    object->KeepAcrossSceneLoads();
    handler->object_ = object;
    handler->driver_ = object->AddComponent<SkiffConnectionDriver>(handler);
    return handler;
}

SkiffConnectionHandler::SkiffConnectionHandler(platform::Runtime& runtime,
                                               std::shared_ptr<SystemTransportRuntime> transport,
                                               SkiffRelayServerHandler& relays, IdentitySource identity,
                                               RelayConnectionConfig config, std::shared_ptr<RelayClientHooks> hooks,
                                               RelayClientLogs logs)
    : runtime_(runtime),
      transport_(std::move(transport)),
      relays_(relays),
      identity_(std::move(identity)),
      config_(platform::RequireValid(config, "RelayConnectionConfig")),
      hooks_(hooks ? std::move(hooks) : std::make_shared<RelayClientHooks>()),
      logger_(logs.lines ? std::move(logs.lines) : std::make_shared<SkiffLogger>()),
      stats_(logs.stats ? std::move(logs.stats) : std::make_shared<SkiffStatLogger>()) {}

SkiffConnectionHandler::~SkiffConnectionHandler() {
    std::vector<std::shared_ptr<PolledUdpClientConnection>> all;
    for (auto& [port, connection] : connectionPerPort_) all.push_back(connection);
    {
        std::lock_guard lock(stateMutex_);
        if (connectionToServer_) all.push_back(connectionToServer_);
    }
    for (auto& connection : all) {
        // The subscribers go before Dispose, so that closing a connection here reports nothing to
        // a handler that is being destroyed.
        connection->DataReceived.Clear();
        connection->Disconnected.Clear();
        connection->Dispose();
    }
    // The driver's steps (a race, a pause check) refer to this handler: they end with it.
    // The last owner may let go on the transport thread (inside a receive callback); scene
    // objects belong to the main thread, so there the driver is left to the runtime: it
    // holds the handler weakly and does nothing once the handler is gone.
    if (platform::MainThread::IsCurrent()) {
        if (auto* object = object_.Get()) platform::SceneObject::DestroyImmediate(object);
    }
}

bool SkiffConnectionHandler::IsConnected() const {
    // stateMutex_ guards the connection pointer, its subscription ids, the game connection and
    // handledDcSinceLastConnect_, because a disconnect can change them while the main thread reads
    // them.
    std::lock_guard lock(stateMutex_);
    return connectionToServer_ && connectionToServer_->State() == ConnectionState::Connected;
}

std::string SkiffConnectionHandler::ActiveRemoteAddress() const {
    std::lock_guard lock(stateMutex_);
    return connectionToServer_ ? connectionToServer_->RemoteEndPoint.Address : std::string();
}

// Gives out a copy of the shared pointer, so a caller can go on using the connection without the
// lock even if a disconnect clears the member meanwhile.
std::shared_ptr<PolledUdpClientConnection> SkiffConnectionHandler::ActiveConnection() const {
    std::lock_guard lock(stateMutex_);
    return connectionToServer_;
}

// The map of attempts has no lock, unlike the active connection, so this has to be called on the
// thread that runs the driver's steps.
std::vector<std::int32_t> SkiffConnectionHandler::AttemptPorts() const {
    std::vector<std::int32_t> ports;
    for (const auto& [port, connection] : connectionPerPort_) ports.push_back(port);
    return ports;
}

std::size_t SkiffConnectionHandler::QueuedActionCount() const {
    std::lock_guard lock(queueMutex_);
    return eventQueue_.size();
}

void SkiffConnectionHandler::DiscardQueuedActions() {
    std::lock_guard lock(queueMutex_);
    eventQueue_.clear();
    // Clearing reaches only actions still in the queue. Those that Update has already taken out
    // are stopped by the number: an action queued in generation 4 no longer runs once the counter
    // is 5.
    ++queueGeneration_;
}

// Built on the first call and then shared by the attempts. The identity is read only at that
// moment, so login has to be finished by then; the race sees to it by waiting for Initialized
// first.
const std::vector<std::uint8_t>& SkiffConnectionHandler::GetHandshakeData() {
    if (!handshakeData_) {
        const RelayLoginIdentity identity = identity_ ? identity_() : RelayLoginIdentity{};
        // The ticket is a credential: masked in every log line from now on.
        if (!identity.SessionTicket.empty()) LogRedaction::RegisterSecret(identity.SessionTicket);
        HandshakeMsg hello;
        hello.PlayfabSessionTicket = identity.SessionTicket;
        hello.PlayfabTitleUserId = identity.PlayfabTitleUserId;
        hello.PlayerNickname = identity.PlayfabUserName;
        hello.ClientVersionMajor = VersionData::CurrentVersion().Major;
        hello.ClientVersionMinor = VersionData::CurrentVersion().Minor;
        handshakeData_ = hello.ToHandshakeBytes();
        Info("Preparing connection data for handshake with server: " + std::to_string(handshakeData_->size()) +
             " bytes long!");
    }
    return *handshakeData_;
}

// Returns at once. The caller watches Finished and then looks at GameConnection, which stays null
// when no connection came about.
std::shared_ptr<ConnectRace> SkiffConnectionHandler::ConnectAsync(ConnectionSpec spec) {
    auto race = std::make_shared<ConnectRace>();
    auto* driver = driver_.Get();
    if (driver == nullptr) {
        race->Finished = true;  // shut down: the runtime is gone
        return race;
    }
    race->Step = driver->StartStep(ConnectAsyncInstanced(std::move(spec), race));
    // Covers a step that is not running after the start, so that a caller polling Finished does
    // not wait for ever.
    if (!race->Step.IsRunning()) race->Finished = true;
    return race;
}

void SkiffConnectionHandler::CancelConnect() {
    if (connectionPerPort_.empty()) return;
    Info("User has cancelled current connection attempts. Cleaning up ...");
    // The race runs in its own step and notices this flag the next time it resumes.
    canceledConnectionAttempts_ = true;
    // The attempts are taken out of the member before they are closed, so nothing that runs during
    // the closing finds them there or changes the map being walked. The clear is needed because a
    // moved-from map has no guaranteed content.
    auto attempts = std::move(connectionPerPort_);
    connectionPerPort_.clear();
    const auto active = ActiveConnection();
    for (auto& [port, attempt] : attempts) {
        if (attempt == active) continue;  // the live connection is not an attempt to cancel
        // An attempt that has already connected says goodbye to the relay; the others have no
        // session to end and are just disposed.
        if (attempt->State() == ConnectionState::Connected) attempt->Disconnect("UserCancelled", nullptr);
        else
            attempt->Dispose();
    }
}

void SkiffConnectionHandler::Attach(const std::shared_ptr<PolledUdpClientConnection>& connection) {
    std::weak_ptr<SkiffConnectionHandler> weak = weak_from_this();
    // The connection holds the handler weakly, so it cannot keep it alive. If the handler is gone,
    // the message is recycled here, because nobody else is left to give it back.
    const auto data = connection->DataReceived.Subscribe([weak](const DataReceivedEventArgs& args) {
        if (auto self = weak.lock()) self->HandleData(args);
        else if (args.Message)
            args.Message->Recycle();
    });
    const auto disconnect =
        connection->Disconnected.Subscribe([weak](Connection* sender, const DisconnectedEventArgs& args) {
            if (auto self = weak.lock()) self->HandleDisconnect(sender, args);
        });
    // The connection and its two subscription ids are set under one lock, so Detach and
    // HandleDisconnect never see a connection with the ids of another.
    std::lock_guard lock(stateMutex_);
    connectionToServer_ = connection;
    dataSubscription_ = data;
    disconnectSubscription_ = disconnect;
}

// Ends the subscriptions of the current connection only; for an older one it does nothing.
// connectionToServer_ itself stays set, so the callers clear it afterwards.
void SkiffConnectionHandler::Detach(const std::shared_ptr<PolledUdpClientConnection>& connection) {
    std::uint64_t data = 0, disconnect = 0;
    {
        std::lock_guard lock(stateMutex_);
        if (connection != connectionToServer_) return;
        data = std::exchange(dataSubscription_, 0);
        disconnect = std::exchange(disconnectSubscription_, 0);
    }
    // Done after the lock is released, so stateMutex_ is not held inside the event's code; the
    // handlers subscribed there take the same mutex.
    connection->DataReceived.Unsubscribe(data);
    connection->Disconnected.Unsubscribe(disconnect);
}

platform::TimedStep SkiffConnectionHandler::ConnectAsyncInstanced(ConnectionSpec spec,
                                                                  std::shared_ptr<ConnectRace> race) {
    struct FinishGuard {  // the race counts as finished however the step ends
        std::shared_ptr<ConnectRace> race;
        ~FinishGuard() { race->Finished = true; }
    } guard{race};

    // A cancel left over from an earlier race would otherwise end this one on its second pass.
    canceledConnectionAttempts_ = false;
    // Parsed only to check the text; host names are not resolved, and the race goes on with the
    // original string.
    const auto address = platform::IpAddress::Parse(spec.Host);
    if (!address) {
        Error("Unable to connect: '" + spec.Host + "' is not an IP address");
        co_return;
    }
    const std::string host = spec.Host;

    if (IsConnected()) {
        auto active = ActiveConnection();
        // The host gets the same normal form as the endpoints the attempts are created with, so
        // that the two texts can be compared. The port plays no part, hence the 0.
        if (active->RemoteEndPoint.Address == IPEndPoint::Normalised(host, 0).Address) {
            // The connection is kept here. The race below is skipped, and only the game connection
            // on top is destroyed and built anew.
            Warn(
                "Got request to connect to server but we are already connected to correct host! Recreating "
                "GameConnection ...");
        } else {
            Warn(
                "Got request to connect to server but we are already connected to a different host! Terminating old "
                "connection ...");
            // No OnDisconnected follows for the connection we drop ourselves.
            std::uint64_t disconnect = 0;
            {
                std::lock_guard lock(stateMutex_);
                disconnect = std::exchange(disconnectSubscription_, 0);
            }
            active->Disconnected.Unsubscribe(disconnect);
            // Must come before the connection is detached and cleared, because DisconnectManually
            // sends through the active connection and does nothing without one.
            DisconnectManually(DCReason::UserCancelled);
            Detach(active);
            {
                std::lock_guard lock(stateMutex_);
                // Compared again under the lock, since a disconnect may have changed the member in
                // the meantime.
                if (connectionToServer_ == active) connectionToServer_.reset();
            }
            active->Dispose();
        }
    }
    std::shared_ptr<SkiffGameConnection> previous;
    {
        std::lock_guard lock(stateMutex_);
        previous = std::move(gameConnection_);
        gameConnection_.reset();
    }
    if (previous) {
        Info("Destroying previous game connection!");
        // Called with the lock released, so that Destroy may call back into this handler without
        // meeting a held mutex.
        previous->Destroy();
    }

    if (!IsConnected()) {
        Info("Trying to establish a connection asynchronously ...");
        while (identity_ && !identity_().Initialized) co_await platform::NextFrame();

        // Attempts left by an earlier race are closed first; their number would also delay the
        // first attempt of this one.
        for (auto& [port, attempt] : connectionPerPort_) attempt->Dispose();
        connectionPerPort_.clear();
        double elapsed = 0.0;
        auto ports = spec.GetUniquePort();
        bool portsEnded = false;
        bool first = true;
        for (;;) {
            if (!first) {
                // The number of attempts sets the pace. With an interval of 0.5 s the first starts
                // on the first counted frame, as 0 attempts are due at once, the second at 0.5 s
                // and the third at 1.0 s. A port that throws is removed again, so the next one is
                // tried a frame later.
                elapsed += runtime_.UnscaledDeltaTime();
                // One more attempt per interval of frame time, side by side.
                if (!portsEnded &&
                    elapsed / config_.AttemptIntervalSeconds >= static_cast<double>(connectionPerPort_.size())) {
                    // UniquePorts hands out only distinct ports from 1 to 65535, so the cast below
                    // loses nothing and no running attempt in the map is overwritten.
                    if (auto port = ports.Next()) {
                        IPEndPoint endpoint{IPEndPoint::Normalised(host, static_cast<std::uint16_t>(*port))};
                        Info("Trying to establish a connection asynchronously. Target endpoint: " +
                             endpoint.ToString());
                        try {
                            auto attempt =
                                PolledUdpClientConnection::Create(logger_, endpoint, IPMode::IPv4, transport_);
                            // For these three settings a value of zero or below keeps the
                            // connection's own default.
                            if (config_.KeepAliveIntervalMs > 0)
                                attempt->SetKeepAliveInterval(config_.KeepAliveIntervalMs);
                            if (config_.MissingPingsUntilDisconnect > 0)
                                attempt->MissingPingsUntilDisconnect = config_.MissingPingsUntilDisconnect;
                            if (config_.DisconnectTimeoutMs > 0)
                                attempt->DisconnectTimeoutMs = config_.DisconnectTimeoutMs;
                            // Entered before connecting, so that FixedUpdate drives the attempt
                            // and the catch block can find it if ConnectAsync throws.
                            connectionPerPort_[*port] = attempt;
                            attempt->ConnectAsync(GetHandshakeData());
                        } catch (const std::exception& e) {
                            Error("Failed to connect to port " + std::to_string(*port) + ": " + e.what());
                            // There may be no entry: creating the connection or making the
                            // endpoint can throw before the attempt is stored.
                            auto it = connectionPerPort_.find(*port);
                            if (it != connectionPerPort_.end()) {
                                it->second->Dispose();
                                connectionPerPort_.erase(it);
                            }
                        }
                    } else {
                        portsEnded = true;
                    }
                }
                // The limit counts frame time from the second pass on, so the wait for the login
                // above does not use it up. Leaving here skips the search for a winner.
                if (canceledConnectionAttempts_ || IsConnected() || elapsed >= config_.RaceTimeLimitSeconds) break;
            }
            first = false;
            bool won = false;
            // If several attempts connect in the same frame, the first in the map's order wins and
            // the others are closed as unused.
            for (auto& [port, attempt] : connectionPerPort_) {
                if (attempt->State() != ConnectionState::Connected) continue;
                Info("Connection to port " + std::to_string(port) + " was successful.");
                relays_.RegisterSuccessfulConnection(host, port);
                Attach(attempt);
                won = true;
                break;
            }
            if (won) break;
            co_await platform::NextFrame();
        }
        const auto active = ActiveConnection();
        // The winner is recognised by being the active connection. Without one, each attempt still
        // in the map is closed.
        for (auto& [port, attempt] : connectionPerPort_)
            if (attempt != active) attempt->Disconnect("Unused", nullptr);
    }

    {
        const auto active = ActiveConnection();
        std::string line = "Connection to " + host + " was successful: " + (IsConnected() ? "True" : "False") + ".";
        line += active ? " DisconnectTimeout: " + std::to_string(active->DisconnectTimeoutMs) + "ms"
                       : " Connection is null!";
        Info(line);
        // The winner lives on in connectionToServer_. If it stayed in the map as well, FixedUpdate
        // would run its periodic step twice.
        connectionPerPort_.clear();
        // The winner can drop between Attach and this point. It is then detached and disposed, and
        // the race ends without a game connection.
        if (active && active->State() != ConnectionState::Connected) {
            Detach(active);
            active->Dispose();
            std::lock_guard lock(stateMutex_);
            if (connectionToServer_ == active) connectionToServer_.reset();
        }
    }
    if (IsConnected()) {
        auto game = SkiffGameConnection::Create(shared_from_this());
        {
            std::lock_guard lock(stateMutex_);
            gameConnection_ = game;
            // A new connection starts with no disconnect handled; PauseChange relies on this to
            // tell a missed disconnect from one already reported.
            handledDcSinceLastConnect_ = false;
        }
        // Set before the guard marks the race as finished, so whoever sees Finished also sees the
        // final result.
        race->GameConnection = game;
    }
}

void SkiffConnectionHandler::HandleData(const DataReceivedEventArgs& args) {
    if (args.Message == nullptr) return;
    // A result of 0 means that no subscriber took the message, so it is given back here; otherwise
    // recycling it is up to the subscribers.
    if (OnMessage.Invoke(args.Message) == 0) args.Message->Recycle();
}

void SkiffConnectionHandler::HandleDisconnect(Connection* sender, const DisconnectedEventArgs& args) {
    std::string reasonText, key;
    if (args.Message != nullptr) {
        // Bytes from the relay's disconnect packet: read defensively, a bad string is no reason.
        try {
            // Reads through a copy, so the read position of the message in the event arguments
            // does not move.
            MessageReader copy(*args.Message);
            // Both strings are optional, the reason first and then the translation key; an empty
            // packet leaves both empty.
            if (copy.BytesRemaining() > 0) reasonText = copy.ReadString();
            if (copy.BytesRemaining() > 0) key = copy.ReadString();
        } catch (const std::exception& e) {
            Warn(std::string("Unreadable disconnect reason: ") + e.what());
        }
    } else {
        reasonText = args.Reason;
    }
    std::string line = "Handling disconnect message: " + args.Reason;
    if (!reasonText.empty()) line += " (DCReason: " + reasonText + ")";
    if (!key.empty()) line += " (TranslateKey: " + key + ")";
    Warn(line);

    DiscardQueuedActions();  // a batch being run stops before its next action

    std::optional<SkiffStatLogger::Stats> stats;
    std::shared_ptr<PolledUdpClientConnection> active;
    {
        std::lock_guard lock(stateMutex_);
        if (connectionToServer_ && connectionToServer_.get() != sender) return;  // an old connection's late report
        // From here on IsConnected is false for every thread, while the local pointer keeps the
        // connection alive for its statistics.
        active = std::move(connectionToServer_);
        connectionToServer_.reset();
        dataSubscription_ = disconnectSubscription_ = 0;
    }
    if (active) {
        // The statistics are taken before Dispose, while the connection is still intact.
        stats = SkiffStatLogger::Stats::FromConnection(active->Statistics);
        active->Dispose();
    }
    // An empty or unknown reason text counts as NoConnection, so subscribers get a valid reason in
    // each case.
    const DCReason reason = ParseDCReason(reasonText).value_or(DCReason::NoConnection);
    // Invoked without the lock, because subscribers may ask this handler for its state. The game
    // connection is released only afterwards, so it still exists while they run.
    OnDisconnected.Invoke(DisconnectInfoPair{reason, stats});
    std::lock_guard lock(stateMutex_);
    gameConnection_.reset();
    handledDcSinceLastConnect_ = true;
}

void SkiffConnectionHandler::DisconnectManually(DCReason reason) {
    if (!IsConnected()) return;
    const std::string name = DCReasonName(reason);
    Info("Trying to send a disconnect message to server with reason: '" + name + "'. Stacktrace:\n" +
         LogHelper::GetStacktrace());
    MessageWriter* writer = MessageWriter::Get(SendOption::None);
    writer->Write(name);
    if (auto active = ActiveConnection()) active->Disconnect(name, writer);
    // The writer goes back only after Disconnect has used it, and also when the connection
    // vanished after the check above.
    writer->Recycle();
}

void SkiffConnectionHandler::SendMessage(const MessageWriter& writer) {
    // Without an active connection the message is dropped silently. The writer stays with the
    // caller.
    if (auto active = ActiveConnection()) active->Send(writer);
}

void SkiffConnectionHandler::EnqueueOnMainThread(std::function<void()> action) {
    // The generation is read under the lock that DiscardQueuedActions takes, so an action is
    // either discarded with the old queue or belongs wholly to the new one.
    std::lock_guard lock(queueMutex_);
    eventQueue_.push_back({queueGeneration_, std::move(action)});
}

void SkiffConnectionHandler::Update() {
    // While disconnected the queue is left untouched, so actions added in that time wait for the
    // next connection.
    if (!IsConnected()) return;
    std::vector<QueuedAction> batch;
    {
        std::lock_guard lock(queueMutex_);
        // Swapped out so that the actions run without the lock and may queue more; what they add
        // runs in the next frame.
        batch.swap(eventQueue_);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        {
            std::lock_guard lock(queueMutex_);
            if (batch[i].generation != queueGeneration_) return;  // a disconnect discarded the rest
        }
        if (!batch[i].action) continue;
        try {
            batch[i].action();
        } catch (...) {
            // The rest waits for the next frame, ahead of what arrived meanwhile.
            std::lock_guard lock(queueMutex_);
            // The action that threw is not repeated: if the second of five throws, the third to
            // the fifth go back. They keep their generation, so a later disconnect still discards
            // them.
            eventQueue_.insert(eventQueue_.begin(),
                               std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                               std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

void SkiffConnectionHandler::FixedUpdate() {
    // The attempts need the periodic step as well as the active connection, as they are not active
    // until one of them wins.
    if (auto active = ActiveConnection()) active->RunPeriodicStep();
    for (auto& [port, attempt] : connectionPerPort_) attempt->RunPeriodicStep();
}

void SkiffConnectionHandler::OnApplicationPause(bool paused) {
    // Run as a step of the driver because the check has to wait some frames; without a driver the
    // change is ignored.
    if (auto* driver = driver_.Get()) driver->StartStep(PauseChange(paused));
}

platform::TimedStep SkiffConnectionHandler::PauseChange(bool paused) {
    bool gameMissing = false;
    {
        std::lock_guard lock(stateMutex_);
        gameMissing = !gameConnection_;
    }
    std::string line = std::string("FocusChange! IsPaused: ") + (paused ? "True" : "False") +
                       " | SkiffConnected: " + (IsConnected() ? "True" : "False") +
                       " | Connection null: " + (ActiveConnection() ? "False" : "True") +
                       " | GameConn null: " + (gameMissing ? "True" : "False");
    if (!paused) line += std::string(" | ConnectedBeforePause: ") + (connectedBeforePause_ ? "True" : "False");
    Info(line);
    if (paused) {
        // Kept until the program resumes, when it decides whether a missing connection is a loss
        // that still has to be reported.
        connectedBeforePause_ = IsConnected();
        co_return;
    }
    if (!connectedBeforePause_ || IsConnected()) co_return;
    // Gives a disconnect that came in around the pause two frames to be handled the normal way
    // before it is reported here.
    co_await platform::WaitFrames(2);
    bool handled = false;
    {
        std::lock_guard lock(stateMutex_);
        handled = handledDcSinceLastConnect_;
    }
    if (handled) {
        Info("We've been connected before, but we've handled that by now!");
    } else {
        Info(
            "We've been connected before, and somehow the disconnect handler does not trigger! Doing that manually "
            "now ...");
        // Reports the loss in place of HandleDisconnect, so subscribers still learn of it; the
        // statistics are left empty.
        OnDisconnected.Invoke(DisconnectInfoPair{DCReason::NoConnection, std::nullopt});
    }
}

}  // namespace scrivora
