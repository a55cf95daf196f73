// The relay's report of a host change, and what the lobby service asks of it: whether an
// account is now the host of a relay's match. The lobby record of a match belongs to the
// account that posted it; after a host change the relay names the new host here, so the
// promoted host's heartbeats keep the record (and its room code) alive.
//
//   POST /relay/host   header RelayKey (SCRIVORA_RELAY_KEY), body {"MatchId":N,"HostId":"ID"}
//
// Only a listed relay's address with the shared key may report (else 403): without that
// check anybody could name themselves host and take over a lobby record. Known hosts live
// in memory, a bounded number of matches, the oldest forgotten first.
#include <httplib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/codec/JsonText.h"
#include "tools/services/LobbyStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

constexpr std::size_t kMaxMatches = 4096;

class RelayHosts {
public:
    void Set(const std::string& relayIp, std::int32_t matchId, const std::string& hostId) {
        std::lock_guard lock(mutex_);
        const auto key = std::make_pair(relayIp, matchId);
        if (hosts_.insert_or_assign(key, hostId).second) {
            order_.push_back(key);
            if (order_.size() > kMaxMatches) {
                hosts_.erase(order_.front());
                order_.pop_front();
            }
        }
    }
    bool IsHost(const std::string& relayIp, std::int32_t matchId, const std::string& titleId) const {
        std::lock_guard lock(mutex_);
        const auto found = hosts_.find({relayIp, matchId});
        return found != hosts_.end() && !titleId.empty() && found->second == titleId;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::int32_t>, std::string> hosts_;
    std::deque<std::pair<std::string, std::int32_t>> order_;
};

bool IsListedRelay(const ServicesConfig& config, const std::string& address) {
    for (const LocalRelay& relay : config.relays)
        if (relay.ip == address) return true;
    return false;
}

bool IsTitleId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_'))
            return false;
    return true;
}

}  // namespace

void RegisterRelayHostRoutes(httplib::Server& server, RouteContext& context) {
    auto hosts = std::make_shared<RelayHosts>();
    context.lobbies.SetHostConfirmation(
        [hosts](const std::string& relayIp, std::int32_t matchId, const std::string& titleId) {
            return hosts->IsHost(relayIp, matchId, titleId);
        });
    const ServicesConfig* config = &context.config;
    server.Post("/relay/host", [hosts, config](const httplib::Request& rq, httplib::Response& rs) {
        if (!SecretMatches(rq.get_header_value("RelayKey"), config->relayKey) ||
            !IsListedRelay(*config, rq.remote_addr))
            return ReplyError(rs, 403, "not a listed relay");
        const auto body = platform::ParseJson(rq.body);
        const auto matchId = body ? platform::JsonGet<std::int64_t>(*body, "MatchId") : std::nullopt;
        const std::string hostId = body ? platform::JsonGet<std::string>(*body, "HostId").value_or("") : "";
        if (!matchId || *matchId < 0 || *matchId > INT32_MAX || !IsTitleId(hostId))
            return ReplyError(rs, 400, "want {\"MatchId\":N,\"HostId\":\"ID\"}");
        hosts->Set(rq.remote_addr, static_cast<std::int32_t>(*matchId), hostId);
        rs.status = 204;
    });
}

}  // namespace scrivora
