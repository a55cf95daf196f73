// A server listener with a fixed number of worker threads, the receive thread only queueing
// datagrams.
#include "transport/ThreadLimitedUdpConnectionListener.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "platform/netio/UdpSocket.h"
#include "platform/runtime/ConfigCheck.h"
#include "transport/EndPointConversion.h"
#include "transport/ListenerSweep.h"
#include "transport/MessageReader.h"

namespace scrivora {

// ---- listener ------------------------------------------------------------------------

ThreadLimitedUdpConnectionListener::ThreadLimitedUdpConnectionListener(int numWorkers, const IPEndPoint& endPoint,
                                                                       std::shared_ptr<ILogger> logger,
                                                                       scrivora::IPMode ipMode, platform::IoService& io,
                                                                       std::shared_ptr<TransportRuntime> runtime,
                                                                       ListenerConfig config)
    : Logger(std::move(logger)),
      runtime_(std::move(runtime)),
      config_(platform::RequireValid(config, "ListenerConfig")),
      socket_(std::make_unique<platform::UdpSocket>(io)),
      processThreads_(numWorkers, [this] { ProcessingLoop(); }) {
    EndPoint = IPEndPoint::Normalised(endPoint.Address, endPoint.Port);
    IPMode = ipMode;
}

ThreadLimitedUdpConnectionListener::~ThreadLimitedUdpConnectionListener() {
    // The flag and both queues are closed before any join, because the loops end only when they
    // see that. The joinable checks let this run after Dispose has already joined the threads, and
    // also when Start was never called.
    isActive_.store(false);
    sendQueue_.CompleteAdding();
    receiveQueue_.CompleteAdding();
    resendWake_.notify_all();
    socket_->Close();
    if (sendThread_.joinable()) sendThread_.join();
    if (reliablePacketThread_.joinable()) reliablePacketThread_.join();
    processThreads_.Join();
    // Only after the workers have ended can no one else take an entry; each one left still holds a
    // reader that has to be recycled here.
    for (auto& entry : receiveQueue_.Drain()) entry.Message->Recycle();
}

void ThreadLimitedUdpConnectionListener::Start() {
    const auto local = ToPlatform(EndPoint);
    const auto family = IPMode == scrivora::IPMode::IPv6 ? platform::AddressFamily::V6 : platform::AddressFamily::V4;
    // An address that does not parse becomes a failed status, so it leaves through the same throw
    // as a socket error. It also means that local holds a value wherever status is good, which the
    // bind below relies on.
    platform::NetStatus status =
        local ? socket_->Open(family, true) : platform::NetStatus::Fail("not a numeric address: " + EndPoint.Address);
    if (status) {
        (void)socket_->SetReceiveBufferSize(config_.SendReceiveBufferSize);
        (void)socket_->SetSendBufferSize(config_.SendReceiveBufferSize);
        status = local->address.IsAny() ? socket_->Bind(local->port) : socket_->Bind(*local);
    }
    if (!status)
        throw SkiffException("Could not start listening as a SocketException occurred",
                             std::runtime_error(status.Error()));

    // Set before the threads start: ResendLoop would end at once on a false flag, and the receive
    // callback drops datagrams while it is false. The started flag tells Dispose that there are
    // threads to join.
    isActive_.store(true);
    started_.store(true);
    reliablePacketThread_ = std::thread([this] { ResendLoop(); });
    sendThread_ = std::thread([this] { SendLoop(); });
    // The socket's receive thread is the network I/O thread; it only queues.
    std::weak_ptr<ThreadLimitedUdpConnectionListener> weak = weak_from_this();
    // The callbacks hold the listener weakly, since it owns the socket that keeps them. Empty
    // datagrams are dropped here, and longer ones are cut to ReceiveBufferSize. The connection id
    // is built from the sender and a constant 0, so packets from one endpoint lead to the same
    // connection.
    status = socket_->StartReceiving(
        [weak](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            auto self = weak.lock();
            if (!self || !self->isActive_.load() || data.empty()) return;
            const IPEndPoint sender = SenderEndPoint(from);
            const auto packet = data.subspan(0, std::min<std::size_t>(data.size(), self->ReceiveBufferSize));
            self->ProcessIncomingMessageFromOtherThread(MessageReader::Get(packet), sender,
                                                        ConnectionId::Create(sender, 0));
        },
        [weak](const std::string& error) {
            auto self = weak.lock();
            if (self && self->Logger) self->Logger->WriteError("Socket Ex in ReceiveLoop: " + error);
        });
    // Started before the receive status is checked, so when the throw below happens the threads
    // are running and are ended by Dispose or the destructor.
    processThreads_.Start();
    if (!status)
        throw SkiffException("Could not start listening as a SocketException occurred",
                             std::runtime_error(status.Error()));
}

std::uint16_t ThreadLimitedUdpConnectionListener::LocalPort() const { return socket_->LocalPort(); }

// Copies the shared pointers so that callers can work on connections without holding the lock.
// Disposing a connection erases it from the map, which would upset a loop running over the map
// itself.
std::vector<std::shared_ptr<ThreadLimitedUdpServerConnection>> ThreadLimitedUdpConnectionListener::Snapshot() const {
    std::lock_guard lock(allConnectionsLock_);
    std::vector<std::shared_ptr<ThreadLimitedUdpServerConnection>> out;
    out.reserve(allConnections_.size());
    for (const auto& [id, connection] : allConnections_) out.push_back(connection);
    return out;
}

double ThreadLimitedUdpConnectionListener::AveragePing() const {
    const auto connections = Snapshot();
    // With no connections there is no average, so the answer is NaN and not 0; callers have to
    // test for it.
    if (connections.empty()) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0;
    for (const auto& connection : connections) sum += connection->AveragePingMs();
    return sum / static_cast<double>(connections.size());
}

int ThreadLimitedUdpConnectionListener::ConnectionCount() const {
    std::lock_guard lock(allConnectionsLock_);
    return static_cast<int>(allConnections_.size());
}

int ThreadLimitedUdpConnectionListener::PendingConnectionCount() const {
    std::lock_guard lock(allConnectionsLock_);
    return static_cast<int>(std::count_if(allConnections_.begin(), allConnections_.end(),
                                          [](const auto& entry) { return entry.second->IsPending(); }));
}

int ThreadLimitedUdpConnectionListener::MaxAge() const {
    const std::int64_t now = runtime_->NowMs();
    std::int64_t oldest = 0;
    for (const auto& connection : Snapshot()) oldest = std::max(oldest, now - connection->CreationTimeMs);
    // Whole seconds, rounded down: an oldest connection of 1999 ms gives 1, and no connections
    // give 0.
    return static_cast<int>(oldest / 1000);
}

void ThreadLimitedUdpConnectionListener::DisconnectOldConnections(std::int64_t maxAgeMs,
                                                                  const MessageWriter* disconnectMessage) {
    const std::int64_t now = runtime_->NowMs();
    for (const auto& connection : Snapshot()) {
        // A connection aged exactly maxAgeMs stays; one millisecond more and it goes.
        if (now - connection->CreationTimeMs > maxAgeMs) connection->Disconnect("Stale Connection", disconnectMessage);
    }
}

std::shared_ptr<ThreadLimitedUdpServerConnection> ThreadLimitedUdpConnectionListener::Find(
    const ConnectionId& id) const {
    std::lock_guard lock(allConnectionsLock_);
    auto found = allConnections_.find(id);
    return found == allConnections_.end() ? nullptr : found->second;
}

bool ThreadLimitedUdpConnectionListener::RemoveConnectionTo(const ConnectionId& connectionId) {
    std::lock_guard lock(allConnectionsLock_);
    // True only for the call that really erased the entry. SendDisconnect uses this to let a
    // single caller send the packet.
    return allConnections_.erase(connectionId) > 0;
}

void ThreadLimitedUdpConnectionListener::SendDataRaw(std::span<const std::uint8_t> bytes,
                                                     const IPEndPoint& remoteEndPoint) {
    QueueRawData(bytes, remoteEndPoint);
}

void ThreadLimitedUdpConnectionListener::FlushQueuedSends() {
    if (socket_) socket_->FlushQueuedSends();
}

void ThreadLimitedUdpConnectionListener::QueueRawData(std::span<const std::uint8_t> bytes,
                                                      const IPEndPoint& remoteEndPoint) {
    // The bytes are copied because SendLoop writes them later on its own thread, when the caller's
    // buffer may be gone.
    sendQueue_.TryAdd(SendMessageInfo{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), remoteEndPoint});
}

