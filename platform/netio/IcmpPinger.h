#pragma once
// ICMP echo ("ping") through the unprivileged datagram ICMP socket of Linux. Where the system
// does not allow it (net.ipv4.ping_group_range excludes the user) every ping fails at once
// with a clear reason; nothing needs raw sockets or elevated rights.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/netio/IoService.h"
#include "platform/netio/IpAddress.h"

namespace scrivora::platform {

struct PingResult {
    bool success = false;
    int roundTripMs = 0;  // whole milliseconds, truncated
    long long roundTripMicros = 0;
    std::string error;  // why it failed; empty on success
};

// One ping in flight. Poll IsDone from any thread, or take the callback given to Ping.
class PingOperation {
public:
    bool IsDone() const { return done_.load(); }
    PingResult Result() const {
        std::lock_guard lock(mutex_);
        return result_;
    }

    struct Impl;

private:
    friend class IcmpPinger;
    friend struct Impl;
    void Finish(PingResult result) {
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(result);
        }
        done_ = true;
    }

    mutable std::mutex mutex_;
    PingResult result_;
    std::atomic<bool> done_{false};
};

struct IcmpPingConfig {
    int payloadBytes = 32;     // echo data after the 8-byte header
    int maxStrayReplies = 64;  // unrelated ICMP messages ignored per ping before giving up
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        // 65,507 bytes of IPv4 payload, less the 8-byte echo header.
        if (payloadBytes < 0 || payloadBytes > 65499) return "payloadBytes must be 0 to 65499";
        if (maxStrayReplies < 0) return "maxStrayReplies must not be negative";
        return {};
    }
};

class IcmpPinger {
public:
    using Callback = std::function<void(const PingResult&)>;

    explicit IcmpPinger(IoService& io, IcmpPingConfig config = {});
    ~IcmpPinger();
    IcmpPinger(const IcmpPinger&) = delete;
    IcmpPinger& operator=(const IcmpPinger&) = delete;

    // The callback, if any, runs on the I/O thread once the ping is done.
    std::shared_ptr<PingOperation> Ping(const IpAddress& target, std::chrono::milliseconds timeout,
                                        Callback onDone = {});

    // Whether this process may open an ICMP datagram socket of the family.
    static bool IsPermitted(AddressFamily family);

private:
    IoService& io_;
    IcmpPingConfig config_;
    std::shared_ptr<std::atomic<bool>> alive_;
    std::atomic<std::uint16_t> nextSequence_{1};
};

}  // namespace scrivora::platform
