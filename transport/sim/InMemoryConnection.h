#pragma once
// A UdpConnection whose datagrams go to a sink instead of a socket: the test seam of the
// reliability protocol. Two of them joined by LinkSimulators (InMemoryPair) speak the
// whole protocol, prefix included, on the simulated clock. The client side opens with a
// hello like a client connection; the server side starts Connected like a server
// connection. The owner's periodic resend step runs on a simulated timer.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/Callback.h"
#include "transport/UdpConnection.h"
#include "transport/sim/LinkSimulator.h"

namespace scrivora::sim {

class InMemoryConnection : public UdpConnection {
public:
    using DatagramSink = Callback<void(std::vector<std::uint8_t> datagram)>;
    static constexpr int DefaultResendPassIntervalMs = 10;

    static std::shared_ptr<InMemoryConnection> Create(std::shared_ptr<ILogger> logger,
                                                      std::shared_ptr<SimulatedRuntime> runtime, DatagramSink sink,
                                                      FragmentReceiverConfig fragmentConfig = {});

    // Client side: Connecting, hello with the handshake bytes, Connected once acknowledged.
    void ConnectAsync(std::span<const std::uint8_t> handshakeBytes) override;
    // Not available on the simulated wire: nothing may block the test's thread.
    void Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) override;
    // Server side: Connected at once, keep-alive running.
    void StartAsServer();

    int ResendPassIntervalMs = DefaultResendPassIntervalMs;
    // Datagrams delivered by the link.
    void Receive(std::span<const std::uint8_t> datagram) { ReceiveDatagram(datagram); }

    InMemoryConnection(std::shared_ptr<ILogger> logger, std::shared_ptr<SimulatedRuntime> runtime, DatagramSink sink,
                       FragmentReceiverConfig fragmentConfig);
    ~InMemoryConnection() override;
    using UdpConnection::Dispose;

protected:
    void WriteBytesToConnection(std::span<const std::uint8_t> bytes) override;
    bool SendDisconnect(const MessageWriter* writer) override { return SendDisconnectPacket(writer, false); }
    void Dispose(bool disposing) override;

private:
    void StartResendTimer();
    DatagramSink sink_;
    std::unique_ptr<TransportTimer> resendTimer_;
};

// Two connections on two links: Client says hello, Server accepts it.
struct InMemoryPair {
    static InMemoryPair Create(std::shared_ptr<SimulatedRuntime> runtime, LinkConditions clientToServer,
                               LinkConditions serverToClient, std::uint32_t seed,
                               std::shared_ptr<ILogger> logger = nullptr);

    std::shared_ptr<SimulatedRuntime> Runtime;
    std::shared_ptr<LinkSimulator> ClientToServer;
    std::shared_ptr<LinkSimulator> ServerToClient;
    std::shared_ptr<InMemoryConnection> Client;
    std::shared_ptr<InMemoryConnection> Server;
};

}  // namespace scrivora::sim
