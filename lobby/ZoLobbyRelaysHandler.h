#pragma once
// The relay list the lobby service publishes and the choice of the relay on which this
// client creates new lobbies: a weighted pick among the usable relays of the player's
// region (use rate times a latency factor), falling back to neighbouring regions and then
// to any relay. The list is refreshed at most every 300 s. One per client; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameClock.h"
#include "core/RequiredHook.h"
#include "core/collections/WeightedTable.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyModels.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class LobbyServiceClient;

enum class SkiffRelay : std::int32_t {
    Local = 0,
    Asia1 = 1,
    Asia2 = 2,
    Asia3 = 3,
    Asia4 = 4,
    China1 = 5,
    China2 = 6,
    Test = 7,
    Custom = 8,
};

struct DeveloperRelay {
    std::string name;
    std::string ip;  // empty: not configured
};

// Developer switches; they act in development builds only (a release build always
// makes the weighted choice and asks the configured service).
struct RelayHandlerSettings {
    bool useLocalLobbyService = false;
    bool overrideSkiffRelay = false;
    SkiffRelay chosenSkiffRelay = SkiffRelay::Local;
    std::string SkiffHost;
    std::pair<std::int32_t, std::int32_t> SkiffPorts{27000, 27100};
    std::int32_t matchId = -1;
    // Choices 1 to 6, in order.
    std::array<DeveloperRelay, 6> developerRelays{};
};

// The ping's latency level as a weight factor: 1.3 below 100 ms, 1.0 below 300 ms, 0.7 up
// to 5000 ms, 0.5 for anything else (no reply, or longer).
float LatencyWeightFactor(int pingMs);

class ZoLobbyRelaysHandler {
public:
    static constexpr double kRelayCacheDuration = 300.0;

    struct Hooks {
        // The client's clock: the relay cache ages by its unscaled time; none reads 0.
        const GameClock* clock = nullptr;
        // Required: the relay for new games is chosen from the player's server region setting.
        RequiredHook<ServerRegion()> serverRegion{"ZoLobbyRelaysHandler.Hooks", "serverRegion"};
        // Required: new games open on the chosen relay (the relay client's preferred relay).
        RequiredHook<void(const RelayServer&)> setPreferredRelay{"ZoLobbyRelaysHandler.Hooks", "setPreferredRelay"};
    };

    ZoLobbyRelaysHandler(LobbyServiceClient& service, RelayPingHook& pings, const SessionTicketSource& identity,
                         Hooks hooks, RelayHandlerSettings settings = {},
                         WeightedTable<std::size_t>::UnitDraw draw = {});
    ~ZoLobbyRelaysHandler();
    ZoLobbyRelaysHandler(const ZoLobbyRelaysHandler&) = delete;
    ZoLobbyRelaysHandler& operator=(const ZoLobbyRelaysHandler&) = delete;

    bool HasRelaysCached() const { return !cachedRelays_.empty(); }
    // For the root's wiring census.
    const Hooks& ConnectedHooks() const { return hooks_; }
    bool IsUpdatingRelayData() const { return updating_; }
    // Raised after every relay request, successful or not.
    platform::Event<> OnRelaysChanged;

    void FetchRelayData();
    void UpdateRelayForNewGames();

    std::optional<RelayServer> TryGetRelayByIp(const std::string& ip) const;
    std::vector<RelayServer> GetRelaysFromRegion(ServerRegion desiredRegion) const;
    // Nothing when nothing is cached.
    std::optional<RelayServer> GetRelayServerFromRegion(ServerRegion region) const;
    std::set<std::string> GetAllRelayIPs() const;
    std::set<std::string> GetAllRelayIPsForRegion(ServerRegion region) const;
    // The average of the region's latest pings between 0 and 2000 ms; false and the default
    // when there is none.
    bool TryGetLastAvgPingForRegion(ServerRegion region, float defaultValue, float& average) const;

    const std::vector<RelayServer>& CachedRelays() const { return cachedRelays_; }
    const std::optional<RelayServer>& RelayForNewGames() const { return chosen_; }
    RelayServer GetOverrideRelayServer() const;

    // The service client's answer to FetchRelayData: a non-empty list replaces the cache
    // and has the relays pinged, then chosen from.
    void OnRelayListReceived(const std::optional<std::vector<RelayServer>>& relays);

private:
    bool IsUsable(const RelayServer& relay) const;

    LobbyServiceClient& service_;
    RelayPingHook& pings_;
    const SessionTicketSource& identity_;
    Hooks hooks_;
    RelayHandlerSettings settings_;
    WeightedTable<std::size_t>::UnitDraw draw_;
    std::vector<RelayServer> cachedRelays_;
    double relayDataTimestamp_ = 0.0;
    bool updating_ = false;
    std::optional<RelayServer> chosen_;
    // Cleared on destruction, so callbacks still on their way find the handler gone.
    std::shared_ptr<ZoLobbyRelaysHandler*> alive_;
};

}  // namespace scrivora
