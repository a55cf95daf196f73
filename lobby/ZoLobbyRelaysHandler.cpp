// Fetches the relay list and picks this client's relay by weights from use rate and latency; a
// relay whose version cannot be read does not qualify.
#include "lobby/ZoLobbyRelaysHandler.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/VersionData.h"
#include "lobby/LobbyServiceClient.h"

namespace scrivora {

float LatencyWeightFactor(int pingMs) {
    if (pingMs >= 1 && pingMs <= 99) return 1.3f;
    if (pingMs >= 100 && pingMs <= 299) return 1.0f;
    if (pingMs >= 300 && pingMs <= 5000) return 0.7f;
    return 0.5f;
}

ZoLobbyRelaysHandler::ZoLobbyRelaysHandler(LobbyServiceClient& service, RelayPingHook& pings,
                                           const SessionTicketSource& identity, Hooks hooks,
                                           RelayHandlerSettings settings, WeightedTable<std::size_t>::UnitDraw draw)
    : service_(service),
      pings_(pings),
      identity_(identity),
      hooks_(std::move(hooks)),
      settings_(std::move(settings)),
      draw_(std::move(draw)),
      alive_(std::make_shared<ZoLobbyRelaysHandler*>(this)) {
    if (!LogHelper::kDeveloperBuild) {
        settings_.useLocalLobbyService = false;
        settings_.overrideSkiffRelay = false;
    }
}

ZoLobbyRelaysHandler::~ZoLobbyRelaysHandler() { *alive_ = nullptr; }

void ZoLobbyRelaysHandler::FetchRelayData() {
    const double now = UnscaledTimeOf(hooks_.clock);
    if (!cachedRelays_.empty() && now - relayDataTimestamp_ < kRelayCacheDuration) return;
    LogHelper::Debug("Fetching latest relay data from lobby service...");
    updating_ = true;
    service_.Addresses().SetUseLocalLobbyService(settings_.useLocalLobbyService);
    std::weak_ptr<ZoLobbyRelaysHandler*> alive = alive_;
    service_.GetRelays([alive](const std::optional<std::vector<RelayServer>>& relays) {
        if (auto self = alive.lock(); self && *self) (*self)->OnRelayListReceived(relays);
    });
}

void ZoLobbyRelaysHandler::OnRelayListReceived(const std::optional<std::vector<RelayServer>>& relays) {
    if (relays && !relays->empty()) {
        relayDataTimestamp_ = UnscaledTimeOf(hooks_.clock);
        cachedRelays_ = *relays;
        LogHelper::Debug("Finished fetching relay data");
        std::weak_ptr<ZoLobbyRelaysHandler*> alive = alive_;
        pings_.PingAll(GetAllRelayIPs(), false, 5.0, 60.0, [alive] {
            const auto self = alive.lock();
            if (self && *self) {
                (*self)->UpdateRelayForNewGames();
            } else {
                LogHelper::Warn("Unable to configure a new relay server, no relay handler");
            }
        });
    } else {
        LogHelper::Warn("Lobby server did not return any relays!?");
    }
    updating_ = false;
    OnRelaysChanged.Invoke();
}

RelayServer ZoLobbyRelaysHandler::GetOverrideRelayServer() const {
    RelayServer relay;
    const auto choice = static_cast<std::int32_t>(settings_.chosenSkiffRelay);
    if (choice >= 0 && choice <= 6) {
        relay.PortMin = 27000;
        relay.PortMax = 27100;
        relay.UseRate = 1.0f;
        if (choice == 0) {
            relay.Ip = "127.0.0.1";
            relay.Name = "LocallyConfigured";
            relay.SupportedRegion = ServerRegion::Global;
        } else {
            const auto& entry = settings_.developerRelays[static_cast<std::size_t>(choice - 1)];
            relay.Ip = entry.ip;
            relay.Name = entry.name;
            relay.SupportedRegion = choice <= 4 ? ServerRegion::ASIA : ServerRegion::CNMAIN;
        }
    } else {
        relay.Ip = settings_.SkiffHost;
        relay.Name = "LocallyConfigured";
        relay.PortMin = settings_.SkiffPorts.first;
        relay.PortMax = settings_.SkiffPorts.second;
        relay.SupportedRegion = ServerRegion::Global;
        relay.UseRate = 1.0f;
    }
    relay.MinVersion = VersionData::CurrentVersion().ToString();
    return relay;
}

void ZoLobbyRelaysHandler::UpdateRelayForNewGames() {
    std::optional<RelayServer> relay;
    if (settings_.overrideSkiffRelay) {
        relay = GetOverrideRelayServer();
        if (relay->Ip.empty()) {
            LogHelper::Warn("The chosen developer relay has no address; choosing a relay as usual");
            relay.reset();
        } else if (!TryGetRelayByIp(relay->Ip)) {
            cachedRelays_.push_back(*relay);
        }
    }
    if (!relay) relay = GetRelayServerFromRegion(hooks_.serverRegion());
    if (!relay) return;  // nothing cached: the old choice stays
    chosen_ = relay;
    hooks_.setPreferredRelay(*relay);
}

std::optional<RelayServer> ZoLobbyRelaysHandler::TryGetRelayByIp(const std::string& ip) const {
    for (const auto& relay : cachedRelays_)
        if (relay.Ip == ip) return relay;
    return std::nullopt;
}

bool ZoLobbyRelaysHandler::IsUsable(const RelayServer& relay) const {
    if (!(relay.UseRate > 0.0f)) return false;
    const auto minVersion = VersionData::FromString(relay.MinVersion);
    // A version the client cannot read is not known to admit it.
    return minVersion && VersionData::CurrentVersion().IsEqualOrHigherThan(*minVersion);
}

std::vector<RelayServer> ZoLobbyRelaysHandler::GetRelaysFromRegion(ServerRegion desiredRegion) const {
    if (desiredRegion == ServerRegion::ASIA && identity_.LoginLocationIsChina()) desiredRegion = ServerRegion::CNMAIN;
    std::vector<RelayServer> usable;
    for (const auto& relay : cachedRelays_)
        if (IsUsable(relay)) usable.push_back(relay);
    const auto ofRegion = [&](ServerRegion region) {
        std::vector<RelayServer> out;
        for (const auto& relay : usable)
            if (relay.SupportedRegion == region) out.push_back(relay);
        return out;
    };
    if (auto found = ofRegion(desiredRegion); !found.empty()) return found;
    if (desiredRegion == ServerRegion::CNMAIN) {
        if (auto found = ofRegion(ServerRegion::ASIA); !found.empty()) return found;
    }
    if (auto found = ofRegion(ServerRegion::Global); !found.empty()) return found;
    if (!usable.empty()) return usable;
    LogHelper::Warn("No active relays available! Accepting any relay even if its marked as disabled ...");
    return cachedRelays_;
}

std::optional<RelayServer> ZoLobbyRelaysHandler::GetRelayServerFromRegion(ServerRegion region) const {
    const auto candidates = GetRelaysFromRegion(region);
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return candidates.front();
    WeightedTable<std::size_t> table = draw_ ? WeightedTable<std::size_t>(draw_) : WeightedTable<std::size_t>();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& relay = candidates[i];
        if (!(relay.UseRate > 0.0f)) continue;
        float weight = relay.UseRate;
        if (const auto ping = pings_.LatestPingMs(relay.Ip)) weight *= LatencyWeightFactor(*ping);
        table.Add(i, weight);
    }
    // Several candidates without a positive weight (all disabled): the first one.
    const auto picked = table.Count() == 0 ? std::optional<std::size_t>() : table.Select();
    return candidates[picked.value_or(0)];
}

