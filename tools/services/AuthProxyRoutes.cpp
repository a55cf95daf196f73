// The fake auth proxy: it stands for the makers' proxy together with the provider's sign-in
// in the browser (Steam, Apple). GET /authproxy/<provider>/?zoReturnUri=…&zoCreateAccount=…
// shows a page where the player (or a test, with "account" in the query) names the
// account; the proxy then logs in to the local backend, creating the account only when
// "zoCreateAccount" is "True", and redirects to the return address with "loginResult"
// (Base64 of the session JSON, percent-encoded). "outcome=fail" plays a refused sign-in.
// Return addresses other than the client's loopback server or its deep link are refused,
// so the proxy cannot be used to send sessions elsewhere.
#include <httplib.h>

#include <algorithm>
#include <cctype>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"
#include "tools/services/BackendStore.h"
#include "tools/services/LoopbackReturnAddress.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

using platform::Json;

// The proxy's verdicts (the client's LoginFailureType).
constexpr int kNoFailure = 0, kAuthFailed = 1, kBanned = 3, kAccountNotFound = 4, kPlayfabFailed = 5;

// The loopback listener of a desktop client, or the app's own link of a phone client.
bool IsClientReturnAddress(const std::string& uri) {
    constexpr std::string_view kAppLink = "scrivora://login";
    if (uri.rfind(kAppLink, 0) == 0) {
        // The app link has no host; what follows it obeys the same character rules.
        const std::string rest = uri.substr(kAppLink.size());
        return (rest.empty() || rest[0] == '?' || rest[0] == '/') &&
               IsLoopbackReturnAddress("http://127.0.0.1:1" + rest);
    }
    return IsLoopbackReturnAddress(uri);
}

std::string RandomToken() {
    const auto bytes = platform::RandomBytes(24);
    return bytes ? platform::Base64Encode(std::span<const std::uint8_t>(*bytes), platform::Base64Alphabet::Url)
                 : std::string("token");
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

Json Verdict(int failure) {
    return Json::object(
        {{"SessionTicket", ""}, {"PlayfabId", ""}, {"EntityToken", ""}, {"EntityId", ""}, {"FailureType", failure}});
}

// Signs `name` in with the local backend as an account of `provider`.
Json SignIn(BackendStore& store, const std::string& provider, std::string name, bool create) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }), name.end());
    if (name.empty()) return Verdict(kAuthFailed);
    const std::string email = name + "@" + provider + ".proxy.test";
    auto account = store.ByEmail(email);
    if (!account) {
        if (!create) return Verdict(kAccountNotFound);
        BackendAccount made;
        // The provider's accounts have no password of their own; nobody can log in by mail.
        if (store.SignUp(email, RandomToken(), made) != BackendStore::SignUpResult::Created)
            return Verdict(kPlayfabFailed);
        account = made;
    }
    if (account->banned) return Verdict(kBanned);
    const auto ticket = store.IssueTicket(account->masterId);
    if (!ticket) return Verdict(kPlayfabFailed);
    return Json::object({{"SessionTicket", *ticket},
                         {"PlayfabId", account->masterId},
                         {"EntityToken", RandomToken()},
                         {"EntityId", account->titleId},
                         {"FailureType", kNoFailure}});
}

void StartPage(const httplib::Request& request, httplib::Response& response, BackendStore& store) {
    const std::string provider = request.matches[1];
    const std::string returnUri = request.get_param_value("zoReturnUri");
    if (!IsClientReturnAddress(returnUri)) return ReplyError(response, 400, "zoReturnUri is not the client's");
    const bool create = request.get_param_value("zoCreateAccount") == "True";
    if (!request.has_param("account") && !request.has_param("outcome")) {
        response.set_content(
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head><body>"
            "<h1>Sign in with " +
                HtmlEscape(provider) +
                " (local stand-in)</h1><form method=\"get\">"
                "<input name=\"account\" placeholder=\"account name\" autofocus>"
                "<input type=\"hidden\" name=\"zoReturnUri\" value=\"" +
                HtmlEscape(returnUri) + "\"><input type=\"hidden\" name=\"zoCreateAccount\" value=\"" +
                (create ? "True" : "False") +
                "\"><button>Sign in</button></form>"
                "<form method=\"get\"><input type=\"hidden\" name=\"outcome\" value=\"fail\">"
                "<input type=\"hidden\" name=\"zoReturnUri\" value=\"" +
                HtmlEscape(returnUri) + "\"><button>Refuse</button></form></body></html>",
            "text/html; charset=utf-8");
        return;
    }
    const Json verdict = request.get_param_value("outcome") == "fail"
                             ? Verdict(kAuthFailed)
                             : SignIn(store, provider, request.get_param_value("account"), create);
    const std::string result = platform::UrlEncode(platform::Base64Encode(platform::DumpJson(verdict)));
    const char joiner = returnUri.find('?') == std::string::npos ? '?' : '&';
    response.status = 302;
    response.set_header("Location", returnUri + joiner + "loginResult=" + result);
}

}  // namespace

void RegisterAuthProxyRoutes(httplib::Server& server, RouteContext& context) {
    BackendStore* store = &context.backend;
    server.Get(R"(/authproxy/(steam|apple)/?)",
               [store](const httplib::Request& rq, httplib::Response& rs) { StartPage(rq, rs, *store); });
}

}  // namespace scrivora
