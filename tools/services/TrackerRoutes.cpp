// The issue tracker's routes the client uses: create an issue, attach a file, and a
// read-back of an issue with its attachments for tests and maintainers. Every request needs
// the Basic credential of the services' setting.
#include <httplib.h>

#include <charconv>

#include "platform/codec/JsonText.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

constexpr std::size_t kMaxProjectKeyLength = 32;
constexpr std::size_t kMaxFileNameLength = 255;

bool Authorized(const httplib::Request& request, const RouteContext& context) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Basic ";
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return false;
    return SecretMatches(std::string_view(header).substr(kScheme.size()), context.config.trackerCredential);
}

bool IsProjectKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxProjectKeyLength || key[0] < 'A' || key[0] > 'Z') return false;
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool IsKnownIssueType(const std::string& id) {
    for (const char* known : {"10009", "10016", "10011", "10012", "10057", "10025", "10024"}) {
        if (id == known) return true;
    }
    return false;
}

// The create body's checks; empty when it is acceptable.
std::string CheckFields(const platform::Json& body) {
    if (!body.is_object() || !body.contains("fields") || !body["fields"].is_object()) return "no object \"fields\"";
    const platform::Json& f = body["fields"];
    const auto project = f.find("project");
    if (project == f.end() || !project->is_object()) return "no object \"project\"";
    const auto key = platform::JsonGet<std::string>(*project, "key");
    if (!key || !IsProjectKey(*key)) return "\"project\" has no valid \"key\"";
    for (const char* name : {"summary", "description", "customfield_10042", "customfield_10157", "customfield_10158"}) {
        if (!platform::JsonGet<std::string>(f, name)) return std::string("\"") + name + "\" is not text";
    }
    if (platform::JsonGet<std::string>(f, "summary")->empty()) return "\"summary\" is empty";
    const auto type = f.find("issuetype");
    if (type == f.end() || !type->is_object()) return "no object \"issuetype\"";
    const auto typeId = platform::JsonGet<std::string>(*type, "id");
    if (!typeId || !IsKnownIssueType(*typeId)) return "unknown \"issuetype\"";
    const auto version = f.find("customfield_10044");
    if (version == f.end() || !version->is_number()) return "\"customfield_10044\" is not a number";
    const auto relay = f.find("customfield_10047");
    if (relay == f.end() || !(relay->is_null() || relay->is_string()))
        return "\"customfield_10047\" is not text or null";
    const auto vpn = f.find("customfield_10045");
    if (vpn == f.end() || !vpn->is_null()) return "\"customfield_10045\" is not null";
    return {};
}

std::optional<std::int64_t> IdFrom(const std::string& text) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}

void CreateIssue(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorized(request, context)) return ReplyError(response, 401, "missing or wrong credential");
    std::string parseError;
    const auto body = platform::ParseJson(request.body, &parseError);
    if (!body) return ReplyError(response, 400, "body is not JSON: " + parseError);
    if (const std::string problem = CheckFields(*body); !problem.empty()) return ReplyError(response, 400, problem);
    const std::string project = (*body)["fields"]["project"]["key"].get<std::string>();
    const auto issue = context.store.CreateIssue(project, platform::DumpJson((*body)["fields"]));
    if (!issue) return ReplyError(response, 500, "could not store the issue");
    platform::Json answer = platform::Json::object();
    answer["id"] = std::to_string(issue->id);
    answer["key"] = issue->key;
    answer["self"] = context.baseUrl + "/rest/api/2/issue/" + std::to_string(issue->id);
    response.status = 201;
    response.set_content(platform::DumpJson(answer), "application/json");
}

void AttachFile(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorized(request, context)) return ReplyError(response, 401, "missing or wrong credential");
    if (request.get_header_value("X-Atlassian-Token") != "no-check")
        return ReplyError(response, 403, "XSRF check failed");
    const auto id = IdFrom(request.matches[1]);
    if (!id || !context.store.IssueExists(*id)) return ReplyError(response, 404, "no such issue");
    if (!request.is_multipart_form_data() || !request.has_file("file"))
        return ReplyError(response, 400, "no multipart field \"file\"");
    const auto file = request.get_file_value("file");
    if (file.filename.empty() || file.filename.size() > kMaxFileNameLength ||
        file.filename.find_first_of("/\\") != std::string::npos)
        return ReplyError(response, 400, "the file has no usable name");
    const auto attachment = context.store.AddAttachment(*id, file.filename, file.content_type, file.content);
    if (!attachment) return ReplyError(response, 500, "could not store the attachment");
    platform::Json answer = platform::Json::array();
    answer.push_back({{"id", std::to_string(*attachment)},
                      {"filename", file.filename},
                      {"size", file.content.size()},
                      {"mimeType", file.content_type}});
    response.set_content(platform::DumpJson(answer), "application/json");
}

void ReadIssue(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorized(request, context)) return ReplyError(response, 401, "missing or wrong credential");
    const auto id = IdFrom(request.matches[1]);
    const auto issue = id ? context.store.Issue(*id, false) : std::nullopt;
    if (!issue) return ReplyError(response, 404, "no such issue");
    platform::Json answer = platform::Json::object();
    answer["id"] = std::to_string(issue->id);
    answer["key"] = issue->key;
    answer["fields"] = platform::ParseJson(issue->fieldsJson).value_or(platform::Json::object());
    platform::Json files = platform::Json::array();
    for (const auto& a : issue->attachments) {
        files.push_back({{"id", std::to_string(a.id)},
                         {"filename", a.fileName},
                         {"mimeType", a.contentType},
                         {"content", context.baseUrl + "/rest/api/2/attachment/" + std::to_string(a.id) + "/content"}});
    }
    answer["attachment"] = std::move(files);
    response.set_content(platform::DumpJson(answer), "application/json");
}

void ReadAttachment(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    if (!Authorized(request, context)) return ReplyError(response, 401, "missing or wrong credential");
    const auto id = IdFrom(request.matches[1]);
    const auto attachment = id ? context.store.Attachment(*id) : std::nullopt;
    if (!attachment) return ReplyError(response, 404, "no such attachment");
    response.set_content(attachment->data, "application/octet-stream");
}

}  // namespace

void RegisterTrackerRoutes(httplib::Server& server, RouteContext& context) {
    RouteContext* c = &context;
    server.Post(R"(/rest/api/2/issue/?)",
                [c](const httplib::Request& rq, httplib::Response& rs) { CreateIssue(rq, rs, *c); });
    server.Post(R"(/rest/api/2/issue/(\d{1,18})/attachments)",
                [c](const httplib::Request& rq, httplib::Response& rs) { AttachFile(rq, rs, *c); });
    server.Get(R"(/rest/api/2/issue/(\d{1,18}))",
               [c](const httplib::Request& rq, httplib::Response& rs) { ReadIssue(rq, rs, *c); });
    server.Get(R"(/rest/api/2/attachment/(\d{1,18})/content)",
               [c](const httplib::Request& rq, httplib::Response& rs) { ReadAttachment(rq, rs, *c); });
}

}  // namespace scrivora
