// The ping service over ICMP echo, each ping pending until its answer or time-out.
#include "core/log/LogHelper.h"
#include "net/client/PingService.h"
#include "platform/netio/IcmpPinger.h"

namespace scrivora {

namespace {

class IcmpPendingPing final : public PendingPing {
public:
    // A null operation stands for a ping that could not be started: it is done from the beginning
    // and reports 0 ms, which means no reply.
    explicit IcmpPendingPing(std::shared_ptr<platform::PingOperation> operation) : operation_(std::move(operation)) {}
    bool IsDone() const override { return !operation_ || operation_->IsDone(); }
    int TimeMs() const override {
        if (!operation_ || !operation_->IsDone()) return 0;
        const auto result = operation_->Result();
        return result.success ? result.roundTripMs : 0;
    }

private:
    std::shared_ptr<platform::PingOperation> operation_;
};

}  // namespace

IcmpPingService::IcmpPingService(platform::IoService& io, int timeoutMs)
    : pinger_(std::make_unique<platform::IcmpPinger>(io)), timeoutMs_(timeoutMs) {}

// Defined here, where IcmpPinger is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
IcmpPingService::~IcmpPingService() = default;

// The address must be a literal IP address, as names are not resolved. The result is never null,
// so callers can poll it without a check.
std::shared_ptr<PendingPing> IcmpPingService::Start(const std::string& address) {
    const auto target = platform::IpAddress::Parse(address);
    if (!target) return std::make_shared<IcmpPendingPing>(nullptr);  // done at once, no reply
    return std::make_shared<IcmpPendingPing>(pinger_->Ping(*target, std::chrono::milliseconds(timeoutMs_)));
}

}  // namespace scrivora
