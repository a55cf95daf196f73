// Stands in for the creator-program partner's member API, which lies outside the game:
//
// | route | answer |
// |---|---|
// | GET /v1/manage/members/{code} | 401 without the configured "X-SHARED-SECRET"; 200 {"name","logoImage"} for a
// member; 400 otherwise |
//
// The code is read from the raw request target as one path segment: a target whose
// remainder holds a further "/" is no member route (404), so a test sees whether the client
// kept "/" and "?" inside the segment.
#include <httplib.h>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

constexpr std::string_view kMembersPrefix = "/v1/manage/members/";

void ReplyJson(httplib::Response& response, int status, const platform::Json& body) {
    response.status = status;
    response.set_content(platform::DumpJson(body), "application/json");
}

}  // namespace

void RegisterCreatorPartnerRoutes(httplib::Server& server, RouteContext& context) {
    const ServicesConfig* config = &context.config;
    server.Get(R"(/v1/manage/members/.*)", [config](const httplib::Request& rq, httplib::Response& rs) {
        const std::string secret = rq.has_header("X-SHARED-SECRET") ? rq.get_header_value("X-SHARED-SECRET") : "";
        if (!SecretMatches(secret, config->partnerSharedKey))
            return ReplyJson(rs, 401, {{"error", "invalid shared secret"}});
        std::string_view raw = rq.target;
        if (const auto query = raw.find('?'); query != std::string_view::npos) raw = raw.substr(0, query);
        if (!raw.starts_with(kMembersPrefix)) return ReplyJson(rs, 404, {{"error", "not found"}});
        raw.remove_prefix(kMembersPrefix.size());
        const auto code = platform::UrlDecode(raw);
        if (raw.empty() || raw.find('/') != std::string_view::npos || !code)
            return ReplyJson(rs, 404, {{"error", "not found"}});
        const auto member = config->partnerMembers.find(*code);
        if (member == config->partnerMembers.end()) return ReplyJson(rs, 400, {{"error", "not a member"}});
        platform::Json body = {{"name", member->second.name}};
        if (!member->second.logoImage.empty()) body["logoImage"] = member->second.logoImage;
        ReplyJson(rs, 200, body);
    });
}

}  // namespace scrivora
