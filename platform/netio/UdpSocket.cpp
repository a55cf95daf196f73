// The UDP socket on the I/O thread: dual-stack bind, sends from any thread, and sends made inside
// receive handlers batched.
#include "platform/netio/UdpSocket.h"

#include <netinet/in.h>
#include <sys/uio.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/netio/detail/AsioAddress.h"
#include "platform/netio/detail/CallbackGate.h"
#include "platform/netio/detail/IoServiceImpl.h"
#include "platform/runtime/ConfigCheck.h"

namespace scrivora::platform {

using asio::ip::udp;

namespace {
// The socket whose receive handlers run on this thread just now: their sends are batched.
thread_local const void* tBatchingSocket = nullptr;
}  // namespace

struct UdpSocket::Impl : std::enable_shared_from_this<UdpSocket::Impl> {
    Impl(IoService::Impl& io, UdpSocketConfig cfg) : service(io), config(cfg) {}

    IoService::Impl& service;
    UdpSocketConfig config;
    mutable std::mutex mutex;  // guards socket, family, handlers, generation
    std::optional<udp::socket> socket;
    std::atomic<bool> open{false};  // socket.has_value(), readable without the mutex
    AddressFamily family = AddressFamily::V4;
    std::shared_ptr<const ReceiveHandler> onReceive;
    std::shared_ptr<const ErrorHandler> onError;
    std::uint64_t generation = 0;  // bumped by Open (so from 1 on), so a receive of an earlier socket is ignored
    // The generation that receives just now (0: none). Written under the mutex; the
    // handlers' loop reads it without.
    std::atomic<std::uint64_t> receivingGeneration{0};
    bool Receiving() const { return receivingGeneration.load(std::memory_order_relaxed) != 0; }
    int consecutiveErrors = 0;
    detail::CallbackGate gate;

    static constexpr int kDrainLimit = 64;
    static constexpr std::size_t kBatchDatagrams = 64;
    static constexpr std::size_t kBatchableBytes = 2048;

    // Sends made by a receive handler on the I/O thread wait here and leave together, in
    // one sendmmsg, when the drain ends (or the batch is full, or the socket closes).
    struct Queued {
        sockaddr_storage address;
        socklen_t addressLength;
        std::size_t offset;
        std::size_t size;
    };
    std::vector<Queued> batch;
    std::vector<std::uint8_t> batchBytes;

    // Called with the mutex held.
    void Queue(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body, const udp::endpoint& to) {
        Queued queued{};
        std::memcpy(&queued.address, to.data(), to.size());
        queued.addressLength = static_cast<socklen_t>(to.size());
        queued.offset = batchBytes.size();
        queued.size = head.size() + body.size();
        batchBytes.insert(batchBytes.end(), head.begin(), head.end());
        batchBytes.insert(batchBytes.end(), body.begin(), body.end());
        batch.push_back(queued);
        if (batch.size() >= kBatchDatagrams) FlushBatch();
    }