void ThreadLimitedUdpConnectionListener::ProcessIncomingMessageFromOtherThread(MessageReader* message,
                                                                               const IPEndPoint& remoteEndPoint,
                                                                               const ConnectionId& connectionId) {
    ReceiveMessageInfo entry{message, remoteEndPoint, connectionId};
    // The queue owns the reader once either call succeeds. A refused first try is counted before
    // the second, and only when that fails too is the reader recycled here.
    if (receiveQueue_.TryAdd(entry)) return;
    Statistics.AddReceiveThreadBlocking();
    if (!receiveQueue_.Add(entry)) message->Recycle();  // the listener went away meanwhile
}

void ThreadLimitedUdpConnectionListener::ProcessingLoop() {
    while (auto entry = receiveQueue_.Take()) {
        try {
            // Whatever escapes the handling of one datagram is swallowed here, as it would
            // otherwise leave the loop and cost the pool a worker.
            ReadCallback(entry->Message, entry->Sender, entry->ConnectionId);
        } catch (...) {}
    }
}

void ThreadLimitedUdpConnectionListener::ReadCallback(MessageReader* message, const IPEndPoint& remoteEndPoint,
                                                      const ConnectionId& connectionId) {
    const int n = message->Length;
    const bool hello = n > 0 && message->Buffer()[0] == static_cast<std::uint8_t>(UdpSendOption::Hello);
    // A quick lookup that serves packets of known connections without entering the creation path
    // below.
    std::shared_ptr<ThreadLimitedUdpServerConnection> connection = Find(connectionId);
    bool created = false;
    if (!connection) {
        std::vector<std::uint8_t> response;
        bool refused = false;
        {
            std::lock_guard lock(allConnectionsLock_);
            // Looked up again under the lock that also covers the insertion: two workers may hold
            // hellos from the same sender, and the second must find the connection the first has
            // just made. A packet from an unknown sender that is not a hello falls through both
            // branches and is dropped without an answer.
            if (auto found = allConnections_.find(connectionId); found != allConnections_.end()) {
                connection = found->second;
            } else if (hello) {
                const int pending =
                    static_cast<int>(std::count_if(allConnections_.begin(), allConnections_.end(),
                                                   [](const auto& e) { return e.second->IsPending(); }));
                const std::span<const std::uint8_t> packet(message->Buffer(), static_cast<std::size_t>(n));
                // The limits come before the AcceptConnection handler, so a full listener neither
                // calls it nor sends a response. With MaxPendingConnections at 2 and two
                // connections pending, a third hello is refused. The handler runs with the
                // connections lock held, so it must be quick and must not wait for anything that
                // needs that lock.
                if (pending >= config_.MaxPendingConnections ||
                    static_cast<int>(allConnections_.size()) >= config_.MaxConnections) {
                    Statistics.AddHelloRefused();
                    refused = true;
                } else if (AcceptConnection && !AcceptConnection(remoteEndPoint, packet, response)) {
                    refused = true;
                } else {
                    // The map owns the connection while the connection refers back weakly, so
                    // neither keeps the other alive in a circle.
                    connection = std::make_shared<ThreadLimitedUdpServerConnection>(
                        weak_from_this(), connectionId, remoteEndPoint, IPMode, Logger, runtime_);
                    if (!allConnections_.emplace(connectionId, connection).second)
                        throw SkiffException("Failed to add a connection. This should never happen.");
                    created = true;
                }
            }
        }
        if (!connection) {
            message->Recycle();
            // Queued after the lock is released; the response is whatever the handler filled in,
            // and an empty one means silence.
            if (refused && !response.empty()) QueueRawData(response, remoteEndPoint);
            return;
        }
    }
    if (created) {
        // Started before the handler runs, so the handler is given a connection already in the
        // Connected state.
        connection->Start();
        message->Offset = 4;
        message->SetPosition(0);
        // The handler sees only what follows the first 4 bytes: a hello of 10 bytes shows 6, and
        // one of 3 bytes shows 0 instead of a negative length.
        message->Length = std::max(0, n - 4);
        try {
            InvokeNewConnection(message, connection);
        } catch (const std::exception& error) {
            if (Logger) Logger->WriteError(std::string("NewConnection handler threw: ") + error.what());
        }
        // HandleReceive needs the whole packet from its option byte on, so the view made for the
        // handler is undone, whatever the handler read. This also happens after a handler
        // exception that was logged above.
        message->Offset = 0;
        message->Length = n;
        message->SetPosition(0);
    } else if (!hello) {
        // A repeated hello does not count as being heard from; any other packet of a known
        // connection does.
        connection->MarkHeardFrom();
    }
    connection->HandleReceive(message, n);
}

