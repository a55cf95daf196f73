#include "platform/netio/UdpSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>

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
    std::vector<std::uint8_t> buffer;  // used only by the one pending receive
    udp::endpoint sender;
    detail::CallbackGate gate;

    // Called with the mutex held.
    void ArmReceive() {
        if (!socket || !receiving) return;
        socket->async_receive_from(asio::buffer(buffer), sender,
                                   [self = shared_from_this(), g = generation](
                                       const asio::error_code& ec, std::size_t n) { self->OnReceived(g, ec, n); });
    }

    void OnReceived(std::uint64_t armedGeneration, const asio::error_code& ec, std::size_t bytes) {
        if (ec == asio::error::operation_aborted) return;
        ReceiveHandler receiveHandler;
        ErrorHandler errorHandler;
        bool stopAfterError = false;
        {
            std::lock_guard lock(mutex);
            if (!socket || !receiving || armedGeneration != generation) return;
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
        std::lock_guard lock(mutex);
        if (armedGeneration == generation) ArmReceive();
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

NetStatus UdpSocket::SendTo(std::span<const std::uint8_t> data, const IpEndpoint& to) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->socket) return NetStatus::Fail("UDP socket is not open");
    if (impl_->family == AddressFamily::V4 && to.address.Unmapped().IsV6()) {
        return NetStatus::Fail("UDP send failed: IPv6 target " + to.ToString() + " on an IPv4 socket");
    }
    asio::error_code ec;
    const std::size_t sent =
        impl_->socket->send_to(asio::buffer(data.data(), data.size()), impl_->ToEndpoint(to), 0, ec);
    if (ec) return FromError("UDP send failed", ec);
    if (sent != data.size()) return NetStatus::Fail("UDP send was cut short");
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