    // Called with the mutex held. A datagram the system refuses is dropped, as a lost one
    // would be; the protocols above resend what matters.
    void FlushBatch() {
        if (batch.empty()) return;
        if (socket) {
            // Only the headers in use are filled: zeroing all 64 touched 5 KiB per flush.
            std::array<mmsghdr, kBatchDatagrams> messages;
            std::array<iovec, kBatchDatagrams> pieces;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                pieces[i] = {batchBytes.data() + batch[i].offset, batch[i].size};
                messages[i] = {};
                messages[i].msg_hdr.msg_name = &batch[i].address;
                messages[i].msg_hdr.msg_namelen = batch[i].addressLength;
                messages[i].msg_hdr.msg_iov = &pieces[i];
                messages[i].msg_hdr.msg_iovlen = 1;
            }
            for (std::size_t sent = 0; sent < batch.size();) {
                const int n = ::sendmmsg(socket->native_handle(), messages.data() + sent,
                                         static_cast<unsigned>(batch.size() - sent), 0);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    ++sent;  // skip the refused datagram, try the rest
                    continue;
                }
                sent += static_cast<std::size_t>(n);
            }
        }
        batch.clear();
        batchBytes.clear();
    }

    // Called with the mutex held. Waits for the socket to be readable without reading:
    // the wake-up reads itself (recvmmsg), so no speculative read runs before the wait.
    void ArmReceive() {
        if (!socket || !Receiving()) return;
        socket->async_wait(udp::socket::wait_read, [self = shared_from_this(), g = generation](
                                                       const asio::error_code& ec) { self->OnReadable(g, ec); });
    }

    struct BatchScope {
        explicit BatchScope(const Impl* impl) : previous(tBatchingSocket) { tBatchingSocket = impl; }
        ~BatchScope() { tBatchingSocket = previous; }
        const void* previous;
    };

    // Datagrams taken by one recvmmsg. The slots are left uninitialised: the system only
    // touches the pages a datagram fills. The message headers point at the slots once, when
    // the slots are made; a read only resets the address lengths the system overwrote.
    static constexpr unsigned kSlots = 16;
    struct ReadSlots {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t slotBytes = 0;
        std::array<sockaddr_storage, kSlots> addresses{};
        std::array<mmsghdr, kSlots> messages{};
        std::array<iovec, kSlots> pieces{};

        // Reads what is queued on fd, at most `most` (1 to kSlots) datagrams. Returns how
        // many came (0: nothing waiting), or -errno.
        int Read(int fd, std::size_t receiveBytes, unsigned most) {
            if (!bytes || slotBytes != receiveBytes) {
                bytes.reset(new std::uint8_t[receiveBytes * kSlots]);
                slotBytes = receiveBytes;
                for (unsigned i = 0; i < kSlots; ++i) {
                    pieces[i] = {bytes.get() + i * slotBytes, slotBytes};
                    messages[i] = {};
                    messages[i].msg_hdr.msg_name = &addresses[i];
                    messages[i].msg_hdr.msg_iov = &pieces[i];
                    messages[i].msg_hdr.msg_iovlen = 1;
                }
            }
            for (unsigned i = 0; i < most; ++i) messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_storage);
            int got = -1;
            do {
                got = ::recvmmsg(fd, messages.data(), most, MSG_DONTWAIT, nullptr);
            } while (got < 0 && errno == EINTR);
            if (got < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -errno;
            return got;
        }
        // Datagram i as it came; false when its sender is neither an IPv4 nor an IPv6
        // address. The sender is read from the address the system filled in.
        bool Take(int i, IpEndpoint& from, std::span<const std::uint8_t>& data) const {
            const socklen_t addressLength = messages[i].msg_hdr.msg_namelen;
            const sockaddr_storage& address = addresses[i];
            if (address.ss_family == AF_INET && addressLength >= sizeof(sockaddr_in)) {
                const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
                std::array<std::uint8_t, 4> bytes;
                std::memcpy(bytes.data(), &v4.sin_addr, bytes.size());
                from = {IpAddress::FromV4(bytes), ntohs(v4.sin_port)};
            } else if (address.ss_family == AF_INET6 && addressLength >= sizeof(sockaddr_in6)) {
                const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
                std::array<std::uint8_t, 16> bytes;
                std::memcpy(bytes.data(), &v6.sin6_addr, bytes.size());
                from = {IpAddress::FromV6(bytes, v6.sin6_scope_id), ntohs(v6.sin6_port)};
            } else {
                return false;
            }
            // A datagram longer than its slot was cut by the system, as with recvfrom.
            data = {bytes.get() + i * slotBytes, std::min<std::size_t>(messages[i].msg_len, slotBytes)};
            return true;
        }
    };

    ReadSlots ioSlots;      // used only on the I/O thread
    ReadSlots callerSlots;  // used only by ReceiveNow (one caller at a time)

    // A duplicate of the socket for ReceiveNow, made on first use: it keeps the socket alive
    // (and its number taken) while a caller waits, whatever Close does meanwhile. Close
    // retires it; the last waiting caller closes a retired one.
    int callerFd = -1;
    int callersWaiting = 0;
    std::vector<int> retiredCallerFds;

    // Called with the mutex held.
    void RetireCallerFd() {
        if (callerFd < 0) return;
        if (callersWaiting == 0) ::close(callerFd);
        else
            retiredCallerFds.push_back(callerFd);
        callerFd = -1;
    }

    // The socket is readable: everything queued is read (in recvmmsg batches, bounded so
    // one busy socket cannot starve the I/O thread) and handled, then what the handlers
    // sent leaves in one sendmmsg before the socket is waited on again.
    void OnReadable(std::uint64_t armedGeneration, const asio::error_code& ec) {
        if (ec == asio::error::operation_aborted) return;
        BatchScope scope(this);
        bool exhausted = false;  // a read came back short: nothing left that the wait would miss
        if (ec) {
            DeliverError(armedGeneration, ec);
            exhausted = true;
        }
        // Shared copies, taken once a drain: a handler may close the socket, which drops
        // the stored ones.
        std::shared_ptr<const ReceiveHandler> receiveHandler;
        for (int handled = 0; !exhausted && handled < kDrainLimit;) {
            int got = 0;
            {
                std::lock_guard lock(mutex);
                if (!socket || !Receiving() || armedGeneration != generation) return;
                got = ioSlots.Read(socket->native_handle(), config.receiveBufferBytes, kSlots);
                if (got > 0) consecutiveErrors = 0;
                if (!receiveHandler) receiveHandler = onReceive;
            }
            if (got < 0) {
                DeliverError(armedGeneration, asio::error_code(-got, asio::system_category()));
                exhausted = true;
                break;
            }
            exhausted = got < static_cast<int>(kSlots);
            for (int i = 0; i < got; ++i, ++handled) {
                IpEndpoint from;
                std::span<const std::uint8_t> data;
                if (!ioSlots.Take(i, from, data)) continue;
                if (!Deliver(armedGeneration, *receiveHandler, from, data)) return;
            }
        }
        std::lock_guard lock(mutex);
        FlushBatch();
        if (armedGeneration != generation || !socket || !Receiving()) return;
        if (exhausted) {
            ArmReceive();
        } else {
            // Stopped at the bound with datagrams still queued: their wake-up is spent, so
            // come back after whatever else waits on the I/O thread instead of waiting.
            asio::post(service.context, [self = shared_from_this(), g = armedGeneration] { self->OnReadable(g, {}); });
        }
    }

    // Runs the handler for one datagram; false when the socket stopped receiving (a handler
    // may close it, or another thread). No lock: the mark is read after entering the gate,
    // whose handshake orders the read after any Close that shut it, so a socket closed (or
    // closed and opened again) meanwhile is seen here, and a Close on another thread waits
    // until the handler is done.
    bool Deliver(std::uint64_t armedGeneration, const ReceiveHandler& receiveHandler, const IpEndpoint& from,
                 std::span<const std::uint8_t> data) {
        const detail::CallbackGate::Pass pass(gate);
        if (!pass || receivingGeneration.load(std::memory_order_acquire) != armedGeneration) return false;
        if (receiveHandler) receiveHandler(from, data);
        return true;
    }

    // Reports a receive error. Any error ends the drain; the next wait tries again, unless
    // the socket stopped receiving after too many errors in a row.
    void DeliverError(std::uint64_t armedGeneration, const asio::error_code& ec) {
        bool stopAfterError = false;
        std::shared_ptr<const ErrorHandler> errorHandler;
        {
            std::lock_guard lock(mutex);
            if (!socket || !Receiving() || armedGeneration != generation) return;
            errorHandler = onError;
            stopAfterError = ++consecutiveErrors >= config.maxConsecutiveReceiveErrors;
            if (stopAfterError) StopReceiving();
        }
        if (!errorHandler || !*errorHandler) return;
        if (const detail::CallbackGate::Pass pass(gate); pass)
            (*errorHandler)("UDP receive failed: " + ec.message() +
                            (stopAfterError ? " (too many errors, receiving stopped)" : ""));
    }

    // Called with the mutex held.
    void StopReceiving() { receivingGeneration.store(0, std::memory_order_release); }

    udp::endpoint ToEndpoint(const IpEndpoint& to) const {
        IpAddress address = to.address;
        if (family == AddressFamily::V6) address = address.MappedToV6();
        if (family == AddressFamily::V4) address = address.Unmapped();
        return udp::endpoint(detail::ToAsio(address), to.port);
    }
};

