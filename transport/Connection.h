#pragma once
// What every transport connection has in common: its state, the DataReceived and
// Disconnected events, the send and disconnect contract and its statistics.
//
// Disconnect paths, all ending in Dispose(): local (the user's Disconnect), remote (the
// peer's disconnect packet) and internal (a transport failure). SendDisconnect changes the
// state under the connection's own lock and answers false once it is NotConnected, so
// Disconnected is raised at most once per connection.
//
// Threads: DataReceived runs on the thread that received the packet; Disconnected on the
// thread that found the end. Handlers hand work to their own thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "core/RequiredHook.h"
#include "transport/ConnectionStatistics.h"
#include "transport/ConnectionTypes.h"
#include "transport/ThreadSafeEvent.h"

namespace scrivora {

class MessageWriter;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The handler owns args.Message and recycles it.
    ThreadSafeEvent<const DataReceivedEventArgs&> DataReceived;
    ThreadSafeEvent<Connection*, const DisconnectedEventArgs&> Disconnected;

    IPEndPoint RemoteEndPoint;
    IPEndPoint LocalEndPoint;
    scrivora::IPMode IPMode = scrivora::IPMode::IPv4;
    ConnectionStatistics Statistics;

    ConnectionState State() const { return state_.load(); }

    void Dispose();
    // Sends the writer's packet; the caller keeps the writer.
    virtual SendErrors Send(const MessageWriter& writer) = 0;
    virtual void Connect(std::span<const std::uint8_t> handshakeBytes, int timeoutMs) = 0;
    virtual void ConnectAsync(std::span<const std::uint8_t> handshakeBytes) = 0;
    virtual void Disconnect(const std::string& reason, const MessageWriter* writer) = 0;
    bool IsDisposed() const { return disposed_.load(); }

protected:
    Connection() = default;

    // Stores the state and runs the SetState hook.
    void ChangeState(ConnectionState state) {
        state_.store(state);
        SetState(state);
    }
    // Stores the state without the hook (the disconnect paths do this).
    void StoreState(ConnectionState state) { state_.store(state); }
    virtual void SetState(ConnectionState) {}
    virtual void Dispose(bool disposing);

    void InvokeDataReceived(MessageReader* reader, scrivora::SendOption option);
    using DisconnectedHandlers = ThreadSafeEvent<Connection*, const DisconnectedEventArgs&>::Handlers;
    // Raises Disconnected on handlers taken before the state changed (see Disconnect).
    void InvokeDisconnected(const DisconnectedHandlers& handlers, const std::string& reason, MessageReader* reader);

    // The connection's own lock: guards state changes of the disconnect paths.
    std::mutex connectionLock_;

private:
    std::atomic<ConnectionState> state_{ConnectionState::NotConnected};
    std::atomic<bool> disposed_{false};
};

class NetworkConnection : public Connection {
public:
    using Connection::Dispose;
    // When set, the writer it returns supplies the bytes of an internal disconnect's packet.
    // Optional: empty sends the plain disconnect packet, which is all the relay expects.
    OptionalHook<MessageWriter*(SkiffInternalErrors)> OnInternalDisconnect;

    virtual float AveragePingMs() const = 0;
    void Disconnect(const std::string& reason, const MessageWriter* writer) override;
    void DisconnectRemote(const std::string& reason, MessageReader* reader);
    void DisconnectInternal(SkiffInternalErrors error, const std::string& reason);
    std::uint64_t GetIP4Address() const;

protected:
    // Marks the connection NotConnected and sends the disconnect packet, unless it already
    // was; returns whether it did. The writer, when given, was checked to be a None writer.
    virtual bool SendDisconnect(const MessageWriter* writer) = 0;
};

}  // namespace scrivora
