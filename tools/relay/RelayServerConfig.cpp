#include "tools/relay/RelayServerConfig.h"

#include <algorithm>

namespace scrivora {

std::vector<std::uint16_t> RelayServerConfig::ListeningPorts() const {
    std::vector<std::uint16_t> all;
    auto add = [&all](std::uint16_t port) {
        // Port 0 (the system's choice) may appear more than once: each is its own socket.
        if (port == 0 || std::find(all.begin(), all.end(), port) == all.end()) all.push_back(port);
    };
    for (std::uint16_t port : ports) add(port);
    if (portRangeFirst != 0 || portRangeLast != 0)
        for (int port = portRangeFirst; port <= portRangeLast; ++port) add(static_cast<std::uint16_t>(port));
    return all;
}

std::string RelayServerConfig::Validate() const {
    if (bindAddress.empty()) return "no bind address";
    if (portRangeFirst > portRangeLast) return "the port range ends before it starts";
    if (portRangeLast - portRangeFirst > 1000) return "the port range is larger than 1000 ports";
    if (ListeningPorts().empty()) return "no port to listen on";
    if (missingTimeoutMs < 0) return "missing timeout below 0";
    if (maxPlayersPerMatch < 1 || maxPlayersPerMatch > 1000) return "players per match outside 1..1000";
    if (firstMatchId < 0) return "first match id below 0";
    if (housekeepingIntervalMs < 1) return "housekeeping interval below 1 ms";
    if (keepAliveIntervalMs < 1 || missingPingsUntilDisconnect < 1 || disconnectTimeoutMs < 1)
        return "connection timings must be at least 1";
    return {};
}

}  // namespace scrivora
