#pragma once
// The issue tracker client: files every ticket (the report form's issues, reports against
// a player or a word list, the automatic log uploads) with one create request, after an
// optional translation of its topic and description, then uploads the attachments the
// send asks for (the logs, a screenshot, the chat log) to the new issue one by one.
//
// A send is a timed step. With SendAsync it yields while each request runs; without it
// every request blocks in place and the whole send shares one overall deadline (the HTTP
// client's quit deadline unless the caller gives one), so a tracker that never answers
// cannot hold the quit for longer. The outcome goes to the caller's callback.
//
// The tracker's address, the account credential and the four project keys are settings;
// without an address or a credential the bridge says once that it is not configured and
// files nothing. The credential and the reporter's device id are registered with the log
// redaction. Main thread only; one per client.
#include "core/RequiredHook.h"
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/reports/DeepLBridge.h"
#include "app/reports/JiraTypes.h"
#include "app/reports/ReportLogType.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

struct JiraBridgeSettings {
    std::string issueEndpoint;  // the create address, ending in "/rest/api/2/issue/"
    std::string credential;     // Base64 of "account:api token"; empty: not configured
    // Project keys by JiraProject.
    std::array<std::string, 4> projectKeys{"MOBUSER", "MOBAUTO", "PLAYREP", "WORDREP"};
    // Longest text sent as plain text, in UTF-16 units; longer ones go up zipped.
    std::size_t maxPlainAttachmentUnits = 1000;
    int screenshotJpegQuality = 65;
};

// One player line of the match chat.
struct ChatLogEntry {
    std::chrono::system_clock::time_point received;
    std::string senderId;
    std::string senderName;
    std::string text;
};

// What the bridge reads of other subsystems.
struct JiraBridgeServices {
    // The login's account and the last relay (NetworkInitialized false before login).
    RequiredHook<JiraReporterIdentity()> identity{"JiraBridgeServices", "identity"};
    // Required: the persisted UI language (English tickets carry no translation).
    RequiredHook<bool()> uiLanguageIsEnglish{"JiraBridgeServices", "uiLanguageIsEnglish"};
    // Required: the log upload's GetLogData, the ticket's log attachments.
    RequiredHook<std::string(ReportLogType)> logData{"JiraBridgeServices", "logData"};
    // Optional: a headless client renders nothing to capture; otherwise the current frame
    // (no image when nothing renders). May throw (the error is logged).
    OptionalHook<std::optional<platform::RgbaImage>()> captureScreen;
    // Required: the players' lines of the match chat, oldest first (the ticket's chat log).
    RequiredHook<std::vector<ChatLogEntry>()> playerChatLines{"JiraBridgeServices", "playerChatLines"};
};

enum class JiraSendResult {
    Filed,            // the issue exists (attachments may still have failed)
    NotConfigured,    // no address or credential: nothing was sent
    CreateFailed,     // the tracker refused or did not answer
    ReplyUnreadable,  // created, but the answer could not be read: no attachment sent
};

struct JiraSendOutcome {
    JiraSendResult result = JiraSendResult::NotConfigured;
    std::string issueId;
    std::string issueKey;
    int attachmentsSent = 0;
    int attachmentsFailed = 0;
    bool Filed() const { return result == JiraSendResult::Filed; }
};

// A file as it goes up: its name and bytes.
struct JiraAttachment {
    std::string fileName;
    std::string bytes;
};

class JiraBridge {
public:
    using OutcomeCallback = std::function<void(const JiraSendOutcome&)>;

    JiraBridge(platform::HttpClient& http, DeepLBridge& translator, JiraBridgeSettings settings,
               JiraBridgeServices services);

    bool IsConfigured() const;

    // Files the ticket (a copy is sent; its placeholders are written into that copy).
    // `deadline` bounds a synchronous send; none takes the HTTP client's quit deadline.
    platform::TimedStep SendIssue(JiraTicket ticketInfo, JiraSendSettings settings, OutcomeCallback onDone = {},
                                  std::optional<platform::HttpDeadline> deadline = std::nullopt);

    // The body; placeholders for an empty summary or description go into the ticket.
    JiraCreateIssueRequest CreateIssueRequest(JiraTicket& ticketInfo, const JiraSendSettings& settings,
                                              bool& userProvidedTopic, bool& userProvidedDescription) const;

    // The chat log: one "[time][id][name] text" line per player line, each ended by "\n".
    std::string CreateChatLog() const;
    // `text` under "<base>.txt", or zipped as one entry "<base>.txt" under "<base>.zip" when
    // longer than the plain limit.
    JiraAttachment PackText(const std::string& text, const std::string& baseName) const;

    // For the composition root, which connects what the login and the lobby know.
    JiraBridgeServices& Services() { return services_; }
    const JiraBridgeServices& Services() const { return services_; }

private:
    struct SendContext;
    platform::TimedStep AttachLogs(SendContext& context);
    platform::TimedStep SubmitNewLogFile(SendContext& context, ReportLogType logType);
    platform::TimedStep AttachScreenshot(SendContext& context);
    platform::TimedStep AttachChatlog(SendContext& context);
    platform::TimedStep Upload(SendContext& context, JiraAttachment file, const char* failureText);
    std::string AttachUrl(const std::string& issueId) const;
    std::string AuthorizationValue() const { return "Basic " + settings_.credential; }

    platform::HttpClient& http_;
    DeepLBridge& translator_;
    JiraBridgeSettings settings_;
    JiraBridgeServices services_;
    bool toldNotConfigured_ = false;
};

}  // namespace scrivora