namespace {

NetStatus FromError(const char* what, const asio::error_code& ec) {
    if (!ec) return NetStatus::Ok();
    return NetStatus::Fail(std::string(what) + ": " + ec.message());
}

}  // namespace

UdpSocket::UdpSocket(IoService& io, UdpSocketConfig config)
    : io_(io), impl_(std::make_shared<Impl>(io.GetImpl(), RequireValid(config, "UdpSocketConfig"))) {}

UdpSocket::~UdpSocket() { Close(); }

NetStatus UdpSocket::Open(AddressFamily family, bool dualStack) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->socket) return NetStatus::Fail("UDP socket is already open");
    udp::socket socket(impl_->service.context);
    asio::error_code ec;
    socket.open(family == AddressFamily::V4 ? udp::v4() : udp::v6(), ec);
    if (ec) return FromError("UDP open failed", ec);
    if (family == AddressFamily::V6) {
        socket.set_option(asio::ip::v6_only(!dualStack), ec);
        if (ec) return FromError("UDP dual-stack option failed", ec);
    }
    impl_->socket.emplace(std::move(socket));
    impl_->open.store(true);
    impl_->family = family;
    ++impl_->generation;
    impl_->gate.Open();
    return NetStatus::Ok();
}

NetStatus UdpSocket::SetReuseAddress(bool on) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    asio::error_code ec;
    impl_->socket->set_option(asio::socket_base::reuse_address(on), ec);
    return FromError("UDP reuse-address option failed", ec);
}

