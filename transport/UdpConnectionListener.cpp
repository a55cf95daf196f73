// The server side: one socket for many peers, connections keyed by endpoint; a repeated hello
// proves nothing about its sender.
#include "transport/UdpConnectionListener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/netio/UdpSocket.h"
#include "platform/runtime/ConfigCheck.h"
#include "transport/BytePrepender.h"
#include "transport/EndPointConversion.h"
#include "transport/ListenerSweep.h"
#include "transport/MessageReader.h"

namespace scrivora {

// ---- listener ------------------------------------------------------------------------

std::shared_ptr<UdpConnectionListener> UdpConnectionListener::Create(const IPEndPoint& endPoint,
                                                                     scrivora::IPMode ipMode,
                                                                     std::shared_ptr<ILogger> logger,
                                                                     std::shared_ptr<SystemTransportRuntime> runtime,
                                                                     ListenerConfig config) {
    // make_shared has to finish before the timers are made: the weak pointer they capture exists
    // only once a shared_ptr owns the listener, so the constructor could not do this.
    auto listener =
        std::make_shared<UdpConnectionListener>(endPoint, ipMode, std::move(logger), std::move(runtime), config);
    // Both timers run from construction, before Start.
    std::weak_ptr<UdpConnectionListener> weak = listener;
    // The callback holds a weak pointer because the listener owns the timer. A strong one would
    // close a cycle (listener, timer, callback, listener) and the destructor would never run.
    listener->reliablePacketTimer_ =
        listener->runtime_->CreateTimer(config.Timer_ReliablePackets_Ms, config.Timer_ReliablePackets_Ms, [weak] {
            if (auto self = weak.lock()) self->ManageReliablePackets();
        });
    listener->clearOldConnectionTimer_ =
        listener->runtime_->CreateTimer(config.Timer_OldConnections_Ms, config.Timer_OldConnections_Ms, [weak] {
            if (auto self = weak.lock()) self->ManageOldConnections();
        });
    return listener;
}

// socket_ is built from the runtime_ member because the parameter has been moved from by then.
// Members are initialised in declaration order, not in the order written here, so runtime_ must
// stay declared before socket_ in the class.
UdpConnectionListener::UdpConnectionListener(const IPEndPoint& endPoint, scrivora::IPMode ipMode,
                                             std::shared_ptr<ILogger> logger,
                                             std::shared_ptr<SystemTransportRuntime> runtime, ListenerConfig config)
    : Logger(std::move(logger)),
      runtime_(std::move(runtime)),
      config_(platform::RequireValid(config, "ListenerConfig")),
      socket_(std::make_unique<platform::UdpSocket>(runtime_->Io())) {
    EndPoint = IPEndPoint::Normalised(endPoint.Address, endPoint.Port);
    IPMode = ipMode;
}

// After a Dispose this cancels the timers and closes the socket a second time, so Cancel and Close
// have to accept being repeated. The null checks cover a listener built without Create, which has
// no timers.
UdpConnectionListener::~UdpConnectionListener() {
    if (reliablePacketTimer_) reliablePacketTimer_->Cancel();
    if (clearOldConnectionTimer_) clearOldConnectionTimer_->Cancel();
    socket_->Close();
}

// Opens, sizes and binds the socket, then starts receiving. Each step runs only if the status so
// far is good, and a failure ends in a SkiffException that carries the socket's error text. The
// listener must already be owned by a shared_ptr, since the receive callbacks lock a weak one.
void UdpConnectionListener::Start() {
    const auto local = ToPlatform(EndPoint);
    const auto family = IPMode == scrivora::IPMode::IPv6 ? platform::AddressFamily::V6 : platform::AddressFamily::V4;
    // An address that does not convert leaves local empty and the status failed, so the block that
    // dereferences local is skipped and the throw below reports the bad address.
    platform::NetStatus status =
        local ? socket_->Open(family, true) : platform::NetStatus::Fail("not a numeric address: " + EndPoint.Address);
    // The results of the buffer size calls are dropped on purpose: a size the system turns down
    // does not stop the listener. Only the bind result decides whether Start goes on.
    if (status) {
        (void)socket_->SetReceiveBufferSize(config_.SendReceiveBufferSize);
        (void)socket_->SetSendBufferSize(config_.SendReceiveBufferSize);
        // A wildcard address binds by port alone, any other address binds to exactly that
        // interface.
        status = local->address.IsAny() ? socket_->Bind(local->port) : socket_->Bind(*local);
    }
    if (!status)
        throw SkiffException("Could not start listening as a SocketException occurred",
                             std::runtime_error(status.Error()));
    // The socket belongs to the listener, so its callbacks hold only a weak pointer. A datagram
    // that arrives while the listener is going away finds lock() empty and is dropped.
    std::weak_ptr<UdpConnectionListener> weak = weak_from_this();
    status = socket_->StartReceiving(
        [weak](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            auto self = weak.lock();
            if (!self) return;
            if (data.empty()) {
                if (self->Logger) self->Logger->WriteInfo("Received 0 bytes");
                return;
            }
            // Bytes beyond ReceiveBufferSize are cut off, not rejected: with a limit of 1000, a
            // datagram of 1200 bytes is handled as its first 1000.
            self->HandleMessage(from, data.subspan(0, std::min<std::size_t>(data.size(), self->ReceiveBufferSize)));
        },
        [weak](const std::string& error) {
            auto self = weak.lock();
            if (self && self->Logger)
                self->Logger->WriteError("SocketException in ListenForAndHandleMessage: " + error);
        });
    if (!status)
        throw SkiffException("Could not start listening as a SocketException occurred",
                             std::runtime_error(status.Error()));
}

std::uint16_t UdpConnectionListener::LocalPort() const { return socket_->LocalPort(); }

// Plain mean over the table, NaN when it is empty, so callers must test for that before comparing.
// UdpConnection starts its ping value at 500 ms, so a fresh peer pulls the mean up: 40 and 500
// give 270.
double UdpConnectionListener::AveragePing() const {
    std::lock_guard lock(allConnectionsLock_);
    double sum = 0;
    for (const auto& [endPoint, connection] : allConnections) sum += connection->AveragePingMs();
    return allConnections.empty() ? std::numeric_limits<double>::quiet_NaN()
                                  : sum / static_cast<double>(allConnections.size());
}

int UdpConnectionListener::ConnectionCount() const {
    std::lock_guard lock(allConnectionsLock_);
    return static_cast<int>(allConnections.size());
}

int UdpConnectionListener::PendingConnectionCount() const {
    std::lock_guard lock(allConnectionsLock_);
    return static_cast<int>(std::count_if(allConnections.begin(), allConnections.end(),
                                          [](const auto& entry) { return entry.second->IsPending(); }));
}

int UdpConnectionListener::SendQueueLength() const { throw std::logic_error("SendQueueLength is not implemented"); }
int UdpConnectionListener::ReceiveQueueLength() const {
    throw std::logic_error("ReceiveQueueLength is not implemented");
}

// Returns a shared_ptr so that the connection outlives the lock: another thread may erase the
// entry right after this returns, while the caller still uses the result.
std::shared_ptr<UdpServerConnection> UdpConnectionListener::Find(const platform::IpEndpoint& key) const {
    std::lock_guard lock(allConnectionsLock_);
    auto found = allConnections.find(key);
    return found == allConnections.end() ? nullptr : found->second;
}

// Routes one datagram. A known peer's packet goes straight to its connection. From an unknown peer
// only a hello counts: it is refused, or it gets a table entry, is announced through
// InvokeNewConnection and is then received like any other packet.
void UdpConnectionListener::HandleMessage(const platform::IpEndpoint& from, std::span<const std::uint8_t> datagram) {
    constexpr int prefix = BytePrepender::RANDOM_BYTES_AT_START;
    const int n = static_cast<int>(datagram.size());
    if (n < prefix) {
        if (Logger) Logger->WriteInfo("We'll ignore a message where bytes remaining is already negative on receive!");
        return;
    }
    // A datagram of exactly 8 bytes leaves an empty packet, and all_of is true for an empty range,
    // so it is dropped here too. That is what makes reading packet[0] below valid. An unreliable
    // packet (option 0) whose payload is all zeros is also dropped.
    const auto packet = datagram.subspan(prefix);
    if (std::all_of(packet.begin(), packet.end(), [](std::uint8_t b) { return b == 0; })) {
        if (Logger)
            Logger->WriteInfo("Received " + std::to_string(n - prefix) +
                              " bytes which were all 0 ... we'll ignore those!");
        return;
    }
    // A repeated hello proves nothing about the sender; anything else takes it off pending.
    const bool hello = packet[0] == static_cast<std::uint8_t>(UdpSendOption::Hello);
    // Find, the insert below and RemoveConnectionTo must all use the form Key returns, or a peer's
    // entry would not be found again.
    const platform::IpEndpoint key = Key(from);
    if (auto connection = Find(key)) {
        if (!hello) connection->MarkHeardFrom();
        connection->HandleReceive(MessageReader::Get(packet), n - prefix);
        return;
    }

    // Only a hello from a new peer gets here (or a datagram racing its peer's removal):
    // the text form is made for the new connection and the logs.
    const IPEndPoint sender = FromPlatform(key);
    std::shared_ptr<UdpServerConnection> created;
    std::shared_ptr<UdpServerConnection> existing;
    std::shared_ptr<UdpServerConnection> evicted;
    std::vector<std::uint8_t> response;
    bool refused = false;
    {
        // The table is searched again because Find released the lock: another thread may have
        // added this peer since. From here to the insert the lock stays held, so two hellos from
        // one endpoint cannot create two connections.
        std::lock_guard lock(allConnectionsLock_);
        if (auto found = allConnections.find(key); found != allConnections.end()) {
            existing = found->second;
        } else if (hello) {
            // One pass counts the pending connections, counts those that share the sender's
            // address whatever their port, and finds the oldest. On equal creation times the first
            // one met stays.
            int pending = 0;
            int pendingFromSender = 0;
            auto oldestPending = allConnections.end();
            for (auto it = allConnections.begin(); it != allConnections.end(); ++it) {
                if (!it->second->IsPending()) continue;
                ++pending;
                if (it->first.address == key.address) ++pendingFromSender;
                if (oldestPending == allConnections.end() ||
                    it->second->CreatedAtMs() < oldestPending->second->CreatedAtMs())
                    oldestPending = it;
            }
            // The per-address limit is tested apart from the table limits and refuses even when an
            // eviction could make room, so one address cannot keep pushing out other peers'
            // pending entries. Example: with MaxConnections 100 and 100 entries, 3 of them
            // pending, a hello from a new address replaces the oldest of the 3. With none pending
            // it is refused.
            const bool senderFull = pendingFromSender >= config_.MaxPendingPerAddress;
            const bool tableFull = pending >= config_.MaxPendingConnections ||
                                   static_cast<int>(allConnections.size()) >= config_.MaxConnections;
            // A full table gives up its oldest silent hello for the new one: hellos that
            // are never followed up then only ever hold the table for a moment.
            if (senderFull || (tableFull && oldestPending == allConnections.end())) {
                Statistics.AddHelloRefused();
                // Logs at counts 1, 1001, 2001 and so on, so a flood of hellos does not become a
                // flood of log lines.
                if (Logger && Statistics.HellosRefused() % 1000 == 1) {
                    std::string text = sender.ToString();
                    text.append(senderFull ? " Refusing a hello: too many silent hellos from this address ("
                                           : " Refusing a hello: the connection table is full (")
                        .append(std::to_string(Statistics.HellosRefused()))
                        .append(" refused so far)");
                    Logger->WriteWarning(text);
                }
                // response is still empty on this path, so the sender gets no answer. Only
                // AcceptConnection can fill one in.
                refused = true;
            } else if (AcceptConnection && !AcceptConnection(sender, packet, response)) {
                refused = true;
            } else {
                // The eviction waits until AcceptConnection has agreed, so a hello that is turned
                // down costs no pending peer its place.
                if (tableFull) {
                    evicted = oldestPending->second;
                    allConnections.erase(oldestPending);
                }
                created =
                    std::make_shared<UdpServerConnection>(weak_from_this(), EndPoint, sender, IPMode, Logger, runtime_);
                if (!allConnections.emplace(key, created).second)
                    throw SkiffException("Failed to add a connection. This should never happen.");
            }
        } else {
            return;  // not a hello, no connection: dropped without a word
        }
    }
    // Disposal has to wait until the lock is released: it calls RemoveConnectionTo, which takes
    // the same lock, and it may write a disconnect packet. The entry is already erased, and
    // evicted keeps the object alive until here.
    if (evicted) evicted->Dispose();
    if (existing) {
        if (!hello) existing->MarkHeardFrom();
        existing->HandleReceive(MessageReader::Get(packet), n - prefix);
        return;
    }
    // A refusal leaves no connection behind, so its answer goes directly to the endpoint through
    // the listener's socket.
    if (refused || !created) {
        if (!response.empty()) SendData(response, key);
        return;
    }

    // Start comes before the callback, so the handler is given a connection that is already
    // Connected and can send on it.
    created->Start();
    if (Logger)
        Logger->WriteInfo("[" + sender.Address + ":" + std::to_string(sender.Port) +
                          "] Handling 'Hello' message in new connection callback ...");
    // Shows the handler only the handshake bytes: offset 4 skips the option byte, the two id bytes
    // and the zero byte, and 12 is the 8-byte prefix plus those 4. A datagram of 20 bytes gives a
    // length of 8, one of 10 gives 0 instead of -2.
    MessageReader* handshake = MessageReader::Get(packet);
    handshake->Offset = 4;
    handshake->Length = std::max(0, n - 12);
    handshake->SetPosition(0);
    InvokeNewConnection(handshake, created);
    // The same reader is widened back to the whole packet, because HandleReceive expects the
    // option byte first. HandleReceive consumes the reader, so the handler above must neither
    // release nor keep it.
    handshake->Offset = 0;
    handshake->Length = n - prefix;
    handshake->SetPosition(0);
    created->HandleReceive(handshake, n - prefix);
}

void UdpConnectionListener::SendData(std::span<const std::uint8_t> bytes, const IPEndPoint& endPoint) {
    // An endpoint that is not a numeric address is skipped silently.
    if (const auto to = ToPlatform(endPoint)) SendData(bytes, *to);
}

void UdpConnectionListener::SendDataSync(std::span<const std::uint8_t> bytes, const IPEndPoint& endPoint) {
    if (const auto to = ToPlatform(endPoint)) SendDataSync(bytes, *to);
}

void UdpConnectionListener::SendData(std::span<const std::uint8_t> bytes, const platform::IpEndpoint& to) {
    // Sends after Close are dropped quietly, which lets connections outlive the socket.
    if (!socket_->IsOpen()) return;
    const platform::NetStatus status = socket_->SendTo(BytePrepender::Prefix(runtime_->NowMs()), bytes, to);
    // Counts the packet without its 8-byte prefix.
    Statistics.AddBytesSent(static_cast<std::int64_t>(bytes.size()));
    // The socket is checked again because another thread may close it during the send. A failure
    // caused by that is expected and not logged.
    if (!status && socket_->IsOpen() && Logger)
        Logger->WriteError("Could not send data as a SocketException occurred: " + status.Error());
}

void UdpConnectionListener::FlushQueuedSends() {
    if (socket_) socket_->FlushQueuedSends();
}

void UdpConnectionListener::SendDataSync(std::span<const std::uint8_t> bytes, const platform::IpEndpoint& to) {
    if (!socket_->IsOpen()) return;
    (void)socket_->SendTo(BytePrepender::Prefix(runtime_->NowMs()), bytes, to);
    Statistics.AddBytesSent(static_cast<std::int64_t>(bytes.size()));
}

// Erasing a missing key does nothing, so a connection that was evicted or swept earlier can still
// call this from its Dispose. The erase gives up the table's reference, so code that disposes a
// connection should hold one of its own.
void UdpConnectionListener::RemoveConnectionTo(const IPEndPoint& endPoint) {
    const auto peer = ToPlatform(endPoint);
    if (!peer) return;  // never a key: every key came from a received datagram
    std::lock_guard lock(allConnectionsLock_);
    allConnections.erase(Key(*peer));
}

// The sweep works on a copied list with the lock released. A connection disposed during it would
// come back through RemoveConnectionTo, which takes the lock and changes the map. The copied
// pointers also keep each connection alive until the sweep ends.
void UdpConnectionListener::ManageReliablePackets() {
    std::vector<std::shared_ptr<UdpServerConnection>> connections;
    {
        std::lock_guard lock(allConnectionsLock_);
        connections.reserve(allConnections.size());
        for (const auto& [endPoint, connection] : allConnections) connections.push_back(connection);
    }
    SweepListenerConnections(connections, runtime_->NowMs(), config_.PendingConnectionTimeoutMs, Logger.get());
}

// Drops entries that left the Connected state without removing themselves. The keys are gathered
// first and erased afterwards, since erasing inside the loop would invalidate its iterator.
void UdpConnectionListener::ManageOldConnections() {
    std::vector<platform::IpEndpoint> stale;
    {
        std::lock_guard lock(allConnectionsLock_);
        for (const auto& [endPoint, connection] : allConnections) {
            if (connection->State() != ConnectionState::Connected) stale.push_back(endPoint);
        }
        if (!stale.empty() && Logger)
            Logger->WriteInfo("We have " + std::to_string(stale.size()) +
                              " connection(s) that are not actually connected anymore!");
        for (const auto& endPoint : stale) allConnections.erase(endPoint);
    }
}

// Connections are disposed from a copy, because each one erases itself from the map under the same
// lock. They go before the socket closes: SendDataSync returns at once on a closed socket, so the
// disconnect packets would otherwise be lost.
void UdpConnectionListener::Dispose(bool disposing) {
    std::vector<std::shared_ptr<UdpServerConnection>> connections;
    {
        std::lock_guard lock(allConnectionsLock_);
        for (const auto& [endPoint, connection] : allConnections) connections.push_back(connection);
    }
    for (const auto& connection : connections) connection->Dispose();
    {
        std::lock_guard lock(allConnectionsLock_);
        allConnections.clear();
    }
    socket_->Close();
    if (reliablePacketTimer_) reliablePacketTimer_->Cancel();
    if (clearOldConnectionTimer_) clearOldConnectionTimer_->Cancel();
    ConnectionListener::Dispose(disposing);
}

// ---- server connection ---------------------------------------------------------------

UdpServerConnection::UdpServerConnection(std::weak_ptr<UdpConnectionListener> listener, const IPEndPoint& localEndPoint,
                                         const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                                         std::shared_ptr<ILogger> logger, std::shared_ptr<TransportRuntime> runtime)
    : UdpConnection(std::move(logger), std::move(runtime)), Listener(std::move(listener)) {
    LocalEndPoint = localEndPoint;
    RemoteEndPoint = remoteEndPoint;
    // Converted once here, so that no write has to parse the address text again. If it does not
    // convert, remote_ stays empty and both write methods send nothing.
    remote_ = ToPlatform(RemoteEndPoint);
    IPMode = ipMode;
    // The listener compares this time to choose which pending connection to evict.
    createdAtMs_ = runtime_->NowMs();
}

// The server side counts as Connected as soon as its hello is accepted, without waiting for
// another packet from the peer.
void UdpServerConnection::Start() {
    ChangeState(ConnectionState::Connected);
    InitializeKeepAliveTimer();
}

void UdpServerConnection::Connect(std::span<const std::uint8_t>, int) {
    throw std::logic_error("Cannot manually connect a UdpServerConnection, did you mean to use UdpClientConnection?");
}

void UdpServerConnection::ConnectAsync(std::span<const std::uint8_t>) {
    throw std::logic_error("Cannot manually connect a UdpServerConnection, did you mean to use UdpClientConnection?");
}

void UdpServerConnection::WriteBytesToConnection(std::span<const std::uint8_t> bytes) {
    Statistics.LogPacketSend(static_cast<int>(bytes.size()));
    if (!remote_) return;
    // The listener's table owns the connections, so the link back is weak. Once the listener is
    // gone, writes are dropped.
    if (auto listener = Listener.lock()) listener->SendData(bytes, *remote_);
}

// The socket is shared by all peers of the listener, so this flush is not limited to this
// connection's own packets.
void UdpServerConnection::FlushWrites() {
    if (auto listener = Listener.lock()) listener->FlushQueuedSends();
}

void UdpServerConnection::WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) {
    if (!remote_) return;
    if (auto listener = Listener.lock()) listener->SendDataSync(bytes, *remote_);
}

// Leaves the table first, so later datagrams from this peer no longer reach the connection. The
// disconnect packet can still go out, since it is sent through Listener and remote_ and needs no
// table entry. It has to precede the base Dispose, and with disposing false none is sent.
void UdpServerConnection::Dispose(bool disposing) {
    if (auto listener = Listener.lock()) listener->RemoveConnectionTo(RemoteEndPoint);
    if (disposing) SendDisconnect(nullptr);
    UdpConnection::Dispose(disposing);
}

}  // namespace scrivora
