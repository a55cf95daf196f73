// Files tickets with the issue tracker: one create request, then the log attachments, each a timed
// step with its own failure log.
#include "app/reports/JiraBridge.h"

#include <ctime>
#include <exception>

#include "app/reports/ReportWebCall.h"
#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "core/VersionData.h"
#include "core/ZipUtility.h"
#include "platform/codec/JpegImage.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {

// Turns a ticket into a create request for the issue tracker and then uploads logs, screenshot and
// chat log to the new issue. The uploads come second because their address contains the id from
// the tracker's answer. A SendContext carries the mode, deadline, ids and outcome through the
// steps. A failed create ends the send, while a failed upload is only counted and logged. Each
// return path of SendIssue hands the outcome to the callback.
constexpr const char* kUnknown = "Unknown";

// Local time, not UTC, as for example "09:05:03"; those eight characters and the terminator fit
// the buffer.
std::string TimeOfDay(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

// Lives in SendIssue's coroutine frame and is passed on by reference. That holds because SendIssue
// waits for each attachment step before it goes on or ends.
struct JiraBridge::SendContext {
    bool async = false;
    std::optional<platform::HttpDeadline> deadline;
    // Both stay empty until the create reply has been parsed. The id builds the upload address and
    // the screenshot's name, the key names the game logs.
    std::string issueId;
    std::string issueKey;
    JiraSendOutcome outcome;
};

JiraBridge::JiraBridge(platform::HttpClient& http, DeepLBridge& translator, JiraBridgeSettings settings,
                       JiraBridgeServices services)
    : http_(http), translator_(translator), settings_(std::move(settings)), services_(std::move(services)) {
    if (!settings_.credential.empty()) LogRedaction::RegisterSecret(settings_.credential);
}

bool JiraBridge::IsConfigured() const { return !settings_.issueEndpoint.empty() && !settings_.credential.empty(); }

// Writes the placeholders into the caller's ticket as well as the request. The two flags record
// what the player really entered, so that SendIssue does not have a placeholder translated.
JiraCreateIssueRequest JiraBridge::CreateIssueRequest(JiraTicket& ticketInfo, const JiraSendSettings&,
                                                      bool& userProvidedTopic, bool& userProvidedDescription) const {
    userProvidedTopic = !ticketInfo.Summary.empty();
    if (!userProvidedTopic) ticketInfo.Summary = "<no topic>";
    userProvidedDescription = !ticketInfo.Description.empty();
    if (!userProvidedDescription) ticketInfo.Description = "<no description>";

    const JiraReporterIdentity who = services_.identity ? services_.identity() : JiraReporterIdentity{};
    JiraCreateIssueRequest request;
    IssueFields& f = request.fields;
    // The enum value is the index, so projectKeys needs an entry for each value ProjectKey() can
    // return.
    f.Project.key = settings_.projectKeys[static_cast<std::size_t>(ticketInfo.ProjectKey())];
    f.Summary = ticketInfo.Summary;
    f.Description = ticketInfo.Description;
    f.Issuetype = JiraIssueType::From(ticketInfo.TicketType);
    // Ids are taken only when the identity says their source is ready; otherwise the field reads
    // "Unknown" instead of being empty.
    f.PlayfabMasterPlayerId = who.NetworkInitialized ? who.MasterPlayerUserId : kUnknown;
    f.PlayfabTitlePlayerId = who.NetworkInitialized ? who.PlayfabTitleUserId : kUnknown;
    f.PlatformUserId = who.PlatformAvailable ? who.UserOrDeviceId : kUnknown;
    f.ClientVersion = VersionData::CurrentVersion().ToDouble();
    f.RelayHost = who.LastConnectedRelayName;
    return request;
}

// Ticket and settings are taken by value because the coroutine can outlast the caller's objects;
// the placeholders therefore land in this copy.
platform::TimedStep JiraBridge::SendIssue(JiraTicket ticketInfo, JiraSendSettings settings, OutcomeCallback onDone,
                                          std::optional<platform::HttpDeadline> deadline) {
    SendContext context;
    context.async = settings.SendAsync;
    // A blocking send always gets a deadline, the client's quit deadline if the caller gave none.
    // An asynchronous one may run without.
    context.deadline = context.async ? deadline : deadline.value_or(http_.QuitDeadline());
    const auto finish = [&] {
        if (onDone) onDone(context.outcome);
    };
    if (!IsConfigured()) {
        if (!toldNotConfigured_) {
            toldNotConfigured_ = true;
            LogHelper::Warn(
                "[Jira] The issue tracker is not configured (no address or credential); reports are not filed");
        }
        finish();
        co_return;
    }

    bool userProvidedTopic = false;
    bool userProvidedDescription = false;
    JiraCreateIssueRequest request =
        CreateIssueRequest(ticketInfo, settings, userProvidedTopic, userProvidedDescription);
    // Registered before the request is logged below. "Unknown" is left out, as it is an ordinary
    // word and not an id.
    if (request.fields.PlatformUserId != kUnknown) LogRedaction::RegisterSecret(request.fields.PlatformUserId);

    // Without a language service the UI counts as English, so nothing is translated.
    const bool english = !services_.uiLanguageIsEnglish || services_.uiLanguageIsEnglish();
    if (settings.Translate && !english) {
        if (userProvidedTopic) {
            // Translate works on a wrapper, so the text goes in and is copied back. After a failed
            // translation the wrapper still holds the original, and the copy changes nothing.
            DeepLBridge::Translateable topic{request.fields.Summary};
            co_await translator_.Translate(topic, context.async, context.deadline);
            request.fields.Summary = topic.Text;
        }
        if (userProvidedDescription) {
            DeepLBridge::Translateable description{request.fields.Description};
            co_await translator_.Translate(description, context.async, context.deadline);
            request.fields.Description = description.Text;
        }
    }

    // The log gets its own indented dump from ToJson(true); the body sent below comes from
    // ToJson() without that argument.
    LogHelper::Debug("Sending new report ticket ...\n" + platform::DumpJson(request.ToJson(true), 2));
    auto create =
        platform::HttpRequest::Post(settings_.issueEndpoint, platform::DumpJson(request.ToJson()), "application/json");
    create.WithHeader("AUTHORIZATION", AuthorizationValue());
    const platform::HttpResponse response =
        co_await ReportWebCall(http_, std::move(create), context.async, context.deadline);
    if (!response.Succeeded()) {
        LogHelper::LogFailedRequest("Error while sending report", FailedRequestOf(response));
        context.outcome.result = JiraSendResult::CreateFailed;
        finish();
        co_return;
    }
    // The ticket exists from here on, so failed uploads later do not change this result.
    context.outcome.result = JiraSendResult::Filed;
    // The answer is parsed only when there is something to attach. A ticket without attachments is
    // reported as filed with empty id and key.
    if (settings.AttachSomething()) {
        std::string error;
        const auto created = JiraCreateIssueResponse::Parse(response.body, &error);
        if (!created) {
            LogHelper::Error("[Jira] Unreadable answer to the new report (" + error + "); no attachment sent");
            // Kept apart from CreateFailed: the tracker accepted the ticket, but without its id
            // there is no address to upload to.
            context.outcome.result = JiraSendResult::ReplyUnreadable;
            finish();
            co_return;
        }
        context.issueId = context.outcome.issueId = created->id;
        context.issueKey = context.outcome.issueKey = created->key;
        if (settings.AttachPlayerLogs) {
            // Gives the game a frame before each group of uploads; a blocking send goes straight
            // on.
            if (context.async) co_await platform::NextFrame();
            co_await AttachLogs(context);
        }
        if (settings.AttachScreenshot) {
            if (context.async) co_await platform::NextFrame();
            co_await AttachScreenshot(context);
        }
        if (settings.AttachChatlog) {
            if (context.async) co_await platform::NextFrame();
            co_await AttachChatlog(context);
        }
    }
    finish();
}

// The two logs are independent: an empty or rejected current log does not keep the previous one
// from being sent.
platform::TimedStep JiraBridge::AttachLogs(SendContext& context) {
    co_await SubmitNewLogFile(context, ReportLogType::PlayerLog);
    co_await SubmitNewLogFile(context, ReportLogType::PlayerPrevLog);
}

platform::TimedStep JiraBridge::SubmitNewLogFile(SendContext& context, ReportLogType logType) {
    const std::string text = services_.logData ? services_.logData(logType) : std::string();
    // A log of nothing but white space is dropped and counts neither as sent nor as failed.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) co_return;
    // For key "AB-12" the names start with "log_AB-12" and "log_Prev_AB-12"; PackText adds the
    // extension.
    const std::string base = (logType == ReportLogType::PlayerPrevLog ? "log_Prev_" : "log_") + context.issueKey;
    // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
    JiraAttachment file = PackText(text, base);
    co_await Upload(context, std::move(file), "Couldn't attach gamelog to report");
}

// The screen is captured when this step runs, after the tracker has answered the create request. A
// capture that throws, gives no image or cannot be encoded is logged and ends only this step,
// leaving the counters alone.
platform::TimedStep JiraBridge::AttachScreenshot(SendContext& context) {
    std::optional<platform::RgbaImage> image;
    try {
        if (services_.captureScreen) image = services_.captureScreen();
    } catch (const std::exception& e) {
        LogHelper::Warn(std::string("Unable to capture screenshot. Not attaching one ...: ") + e.what());
        co_return;
    }
    if (!image || image->Empty()) {
        LogHelper::Warn("Unable to capture screenshot. Not attaching one ...");
        co_return;
    }
    const auto jpeg = platform::EncodeJpeg(*image, settings_.screenshotJpegQuality);
    if (jpeg.empty()) {
        LogHelper::Warn("Unable to save screenshot. Not attaching one ...");
        co_return;
    }
    JiraAttachment file{"issue_" + context.issueId + "_ss.jpg", std::string(jpeg.begin(), jpeg.end())};
    co_await Upload(context, std::move(file), "Couldn't attach screenshot to report");
}

platform::TimedStep JiraBridge::AttachChatlog(SendContext& context) {
    const std::string text = CreateChatLog();
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) co_return;
    JiraAttachment file = PackText(text, "chatlog");
    co_await Upload(context, std::move(file), "Couldn't attach ChatLog to report");
}

