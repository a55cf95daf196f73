#pragma once
// The client connection the relay client opens to each relay: a UDP socket of its own,
// bound to a system-chosen port, receiving on the network I/O thread. Its owner calls
// RunPeriodicStep at a steady short interval from ConnectAsync until disposal; without it
// nothing (the hello included) is ever resent or timed out.
//
// Reliable sends take at most one id per millisecond on average, but the caller never
// waits: a send that comes too soon is queued and sent from the I/O thread when its time
// comes (SendPacer, on the connection's runtime). A disconnect sends whatever is still
// queued first.
#include <atomic>
#include <cstdint>
#include <string>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/netio/IpAddress.h"
#include "transport/SendPacer.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/UdpConnection.h"

namespace scrivora::platform {
class UdpSocket;
}

namespace scrivora {

struct ClientConnectionConfig {
    // The smallest average spacing of reliable ids.
    int MinReliableIdIntervalMs = 1;
    // When set, nothing is received on the I/O thread: the owner calls Poll, which waits on
    // the connection's own socket and handles what came on the owner's thread (the hello's
    // acknowledgement included), so a reply reaches the owner without a thread hop.
    bool ReceiveOnCallerThread = false;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (MinReliableIdIntervalMs < 0) return "MinReliableIdIntervalMs must not be negative";
        return {};
    }
};

class PolledUdpClientConnection : public UdpConnection {
public:
    static constexpr int ReceiveBufferSize = 8096;
    static constexpr int FirstPacketsLogged = 10;

    static std::shared_ptr<PolledUdpClientConnection> Create(std::shared_ptr<ILogger> logger,
                                                             const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                                                             std::shared_ptr<SystemTransportRuntime> runtime,
                                                             ClientConnectionConfig config = {});
    PolledUdpClientConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint,
                              scrivora::IPMode ipMode, std::shared_ptr<SystemTransportRuntime> runtime,
                              ClientConnectionConfig config);
    ~PolledUdpClientConnection() override;
    using UdpConnection::Dispose;

    // Binds, starts receiving and sends the hello; Connected once the hello is acknowledged.
    // Throws SkiffException when the socket cannot be opened or bound.
    void ConnectAsync(std::span<const std::uint8_t> handshakeBytes) override;
    // ConnectAsync, then up to timeoutMs of 100 ms waits each followed by a periodic step.
    void Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) override;
    // One resend step: the hook, then the resend pass; errors are logged, not raised.
    void RunPeriodicStep();
    SendErrors Send(const MessageWriter& writer) override;
    // With ReceiveOnCallerThread: waits up to timeoutMs (0: not at all) for datagrams and
    // handles every one already queued; returns how many. Otherwise returns 0 at once.
    int Poll(int timeoutMs);

    int PackagesReceived() const { return packagesReceived_.load(); }
    int QueuedReliableSends() const;
    std::uint16_t LocalPort() const;

protected:
    virtual void RestartConnection() {}
    virtual void ResendPacketsIfNeeded() {}
    // Whether a zero-byte datagram ends the connection (the threaded client only logs it).
    virtual bool ZeroBytesEndTheConnection() const { return true; }
    // One datagram from the remote endpoint, prefix included (the encrypted connection
    // opens its records here before the packets inside reach HandleReceive).
    virtual void ReceivePacket(std::span<const std::uint8_t> datagram) { ReceiveDatagram(datagram); }

    void WriteBytesToConnection(std::span<const std::uint8_t> bytes) override;
    void WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) override;
    void FlushWrites() override;
    // Polled on its owner's thread, the owner is waiting for its messages: a message is
    // delivered first and its acknowledgement leaves with whatever the handler answered.
    bool AcknowledgesBeforeDelivery() const override { return !config_.ReceiveOnCallerThread; }
    bool SendDisconnect(const MessageWriter* writer) override;
    void Dispose(bool disposing) override;
    void OnHelloAcknowledged();

    std::shared_ptr<SystemTransportRuntime> systemRuntime_;

private:
    void OnDatagram(const platform::IpEndpoint& from, std::span<const std::uint8_t> data);
    SendErrors SendNow(SendPacer::Message& message);
    int IdsFor(int position) const;
    SendPacer& Pacer();

    ClientConnectionConfig config_;
    // RemoteEndPoint as the socket takes it, parsed once (empty: not a numeric address).
    std::optional<platform::IpEndpoint> remote_;
    std::unique_ptr<platform::UdpSocket> socket_;
    std::atomic<int> packagesReceived_{0};

    // Made on first use, as its sink needs the shared owner (weak_from_this).
    std::once_flag pacerOnce_;
    std::unique_ptr<SendPacer> pacer_;
};

}  // namespace scrivora
