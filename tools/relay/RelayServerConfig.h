#pragma once
// Tunables of the local relay server, with the values the client expects by default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "net/relay/RelayPorts.h"
#include "transport/UdpConnection.h"

namespace scrivora {

struct RelayServerConfig {
    // Numeric address to bind; "0.0.0.0" for every interface, "127.0.0.1" for this machine.
    std::string bindAddress = "127.0.0.1";
    // The ports every relay listens on; the client races them (with the advertised range).
    std::vector<std::uint16_t> ports{kRelayDefaultPorts.begin(), kRelayDefaultPorts.end()};
    // The advertised port range, both ends included; 0 and 0 for none.
    std::uint16_t portRangeFirst = 0;
    std::uint16_t portRangeLast = 0;

    // How long a player whose connection was lost stays in the match as missing before the
    // relay reports the player as gone. The client's own reconnection gives up after 50 s.
    int missingTimeoutMs = 60000;
    // Players per match, missing ones included: the client's player limit.
    int maxPlayersPerMatch = GlobalVars::MAX_PLAYERS;
    std::int32_t firstMatchId = 1;
    // How often missing players are checked against missingTimeoutMs.
    int housekeepingIntervalMs = 500;

    // The reliability settings of the relay's side of every connection. The defaults are the
    // transport's; tests shorten them so that a silent client is noticed quickly.
    int keepAliveIntervalMs = UdpConnection::DefaultKeepAliveIntervalMs;
    int missingPingsUntilDisconnect = UdpConnection::DefaultMissingPingsUntilDisconnect;
    int disconnectTimeoutMs = UdpConnection::DefaultDisconnectTimeoutMs;

    // A connection that sends nothing after its hello is dropped after this long (a client
    // answers within its keep-alive interval), and one address may hold only so many.
    int pendingHelloTimeoutMs = 3000;
    int maxPendingHellosPerAddress = 16;

    // "titleUserId ticket" per line; when set, a hello must carry a listed pair.
    std::string ticketTablePath;
    // The local services that issue the session tickets ("http://127.0.0.1:PORT"): every
    // hello's ticket must be one they issued to its title user id. Or a file that will hold
    // that address, for services started after the relay (they list the relay's ports).
    std::string servicesUrl;
    std::string servicesUrlFile;
    // The key the services take the relay's host-change reports with (SCRIVORA_RELAY_KEY);
    // empty: no reports, and a promoted host cannot keep the lobby record.
    std::string hostReportKey;

    // Every port to listen on (the fixed ports, then the range), without repeats.
    std::vector<std::uint16_t> ListeningPorts() const;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const;
};

// "http://127.0.0.1:PORT" with a port of 1..65535, and that port.
bool IsLoopbackServicesUrl(const std::string& url);
std::optional<std::uint16_t> ServicesUrlPort(const std::string& url);

}  // namespace scrivora
