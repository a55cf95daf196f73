// The lobby service: the public lobby list, room-code
// lookups, the hosts' lobby records (created with a fresh room code, updated only by posts
// that name the lobby's relay and match), the relay list,
// the minimum client version and the backend addresses. Only a record's owner (its creator,
// or the relay's confirmed host after a host change) updates or deletes it. Every lobby route wants a session
// ticket the backend's login issued (the same sessions the backend routes check); a refusal
// names its AuthError in the body, as the client parses it.
#include <httplib.h>

#include <arpa/inet.h>

#include "core/VersionData.h"
#include "lobby/LobbyModels.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "tools/services/BackendStore.h"
#include "tools/services/LobbyStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

// Turns HTTP requests into LobbyStore calls, and their results into status codes with text or JSON
// bodies. RegisterLobbyRoutes ties each path to a handler, and the lobby handlers first pass
// through Authorise, which has already written the 401 when it returns no account, so they simply
// stop. They then decode their input, refusing bad values with a 400 before the store is touched.
// The handlers keep no state of their own; everything shared is reached through the RouteContext.
// ParseLocalRelay stands apart and turns a text setting into a LocalRelay.
void ReplyText(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

// Sets status 200 itself, so it suits successful answers only; refusals go through ReplyText or
// ReplyError.
void ReplyJson(httplib::Response& response, const platform::Json& json) {
    response.status = 200;
    response.set_content(platform::DumpJson(json), "application/json");
}

// The poster's backend account, or a 401 naming why not.
std::optional<BackendAccount> Authorise(const httplib::Request& request, httplib::Response& response,
                                        RouteContext& context) {
    const std::string ticket = request.get_header_value(LobbyConstants::HEADER_PLAYFAB_SESSION_TICKET);
    // A missing header reads as an empty string, so absent and empty tickets get the same refusal.
    if (ticket.empty()) {
        ReplyText(response, 401, std::string(AuthErrorName(AuthError::NoSessionTicket)));
        return std::nullopt;
    }
    auto account = context.backend.ByTicket(ticket);
    // The empty account is still returned after the 401 is written; callers must test it and leave
    // the response as it is.
    if (!account) ReplyText(response, 401, std::string(AuthErrorName(AuthError::InvalidSessionTicket)));
    return account;
}

// Filters come from repeated query parameters, as in lang=a&lang=b. One unknown value refuses the
// whole request instead of being skipped, and without parameters the store receives empty lists.
void ListLobbies(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorise(request, response, context)) return;
    std::vector<HostLanguages::Language> languages;
    for (std::size_t i = 0; i < request.get_param_value_count("lang"); ++i) {
        const auto language = HostLanguages::FromName(request.get_param_value("lang", i));
        if (!language) return ReplyError(response, 400, "unknown language");
        languages.push_back(*language);
    }
    std::vector<ServerRegion> regions;
    for (std::size_t i = 0; i < request.get_param_value_count("region"); ++i) {
        const std::string name = request.get_param_value("region", i);
        bool known = false;
        // The name is matched by trying every number in this list, so a region added to the enum
        // is refused as unknown until its number is added here.
        for (int number : {0, 1, 2, 3, 4, 5, 6, 127}) {
            if (ServerRegionName(static_cast<ServerRegion>(number)) == name) {
                regions.push_back(static_cast<ServerRegion>(number));
                known = true;
            }
        }
        if (!known) return ReplyError(response, 400, "unknown region");
    }
    ReplyJson(response, ToJson(GetLobbiesResult{context.lobbies.ListPublic(languages, regions)}));
}

void LobbyByRoomCode(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorise(request, response, context)) return;
    // Group 1 is the path segment the route's pattern captured; group 0 would be the whole path.
    const auto lobby = context.lobbies.ByRoomCode(request.matches[1]);
    if (!lobby) return ReplyError(response, 404, "no lobby has that room code");
    ReplyJson(response, ToJson(*lobby));
}

void PostLobby(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    const auto account = Authorise(request, response, context);
    if (!account) return;
    const auto language = HostLanguages::FromName(request.matches[1].str());
    if (!language) return ReplyError(response, 400, "unknown language");
    // Each step runs only if the one before gave a value, so a bad escape, bad JSON and a wrong
    // record all end in the same 400. Plus decoding means a literal plus sign must arrive as %2B.
    const auto text = platform::UrlDecode(request.body, platform::SpaceEncoding::Plus);
    const auto json = text ? platform::ParseJson(*text) : std::nullopt;
    const auto record = json ? DecodeUpsertLobbyRequest(*json) : std::nullopt;
    if (!record) return ReplyError(response, 400, "the body is not a URL-encoded lobby record");
    TrackedLobby lobby;
    // The owner passed on is the account behind the ticket, not anything the body claims. The
    // store fills in lobby, which becomes the reply for a create and an update alike.
    switch (context.lobbies.PostLobby(account->titleId, *record, *language, lobby)) {
        case LobbyStore::PostResult::Created:
        case LobbyStore::PostResult::Updated: return ReplyJson(response, ToJson(lobby));
        case LobbyStore::PostResult::NoSuchLobby: return ReplyError(response, 404, "no lobby has that room code");
        case LobbyStore::PostResult::WrongRelay:
            return ReplyError(response, 403, "the lobby is on another relay or match");
        case LobbyStore::PostResult::NotOwner: return ReplyError(response, 403, "the lobby belongs to another host");
        // The one result that leaves the switch, to reach the 500 below.
        case LobbyStore::PostResult::Failed: break;
    }
    ReplyText(response, 500, std::string(AuthErrorName(AuthError::ServerError)));
}

