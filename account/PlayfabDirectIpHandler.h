#pragma once
// The backend address choice before the device login: the lobby service lists the backend's
// addresses (kept across runs), each is pinged once together with the host name, and the
// fastest answer is remembered. The choice only pins which address the host name resolves
// to: the scheme, port and certificate name of the backend address stay as configured.
// Where no ping answers (ICMP refused, all time out), the host name is used as it resolves.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Callback.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora::platform {
class Component;
class KeyValueStore;
}  // namespace scrivora::platform

namespace scrivora {

class PingService;

class PlayfabDirectIpHandler {
public:
    static constexpr const char* kCachedIpsKey = "PlayfabIpCache";
    static constexpr const char* kPreferredIpKey = "PlayfabPreferredIp";
    static constexpr double kPingWaitSeconds = 3.0;
    static constexpr double kSettleSeconds = 0.2;

    using IpsCallback = std::function<void(const std::vector<std::string>&)>;
    // The lobby service's "/playfab/ips" (empty on failure).
    using FetchIps = Callback<void(IpsCallback)>;

    PlayfabDirectIpHandler(FetchIps fetchIps, PingService& pings, platform::KeyValueStore& preferences,
                           platform::Component& owner, std::string hostname);
    ~PlayfabDirectIpHandler();

    void UpdateIpState();
    bool UpdateInProgress() const { return updateInProgress_; }
    // The preferred address; empty when the host name itself is to be used.
    std::string PlayfabIp() const;
    std::set<std::string> CachedIps() const;
    const std::string& Hostname() const { return hostname_; }

private:
    platform::TimedStep PingStep(std::set<std::string> ips);
    void StoreCachedIps(const std::set<std::string>& ips);

    FetchIps fetchIps_;
    PingService& pings_;
    platform::KeyValueStore& preferences_;
    platform::Component& owner_;
    std::string hostname_;
    bool updateInProgress_ = true;  // until the first update has ended
    platform::StepHandle step_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
