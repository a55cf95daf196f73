// Pings through Linux's unprivileged ICMP datagram socket; replies are checked for type and
// sequence before they count.
#include "platform/netio/IcmpPinger.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/netio/detail/IoServiceImpl.h"
#include "platform/runtime/ConfigCheck.h"

namespace scrivora::platform {
namespace {

using Clock = std::chrono::steady_clock;
using Protocol = asio::generic::datagram_protocol;

constexpr std::uint8_t kEchoRequestV4 = 8;
// Zero is also what a fresh reply buffer holds, so the type alone proves nothing; OnReply tests
// the byte count first.
constexpr std::uint8_t kEchoReplyV4 = 0;
constexpr std::uint8_t kEchoRequestV6 = 128;
constexpr std::uint8_t kEchoReplyV6 = 129;
constexpr std::size_t kHeaderBytes = 8;

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and returns the
// complement. An odd last byte counts as the high half of a word. For a bare IPv4 echo header with
// sequence 1 the words are 0x0800, 0, 0 and 0x0001, the sum is 0x0801 and the result 0xf7fe. The
// largest packet the config allows cannot overflow the 32-bit sum.
std::uint16_t Checksum(const std::vector<std::uint8_t>& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) sum += (data[i] << 8) | data[i + 1];
    if (data.size() % 2 != 0) sum += data.back() << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

Protocol ProtocolFor(AddressFamily family) {
    return family == AddressFamily::V4 ? Protocol(AF_INET, IPPROTO_ICMP) : Protocol(AF_INET6, IPPROTO_ICMPV6);
}

Protocol::endpoint EndpointFor(const IpAddress& target) {
    if (target.IsV4()) {
        sockaddr_in in{};
        in.sin_family = AF_INET;
        std::memcpy(&in.sin_addr, target.Bytes().data(), 4);
        return Protocol::endpoint(&in, sizeof in, IPPROTO_ICMP);
    }
    sockaddr_in6 in6{};
    in6.sin6_family = AF_INET6;
    std::memcpy(&in6.sin6_addr, target.Bytes().data(), 16);
    // A link-local address is ambiguous without its interface, so the scope has to travel with it.
    in6.sin6_scope_id = target.ScopeId();
    return Protocol::endpoint(&in6, sizeof in6, IPPROTO_ICMPV6);
}

std::string OpenFailure(const asio::error_code& ec) {
    if (ec.value() == EACCES || ec.value() == EPERM) {
        return "ICMP echo is not permitted for this user (see net.ipv4.ping_group_range)";
    }
    return "ICMP socket could not be opened: " + ec.message();
}

}  // namespace

// State of one ping. The posted Start and then the timer and receive handlers hold shared pointers
// to it, so it lives until the last of them has run. They all run on the single I/O thread, which
// is why finished and strayReplies need no lock.
struct PingOperation::Impl : std::enable_shared_from_this<PingOperation::Impl> {
    Impl(asio::io_context& context, IpAddress address, std::uint16_t seq, const IcmpPingConfig& cfg)
        : socket(context), timer(context), target(address), sequence(seq), config(cfg) {}

    Protocol::socket socket;
    asio::steady_timer timer;
    IpAddress target;
    std::uint16_t sequence;
    IcmpPingConfig config;
    // Only the first 8 bytes are examined, so a longer reply that gets cut to this size still
    // matches.
    std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(2048);
    Protocol::endpoint replyFrom;
    Clock::time_point sentAt;
    int strayReplies = 0;
    bool finished = false;
    std::shared_ptr<PingOperation> operation;
    IcmpPinger::Callback callback;
    // Shared with the pinger and outlives it, so Complete can tell that the pinger is gone without
    // touching it.
    std::shared_ptr<std::atomic<bool>> pingerAlive;