NetStatus UdpSocket::SetBroadcast(bool on) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    asio::error_code ec;
    impl_->socket->set_option(asio::socket_base::broadcast(on), ec);
    return FromError("UDP broadcast option failed", ec);
}

NetStatus UdpSocket::SetReceiveBufferSize(int bytes) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    asio::error_code ec;
    impl_->socket->set_option(asio::socket_base::receive_buffer_size(bytes), ec);
    return FromError("UDP receive-buffer option failed", ec);
}

NetStatus UdpSocket::SetSendBufferSize(int bytes) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    asio::error_code ec;
    impl_->socket->set_option(asio::socket_base::send_buffer_size(bytes), ec);
    return FromError("UDP send-buffer option failed", ec);
}

NetStatus UdpSocket::SetDontFragment(bool on) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    const int fd = impl_->socket->native_handle();
    int rc = 0;
    if (impl_->family == AddressFamily::V4) {
        const int mode = on ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
        rc = ::setsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &mode, sizeof mode);
    } else {
        const int mode = on ? IPV6_PMTUDISC_DO : IPV6_PMTUDISC_DONT;
        rc = ::setsockopt(fd, IPPROTO_IPV6, IPV6_MTU_DISCOVER, &mode, sizeof mode);
        if (rc == 0 && impl_->family == AddressFamily::V6) {  // dual-stack: IPv4 datagrams too
            const int v4mode = on ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
            ::setsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &v4mode, sizeof v4mode);
        }
    }
    if (rc != 0) return NetStatus::Fail(std::string("UDP don't-fragment option failed: ") + std::strerror(errno));
    return NetStatus::Ok();
}

NetStatus UdpSocket::Bind(std::uint16_t port) { return Bind(IpEndpoint{IpAddress::Any(Family()), port}); }

NetStatus UdpSocket::Bind(const IpEndpoint& local) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    asio::error_code ec;
    impl_->socket->bind(impl_->ToEndpoint(local), ec);
    return FromError("UDP bind failed", ec);
}

std::optional<IpEndpoint> UdpSocket::LocalEndpoint() const {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return std::nullopt;
    asio::error_code ec;
    const auto endpoint = impl_->socket->local_endpoint(ec);
    if (ec) return std::nullopt;
    return IpEndpoint{detail::FromAsio(endpoint.address()), endpoint.port()};
}

std::uint16_t UdpSocket::LocalPort() const {
    const auto endpoint = LocalEndpoint();
    return endpoint ? endpoint->port : 0;
}

NetStatus UdpSocket::SendTo(std::span<const std::uint8_t> data, const IpEndpoint& to) { return SendTo({}, data, to); }