void ThreadLimitedUdpConnectionListener::SendLoop() {
    while (auto entry = sendQueue_.Take()) {
        try {
            const auto to = ToPlatform(entry->Recipient);
            if (!to) continue;
            const platform::NetStatus status = socket_->SendTo(entry->Bytes, *to);
            if (!status) {
                // A closed socket ends the thread, as no later send could succeed. On an open one
                // the failed datagram is given up and the loop goes on after 1 ms, which keeps a
                // lasting error from spinning the thread and flooding the log.
                if (!socket_->IsOpen()) {
                    if (Logger) Logger->WriteError("Socket is no longer able to send");
                    return;
                }
                if (Logger) Logger->WriteError("Error in loop while sending: " + status.Error());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            Statistics.AddBytesSent(static_cast<std::int64_t>(entry->Bytes.size()));
        } catch (const std::exception& error) {
            if (Logger) Logger->WriteError(std::string("Error in loop while sending: ") + error.what());
        }
    }
}

void ThreadLimitedUdpConnectionListener::ResendLoop() {
    while (isActive_.load()) {
        ManageReliablePackets();
        std::unique_lock lock(resendWakeLock_);
        // The predicate ends the wait early only at shutdown; otherwise the next sweep comes after
        // the configured interval. The first sweep runs at once.
        resendWake_.wait_for(lock, std::chrono::milliseconds(config_.Timer_ReliablePackets_Ms),
                             [this] { return !isActive_.load(); });
    }
}

void ThreadLimitedUdpConnectionListener::ManageReliablePackets() {
    SweepListenerConnections(Snapshot(), runtime_->NowMs(), config_.PendingConnectionTimeoutMs, Logger.get());
}

void ThreadLimitedUdpConnectionListener::Dispose(bool disposing) {
    // Each connection queues its disconnect packet, which the send thread writes before it ends.
    for (const auto& connection : Snapshot()) connection->Dispose();
    // The exchange lets only the first call on a started listener join the send thread here. That
    // join has to come before the socket closes, or the disconnect packets just queued could no
    // longer be written.
    const bool wasActive = isActive_.exchange(false);
    sendQueue_.CompleteAdding();
    if (wasActive && sendThread_.joinable()) sendThread_.join();
    socket_->Close();
    receiveQueue_.CompleteAdding();
    resendWake_.notify_all();
    if (started_.load()) {
        if (reliablePacketThread_.joinable()) reliablePacketThread_.join();
        processThreads_.Join();
    }
    // The workers are done by now, so the readers still queued are recycled here. The send queue
    // can hold entries too, for example when the listener was never started and no thread emptied
    // it.
    for (auto& entry : receiveQueue_.Drain()) entry.Message->Recycle();
    sendQueue_.Drain();
    ConnectionListener::Dispose(disposing);
}

// ---- server connection ---------------------------------------------------------------

ThreadLimitedUdpServerConnection::ThreadLimitedUdpServerConnection(
    std::weak_ptr<ThreadLimitedUdpConnectionListener> listener, const scrivora::ConnectionId& connectionId,
    const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode, std::shared_ptr<ILogger> logger,
    std::shared_ptr<TransportRuntime> runtime)
    : UdpConnection(std::move(logger), runtime),
      CreationTimeMs(runtime->NowMs()),
      ConnectionId(connectionId),
      Listener(std::move(listener)) {
    RemoteEndPoint = remoteEndPoint;
    IPMode = ipMode;
}

void ThreadLimitedUdpServerConnection::Start() {
    ChangeState(ConnectionState::Connected);
    InitializeKeepAliveTimer();
}

void ThreadLimitedUdpServerConnection::Connect(std::span<const std::uint8_t>, int) {
    // Server connections come into being only through a hello that ReadCallback accepts, so
    // connecting by hand is a programming error and not a network failure.
    throw std::logic_error("Cannot manually connect a UdpServerConnection, did you mean to use UdpClientConnection?");
}

void ThreadLimitedUdpServerConnection::ConnectAsync(std::span<const std::uint8_t>) {
    throw std::logic_error("Cannot manually connect a UdpServerConnection, did you mean to use UdpClientConnection?");
}

void ThreadLimitedUdpServerConnection::WriteBytesToConnection(std::span<const std::uint8_t> bytes) {
    Statistics.LogPacketSend(static_cast<int>(bytes.size()));
    // The bytes go to the listener's send queue and leave on its send thread. Once the listener is
    // gone they are dropped, though already counted.
    if (auto listener = Listener.lock()) listener->SendDataRaw(bytes, RemoteEndPoint);
}

void ThreadLimitedUdpServerConnection::FlushWrites() {
    if (auto listener = Listener.lock()) listener->FlushQueuedSends();
}

bool ThreadLimitedUdpServerConnection::SendDisconnect(const MessageWriter* writer) {
    auto listener = Listener.lock();
    // Removal from the map decides who sends: the first caller erases the entry and sends the
    // packet, a second finds nothing and returns false. From then on a hello from the same
    // endpoint can create a new connection.
    if (!listener || !listener->RemoveConnectionTo(ConnectionId)) return false;
    return SendDisconnectPacket(writer, false);
}

void ThreadLimitedUdpServerConnection::Dispose(bool disposing) {
    if (disposing) SendDisconnect(nullptr);
    if (auto listener = Listener.lock()) {
        // SendDisconnect has already removed the entry when disposing is true; this covers the
        // other case and does nothing when the entry is gone.
        listener->RemoveConnectionTo(ConnectionId);
        listener->RemovePeerRecord(ConnectionId);
    }
    UdpConnection::Dispose(disposing);
}

}  // namespace scrivora
