#pragma once
// The self-contained client connection: like PolledUdpClientConnection, but it runs its
// own resend pass every 100 ms on the I/O thread, its keep-alive timer from construction
// (ticks do nothing until Connected), and offers a blocking Connect that gives up with
// SkiffException "Connection attempt timed out.". A zero-byte datagram is only logged.
#include <condition_variable>
#include <mutex>

#include "transport/PolledUdpClientConnection.h"

namespace scrivora {

class UdpClientConnection final : public PolledUdpClientConnection {
public:
    static constexpr int ResendPassIntervalMs = 100;

    static std::shared_ptr<UdpClientConnection> Create(std::shared_ptr<ILogger> logger,
                                                       const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                                                       std::shared_ptr<SystemTransportRuntime> runtime,
                                                       ClientConnectionConfig config = {});
    UdpClientConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                        std::shared_ptr<SystemTransportRuntime> runtime, ClientConnectionConfig config);
    ~UdpClientConnection() override;
    using PolledUdpClientConnection::Dispose;

    void Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) override;
    // Waits up to timeoutMs for Connected; tells whether it came.
    bool WaitOnConnect(int timeoutMs);

protected:
    void SetState(ConnectionState state) override;
    bool ZeroBytesEndTheConnection() const override { return false; }
    void Dispose(bool disposing) override;

private:
    void Start();
    std::mutex connectWaitLock_;
    std::condition_variable connected_;
    std::unique_ptr<TransportTimer> reliablePacketTimer_;
};

}  // namespace scrivora
