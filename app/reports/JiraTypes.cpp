// The ticket vocabulary and the create request's JSON; the tracker's answer is checked for a
// plausible id and key.
#include "app/reports/JiraTypes.h"

#include <cctype>

#include "core/log/LogRedaction.h"

namespace scrivora {

namespace {

// Longest id and key an answer may give; longer ones are not the tracker's.
constexpr std::size_t kMaxIdLength = 20;
constexpr std::size_t kMaxKeyLength = 64;

// Accepts ASCII digits only, so a sign, a space or a dot fails. IsIssueKey uses it too, for the
// number behind the dash.
bool IsIssueId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "ABC-12": an upper-case project key, a dash, a number.
bool IsIssueKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    // The last dash splits the key. "ABC-12" gives "ABC" and "12"; "-12" fails on the empty
    // project part, "ABC-" on the empty number, and "AB-C-12" in the loop below, which allows no
    // dash in the project part.
    const auto dash = key.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || !IsIssueId(key.substr(dash + 1))) return false;
    // The dash is not at index 0 here, so key[0] belongs to the project part. It must be a letter,
    // while later characters may also be digits or underscores.
    if (key[0] < 'A' || key[0] > 'Z') return false;
    for (char c : key.substr(0, dash)) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// An empty optional becomes a JSON null, so the member is still written; a present but empty text
// stays "".
platform::Json OrNull(const std::optional<std::string>& value) {
    return value ? platform::Json(*value) : platform::Json(nullptr);
}

}  // namespace

JiraIssueType JiraIssueType::From(std::int32_t ticketType) {
    // The enumeration has a fixed underlying type, so casting any 32-bit number is well defined. A
    // number without a case, such as 7 or -1, leaves the switch and takes the return below it.
    switch (static_cast<JiraIssueTypeName>(ticketType)) {
        case JiraIssueTypeName::GameplayBug: return {"10009"};
        case JiraIssueTypeName::GameplaySuggestion: return {"10016"};
        case JiraIssueTypeName::ServerMajor: return {"10011"};
        case JiraIssueTypeName::ServerMinor: return {"10012"};
        case JiraIssueTypeName::UserReport: return {"10057"};
        case JiraIssueTypeName::WordlistSuggestion: return {"10025"};
        case JiraIssueTypeName::WordlistIssue: return {"10024"};
    }
    return {"10009"};
}

std::string JiraTicketWordlistReport::MakeSummary(std::string_view reporterId, std::string_view reporterName,
                                                  std::string_view listId, std::string_view listName) {
    // Only the reporter's id and name get the placeholder; the list's id and name are written as
    // given, even when empty. An empty id with "Ann", "7" and "Animals" gives "'<unknown>' (Ann)
    // reported wordlist '7' (Animals)".
    const auto orUnknown = [](std::string_view text) {
        return text.empty() ? std::string("<unknown>") : std::string(text);
    };
    std::string summary("'");
    summary.append(orUnknown(reporterId)).append("' (").append(orUnknown(reporterName)).append(") reported wordlist '");
    summary.append(listId).append("' (").append(listName).append(")");
    return summary;
}

std::string JiraSendSettings::ToString() const {
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    // The chain has to begin with a std::string, because flag returns a plain character pointer
    // and two of those cannot be added.
    return std::string("JiraSendSettings { Translate = ") + flag(Translate) +
           ", AttachPlayerLogs = " + flag(AttachPlayerLogs) + ", AttachScreenshot = " + flag(AttachScreenshot) +
           ", AttachChatlog = " + flag(AttachChatlog) + ", SendAsync = " + flag(SendAsync) +
           ", AttachSomething = " + flag(AttachSomething()) + " }";
}

platform::Json JiraCreateIssueRequest::ToJson(bool maskDeviceId) const {
    platform::Json f = platform::Json::object();
    f["project"] = platform::Json{{"key", fields.Project.key}};
    f["summary"] = fields.Summary;
    f["description"] = fields.Description;
    f["issuetype"] = platform::Json{{"id", fields.Issuetype.id}};
    f["customfield_10042"] = fields.PlayfabMasterPlayerId;
    f["customfield_10157"] = fields.PlayfabTitlePlayerId;
    // The text "Unknown" stays readable even when masking, as it identifies no device. The two
    // player ids above are written unmasked in either case.
    f["customfield_10158"] =
        maskDeviceId && fields.PlatformUserId != "Unknown" ? std::string(LogRedaction::kMask) : fields.PlatformUserId;
    f["customfield_10044"] = fields.ClientVersion;
    f["customfield_10047"] = OrNull(fields.RelayHost);
    f["customfield_10045"] = OrNull(fields.VPN_Name);
    platform::Json body = platform::Json::object();
    body["fields"] = std::move(f);
    return body;
}

std::optional<JiraCreateIssueResponse> JiraCreateIssueResponse::Parse(std::string_view text, std::string* error) {
    // Every refusal goes through here, so a caller that passes no error pointer just gets the
    // empty result.
    const auto fail = [error](const char* why) -> std::optional<JiraCreateIssueResponse> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    std::string parseError;
    const auto json = platform::ParseJson(text, &parseError);
    if (!json) return fail("not JSON");
    if (!json->is_object()) return fail("not a JSON object");
    JiraCreateIssueResponse response;
    auto id = platform::JsonGet<std::string>(*json, "id");
    auto key = platform::JsonGet<std::string>(*json, "key");
    // A missing member and one that is not a string end in the same refusal.
    if (!id || !key) return fail("no text members \"id\" and \"key\"");
    if (!IsIssueId(*id)) return fail("\"id\" is not an issue number");
    if (!IsIssueKey(*key)) return fail("\"key\" is not an issue key");
    // The texts are moved only after both checks have read them. "self" is optional: without it
    // the answer still counts and the field stays empty.
    response.id = std::move(*id);
    response.key = std::move(*key);
    response.self = platform::JsonGet<std::string>(*json, "self").value_or("");
    return response;
}

}  // namespace scrivora
