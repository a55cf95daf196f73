// A stand-in for the outside translation service: it checks the key and the body as the
// service would, translates nothing and says so. Every text comes back unchanged and
// detected as English, and the answer carries the header "X-Stand-In" naming that.
#include <httplib.h>

#include "platform/codec/JsonText.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

constexpr std::size_t kMaxTexts = 50;  // the outside service's own limit per request

void Translate(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "DeepL-Auth-Key ";
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0 ||
        !SecretMatches(std::string_view(header).substr(kScheme.size()), context.config.translateKey))
        return ReplyError(response, 403, "wrong or missing key");
    const auto body = platform::ParseJson(request.body);
    if (!body || !body->is_object()) return ReplyError(response, 400, "body is not a JSON object");
    const auto texts = body->find("text");
    if (texts == body->end() || !texts->is_array() || texts->empty() || texts->size() > kMaxTexts)
        return ReplyError(response, 400, "\"text\" must be a list of 1 to 50 texts");
    if (!platform::JsonGet<std::string>(*body, "target_lang")) return ReplyError(response, 400, "no \"target_lang\"");
    platform::Json translations = platform::Json::array();
    for (const auto& text : *texts) {
        if (!text.is_string()) return ReplyError(response, 400, "a text is not a string");
        translations.push_back({{"detected_source_language", "EN"}, {"text", text.get<std::string>()}});
    }
    platform::Json answer = platform::Json::object();
    answer["translations"] = std::move(translations);
    response.set_header("X-Stand-In", "echo: the local services translate nothing");
    response.set_content(platform::DumpJson(answer), "application/json");
}

}  // namespace

void RegisterTranslateRoutes(httplib::Server& server, RouteContext& context) {
    RouteContext* c = &context;
    server.Post("/v2/translate", [c](const httplib::Request& rq, httplib::Response& rs) { Translate(rq, rs, *c); });
}

}  // namespace scrivora
