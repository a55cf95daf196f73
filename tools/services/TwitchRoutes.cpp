// The Twitch identity service stand-in (the state is TwitchStandIn.h):
// - GET /oauth2/authorize?client_id&redirect_uri&state&response_type=token+id_token&scope:
//   the sign-in page of the implicit flow. It signs the test account in at once (the first,
//   or the one named by "login") and redirects to the loopback redirect address with the
//   tokens in the fragment, as the real service does; "outcome=deny" plays a user who
//   refused. Other redirect addresses than the client's loopback listener are refused.
// - GET /oauth2/validate with "Authorization: OAuth <token>" (or "Bearer"): the token check.
// The ID tokens are signed with a key of this run; the client never checks the signature.
#include <httplib.h>

#include <span>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "platform/crypto/Sha256.h"
#include "tools/services/LoopbackReturnAddress.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/TwitchStandIn.h"

namespace scrivora {

namespace {

using platform::Json;

std::string Part(const Json& json) {
    return platform::Base64Encode(std::string_view(platform::DumpJson(json)), platform::Base64Alphabet::Url);
}

std::string IdToken(const TwitchStandIn& twitch, const TwitchTestAccount& account, const std::string& issuer) {
    const std::int64_t now = twitch.NowSeconds();
    const Json header = Json::object({{"alg", "HS256"}, {"typ", "JWT"}});
    const Json payload = Json::object({{"aud", twitch.Settings().clientId},
                                       {"exp", now + twitch.Settings().tokenLifetimeSeconds},
                                       {"iat", now},
                                       {"iss", issuer},
                                       {"sub", account.userId},
                                       {"azp", twitch.Settings().clientId},
                                       {"preferred_username", account.login}});
    const std::string signingInput = Part(header) + "." + Part(payload);
    const auto& key = twitch.SigningKey();
    const auto mac = platform::HmacSha256(
        std::span(key), std::span(reinterpret_cast<const std::uint8_t*>(signingInput.data()), signingInput.size()));
    return signingInput + "." +
           platform::Base64Encode(std::span<const std::uint8_t>(mac), platform::Base64Alphabet::Url);
}

void Authorize(const httplib::Request& request, httplib::Response& response, TwitchStandIn& twitch,
               const std::string& issuer) {
    const std::string clientId = request.get_param_value("client_id");
    const std::string redirect = request.get_param_value("redirect_uri");
    const std::string state = request.get_param_value("state");
    if (twitch.Settings().clientId.empty() || clientId != twitch.Settings().clientId)
        return ReplyError(response, 400, "unknown client_id");
    if (!IsLoopbackReturnAddress(redirect)) return ReplyError(response, 400, "redirect_uri is not a loopback address");
    const std::string type = request.get_param_value("response_type");
    if (type != "token id_token" && type != "token+id_token")
        return ReplyError(response, 400, "unsupported response_type");
    std::string fragment;
    if (request.get_param_value("outcome") == "deny") {
        fragment = "error=access_denied&error_description=" + platform::UrlEncode("The user denied you access") +
                   "&state=" + platform::UrlEncode(state);
    } else {
        const std::string login = request.get_param_value("login");
        const auto account =
            login.empty() ? (twitch.Settings().accounts.empty() ? std::nullopt
                                                                : std::optional(twitch.Settings().accounts.front()))
                          : twitch.FindAccount(login);
        if (!account) return ReplyError(response, 400, "no such test account");
        fragment = "access_token=" + twitch.IssueToken(*account) + "&id_token=" + IdToken(twitch, *account, issuer) +
                   "&scope=" + platform::UrlEncode(request.get_param_value("scope")) +
                   "&state=" + platform::UrlEncode(state) + "&token_type=bearer";
    }
    response.status = 302;
    response.set_header("Location", redirect + "#" + fragment);
}

void Validate(const httplib::Request& request, httplib::Response& response, const TwitchStandIn& twitch) {
    const std::string authorization = request.get_header_value("Authorization");
    std::string token;
    for (const char* scheme : {"OAuth ", "Bearer "})
        if (authorization.rfind(scheme, 0) == 0) token = authorization.substr(std::string_view(scheme).size());
    const auto info = token.empty() ? std::nullopt : twitch.Check(token);
    if (!info) {
        response.status = 401;
        response.set_content(platform::DumpJson(Json::object({{"status", 401}, {"message", "invalid access token"}})),
                             "application/json");
        return;
    }
    response.set_content(platform::DumpJson(Json::object({{"client_id", twitch.Settings().clientId},
                                                          {"login", info->account.login},
                                                          {"scopes", Json::array({"chat:edit", "chat:read", "openid"})},
                                                          {"user_id", info->account.userId},
                                                          {"expires_in", info->expiresInSeconds}})),
                         "application/json");
}

}  // namespace

void RegisterTwitchRoutes(httplib::Server& server, RouteContext& context) {
    TwitchStandIn* twitch = context.twitch;
    if (!twitch) return;
    const std::string issuer = context.baseUrl + "/oauth2";
    server.Get("/oauth2/authorize", [twitch, issuer](const httplib::Request& rq, httplib::Response& rs) {
        Authorize(rq, rs, *twitch, issuer);
    });
    server.Get("/oauth2/validate",
               [twitch](const httplib::Request& rq, httplib::Response& rs) { Validate(rq, rs, *twitch); });
}

}  // namespace scrivora