void DeleteLobby(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    const auto account = Authorise(request, response, context);
    if (!account) return;
    // Every case returns, and nothing follows the switch, so a new DeleteResult needs its own case
    // or the response stays unfilled.
    switch (context.lobbies.DeleteLobby(account->titleId, request.matches[1])) {
        case LobbyStore::DeleteResult::Deleted: return ReplyText(response, 200, "deleted");
        case LobbyStore::DeleteResult::NoSuchLobby: return ReplyError(response, 404, "no lobby has that room code");
        case LobbyStore::DeleteResult::NotOwner: return ReplyError(response, 403, "the lobby belongs to another host");
    }
}

// Asks for no ticket, unlike the lobby routes. With no relays configured the answer is an empty
// array.
void Relays(httplib::Response& response, RouteContext& context) {
    platform::Json relays = platform::Json::array();
    int index = 0;
    for (const auto& relay : context.config.relays) {
        RelayServer record;
        // Incremented before use, so the first relay is local-1; the names follow the
        // configuration order and shift when it changes.
        record.Name = "local-" + std::to_string(++index);
        record.SupportedRegion = ServerRegion::Global;
        record.Ip = relay.ip;
        record.PortMin = relay.portMin;
        record.PortMax = relay.portMax;
        record.UseRate = 1.0f;
        relays.push_back(ToJson(record));  // no MinVersion: every client version may use it
    }
    ReplyJson(response, relays);
}

}  // namespace

// Accepts an IPv4 address, a colon and a port range such as 7000-7010. The relay argument is
// written only on success, so a refused text leaves it unchanged.
bool ParseLocalRelay(const std::string& text, LocalRelay& relay) {
    const auto colon = text.rfind(':');
    // The search starts at the colon, so only a dash after it can split the ports. Without a colon
    // it starts at 0, and the next line refuses the text anyway.
    const auto dash = text.find('-', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || dash == std::string::npos) return false;
    const std::string ip = text.substr(0, colon);
    in_addr v4{};
    // inet_pton returns 1 only for a dotted IPv4 address, so host names and IPv6 are refused.
    if (inet_pton(AF_INET, ip.c_str(), &v4) != 1) return false;
    const auto port = [](const std::string& digits, int& out) {
        // Digits only and at most five of them keep std::stoi from throwing: the largest value,
        // 99999, still fits an int and is then refused by the range check.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(digits);
        return out >= 1 && out <= 65535;
    };
    int low = 0, high = 0;
    // For h:70-80 the colon is at 1 and the dash at 4, so the low port is the 2 characters from 2
    // and the high port starts at 5. Equal ports are allowed and give a range of one.
    if (!port(text.substr(colon + 1, dash - colon - 1), low) || !port(text.substr(dash + 1), high) || low > high)
        return false;
    relay = LocalRelay{ip, low, high};
    return true;
}

void RegisterLobbyRoutes(httplib::Server& server, RouteContext& context) {
    // The lambdas keep this pointer and use it at request time, so the context must outlive the
    // server's handling of requests.
    RouteContext* c = &context;
    server.Get("/lobbies/v2/", [c](const httplib::Request& rq, httplib::Response& rs) { ListLobbies(rq, rs, *c); });
    server.Get(R"(/lobbies/v2/roomcode/([^/]+))",
               [c](const httplib::Request& rq, httplib::Response& rs) { LobbyByRoomCode(rq, rs, *c); });
    server.Post(R"(/lobbies/v2/([^/]+))",
                [c](const httplib::Request& rq, httplib::Response& rs) { PostLobby(rq, rs, *c); });
    // Same pattern as the POST route, but the segment is a room code here and a language there.
    server.Delete(R"(/lobbies/v2/([^/]+))",
                  [c](const httplib::Request& rq, httplib::Response& rs) { DeleteLobby(rq, rs, *c); });
    server.Get("/relays", [c](const httplib::Request&, httplib::Response& rs) { Relays(rs, *c); });
    // Every endpoint name gets the same minimum.
    server.Get(R"(/liveVersion/([^/]+))", [c](const httplib::Request&, httplib::Response& rs) {
        // Read on each request; an empty setting falls back to the version this service was built
        // with.
        const std::string& minimum = c->config.minClientVersion;
        ReplyText(rs, 200, minimum.empty() ? VersionData::CurrentVersion().ToString() : minimum);
    });
    server.Get("/playfab/ips", [](const httplib::Request&, httplib::Response& rs) {
        ReplyJson(rs, platform::Json::array({"127.0.0.1"}));
    });
}

}  // namespace scrivora
