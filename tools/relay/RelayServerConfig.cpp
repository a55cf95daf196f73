// The relay's listening ports and the validation of its settings.
#include "tools/relay/RelayServerConfig.h"

#include <algorithm>

namespace scrivora {

// Keeps first-seen order, fixed ports before the range, and drops repeats with a linear search.
// Fixed ports 5000 and 5001 with a range of 5001..5003 give 5000, 5001, 5002, 5003.
std::vector<std::uint16_t> RelayServerConfig::ListeningPorts() const {
    std::vector<std::uint16_t> all;
    auto add = [&all](std::uint16_t port) {
        // Port 0 (the system's choice) may appear more than once: each is its own socket.
        if (port == 0 || std::find(all.begin(), all.end(), port) == all.end()) all.push_back(port);
    };
    for (std::uint16_t port : ports) add(port);
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and never get past a
    // range that ends at 65535.
    if (portRangeFirst != 0 || portRangeLast != 0)
        for (int port = portRangeFirst; port <= portRangeLast; ++port) add(static_cast<std::uint16_t>(port));
    return all;
}

// Stops at the first problem found, so one call reports one message even when several settings are
// wrong.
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
    if (pendingHelloTimeoutMs < 1 || maxPendingHellosPerAddress < 1) return "hello limits must be at least 1";
    // No source at all is accepted; two or more are refused, whichever they are.
    const int ticketSources =
        (ticketTablePath.empty() ? 0 : 1) + (servicesUrl.empty() ? 0 : 1) + (servicesUrlFile.empty() ? 0 : 1);
    if (ticketSources > 1) return "give one of a ticket table, the services' address or its file";
    if (!servicesUrl.empty() && !IsLoopbackServicesUrl(servicesUrl))
        return "the services' address must be http://127.0.0.1:PORT (tickets travel in the clear)";
    return {};
}

bool IsLoopbackServicesUrl(const std::string& url) {
    static const std::string prefix = "http://127.0.0.1:";
    if (url.rfind(prefix, 0) != 0) return false;
    const std::string port = url.substr(prefix.size());
    // At most five digits keep std::stoi within int: 99999 converts and is then refused by the
    // range check. The digit test also refuses a trailing slash or path.
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int value = std::stoi(port);
    return value >= 1 && value <= 65535;
}

std::optional<std::uint16_t> ServicesUrlPort(const std::string& url) {
    if (!IsLoopbackServicesUrl(url)) return std::nullopt;
    // After the check above only digits follow the last colon, so the conversion cannot throw and
    // the value fits 16 bits.
    return static_cast<std::uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    return {};
}

}  // namespace scrivora
