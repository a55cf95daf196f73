// The self-contained client connection: resend pass every 100 ms on the I/O thread, and a connect
// that can be waited on.
#include "transport/UdpClientConnection.h"

#include <chrono>

namespace scrivora {

// Gives the polled client connection its own resend timer and a connect that blocks. Create builds
// the object and then arms the resend and keep-alive timers through Start; each resend tick runs
// ManageReliablePackets. Connect starts the handshake and sleeps in WaitOnConnect until SetState
// signals Connected; SetState, Dispose and the waiter share one lock and condition variable.
std::shared_ptr<UdpClientConnection> UdpClientConnection::Create(std::shared_ptr<ILogger> logger,
                                                                 const IPEndPoint& remoteEndPoint,
                                                                 scrivora::IPMode ipMode,
                                                                 std::shared_ptr<SystemTransportRuntime> runtime,
                                                                 ClientConnectionConfig config) {
    auto connection =
        std::make_shared<UdpClientConnection>(std::move(logger), remoteEndPoint, ipMode, std::move(runtime), config);
    connection->Start();
    return connection;
}

UdpClientConnection::UdpClientConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint,
                                         scrivora::IPMode ipMode, std::shared_ptr<SystemTransportRuntime> runtime,
                                         ClientConnectionConfig config)
    : PolledUdpClientConnection(std::move(logger), remoteEndPoint, ipMode, std::move(runtime), config) {}

UdpClientConnection::~UdpClientConnection() {
    if (reliablePacketTimer_) reliablePacketTimer_->Cancel();
}

void UdpClientConnection::Start() {
    // The timers need the shared owner, so they start once Create has made it.
    std::weak_ptr<Connection> weak = weak_from_this();
    // The tick holds a weak reference, so the timer does not keep the connection alive and a late
    // tick finds nothing to run on.
    reliablePacketTimer_ = runtime_->CreateTimer(ResendPassIntervalMs, ResendPassIntervalMs, [weak] {
        if (auto self = weak.lock()) static_cast<UdpClientConnection*>(self.get())->ManageReliablePackets();
    });
    InitializeKeepAliveTimer();
}

void UdpClientConnection::SetState(ConnectionState state) {
    if (state != ConnectionState::Connected) return;
    // Locking before the notify keeps it from falling between a waiter's check of State() and its
    // sleep, where it would be lost.
    std::lock_guard lock(connectWaitLock_);
    connected_.notify_all();
}

bool UdpClientConnection::WaitOnConnect(int timeoutMs) {
    std::unique_lock lock(connectWaitLock_);
    return connected_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this] { return State() == ConnectionState::Connected; });
}

void UdpClientConnection::Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) {
    ConnectAsync(handshakeBytes);
    if (!WaitOnConnect(timeoutMs)) {
        // Disposed before the throw, so a caller that catches the timeout is not left with a
        // connection that still resends its hello.
        Dispose();
        throw SkiffException("Connection attempt timed out.");
    }
}

void UdpClientConnection::Dispose(bool disposing) {
    if (reliablePacketTimer_) reliablePacketTimer_->Cancel();
    PolledUdpClientConnection::Dispose(disposing);
    std::lock_guard lock(connectWaitLock_);
    connected_.notify_all();
}

}  // namespace scrivora
