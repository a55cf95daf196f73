#pragma once
// A server listener for a fixed number of threads whatever the number of peers: datagrams
// arrive on the socket's receive thread and wait on a queue bounded to 10,000 entries;
// `numWorkers` threads take them off and run the accept-or-route step (ReadCallback); one
// send thread writes every outgoing datagram from the send queue; one resend thread runs
// the resend pass of all connections every 100 ms.
//
// Wire form: every datagram is exactly one packet, starting with its option byte. Unlike
// UdpConnectionListener there is no 8-byte datagram prefix, so this listener cannot serve
// the game's client connections (which always add one).
//
// Connections are keyed by ConnectionId (endpoint and serial; serial 0 here, the DTLS
// listener hands out others). With several workers, datagrams of one peer may be handled
// by different workers at once, so DataReceived of one connection can fire on several
// threads and out of arrival order.
//
// As in UdpConnectionListener, hello-made connections are pending until their peer sends
// anything else; pending ones are bounded in number and dropped when they stay silent.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

#include "transport/BlockingQueue.h"
#include "transport/ConnectionListener.h"
#include "transport/SkiffThreadPool.h"
#include "transport/UdpConnection.h"
#include "transport/UdpConnectionListener.h"

namespace scrivora::platform {
class IoService;
class UdpSocket;
}  // namespace scrivora::platform

namespace scrivora {

struct ConnectionId {
    IPEndPoint EndPoint;
    std::int32_t Serial = 0;

