// A connection whose datagrams go to a sink, the test seam of the reliability protocol.
#include "transport/sim/InMemoryConnection.h"

#include <stdexcept>

#include "transport/BytePrepender.h"

namespace scrivora::sim {

// Runs UdpConnection without a socket: outgoing bytes go to a sink, and InMemoryPair joins two
// such connections through one LinkSimulator per direction. A client send passes through
// WriteBytesToConnection, the client's sink and the ClientToServer link to the server's Receive;
// replies take the mirrored path. Both ends and both links share one SimulatedRuntime. The
// callbacks find their connection through weak pointers, so it must be owned by a shared_ptr, as
// Create arranges.
std::shared_ptr<InMemoryConnection> InMemoryConnection::Create(std::shared_ptr<ILogger> logger,
                                                               std::shared_ptr<SimulatedRuntime> runtime,
                                                               DatagramSink sink,
                                                               FragmentReceiverConfig fragmentConfig) {
    return std::make_shared<InMemoryConnection>(std::move(logger), std::move(runtime), std::move(sink), fragmentConfig);
}

InMemoryConnection::InMemoryConnection(std::shared_ptr<ILogger> logger, std::shared_ptr<SimulatedRuntime> runtime,
                                       DatagramSink sink, FragmentReceiverConfig fragmentConfig)
    : UdpConnection(std::move(logger), std::move(runtime), fragmentConfig), sink_(std::move(sink)) {
    RemoteEndPoint = IPEndPoint{"127.0.0.1", 0};
}

InMemoryConnection::~InMemoryConnection() {
    // Covers a connection that is released without Dispose.
    if (resendTimer_) resendTimer_->Cancel();
}

void InMemoryConnection::StartResendTimer() {
    // The connection owns the timer, so a strong pointer in the callback could keep both alive.
    // weak_from_this is empty until a shared_ptr owns the object, so this cannot be called from
    // the constructor.
    std::weak_ptr<Connection> weak = weak_from_this();
    resendTimer_ = runtime_->CreateTimer(ResendPassIntervalMs, ResendPassIntervalMs, [weak] {
        if (auto self = weak.lock()) static_cast<InMemoryConnection*>(self.get())->ManageReliablePackets();
    });
}

void InMemoryConnection::ConnectAsync(std::span<const std::uint8_t> handshakeBytes) {
    // Must precede SendHello, because the ack callback does nothing in any state but Connecting.
    ChangeState(ConnectionState::Connecting);
    StartResendTimer();
    std::weak_ptr<Connection> weak = weak_from_this();
    SendHello(handshakeBytes, [weak] {
        auto self = std::static_pointer_cast<InMemoryConnection>(weak.lock());
        // A late ack must not bring back a connection that has already left Connecting, for
        // instance through a disconnect.
        if (!self || self->State() != ConnectionState::Connecting) return;
        if (self->Logger) self->Logger->WriteInfo("We've received an ack for our hello msg!");
        self->InitializeKeepAliveTimer();
        self->ChangeState(ConnectionState::Connected);
    });
}

void InMemoryConnection::Connect(std::span<const std::uint8_t>, int) {
    throw SkiffException("A blocking connect is not available on the simulated wire; use ConnectAsync.");
}

void InMemoryConnection::StartAsServer() {
    ChangeState(ConnectionState::Connected);
    InitializeKeepAliveTimer();
    StartResendTimer();
}

void InMemoryConnection::WriteBytesToConnection(std::span<const std::uint8_t> bytes) {
    // Counts the size before PrependRandomData runs, and counts the packet even when there is no
    // sink.
    Statistics.LogPacketSend(static_cast<int>(bytes.size()));
    if (sink_) sink_(BytePrepender::PrependRandomData(bytes, runtime_->NowMs()));
}

void InMemoryConnection::Dispose(bool disposing) {
    // The disconnect goes out before the base class disposes of the connection.
    if (disposing) SendDisconnect(nullptr);
    if (resendTimer_) resendTimer_->Cancel();
    UdpConnection::Dispose(disposing);
}

InMemoryPair InMemoryPair::Create(std::shared_ptr<SimulatedRuntime> runtime, LinkConditions clientToServer,
                                  LinkConditions serverToClient, std::uint32_t seed, std::shared_ptr<ILogger> logger) {
    InMemoryPair pair;
    pair.Runtime = runtime;
    pair.ClientToServer = std::make_shared<LinkSimulator>(runtime, clientToServer, seed);
    // Seed 1 gives the links 1 and 7920, so one number repeats a whole run. The two seeds differ
    // for every input, even when the product wraps: their difference, seed * 7918 + 1, is odd and
    // so never zero.
    pair.ServerToClient = std::make_shared<LinkSimulator>(runtime, serverToClient, seed * 7919u + 1u);
    std::weak_ptr<LinkSimulator> toServer = pair.ClientToServer;
    std::weak_ptr<LinkSimulator> toClient = pair.ServerToClient;
    pair.Client = InMemoryConnection::Create(logger, runtime, [toServer](std::vector<std::uint8_t> datagram) {
        if (auto link = toServer.lock()) link->Send(std::move(datagram));
    });
    pair.Server = InMemoryConnection::Create(logger, runtime, [toClient](std::vector<std::uint8_t> datagram) {
        if (auto link = toClient.lock()) link->Send(std::move(datagram));
    });
    // Strong pointers here and in the sinks would close a ring from client to link to server to
    // link and back, and nothing in it would be freed. Once a target is gone, its datagrams are
    // dropped.
    std::weak_ptr<InMemoryConnection> client = pair.Client;
    std::weak_ptr<InMemoryConnection> server = pair.Server;
    pair.ClientToServer->SetDestination([server](std::vector<std::uint8_t> datagram) {
        if (auto connection = server.lock()) connection->Receive(datagram);
    });
    pair.ServerToClient->SetDestination([client](std::vector<std::uint8_t> datagram) {
        if (auto connection = client.lock()) connection->Receive(datagram);
    });
    // Only the server is started, after both links have their destinations; the client stays idle
    // until the caller uses ConnectAsync.
    pair.Server->StartAsServer();
    return pair;
}

}  // namespace scrivora::sim
