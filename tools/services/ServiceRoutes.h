#pragma once
// What a group of routes gets when it registers itself: the server to add its handlers to,
// the shared state and the settings. Each group lives in its own file and is listed once in
// ServicesServer.cpp (tracker, translation stand-in, lobby service, game backend, economy, auth proxy).
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <memory>

#include "platform/codec/JsonText.h"

#include "tools/services/BattleRoyaleRoundDrawings.h"
#include "tools/services/ServicesConfig.h"
#include "tools/services/ServicesStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace scrivora {

class LobbyStore;
class BackendStore;
class EconomyStore;
class BattleRoyaleStore;
class TwitchStandIn;
class YouTubeStandIn;
struct BackendAccount;

// A backend cloud script: the caller's account and the function parameter in, the function
// result out. Groups other than the backend's own add theirs (the economy's scripts).
using CloudScript = std::function<platform::Json(const BackendAccount& caller, const platform::Json& parameter)>;

struct RouteContext {
    ServicesStore& store;
    LobbyStore& lobbies;
    BackendStore& backend;
    EconomyStore& economy;
    BattleRoyaleStore& royale;
    const ServicesConfig& config;
    // "http://127.0.0.1:<port>", for addresses the answers give.
    std::string baseUrl;
    // Scripts by function name, filled while the groups register (before the first request).
    std::map<std::string, CloudScript> cloudScripts;
    // The battle royale's drawings of the current rounds (submissions in, thumbnails out).
    std::shared_ptr<BattleRoyaleRoundDrawings> royaleDrawings = std::make_shared<BattleRoyaleRoundDrawings>();
    // The Twitch stand-ins' accounts and tokens (set before the groups register).
    TwitchStandIn* twitch = nullptr;
    YouTubeStandIn* youtube = nullptr;
};

using RouteGroup = void (*)(httplib::Server& server, RouteContext& context);

void RegisterTrackerRoutes(httplib::Server& server, RouteContext& context);
void RegisterTranslateRoutes(httplib::Server& server, RouteContext& context);
void RegisterLobbyRoutes(httplib::Server& server, RouteContext& context);
void RegisterBackendRoutes(httplib::Server& server, RouteContext& context);
void RegisterEconomyRoutes(httplib::Server& server, RouteContext& context);
void RegisterAuthProxyRoutes(httplib::Server& server, RouteContext& context);
void RegisterGiftRoutes(httplib::Server& server, RouteContext& context);
void RegisterMakersRoutes(httplib::Server& server, RouteContext& context);
void RegisterArchiveRoutes(httplib::Server& server, RouteContext& context);
void RegisterTrustRoutes(httplib::Server& server, RouteContext& context);
void RegisterWordlistHubRoutes(httplib::Server& server, RouteContext& context);
void RegisterBattleRoyaleRoutes(httplib::Server& server, RouteContext& context);
void RegisterBattleRoyaleThumbRoutes(httplib::Server& server, RouteContext& context);
void RegisterCreatorPartnerRoutes(httplib::Server& server, RouteContext& context);
void RegisterRedeemRoutes(httplib::Server& server, RouteContext& context);
void RegisterPurchaseRoutes(httplib::Server& server, RouteContext& context);
void RegisterTwitchRoutes(httplib::Server& server, RouteContext& context);
void RegisterYouTubeRoutes(httplib::Server& server, RouteContext& context);
void RegisterRelayTicketRoutes(httplib::Server& server, RouteContext& context);
void RegisterRelayHostRoutes(httplib::Server& server, RouteContext& context);

// "IP:PORTMIN-PORTMAX" of a relay the lobby service lists (an IPv4 literal, ports 1-65535).
bool ParseLocalRelay(const std::string& text, LocalRelay& relay);

// True when `presented` equals `expected`, in time that depends on neither; an empty
// expected value matches nothing.
bool SecretMatches(std::string_view presented, std::string_view expected);

// A JSON error body {"errorMessages":[message]} with the status.
void ReplyError(httplib::Response& response, int status, const std::string& message);

}  // namespace scrivora
