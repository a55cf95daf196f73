#include "platform/netio/UdpSocket.h"

#include <netinet/in.h>
#include <sys/uio.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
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
    Impl(IoService::Impl& io, UdpSocketConfig cfg) : service(io), config(cfg), buffer(cfg.receiveBufferBytes) {}

    IoService::Impl& service;
    UdpSocketConfig config;
    mutable std::mutex mutex;  // guards socket, family, handlers, receiving
    std::optional<udp::socket> socket;
    AddressFamily family = AddressFamily::V4;
    ReceiveHandler onReceive;
    ErrorHandler onError;
    bool receiving = false;
    std::uint64_t generation = 0;  // bumped by Open, so a receive of an earlier socket is ignored
    int consecutiveErrors = 0;
    std::vector<std::uint8_t> buffer;        // used only by the one pending receive
    std::vector<std::uint8_t> callerBuffer;  // used only by ReceiveNow (one caller at a time)
    udp::endpoint sender;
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
            std::array<mmsghdr, kBatchDatagrams> messages{};
            std::array<iovec, kBatchDatagrams> pieces{};
            for (std::size_t i = 0; i < batch.size(); ++i) {
                pieces[i] = {batchBytes.data() + batch[i].offset, batch[i].size};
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

    // Called with the mutex held.
    void ArmReceive() {
        if (!socket || !receiving) return;
        socket->async_receive_from(asio::buffer(buffer), sender,
                                   [self = shared_from_this(), g = generation](
                                       const asio::error_code& ec, std::size_t n) { self->OnReceived(g, ec, n); });
    }

    struct BatchScope {
        explicit BatchScope(const Impl* impl) : previous(tBatchingSocket) { tBatchingSocket = impl; }
        ~BatchScope() { tBatchingSocket = previous; }
        const void* previous;
    };

    void OnReceived(std::uint64_t armedGeneration, const asio::error_code& ec, std::size_t bytes) {
        if (ec == asio::error::operation_aborted) return;
        BatchScope scope(this);
        bool more = Deliver(armedGeneration, ec, bytes);
        // Drain what is already queued before waiting again: one wake-up and no re-arm per
        // datagram under load. Bounded, so one busy socket cannot starve the I/O thread.
        for (int drained = 0; more && drained < kDrainLimit; ++drained) {
            std::size_t n = 0;
            asio::error_code failure;
            {
                std::lock_guard lock(mutex);
                if (!socket || !receiving || armedGeneration != generation) break;
                sockaddr_storage address{};
                socklen_t addressLength = sizeof address;
                const ssize_t got = ::recvfrom(socket->native_handle(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                               reinterpret_cast<sockaddr*>(&address), &addressLength);
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;  // nothing waiting
                if (got < 0) {
                    failure = asio::error_code(errno, asio::system_category());
                } else {
                    if (addressLength > sender.capacity()) break;
                    std::memcpy(sender.data(), &address, addressLength);
                    sender.resize(addressLength);
                    n = static_cast<std::size_t>(got);
                }
            }
            more = Deliver(armedGeneration, failure, n);
            if (failure) break;
        }
        std::lock_guard lock(mutex);
        FlushBatch();
        if (armedGeneration == generation) ArmReceive();
    }

    // Runs the handler for the datagram in `buffer` (or the error); false when the socket
    // stopped receiving.
    bool Deliver(std::uint64_t armedGeneration, const asio::error_code& ec, std::size_t bytes) {
        ReceiveHandler receiveHandler;
        ErrorHandler errorHandler;
        bool stopAfterError = false;
        {
            std::lock_guard lock(mutex);
            if (!socket || !receiving || armedGeneration != generation) return false;
            receiveHandler = onReceive;
            errorHandler = onError;
            if (ec) {
                stopAfterError = ++consecutiveErrors >= config.maxConsecutiveReceiveErrors;
                if (stopAfterError) receiving = false;
            } else {
                consecutiveErrors = 0;
            }
        }
        if (gate.Enter()) {
            try {
                if (ec) {
                    if (errorHandler) {
                        errorHandler("UDP receive failed: " + ec.message() +
                                     (stopAfterError ? " (too many errors, receiving stopped)" : ""));
                    }
                } else if (receiveHandler) {
                    const IpEndpoint from{detail::FromAsio(sender.address()), sender.port()};
                    receiveHandler(from, std::span<const std::uint8_t>(buffer.data(), bytes));
                }
            } catch (...) {
                gate.Leave();
                throw;
            }
            gate.Leave();
        }
        return !ec;
    }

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
    if (impl_->receiving) return NetStatus::Fail("UDP socket is already receiving");
    impl_->onReceive = std::move(onReceive);
    impl_->onError = std::move(onError);
    impl_->receiving = true;
    impl_->consecutiveErrors = 0;
    impl_->ArmReceive();
    return NetStatus::Ok();
}

NetStatus UdpSocket::ReceiveNow(int timeoutMs, const ReceiveHandler& onReceive, int limit, int* received) {
    if (received != nullptr) *received = 0;
    int fd = -1;
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
        if (impl_->receiving) return NetStatus::Fail("UDP socket is receiving on the I/O thread");
        // A duplicate keeps the socket alive (and its number taken) while this thread waits,
        // whatever Close does meanwhile.
        fd = ::dup(impl_->socket->native_handle());
    }
    if (fd < 0) return NetStatus::Fail(std::string("UDP receive failed: ") + std::strerror(errno));
    NetStatus status = NetStatus::Ok();
    pollfd wait{fd, POLLIN, 0};
    if (timeoutMs > 0 && ::poll(&wait, 1, timeoutMs) < 0 && errno != EINTR)
        status = NetStatus::Fail(std::string("UDP wait failed: ") + std::strerror(errno));
    Impl::BatchScope scope(impl_.get());  // the handlers' sends leave together after the drain
    std::vector<std::uint8_t>& buffer = impl_->callerBuffer;
    if (buffer.size() != impl_->config.receiveBufferBytes) buffer.resize(impl_->config.receiveBufferBytes);
    for (int n = 0; status && n < limit; ++n) {
        sockaddr_storage address{};
        socklen_t addressLength = sizeof address;
        const ssize_t got = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&address), &addressLength);
        if (got < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                status = NetStatus::Fail(std::string("UDP receive failed: ") + std::strerror(errno));
            break;
        }
        udp::endpoint sender;
        if (addressLength > sender.capacity()) continue;
        std::memcpy(sender.data(), &address, addressLength);
        sender.resize(addressLength);
        if (received != nullptr) ++*received;
        if (onReceive)
            onReceive(IpEndpoint{detail::FromAsio(sender.address()), sender.port()},
                      std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(fd);
    std::lock_guard lock(impl_->mutex);
    impl_->FlushBatch();
    return status;
}

void UdpSocket::FlushQueuedSends() {
    if (tBatchingSocket != impl_.get()) return;
    std::lock_guard lock(impl_->mutex);
    impl_->FlushBatch();
}

bool UdpSocket::IsOpen() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->socket.has_value();
}

AddressFamily UdpSocket::Family() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->family;
}

void UdpSocket::Close() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->receiving = false;
        impl_->FlushBatch();  // what a handler sent before closing still leaves
        if (impl_->socket) {
            asio::error_code ignored;
            impl_->socket->close(ignored);
            impl_->socket.reset();
        }
    }
    impl_->gate.Shut(!io_.IsIoThread());
    std::lock_guard lock(impl_->mutex);
    impl_->onReceive = nullptr;
    impl_->onError = nullptr;
}

}  // namespace scrivora::platform
