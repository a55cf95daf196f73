#pragma once
// What the issue tracker client files: tickets and their kinds, issue types, send options,
// the create request's body and the tracker's answer to it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/JsonText.h"

namespace scrivora {

// The tracker's issue types by the number callers use.
enum class JiraIssueTypeName : std::int32_t {
    GameplayBug = 0,
    GameplaySuggestion = 1,
    ServerMajor = 2,
    ServerMinor = 3,
    UserReport = 4,
    WordlistSuggestion = 5,
    WordlistIssue = 6,
};

struct JiraIssueType {
    std::string id;
    // The tracker's id of the type; a number outside the enumeration files as a gameplay bug.
    static JiraIssueType From(std::int32_t ticketType);
};

// The tracker projects tickets go to. The keys are settings (JiraBridgeSettings).
enum class JiraProject { MOB_USER_ISSUES, MOB_AUTO_ISSUES, PLAYER_REPORTING, WORDLIST_REPORTING };

struct JiraProjectKey {
    std::string key;
};

// What a caller fills in; the kind fixes the project.
struct JiraTicket {
    std::string Summary;
    std::string Description;
    std::int32_t TicketType = static_cast<std::int32_t>(JiraIssueTypeName::GameplayBug);
    JiraProject ProjectKey() const { return project_; }

protected:
    explicit JiraTicket(JiraProject project) : project_(project) {}

private:
    JiraProject project_;
};

struct JiraTicketUserIssue : JiraTicket {
    JiraTicketUserIssue() : JiraTicket(JiraProject::MOB_USER_ISSUES) {}
};
struct JiraTicketPlayerReport : JiraTicket {
    JiraTicketPlayerReport() : JiraTicket(JiraProject::PLAYER_REPORTING) {}
};
struct JiraTicketAutoIssue : JiraTicket {
    JiraTicketAutoIssue() : JiraTicket(JiraProject::MOB_AUTO_ISSUES) {}
};
struct JiraTicketWordlistReport : JiraTicket {
    JiraTicketWordlistReport() : JiraTicket(JiraProject::WORDLIST_REPORTING) {}
    // "'" id "' (" name ") reported wordlist '" list id "' (" list name ")"; a missing
    // reporter id or name reads "<unknown>".
    static std::string MakeSummary(std::string_view reporterId, std::string_view reporterName, std::string_view listId,
                                   std::string_view listName);
};

// Options of one send; all off when made.
struct JiraSendSettings {
    bool Translate = false;
    bool AttachPlayerLogs = false;
    bool AttachScreenshot = false;
    bool AttachChatlog = false;
    bool SendAsync = false;

    bool AttachSomething() const { return AttachPlayerLogs || AttachScreenshot || AttachChatlog; }
    bool operator==(const JiraSendSettings&) const = default;
    std::string ToString() const;
};

// Who files: read when the request is built. Fields the account and lobby subsystems own.
struct JiraReporterIdentity {
    bool NetworkInitialized = false;  // login has finished
    std::string MasterPlayerUserId;
    std::string PlayfabTitleUserId;
    bool PlatformAvailable = false;
    std::string UserOrDeviceId;  // a device id: masked in logs
    std::optional<std::string> LastConnectedRelayName;
};

// The create request's fields in the order the tracker's JSON shows them.
struct IssueFields {
    JiraProjectKey Project;
    std::string Summary;
    std::string Description;
    JiraIssueType Issuetype;
    std::string PlayfabMasterPlayerId;
    std::string PlayfabTitlePlayerId;
    std::string PlatformUserId;
    double ClientVersion = 0;
    std::optional<std::string> RelayHost;
    std::optional<std::string> VPN_Name;  // never filled; always sent as null
};

struct JiraCreateIssueRequest {
    IssueFields fields;
    // {"fields":{...}} with every member, nulls written; the device id replaced by the
    // log mask when `maskDeviceId`.
    platform::Json ToJson(bool maskDeviceId = false) const;
};

// The tracker's answer to a successful create.
struct JiraCreateIssueResponse {
    std::string id;
    std::string key;
    std::string self;
    // Outside input: nothing (with the reason) unless the text is an object whose "id" and
    // "key" are strings; "id" must be a decimal number and "key" the shape "ABC-12", since
    // both go into attachment paths and file names.
    static std::optional<JiraCreateIssueResponse> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace scrivora
