#pragma once
// Chooses the relay for new matches and the order in which the connect race tries a
// relay's ports: first the ports that worked for it recently (best first), then the fixed
// default ports, then the relay's advertised range from a random starting point. Every
// successful connection is recorded per relay address and persisted as JSON under
// "HOST_PORT_SUCCESS_DICT_KEY", so the next start tries the working port first.
//
// One instance per client (the program has one; tests make one per simulated client).
// Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/client/LobbyRelayServer.h"
#include "net/relay/RelayPorts.h"
#include "platform/runtime/Callback.h"

namespace scrivora::platform {
class KeyValueStore;
}

namespace scrivora {

struct RelayPortChoiceConfig {
    // The ports every relay listens on, tried after the recent ones.
    std::vector<std::int32_t> BlessedPorts{kRelayDefaultPorts.begin(), kRelayDefaultPorts.end()};
    // Best-to-worst lists are recomputed at most this often (for all relays together).
    int RecentPortsUpdateIntervalMinutes = 5;
    // A port counts as recent while its last success is at most this old.
    int RecentPortMaxAgeHours = 24;
    // History entries older than this are dropped when the history is loaded.
    int HistoryMaxAgeHours = 168;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        for (std::int32_t port : BlessedPorts)
            if (port < 1 || port > 65535) return "BlessedPorts holds " + std::to_string(port) + ", not a port";
        if (RecentPortsUpdateIntervalMinutes < 0) return "RecentPortsUpdateIntervalMinutes must not be negative";
        if (RecentPortMaxAgeHours < 0) return "RecentPortMaxAgeHours must not be negative";
        if (HistoryMaxAgeHours < 0) return "HistoryMaxAgeHours must not be negative";
        return {};
    }
};

// Successes of one relay address per port. Ordered by insertion, as the history map keeps it.
struct PortHistory {
    using TimePoint = std::chrono::system_clock::time_point;
    std::vector<std::pair<std::int32_t, TimePoint>> PortToSuccessDate;
    std::vector<std::pair<std::int32_t, std::int32_t>> PortsToSuccessCount;
};

class SkiffRelayServerHandler {
public:
    static constexpr const char* HOST_PORT_SUCCESS_DICT_KEY = "HOST_PORT_SUCCESS_DICT_KEY";
    using UtcClock = Callback<std::chrono::system_clock::time_point()>;
    // Uniform in [min, max); StrongRandom::RandInt by default.
    using RandomInt = Callback<std::int32_t(std::int32_t, std::int32_t)>;

    // Loads the stored history at once. The clock and the random source are injectable for tests.
    SkiffRelayServerHandler(platform::KeyValueStore& store, RelayPortChoiceConfig config = {}, UtcClock utcNow = {},
                            RandomInt randomInt = {});

    // Ip of the relay for new games, or empty text when none is chosen.
    std::string RelayIpForNewGame() const;
    const std::optional<LobbyRelayServer>& RelayForNewGames() const { return relayForNewGames_; }
    std::pair<std::int32_t, std::int32_t> SupportedPortRangeOfActiveRelay() const { return supportedRange_; }
    void SetPreferredRelayForNewGame(const LobbyRelayServer& relay);
    // Remembers a relay's advertised range, so that a race to that address (a join on
    // another relay than the one for new games) draws from its own range.
    void RememberRelay(const LobbyRelayServer& relay);

    // The next port to try for the address; nullopt when every source is used up (the
    // range of a relay without a valid range offers nothing).
    std::optional<std::int32_t> NextPort(const std::string& host);
    void RegisterSuccessfulConnection(const std::string& host, std::int32_t port);
    void ResetLastUsedPortIndices();
    void UpdateMostRecentPorts(const std::string& host);
    void LoadStatsFromPrefs();
    void ConnectionStatsToPrefs();

    const std::vector<std::int32_t>& BlessedPorts() const { return config_.BlessedPorts; }
    const std::map<std::string, PortHistory>& HostPortTrackers() const { return hostPortTrackers_; }
    std::vector<std::int32_t> BestToWorst(const std::string& host) const;

    // The history in its persisted JSON form, and back (nullopt and the reason for bad text).
    static std::string HistoryToJson(const std::map<std::string, PortHistory>& history);
    static std::optional<std::map<std::string, PortHistory>> HistoryFromJson(const std::string& text,
                                                                             std::string& error);

private:
    platform::KeyValueStore& store_;
    RelayPortChoiceConfig config_;
    UtcClock utcNow_;
    RandomInt randomInt_;

    std::map<std::string, PortHistory> hostPortTrackers_;
    std::chrono::system_clock::time_point lastUpdateOfRecentPorts_{};  // 1970-01-01: the first update is due
    std::map<std::string, std::vector<std::int32_t>> hostToPortsBestToWorst_;
    std::optional<LobbyRelayServer> relayForNewGames_;
    std::pair<std::int32_t, std::int32_t> supportedRange_{0, 0};
    std::size_t lastUsedRecentPortIndex_ = 0;
    std::int64_t lastUsedRandomPortIdx_ = -1;
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> knownRanges_;  // by relay address
    std::size_t lastUsedBlessedPortIdx_ = 0;
};

}  // namespace scrivora
