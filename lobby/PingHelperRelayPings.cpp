// Pings the relays through the application's ping service and answers the latest round trip.
#include "lobby/PingHelperRelayPings.h"

#include <vector>

namespace scrivora {

void PingHelperRelayPings::PingAll(const std::set<std::string>& ips, bool forceRefresh, double timeoutSeconds,
                                   double cacheValiditySeconds, std::function<void()> onAllDone) {
    pings_.PingMultiple(
        std::vector<std::string>(ips.begin(), ips.end()),
        [done = std::move(onAllDone)](const std::map<std::string, int>&) {
            if (done) done();
        },
        forceRefresh, timeoutSeconds, cacheValiditySeconds);
}

std::optional<int> PingHelperRelayPings::LatestPingMs(const std::string& ip) const {
    int ping = 0;
    if (!pings_.TryGetLatestPingByIP(ip, ping) || ping < 0) return std::nullopt;
    return ping;
}

}  // namespace scrivora