    static ConnectionId Create(const IPEndPoint& endPoint, std::int32_t serial) { return {endPoint, serial}; }
    friend bool operator==(const ConnectionId&, const ConnectionId&) = default;
};

struct ConnectionIdHash {
    std::size_t operator()(const ConnectionId& id) const noexcept { return IPEndPointHash{}(id.EndPoint); }
};

class ThreadLimitedUdpServerConnection;

class ThreadLimitedUdpConnectionListener : public NetworkConnectionListener,
                                           public std::enable_shared_from_this<ThreadLimitedUdpConnectionListener> {
public:
    static constexpr int ReceiveQueueCapacity = 10000;

    // `runtime` is the clock and timer source of the listener and its connections (tests
    // pass a stepped one); the socket runs on `io`.
    ThreadLimitedUdpConnectionListener(int numWorkers, const IPEndPoint& endPoint, std::shared_ptr<ILogger> logger,
                                       scrivora::IPMode ipMode, platform::IoService& io,
                                       std::shared_ptr<TransportRuntime> runtime, ListenerConfig config = {});
    ~ThreadLimitedUdpConnectionListener() override;
    using ConnectionListener::Dispose;

    std::shared_ptr<ILogger> Logger;

    double AveragePing() const override;
    int ConnectionCount() const override;
    int SendQueueLength() const override { return sendQueue_.Count(); }
    int ReceiveQueueLength() const override { return receiveQueue_.Count(); }
    // Binds and starts every thread; SkiffException when the bind fails.
    void Start() override;
    std::uint16_t LocalPort() const;
    int PendingConnectionCount() const;
    bool ReceiveThreadRunning() const { return isActive_.load(); }

    // Age in whole seconds of the oldest connection, 0 without any.
    int MaxAge() const;
    // Disconnects, with "Stale Connection", every connection older than maxAgeMs; the
    // writer (option None, kept by the caller) gives the disconnect packet's bytes.
    void DisconnectOldConnections(std::int64_t maxAgeMs, const MessageWriter* disconnectMessage);

    void SendDataRaw(std::span<const std::uint8_t> bytes, const IPEndPoint& remoteEndPoint);
    void FlushQueuedSends();
    bool RemoveConnectionTo(const ConnectionId& connectionId);
    std::shared_ptr<ThreadLimitedUdpServerConnection> FindConnection(const ConnectionId& connectionId) const {
        return Find(connectionId);
    }
    // Queues one received datagram (the listener takes the reader). When the queue is full
    // it counts one ReceiveThreadBlocked and waits for room.
    void ProcessIncomingMessageFromOtherThread(MessageReader* message, const IPEndPoint& remoteEndPoint,
                                               const ConnectionId& connectionId);
    std::shared_ptr<TransportRuntime> Runtime() const { return runtime_; }

    // The accept-or-route step of one datagram, run by the workers; takes the reader.
    virtual void ReadCallback(MessageReader* message, const IPEndPoint& remoteEndPoint,
                              const ConnectionId& connectionId);
    // Puts one datagram on the send queue.
    virtual void QueueRawData(std::span<const std::uint8_t> bytes, const IPEndPoint& remoteEndPoint);
    // Called when a server connection is disposed.
    virtual void RemovePeerRecord(const ConnectionId&) {}

protected:
    void Dispose(bool disposing) override;
    // One pass of the resend thread: resends of every connection, then pending expiry.
    void ManageReliablePackets();

private:
    struct ReceiveMessageInfo {
        MessageReader* Message = nullptr;
        IPEndPoint Sender;
        scrivora::ConnectionId ConnectionId;
    };
    struct SendMessageInfo {
        std::vector<std::uint8_t> Bytes;
        IPEndPoint Recipient;
    };

    std::shared_ptr<ThreadLimitedUdpServerConnection> Find(const ConnectionId& id) const;
    std::vector<std::shared_ptr<ThreadLimitedUdpServerConnection>> Snapshot() const;
    void ProcessingLoop();
    void SendLoop();
    void ResendLoop();

    std::shared_ptr<TransportRuntime> runtime_;
    ListenerConfig config_;
    std::unique_ptr<platform::UdpSocket> socket_;
    mutable std::mutex allConnectionsLock_;  // the table, and the accept step
    std::unordered_map<ConnectionId, std::shared_ptr<ThreadLimitedUdpServerConnection>, ConnectionIdHash>
        allConnections_;
    BlockingQueue<ReceiveMessageInfo> receiveQueue_{ReceiveQueueCapacity};
    BlockingQueue<SendMessageInfo> sendQueue_;
    std::atomic<bool> isActive_{false};
    std::atomic<bool> started_{false};
    std::mutex resendWakeLock_;
    std::condition_variable resendWake_;
    std::thread reliablePacketThread_;
    std::thread sendThread_;
    SkiffThreadPool processThreads_;
};

class ThreadLimitedUdpServerConnection final : public UdpConnection {
public:
    ThreadLimitedUdpServerConnection(std::weak_ptr<ThreadLimitedUdpConnectionListener> listener,
                                     const scrivora::ConnectionId& connectionId, const IPEndPoint& remoteEndPoint,
                                     scrivora::IPMode ipMode, std::shared_ptr<ILogger> logger,
                                     std::shared_ptr<TransportRuntime> runtime);
    using UdpConnection::Dispose;

    const std::int64_t CreationTimeMs;
    const scrivora::ConnectionId ConnectionId;

    // Connected at once, keep-alive running (needs the shared owner, so not in the constructor).
    void Start();
    void Connect(std::span<const std::uint8_t>, int) override;
    void ConnectAsync(std::span<const std::uint8_t>) override;
    bool IsPending() const { return pending_.load(); }
    std::int64_t CreatedAtMs() const { return CreationTimeMs; }
    void MarkHeardFrom() { pending_.store(false); }

protected:
    void WriteBytesToConnection(std::span<const std::uint8_t> bytes) override;
    void FlushWrites() override;
    // Removes the connection from the table first, so the disconnect happens at most once.
    bool SendDisconnect(const MessageWriter* writer) override;
    void Dispose(bool disposing) override;

private:
    std::weak_ptr<ThreadLimitedUdpConnectionListener> Listener;
    std::atomic<bool> pending_{true};
};

}  // namespace scrivora
