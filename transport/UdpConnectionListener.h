#pragma once
// The server side: one UDP socket for many peers, a table of UdpServerConnections keyed by
// the peer's endpoint. A hello from an endpoint without a connection creates one (subject
// to AcceptConnection) and raises NewConnection with the handshake bytes, on the I/O thread,
// before the hello is acknowledged. Every other datagram goes to its sender's connection; a
// non-hello from an unknown endpoint is dropped silently.
//
// A hello costs the sender nothing and could come from a forged address, so the table is
// bounded: a connection is pending until its peer sends anything after the hello; pending
// connections are limited in number (a new hello takes the place of the oldest one) and
// dropped when they stay silent, the table as a whole has a cap, and one source address
// may hold only a few pending connections. Established connections end through the keep-alive as usual.
#include <cstdint>
#include <string>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "platform/netio/IpAddress.h"
#include "transport/ConnectionListener.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/UdpConnection.h"

namespace scrivora::platform {
class UdpSocket;
}

namespace scrivora {

class UdpServerConnection;

struct ListenerConfig {
    int SendReceiveBufferSize = 1048576;
    int Timer_ReliablePackets_Ms = 100;
    int Timer_OldConnections_Ms = 1800000;
    // Connections that have heard nothing from their peer after the hello.
    int MaxPendingConnections = 256;
    // Pending connections of one source address: a flood from one address cannot fill the
    // pending slots that everyone else's hellos need.
    int MaxPendingPerAddress = 16;
    // A client's keep-alive answers within 1.5 s of the hello's acknowledgement, so a
    // pending connection silent this long came from nobody.
    int PendingConnectionTimeoutMs = 8000;
    int MaxConnections = 4096;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (Timer_ReliablePackets_Ms <= 0) return "Timer_ReliablePackets_Ms must be above 0";
        if (Timer_OldConnections_Ms <= 0) return "Timer_OldConnections_Ms must be above 0";
        if (MaxPendingConnections <= 0) return "MaxPendingConnections must be above 0";
        if (MaxPendingPerAddress <= 0) return "MaxPendingPerAddress must be above 0";
        if (PendingConnectionTimeoutMs <= 0) return "PendingConnectionTimeoutMs must be above 0";
        if (MaxConnections < MaxPendingConnections) return "MaxConnections must be at least MaxPendingConnections";
        return {};
    }
};

class UdpConnectionListener final : public NetworkConnectionListener,
                                    public std::enable_shared_from_this<UdpConnectionListener> {
public:
    static std::shared_ptr<UdpConnectionListener> Create(const IPEndPoint& endPoint, scrivora::IPMode ipMode,
                                                         std::shared_ptr<ILogger> logger,
                                                         std::shared_ptr<SystemTransportRuntime> runtime,
                                                         ListenerConfig config = {});
    UdpConnectionListener(const IPEndPoint& endPoint, scrivora::IPMode ipMode, std::shared_ptr<ILogger> logger,
                          std::shared_ptr<SystemTransportRuntime> runtime, ListenerConfig config);
    ~UdpConnectionListener() override;
    using ConnectionListener::Dispose;

    std::shared_ptr<ILogger> Logger;

    double AveragePing() const override;
    int ConnectionCount() const override;
    int SendQueueLength() const override;     // not supported: throws
    int ReceiveQueueLength() const override;  // not supported: throws
    // Binds and starts receiving; SkiffException when the bind fails.
    void Start() override;
    std::uint16_t LocalPort() const;
    int PendingConnectionCount() const;

    void SendData(std::span<const std::uint8_t> bytes, const IPEndPoint& endPoint);
    void SendDataSync(std::span<const std::uint8_t> bytes, const IPEndPoint& endPoint);
    // The same to an endpoint already in the socket's form (a connection parses its peer once).
    void SendData(std::span<const std::uint8_t> bytes, const platform::IpEndpoint& to);
    void SendDataSync(std::span<const std::uint8_t> bytes, const platform::IpEndpoint& to);
    void FlushQueuedSends();
    void RemoveConnectionTo(const IPEndPoint& endPoint);
    // A datagram from `sender`, prefix included, as the socket gave it.
    void HandleMessage(const platform::IpEndpoint& sender, std::span<const std::uint8_t> datagram);
    void ManageReliablePackets();
    void ManageOldConnections();

protected:
    void Dispose(bool disposing) override;

private:
    struct Entry {
        std::shared_ptr<UdpServerConnection> connection;
    };
    // The table's key for a peer: its address as sent, an IPv4 peer of a dual-stack socket
    // unmapped, so that it matches the peer's text endpoint parsed again.
    static platform::IpEndpoint Key(const platform::IpEndpoint& peer) { return {peer.address.Unmapped(), peer.port}; }
    std::shared_ptr<UdpServerConnection> Find(const platform::IpEndpoint& key) const;

    std::shared_ptr<SystemTransportRuntime> runtime_;
    ListenerConfig config_;
    std::unique_ptr<platform::UdpSocket> socket_;
    std::unique_ptr<TransportTimer> reliablePacketTimer_;
    std::unique_ptr<TransportTimer> clearOldConnectionTimer_;
    mutable std::mutex allConnectionsLock_;  // the table, and the accept step
    // Keyed by the binary endpoint: every datagram looks its sender up, and hashing and
    // comparing the address text cost more than the rest of the lookup.
    std::unordered_map<platform::IpEndpoint, std::shared_ptr<UdpServerConnection>> allConnections;
};

class UdpServerConnection final : public UdpConnection {
public:
    UdpServerConnection(std::weak_ptr<UdpConnectionListener> listener, const IPEndPoint& localEndPoint,
                        const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode, std::shared_ptr<ILogger> logger,
                        std::shared_ptr<TransportRuntime> runtime);
    using UdpConnection::Dispose;

    // Connected at once, keep-alive running (needs the shared owner, so not in the constructor).
    void Start();
    void Connect(std::span<const std::uint8_t>, int) override;
    void ConnectAsync(std::span<const std::uint8_t>) override;

    // Pending until the peer sends anything after its hello.
    bool IsPending() const { return pending_.load(); }
    std::int64_t CreatedAtMs() const { return createdAtMs_; }
    void MarkHeardFrom() { pending_.store(false); }

protected:
    void WriteBytesToConnection(std::span<const std::uint8_t> bytes) override;
    void WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) override;
    void FlushWrites() override;
    bool SendDisconnect(const MessageWriter* writer) override { return SendDisconnectPacket(writer, true); }
    void Dispose(bool disposing) override;

private:
    std::weak_ptr<UdpConnectionListener> Listener;
    std::optional<platform::IpEndpoint> remote_;  // RemoteEndPoint parsed once
    std::atomic<bool> pending_{true};
    std::int64_t createdAtMs_ = 0;
};

}  // namespace scrivora
