#pragma once
// A UDP socket on the I/O thread: open as IPv4 or IPv6 (dual-stack by default), bind to the
// wildcard address (port 0 lets the system choose), send to any endpoint from any thread,
// and receive datagrams asynchronously. Receive callbacks run on the I/O thread; Close
// returns only when no callback is running (except when called from such a callback).
// The IoService must outlive its sockets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/netio/IoService.h"
#include "platform/netio/IpAddress.h"
#include "platform/netio/NetStatus.h"

namespace scrivora::platform {

struct UdpSocketConfig {
    // Largest datagram we take in; longer ones are cut by the system. 65,507 is the largest
    // IPv4 UDP payload, so nothing a peer can send is lost to a short buffer.
    std::size_t receiveBufferBytes = 65536;
    // Receive errors in a row after which the socket stops receiving (reported once), so a
    // broken socket never spins the I/O thread.
    int maxConsecutiveReceiveErrors = 64;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (receiveBufferBytes == 0) return "receiveBufferBytes must be above 0";
        if (maxConsecutiveReceiveErrors <= 0) return "maxConsecutiveReceiveErrors must be above 0";
        return {};
    }
};

class UdpSocket {
public:
    // `data` is valid only during the call: copy what you keep.
    using ReceiveHandler = std::function<void(const IpEndpoint& from, std::span<const std::uint8_t> data)>;
    using ErrorHandler = std::function<void(const std::string& error)>;

    explicit UdpSocket(IoService& io, UdpSocketConfig config = {});
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // A V6 socket with dualStack also sends to and receives from IPv4 peers (as mapped addresses).
    NetStatus Open(AddressFamily family, bool dualStack = true);
    NetStatus SetReuseAddress(bool on);
    NetStatus SetBroadcast(bool on);
    NetStatus SetReceiveBufferSize(int bytes);
    NetStatus SetSendBufferSize(int bytes);
    // Whether datagrams carry the don't-fragment flag (path MTU discovery on or off).
    NetStatus SetDontFragment(bool on);

    // Binds to the wildcard address of the socket's family.
    NetStatus Bind(std::uint16_t port = 0);
    NetStatus Bind(const IpEndpoint& local);
    std::optional<IpEndpoint> LocalEndpoint() const;
    std::uint16_t LocalPort() const;

    // Synchronous send, safe from any thread. An IPv4 target on a dual-stack socket is mapped.
    NetStatus SendTo(std::span<const std::uint8_t> data, const IpEndpoint& to);
    // One datagram of `head` then `body`, gathered by the system (no joined copy).
    NetStatus SendTo(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body, const IpEndpoint& to);

    // Starts the receive loop; `onReceive` runs on the I/O thread for each datagram and
    // `onError` for receive failures (the loop goes on until too many come in a row).
    NetStatus StartReceiving(ReceiveHandler onReceive, ErrorHandler onError = {});

    // For a socket that does not StartReceiving: waits on the calling thread up to timeoutMs
    // (0: not at all) for datagrams and runs `onReceive` there for each one already queued
    // (at most `limit`). Returns how many came; a receive error ends the call with a failure.
    // Close from another thread during the wait is safe (the wait ends by its time-out).
    // What the handlers send on this socket leaves in one batch when the call ends.
    NetStatus ReceiveNow(int timeoutMs, const ReceiveHandler& onReceive, int limit = 64, int* received = nullptr);

    // Sends at once what the receive handlers queued on this socket so far (on their
    // thread); elsewhere nothing is queued and it does nothing.
    void FlushQueuedSends();

    bool IsOpen() const;
    AddressFamily Family() const;
    // Closes the socket; a pending receive ends without a callback.
    void Close();

    struct Impl;

private:
    IoService& io_;
    std::shared_ptr<Impl> impl_;
};

}  // namespace scrivora::platform