std::set<std::string> ZoLobbyRelaysHandler::GetAllRelayIPs() const {
    std::set<std::string> ips;
    for (const auto& relay : cachedRelays_)
        if (relay.UseRate > 0.0f) ips.insert(relay.Ip);
    return ips;
}

std::set<std::string> ZoLobbyRelaysHandler::GetAllRelayIPsForRegion(ServerRegion region) const {
    std::set<std::string> ips;
    for (const auto& relay : cachedRelays_) {
        const bool inRegion = relay.SupportedRegion == region ||
                              (region == ServerRegion::ASIA && relay.SupportedRegion == ServerRegion::CNMAIN);
        if (relay.UseRate > 0.0f && inRegion) ips.insert(relay.Ip);
    }
    return ips;
}

bool ZoLobbyRelaysHandler::TryGetLastAvgPingForRegion(ServerRegion region, float defaultValue, float& average) const {
    std::set<std::string> ips;
    for (const auto& relay : cachedRelays_)
        if (relay.SupportedRegion == region) ips.insert(relay.Ip);
    long long sum = 0;
    int count = 0;
    for (const auto& ip : ips) {
        const auto ping = pings_.LatestPingMs(ip);
        if (ping && *ping >= 0 && *ping <= 2000) {
            sum += *ping;
            ++count;
        }
    }
    if (count == 0) {
        average = defaultValue;
        return false;
    }
    average = static_cast<float>(sum) / static_cast<float>(count);
    return true;
}

}  // namespace scrivora
