// The relay client's connection: its own socket, datagrams accepted only from the relay it
// connected to.
#include "transport/PolledUdpClientConnection.h"

#include <algorithm>
#include <thread>

#include "platform/netio/UdpSocket.h"
#include "platform/runtime/ConfigCheck.h"
#include "transport/BytePrepender.h"
#include "transport/EndPointConversion.h"
#include "transport/MessageWriter.h"

namespace scrivora {

// Runs the client side of a relay connection, from opening the socket through the hello exchange
// to disposal. ConnectAsync opens and binds the socket, starts receiving unless the caller polls,
// and sends the hello; its acknowledgement moves the state to Connected. Incoming datagrams reach
// OnDatagram from the socket's callback or from Poll and go on to the base class. Reliable sends
// pass through a pacer that may queue them, while other sends go straight to the base. Callbacks
// handed to the socket and the pacer hold weak references, so the object must be owned by a
// shared_ptr, as Create arranges.
std::shared_ptr<PolledUdpClientConnection> PolledUdpClientConnection::Create(
    std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
    std::shared_ptr<SystemTransportRuntime> runtime, ClientConnectionConfig config) {
    return std::make_shared<PolledUdpClientConnection>(std::move(logger), remoteEndPoint, ipMode, std::move(runtime),
                                                       config);
}

// The base receives a copy of runtime before the member takes it by move. socket_ is built from
// systemRuntime_, so systemRuntime_ has to be declared ahead of it in the class.
PolledUdpClientConnection::PolledUdpClientConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint,
                                                     scrivora::IPMode ipMode,
                                                     std::shared_ptr<SystemTransportRuntime> runtime,
                                                     ClientConnectionConfig config)
    : UdpConnection(std::move(logger), runtime),
      systemRuntime_(std::move(runtime)),
      config_(platform::RequireValid(config, "ClientConnectionConfig")),
      socket_(std::make_unique<platform::UdpSocket>(systemRuntime_->Io())) {
    RemoteEndPoint = IPEndPoint::Normalised(remoteEndPoint.Address, remoteEndPoint.Port);
    IPMode = ipMode;
    // Stays empty when the address is not numeric. Nothing is thrown here; ConnectAsync reports
    // it, and the send and receive paths test for it.
    remote_ = ToPlatform(RemoteEndPoint);
}

PolledUdpClientConnection::~PolledUdpClientConnection() {
    // Destroyed without Dispose: the socket closes without a disconnect packet (the pacer
    // stops as it is destroyed).
    socket_->Close();
}

std::uint16_t PolledUdpClientConnection::LocalPort() const { return socket_->LocalPort(); }

void PolledUdpClientConnection::ConnectAsync(std::span<const std::uint8_t> handshakeBytes) {
    // Set before anything can arrive, because OnHelloAcknowledged ignores an acknowledgement in
    // any other state.
    ChangeState(ConnectionState::Connecting);
    const auto family = IPMode == scrivora::IPMode::IPv6 ? platform::AddressFamily::V6 : platform::AddressFamily::V4;
    platform::NetStatus status = remote_
                                     ? socket_->Open(family, true)
                                     : platform::NetStatus::Fail("not a numeric address: " + RemoteEndPoint.Address);
    // Port 0 lets the system pick a free local port, which LocalPort reports afterwards.
    if (status) status = socket_->Bind(0);
    if (!status) {
        StoreState(ConnectionState::NotConnected);
        throw SkiffException("A SocketException occurred while binding to the port.",
                             std::runtime_error(status.Error()));
    }
    RestartConnection();

    // The socket belongs to this connection, so a shared_ptr captured in its callbacks would form
    // a cycle and keep both alive. Each callback locks the weak pointer and does nothing once the
    // connection is gone.
    std::weak_ptr<Connection> weak = weak_from_this();
    // When the caller's thread receives, nothing is started here and status keeps the successful
    // bind, so the check below passes. Datagrams are then read only inside Poll.
    if (!config_.ReceiveOnCallerThread)
        status = socket_->StartReceiving(
            [weak](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
                if (auto self = weak.lock())
                    static_cast<PolledUdpClientConnection*>(self.get())->OnDatagram(from, data);
            },
            [weak](const std::string& error) {
                auto self = weak.lock();
                if (!self) return;
                static_cast<PolledUdpClientConnection*>(self.get())
                    ->DisconnectInternal(SkiffInternalErrors::SocketExceptionReceive,
                                         "Socket exception while reading data: " + error);
            });
    // Unlike a failed open or bind, this failure does not throw: the connection is logged and
    // disposed, and the caller has to look at the state.
    if (!status) {
        if (Logger) Logger->WriteError("Could not start receiving: " + status.Error());
        Dispose();
        return;
    }
    SendHello(handshakeBytes, [weak] {
        if (auto self = weak.lock()) static_cast<PolledUdpClientConnection*>(self.get())->OnHelloAcknowledged();
    });
}

