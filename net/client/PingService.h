#pragma once
// The ping facility the network access checker polls: start a ping to an address text and
// look at it later. IcmpPingService is the real one (the platform's unprivileged ICMP
// socket); tests script their own.
#include <memory>
#include <string>

namespace scrivora::platform {
class IoService;
class IcmpPinger;
}  // namespace scrivora::platform

namespace scrivora {

class PendingPing {
public:
    virtual ~PendingPing() = default;
    virtual bool IsDone() const = 0;
    // Reply time in whole milliseconds; below 1 when there was no reply.
    virtual int TimeMs() const = 0;
};

class PingService {
public:
    virtual ~PingService() = default;
    virtual std::shared_ptr<PendingPing> Start(const std::string& address) = 0;
};

class IcmpPingService final : public PingService {
public:
    // The pinger's own time-out; the checker judges pings by its own lifetime limit.
    explicit IcmpPingService(platform::IoService& io, int timeoutMs = 3000);
    ~IcmpPingService() override;
    std::shared_ptr<PendingPing> Start(const std::string& address) override;

private:
    std::unique_ptr<platform::IcmpPinger> pinger_;
    int timeoutMs_;
};

}  // namespace scrivora