NetStatus UdpSocket::SendTo(std::span<const std::uint8_t> head, std::span<const std::uint8_t> body,
                            const IpEndpoint& to) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    if (impl_->family == AddressFamily::V4 && to.address.Unmapped().IsV6()) {
        return NetStatus::Fail("UDP send failed: IPv6 target " + to.ToString() + " on an IPv4 socket");
    }
    // From a receive handler of this socket: small datagrams join the batch, larger ones go
    // at once behind it (so that errors such as a too-long datagram still reach the caller).
    if (tBatchingSocket == impl_.get()) {
        if (head.size() + body.size() <= Impl::kBatchableBytes) {
            impl_->Queue(head, body, impl_->ToEndpoint(to));
            return NetStatus::Ok();
        }
        impl_->FlushBatch();
    }
    asio::error_code ec;
    const std::array<asio::const_buffer, 2> pieces = {asio::buffer(head.data(), head.size()),
                                                      asio::buffer(body.data(), body.size())};
    const std::size_t sent = impl_->socket->send_to(pieces, impl_->ToEndpoint(to), 0, ec);
    if (ec) return FromError("UDP send failed", ec);
    if (sent != head.size() + body.size()) return NetStatus::Fail("UDP send was cut short");
    return NetStatus::Ok();
}

NetStatus UdpSocket::StartReceiving(ReceiveHandler onReceive, ErrorHandler onError) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    if (impl_->Receiving()) return NetStatus::Fail("UDP socket is already receiving");
    impl_->onReceive = std::make_shared<const ReceiveHandler>(std::move(onReceive));
    impl_->onError = std::make_shared<const ErrorHandler>(std::move(onError));
    impl_->receivingGeneration.store(impl_->generation, std::memory_order_release);
    impl_->consecutiveErrors = 0;
    impl_->ArmReceive();
    return NetStatus::Ok();
}

NetStatus UdpSocket::ReceiveNow(int timeoutMs, const ReceiveHandler& onReceive, int limit, int* received) {
    if (received != nullptr) *received = 0;
    int fd = -1;
    std::size_t receiveBytes = 0;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
        if (impl_->Receiving()) return NetStatus::Fail("UDP socket is receiving on the I/O thread");
        if (impl_->callerFd < 0) impl_->callerFd = ::dup(impl_->socket->native_handle());
        if (impl_->callerFd < 0) return NetStatus::Fail(std::string("UDP receive failed: ") + std::strerror(errno));
        fd = impl_->callerFd;
        ++impl_->callersWaiting;
        receiveBytes = impl_->config.receiveBufferBytes;
    }
    NetStatus status = NetStatus::Ok();
    pollfd wait{fd, POLLIN, 0};
    if (timeoutMs > 0 && ::poll(&wait, 1, timeoutMs) < 0 && errno != EINTR)
        status = NetStatus::Fail(std::string("UDP wait failed: ") + std::strerror(errno));
    Impl::BatchScope scope(impl_.get());  // the handlers' sends leave together after the drain
    Impl::ReadSlots& slots = impl_->callerSlots;
    for (int n = 0; status && n < limit;) {
        const unsigned most = static_cast<unsigned>(std::min<int>(limit - n, Impl::kSlots));
        const int got = slots.Read(fd, receiveBytes, most);
        if (got < 0) {
            status = NetStatus::Fail(std::string("UDP receive failed: ") + std::strerror(-got));
            break;
        }
        for (int i = 0; i < got; ++i, ++n) {
            IpEndpoint sender;
            std::span<const std::uint8_t> data;
            if (!slots.Take(i, sender, data)) continue;
            if (received != nullptr) ++*received;
            if (onReceive) onReceive(sender, data);
        }
        if (got < static_cast<int>(most)) break;  // a short read: nothing more was waiting
    }
    std::lock_guard lock(impl_->mutex);
    if (--impl_->callersWaiting == 0) {
        for (const int retired : impl_->retiredCallerFds) ::close(retired);
        impl_->retiredCallerFds.clear();
    }
    impl_->FlushBatch();
    return status;
}

void UdpSocket::FlushQueuedSends() {
    if (tBatchingSocket != impl_.get()) return;
    std::lock_guard lock(impl_->mutex);
    impl_->FlushBatch();
}

bool UdpSocket::IsOpen() const { return impl_->open.load(); }

AddressFamily UdpSocket::Family() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->family;
}

void UdpSocket::Close() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->StopReceiving();
        impl_->FlushBatch();  // what a handler sent before closing still leaves
        impl_->RetireCallerFd();
        if (impl_->socket) {
            asio::error_code ignored;
            impl_->socket->close(ignored);
            impl_->socket.reset();
            impl_->open.store(false);
        }
    }
    impl_->gate.Shut(!io_.IsIoThread());
    std::lock_guard lock(impl_->mutex);
    impl_->onReceive = nullptr;
    impl_->onError = nullptr;
}

}  // namespace scrivora::platform