void PolledUdpClientConnection::OnHelloAcknowledged() {
    // An acknowledgement that comes after a disconnect, or a second one, must not bring the
    // connection back to Connected or start the timer again.
    if (State() != ConnectionState::Connecting) return;
    if (Logger) Logger->WriteInfo("We've received an ack for our hello msg!");
    InitializeKeepAliveTimer();
    ChangeState(ConnectionState::Connected);
}

void PolledUdpClientConnection::Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) {
    ConnectAsync(handshakeBytes);
    // Waits in steps of 100 ms, so the timeout is rounded up: 250 gives three sleeps, about 300
    // ms. Running out of time throws nothing and leaves the state at Connecting, so callers must
    // check State() afterwards. The periodic step runs here so that resends go on while this
    // thread is blocked.
    for (int waited = 0; waited < timeoutMs && State() == ConnectionState::Connecting; waited += 100) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        RunPeriodicStep();
    }
}

void PolledUdpClientConnection::RunPeriodicStep() {
    // Each step has its own try block, so an exception in the resends does not skip the reliable
    // packet work.
    try {
        ResendPacketsIfNeeded();
    } catch (const std::exception& error) {
        if (Logger) Logger->WriteError(std::string("ResendPacketsIfNeeded: ") + error.what());
    }
    try {
        ManageReliablePackets();
    } catch (const std::exception& error) {
        if (Logger) Logger->WriteError(std::string("ManageReliablePackets: ") + error.what());
    }
}

int PolledUdpClientConnection::Poll(int timeoutMs) {
    if (!config_.ReceiveOnCallerThread || !socket_->IsOpen()) return 0;
    int received = 0;
    const platform::NetStatus status = socket_->ReceiveNow(
        timeoutMs,
        [this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) { OnDatagram(from, data); }, 64,
        &received);
    // A handler run by ReceiveNow may close the socket. A failure after that is the result of
    // closing and is not reported as a socket error.
    if (!status && socket_->IsOpen())
        DisconnectInternal(SkiffInternalErrors::SocketExceptionReceive,
                           "Socket exception while reading data: " + status.Error());
    return received;
}

void PolledUdpClientConnection::OnDatagram(const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
    // Counted before the sender check, so datagrams from other senders use up the logged ones too.
    // The counter stops at the limit and cannot overflow.
    if (packagesReceived_.load() < FirstPacketsLogged) {
        ++packagesReceived_;
        if (Logger) Logger->WriteInfo("We've just received a package!");
    }
    // The sender is checked first: anyone could send an empty datagram to our port. It is
    // compared as an address, not as text: every datagram passes here.
    if (!remote_ || from.port != remote_->port || from.address.Unmapped() != remote_->address.Unmapped()) return;
    // An empty datagram from the relay never reaches ReceivePacket, whichever branch is taken.
    if (data.empty()) {
        if (ZeroBytesEndTheConnection()) {
            DisconnectInternal(SkiffInternalErrors::ReceivedZeroBytes, "Received 0 bytes");
        } else if (Logger) {
            Logger->WriteInfo("Received 0 bytes");
        }
        return;
    }
    ReceivePacket(data.subspan(0, std::min<std::size_t>(data.size(), ReceiveBufferSize)));
}

void PolledUdpClientConnection::WriteBytesToConnection(std::span<const std::uint8_t> bytes) {
    if (!remote_ || !socket_->IsOpen()) return;  // disposed: nothing more goes out
    const auto prefix = BytePrepender::Prefix(runtime_->NowMs());
    // Counts the packet without the prefix, so the statistics are lower than the bytes handed to
    // the socket.
    Statistics.LogPacketSend(static_cast<int>(bytes.size()));
    const platform::NetStatus status = socket_->SendTo(prefix, bytes, *remote_);
    if (!status && socket_->IsOpen()) {
        DisconnectInternal(SkiffInternalErrors::SocketExceptionSend,
                           "Could not send data as a SocketException occurred: " + status.Error());
    }
}

void PolledUdpClientConnection::FlushWrites() { socket_->FlushQueuedSends(); }

