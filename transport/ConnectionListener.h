#pragma once
// What every listener has in common: the accept check, the NewConnection and
// OnInternalError events and the listener statistics.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "transport/ConnectionTypes.h"
#include "transport/ThreadSafeEvent.h"

namespace scrivora {

class Connection;
class MessageReader;

struct ListenerStatistics {
    int ReceiveThreadBlocked() const { return receiveThreadBlocked_.load(); }
    std::int64_t BytesSent() const { return bytesSent_.load(); }
    void AddReceiveThreadBlocking() { ++receiveThreadBlocked_; }
    void AddBytesSent(std::int64_t bytes) { bytesSent_ += bytes; }
    // Hellos refused to keep the connection table bounded.
    int HellosRefused() const { return hellosRefused_.load(); }
    void AddHelloRefused() { ++hellosRefused_; }

private:
    std::atomic<int> receiveThreadBlocked_{0};
    std::atomic<std::int64_t> bytesSent_{0};
    std::atomic<int> hellosRefused_{0};
};

// HandshakeData (valid only during the event) holds the hello's handshake bytes.
struct NewConnectionEventArgs {
    MessageReader* HandshakeData = nullptr;
    std::shared_ptr<scrivora::Connection> Connection;
};

// Given the sender and the hello packet (from its option byte on), decides whether to
// accept; may fill response bytes to send back on a refusal.
using AcceptConnectionCheck = Callback<bool(const IPEndPoint& endPoint, std::span<const std::uint8_t> helloPacket,
                                            std::vector<std::uint8_t>& response)>;

class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;

    int ReceiveBufferSize = 8096;
    ListenerStatistics Statistics;
    // Optional: none accepts every connection (a relay sets its own check).
    OptionalHook<bool(const IPEndPoint& endPoint, std::span<const std::uint8_t> helloPacket,
                      std::vector<std::uint8_t>& response)>
        AcceptConnection;
    ThreadSafeEvent<const NewConnectionEventArgs&> NewConnection;
    ThreadSafeEvent<SkiffInternalErrors> OnInternalError;

    void Dispose() {
        if (!disposed_.exchange(true)) Dispose(true);
    }
    virtual double AveragePing() const = 0;
    virtual int ConnectionCount() const = 0;
    virtual int SendQueueLength() const = 0;
    virtual int ReceiveQueueLength() const = 0;
    virtual void Start() = 0;

protected:
    virtual void Dispose(bool disposing) {
        if (disposing) {
            NewConnection.Clear();
            OnInternalError.Clear();
        }
    }
    void InvokeNewConnection(MessageReader* handshakeData, std::shared_ptr<scrivora::Connection> connection) {
        NewConnection.Invoke(NewConnectionEventArgs{handshakeData, std::move(connection)});
    }
    void InvokeInternalError(SkiffInternalErrors error) { OnInternalError.Invoke(error); }

private:
    std::atomic<bool> disposed_{false};
};

class NetworkConnectionListener : public ConnectionListener {
public:
    IPEndPoint EndPoint;
    scrivora::IPMode IPMode = scrivora::IPMode::IPv4;
};

}  // namespace scrivora