// Shared end of all attachments. It reports failure through the counters and the log, not to its
// caller, so the next attachment still gets its turn. The failure text is a bare pointer and must
// outlive the step; the callers pass literals.
platform::TimedStep JiraBridge::Upload(SendContext& context, JiraAttachment file, const char* failureText) {
    auto request = platform::HttpRequest::PostMultipart(AttachUrl(context.issueId),
                                                        {{"file", std::move(file.bytes), file.fileName, {}}});
    request.WithHeader("X-Atlassian-Token", "no-check");
    request.WithHeader("AUTHORIZATION", AuthorizationValue());
    const platform::HttpResponse response =
        co_await ReportWebCall(http_, std::move(request), context.async, context.deadline);
    if (response.Succeeded()) {
        ++context.outcome.attachmentsSent;
    } else {
        ++context.outcome.attachmentsFailed;
        LogHelper::LogFailedRequest(failureText, FailedRequestOf(response));
    }
}

// Works for an endpoint with or without a final slash: id 10001 gives the endpoint, one slash,
// then "10001/attachments".
std::string JiraBridge::AttachUrl(const std::string& issueId) const {
    std::string base = settings_.issueEndpoint;
    if (base.empty() || base.back() != '/') base += '/';
    return base + issueId + "/attachments";
}

// One line per message, such as "[09:05:03][id7][Player] hi". Without a chat service the log is
// empty, and AttachChatlog then sends nothing.
std::string JiraBridge::CreateChatLog() const {
    std::string log;
    if (!services_.playerChatLines) return log;
    for (const ChatLogEntry& line : services_.playerChatLines()) {
        log.append("[").append(TimeOfDay(line.received)).append("][").append(line.senderId).append("][");
        log.append(line.senderName).append("] ").append(line.text).append("\n");
    }
    return log;
}

JiraAttachment JiraBridge::PackText(const std::string& text, const std::string& baseName) const {
    // The limit counts UTF-16 units, not bytes, so an emoji outside the basic plane counts as two.
    // A text exactly at the limit stays plain; one unit more and it is zipped, with the .txt name
    // kept inside the archive.
    if (platform::Utf16Length(text) <= settings_.maxPlainAttachmentUnits) return {baseName + ".txt", text};
    const auto zipped = ZipUtility::AsZipArchive(text, baseName + ".txt");
    return {baseName + ".zip", std::string(zipped.begin(), zipped.end())};
}

}  // namespace scrivora