// Unlike WriteBytesToConnection, this ignores the send result and leaves the statistics alone, so
// a failure here cannot start a disconnect.
void PolledUdpClientConnection::WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) {
    if (!remote_ || !socket_->IsOpen()) return;
    (void)socket_->SendTo(BytePrepender::Prefix(runtime_->NowMs()), bytes, *remote_);
}

// ---- paced reliable sends --------------------------------------------------------------

int PolledUdpClientConnection::IdsFor(int position) const {
    // Counts the reliable ids a message uses: one if it fits whole, otherwise one per fragment,
    // rounded up. If a piece held 500 bytes, 1200 bytes would need (1200 + 499) / 500 = 3 ids.
    if (position <= FragmentThreshold) return 1;
    const int piece = FragmentThreshold - MessageFragment::headerSizeBytes;
    return (position + piece - 1) / piece;
}

SendErrors PolledUdpClientConnection::SendNow(SendPacer::Message& message) {
    // Takes the bytes out of the message, so a message can be sent only once. The constructor sets
    // Length from them but leaves Position at 0 and the option at None, so both are restored by
    // hand. The writer is a local, not a pooled one, and needs no Recycle.
    MessageWriter writer(std::move(message.bytes));
    writer.Position = message.position;
    writer.SendOption = message.option;
    // The qualified call goes past this class's Send, which would hand the message back to the
    // pacer.
    return UdpConnection::Send(writer);
}

SendPacer& PolledUdpClientConnection::Pacer() {
    // Several threads may send first, and call_once makes sure they share one pacer. This cannot
    // move into the constructor, where weak_from_this() is still empty.
    std::call_once(pacerOnce_, [this] {
        std::weak_ptr<Connection> weak = weak_from_this();
        auto sink = [weak](SendPacer::Message& message) {
            auto self = weak.lock();
            if (!self) return SendErrors::Disconnected;
            return static_cast<PolledUdpClientConnection*>(self.get())->SendNow(message);
        };
        auto failed = [weak](SendErrors result) {
            auto self = weak.lock();
            // Casting a null pointer gives null, so the one test below also covers a connection
            // that is already gone.
            auto* connection = static_cast<PolledUdpClientConnection*>(self.get());
            if (connection && connection->Logger)
                connection->Logger->WriteWarning(connection->EndPointText() +
                                                 " A queued reliable send failed: " + ToString(result));
        };
        pacer_ = std::make_unique<SendPacer>(runtime_, config_.MinReliableIdIntervalMs, sink, failed);
    });
    return *pacer_;
}

SendErrors PolledUdpClientConnection::Send(const MessageWriter& writer) {
    if (State() != ConnectionState::Connected) return SendErrors::Disconnected;
    // Messages sent with None, and all messages when the interval is zero or less, skip the pacer.
    if (writer.SendOption == SendOption::None || config_.MinReliableIdIntervalMs <= 0)
        return UdpConnection::Send(writer);
    if (writer.Length < 3) return SendErrors::Unknown;
    // Its turn has come: straight from the caller's writer, no copy into the queue.
    if (Pacer().TakeTurn(IdsFor(writer.Position))) return UdpConnection::Send(writer);
    // The bytes are copied because the caller may clear or recycle its writer as soon as Send
    // returns. Only Length bytes are taken, not the whole buffer, and Position travels separately
    // because it can differ from Length.
    return Pacer().Submit({{writer.Buffer.begin(), writer.Buffer.begin() + writer.Length},
                           writer.Position,
                           writer.SendOption,
                           IdsFor(writer.Position)});
}

int PolledUdpClientConnection::QueuedReliableSends() const {
    // The first call may make the pacer; that changes no observable state.
    return const_cast<PolledUdpClientConnection*>(this)->Pacer().Queued();
}

// ---- disconnect and disposal -----------------------------------------------------------

bool PolledUdpClientConnection::SendDisconnect(const MessageWriter* writer) {
    // What the user sent goes out first.
    if (State() == ConnectionState::Connected) Pacer().Flush();
    return SendDisconnectPacket(writer, false);
}

void PolledUdpClientConnection::Dispose(bool disposing) {
    // The order matters: the disconnect, and the queued sends flushed before it, need an open
    // socket, so the pacer stops and the socket closes only afterwards. With disposing false no
    // disconnect is sent.
    if (disposing) SendDisconnect(nullptr);
    Pacer().Stop();
    socket_->Close();
    UdpConnection::Dispose(disposing);
}

}  // namespace scrivora