    void Start(std::chrono::milliseconds timeout) {
        asio::error_code ec;
        socket.open(ProtocolFor(target.Family()), ec);
        if (ec) return Complete(false, OpenFailure(ec));

        // The vector starts zeroed, which leaves code, checksum and identifier at 0. With the
        // default payload of 32 the packet has 40 bytes.
        std::vector<std::uint8_t> packet(kHeaderBytes + static_cast<std::size_t>(std::max(0, config.payloadBytes)));
        packet[0] = target.IsV4() ? kEchoRequestV4 : kEchoRequestV6;
        packet[6] = static_cast<std::uint8_t>(sequence >> 8);
        packet[7] = static_cast<std::uint8_t>(sequence & 0xff);
        for (std::size_t i = kHeaderBytes; i < packet.size(); ++i) packet[i] = static_cast<std::uint8_t>(i);
        if (target.IsV4()) {  // the kernel fills the identifier; the ICMPv6 checksum is always its job
            // Has to come after the header and payload are filled and while bytes 2 and 3 are
            // still zero, since the sum covers the whole packet.
            const std::uint16_t sum = Checksum(packet);
            packet[2] = static_cast<std::uint8_t>(sum >> 8);
            packet[3] = static_cast<std::uint8_t>(sum & 0xff);
        }
        sentAt = Clock::now();
        socket.send_to(asio::buffer(packet), EndpointFor(target), 0, ec);
        if (ec) return Complete(false, "ICMP echo could not be sent: " + ec.message());

        // The timeout counts from here, after the send, and not from the call to Ping.
        timer.expires_after(timeout);
        timer.async_wait([self = shared_from_this()](const asio::error_code& e) {
            if (!e) self->Complete(false, "ICMP echo timed out");
        });
        Receive();
    }

    void Receive() {
        socket.async_receive_from(
            asio::buffer(reply), replyFrom,
            [self = shared_from_this()](const asio::error_code& ec, std::size_t n) { self->OnReply(ec, n); });
    }

    // The reply comes from the network: check type and sequence before believing it.
    void OnReply(const asio::error_code& ec, std::size_t bytes) {
        // Closing the socket in Complete aborts the pending receive. A reply that was already
        // queued when the timer won arrives without an error, and finished stops that one.
        if (finished || ec == asio::error::operation_aborted) return;
        if (ec) return Complete(false, "ICMP receive failed: " + ec.message());
        const std::uint8_t expectedType = target.IsV4() ? kEchoReplyV4 : kEchoReplyV6;
        // The length test must come first, because the buffer may still hold a header from an
        // earlier stray message. Bytes 6 and 7 are big-endian: 1 and 2 give sequence 258.
        const bool matches =
            bytes >= kHeaderBytes && reply[0] == expectedType && ((reply[6] << 8) | reply[7]) == sequence;
        if (matches) return Complete(true, {});
        // With a limit of 64 the 65th stray reply ends the ping; with 0 the first one does. The
        // timer is not restarted for strays, so they cannot extend the deadline.
        if (++strayReplies > config.maxStrayReplies) return Complete(false, "ICMP echo: too many unrelated replies");
        Receive();
    }

    // Every outcome after Start ends here, and the first one wins; later calls return at once. The
    // times stay 0 on failure. 1999 microseconds are reported as 1 ms.
    void Complete(bool success, std::string error) {
        if (finished) return;
        finished = true;
        PingResult result;
        result.success = success;
        result.error = std::move(error);
        if (success) {
            const auto elapsed = Clock::now() - sentAt;
            result.roundTripMicros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
            result.roundTripMs = static_cast<int>(result.roundTripMicros / 1000);
        }
        asio::error_code ignored;
        timer.cancel();
        socket.close(ignored);
        // Finish comes before the callback, so a callback that looks at the operation already
        // finds it done.
        operation->Finish(result);
        if (callback && pingerAlive->load()) callback(result);
    }
};

IcmpPinger::IcmpPinger(IoService& io, IcmpPingConfig config)
    : io_(io), config_(RequireValid(config, "IcmpPingConfig")), alive_(std::make_shared<std::atomic<bool>>(true)) {}

// Does not wait for pings in flight. They still finish their operations, but skip the callback
// once they see the flag cleared.
IcmpPinger::~IcmpPinger() { alive_->store(false); }

std::shared_ptr<PingOperation> IcmpPinger::Ping(const IpAddress& target, std::chrono::milliseconds timeout,
                                                Callback onDone) {
    auto operation = std::make_shared<PingOperation>();
    auto impl =
        std::make_shared<PingOperation::Impl>(io_.GetImpl().context, target.Unmapped(), nextSequence_++, config_);
    impl->operation = operation;
    impl->callback = std::move(onDone);
    impl->pingerAlive = alive_;
    // Post drops actions once the service has stopped, and the operation would then never become
    // done; it is finished here on the calling thread instead.
    if (!io_.IsRunning()) {
        operation->Finish(PingResult{false, 0, 0, "I/O service is stopped"});
        return operation;
    }
    io_.Post([impl, timeout] { impl->Start(timeout); });
    return operation;
}

// Tries by opening a socket and closing it again; nothing is sent. Any failure counts as no,
// including a system without IPv6.
bool IcmpPinger::IsPermitted(AddressFamily family) {
    const int fd = family == AddressFamily::V4 ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)
                                               : ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMPV6);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace scrivora::platform
