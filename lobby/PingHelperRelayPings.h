#pragma once
// The relay choice's pings over the application frame's ping service (PingHelper): one
// PingMultiple for the set, and the latest measured round trip of an address. A failed or
// timed-out ping counts as not measured, so such a relay weighs by its use rate alone.
#include "app/startup/PingHelper.h"
#include "lobby/LobbyHooks.h"

namespace scrivora {

class PingHelperRelayPings final : public RelayPingHook {
public:
    explicit PingHelperRelayPings(PingHelper& pings) : pings_(pings) {}

    void PingAll(const std::set<std::string>& ips, bool forceRefresh, double timeoutSeconds,
                 double cacheValiditySeconds, std::function<void()> onAllDone) override;
    std::optional<int> LatestPingMs(const std::string& ip) const override;

private:
    PingHelper& pings_;
};

}  // namespace scrivora
