#pragma once
// What a group of routes gets when it registers itself: the server to add its handlers to,
// the shared state and the settings. Each group lives in its own file and is listed once in
// ServicesServer.cpp (tracker, translation stand-in, lobby service, game backend, auth proxy).
#include <string>
#include <string_view>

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

struct RouteContext {
    ServicesStore& store;
    LobbyStore& lobbies;
    BackendStore& backend;
    const ServicesConfig& config;
    // "http://127.0.0.1:<port>", for addresses the answers give.
    std::string baseUrl;
};

using RouteGroup = void (*)(httplib::Server& server, RouteContext& context);

void RegisterTrackerRoutes(httplib::Server& server, RouteContext& context);
void RegisterTranslateRoutes(httplib::Server& server, RouteContext& context);
void RegisterLobbyRoutes(httplib::Server& server, RouteContext& context);
void RegisterBackendRoutes(httplib::Server& server, RouteContext& context);
void RegisterAuthProxyRoutes(httplib::Server& server, RouteContext& context);

// "IP:PORTMIN-PORTMAX" of a relay the lobby service lists (an IPv4 literal, ports 1-65535).
bool ParseLocalRelay(const std::string& text, LocalRelay& relay);

// True when `presented` equals `expected`, in time that depends on neither; an empty
// expected value matches nothing.
bool SecretMatches(std::string_view presented, std::string_view expected);

// A JSON error body {"errorMessages":[message]} with the status.
void ReplyError(httplib::Response& response, int status, const std::string& message);

}  // namespace scrivora
