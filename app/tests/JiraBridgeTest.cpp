// The issue tracker client against the scripted fake tracker: the create body byte for
// byte, attachments and their names, failures that stop the send, synchronous and
// asynchronous forms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "app/reports/JiraBridge.h"
#include "app/tests/ReportTestSupport.h"
#include "core/log/LogRedaction.h"
#include "testsupport/core/LogCapture.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/ZipArchive.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;
using ::testing::HasSubstr;

constexpr const char* kCreated = R"({"id":"10042","key":"MOBAUTO-7","self":"http://tracker/rest/api/2/issue/10042"})";

class JiraBridgeTest : public ::testing::Test, protected testing::ReportRig {
protected:
    void SetUp() override {
        server.On("POST", "/rest/api/2/issue/*", FakeHttpReply::Json("[]"));  // attachments
        server.On("POST", "/rest/api/2/issue/", FakeHttpReply::Json(kCreated, 201));
    }

    std::vector<platform::RecordedHttpRequest> Attachments() const {
        return server.RequestsTo("/rest/api/2/issue/10042/attachments");
    }
    static JiraSendSettings Sync(bool logs, bool screenshot = false, bool chat = false) {
        JiraSendSettings s;
        s.AttachPlayerLogs = logs;
        s.AttachScreenshot = screenshot;
        s.AttachChatlog = chat;
        return s;
    }
};

TEST_F(JiraBridgeTest, CreateBodyBeforeLoginMatchesTheFixtureAndPlaceholdersStayUntranslated) {
    services.uiLanguageIsEnglish = [] { return false; };
    Make();
    JiraSendSettings settings;
    settings.Translate = true;
    Send(JiraTicketAutoIssue{}, settings);
    EXPECT_EQ(outcome->result, JiraSendResult::Filed);
    ASSERT_EQ(server.RequestCount(), 1u) << "placeholders are never sent to the translator";
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.body, testing::ReadFixture("jira_create_before_login.json"));
    EXPECT_EQ(request.FindHeader("Content-Type"), "application/json");
    EXPECT_EQ(request.FindHeader("AUTHORIZATION"), "Basic YWNjb3VudDp0b2tlbi0x");
}

TEST_F(JiraBridgeTest, CreateBodyOfALoggedInPlayerMasksTheDeviceIdInTheLog) {
    services.identity = [] {
        JiraReporterIdentity who;
        who.NetworkInitialized = true;
        who.MasterPlayerUserId = "MASTER77";
        who.PlayfabTitleUserId = "TITLE42";
        who.PlatformAvailable = true;
        who.UserOrDeviceId = "device-7f3a91";
        who.LastConnectedRelayName = "relay-eu-1";
        return who;
    };
    Make();
    testsupport::ScopedLogCapture log;
    JiraTicketUserIssue ticket;
    ticket.Summary = "Canvas froze";
    ticket.Description = "After round 2";
    ticket.TicketType = 99;  // outside the enumeration
    Send(ticket, Sync(false));
    const auto body = platform::ParseJson(server.Requests()[0].body);
    ASSERT_TRUE(body);
    const auto& f = (*body)["fields"];
    EXPECT_EQ(f["project"]["key"], "MOBUSER");
    EXPECT_EQ(f["summary"], "Canvas froze");
    EXPECT_EQ(f["issuetype"]["id"], "10009");
    EXPECT_EQ(f["customfield_10042"], "MASTER77");
    EXPECT_EQ(f["customfield_10157"], "TITLE42");
    EXPECT_EQ(f["customfield_10158"], "device-7f3a91");
    EXPECT_EQ(f["customfield_10047"], "relay-eu-1");
    EXPECT_TRUE(f["customfield_10045"].is_null());
    bool loggedRequest = false;
    for (const auto& line : log.recorder->lines) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("device-7f3a91")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("YWNjb3VudDp0b2tlbi0x")));
        if (line.find("Sending new report ticket ...") != std::string::npos) loggedRequest = true;
    }
    EXPECT_TRUE(loggedRequest);
    LogRedaction::ForgetAll();
}

TEST_F(JiraBridgeTest, LogsOfAThousandUnitsGoUpAsTextAndLongerOnesZipped) {
    // 1000 UTF-16 units in 2000 bytes: the limit counts units, not bytes.
    std::string thousand;
    for (int i = 0; i < 1000; ++i) thousand += "\xC3\xA9";
    const std::string thousandAndOne(1001, 'x');
    services.logData = [&](ReportLogType type) { return type == ReportLogType::PlayerLog ? thousand : thousandAndOne; };
    Make();
    Send(JiraTicketAutoIssue{}, Sync(true));
    const auto files = Attachments();
    ASSERT_EQ(files.size(), 2u);
    const auto current = files[0].FindPart("file");
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->fileName, "log_MOBAUTO-7.txt");
    EXPECT_EQ(current->data, thousand);
    EXPECT_EQ(files[0].FindHeader("X-Atlassian-Token"), "no-check");
    const auto previous = files[1].FindPart("file");
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->fileName, "log_Prev_MOBAUTO-7.zip");
    const std::vector<std::uint8_t> zip(previous->data.begin(), previous->data.end());
    const auto entry = platform::ReadFirstZipEntry(zip);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "log_Prev_MOBAUTO-7.txt");
    EXPECT_EQ(std::string(entry->content.begin(), entry->content.end()), thousandAndOne);
    EXPECT_EQ(outcome->attachmentsSent, 2);
}

TEST_F(JiraBridgeTest, AFailedCreateSendsNoAttachmentAndSaysSo) {
    server.On("POST", "/rest/api/2/issue/", FakeHttpReply::Status(401, "nope"));
    services.logData = [](ReportLogType) { return std::string("log text"); };
    services.playerChatLines = [] { return std::vector<ChatLogEntry>{{{}, "id1", "Ann", "hi"}}; };
    Make();
    Send(JiraTicketPlayerReport{}, Sync(true, true, true));
    EXPECT_EQ(outcome->result, JiraSendResult::CreateFailed);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(JiraBridgeTest, TheReplyIsReadOnlyWhenSomethingIsAttached) {
    server.On("POST", "/rest/api/2/issue/", FakeHttpReply::Json(R"({"id":"../../x","key":"K"})", 201));
    services.logData = [](ReportLogType) { return std::string("log text"); };
    Make();
    Send(JiraTicketUserIssue{}, Sync(false));
    EXPECT_EQ(outcome->result, JiraSendResult::Filed) << "no attach flag: the reply is not read";
    Send(JiraTicketUserIssue{}, Sync(true));
    EXPECT_EQ(outcome->result, JiraSendResult::ReplyUnreadable);
    EXPECT_EQ(server.RequestCount(), 2u) << "an unusable id sends no attachment";
}

TEST_F(JiraBridgeTest, ScreenshotGoesUpAsJpegAndWithoutACaptureNothingIsSent) {
    Make();
    testsupport::ScopedLogCapture log;
    Send(JiraTicketUserIssue{}, Sync(false, true));
    EXPECT_TRUE(Attachments().empty());
    EXPECT_THAT(log.recorder->lines.back(), HasSubstr("Unable to capture screenshot. Not attaching one ..."));

    services.captureScreen = []() -> std::optional<platform::RgbaImage> {
        platform::RgbaImage image(8, 8);
        for (auto& byte : image.pixels) byte = 200;
        return image;
    };
    Make();
    Send(JiraTicketUserIssue{}, Sync(false, true));
    const auto files = Attachments();
    ASSERT_EQ(files.size(), 1u);
    const auto* file = files[0].FindPart("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "issue_10042_ss.jpg");
    ASSERT_GE(file->data.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(file->data[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(file->data[1]), 0xD8);
}

TEST_F(JiraBridgeTest, ChatLogHoldsPlayerLinesAndAnEmptyOneAttachesNothing) {
    std::vector<ChatLogEntry> lines;
    services.playerChatLines = [&] { return lines; };
    Make();
    Send(JiraTicketPlayerReport{}, Sync(false, false, true));
    EXPECT_TRUE(Attachments().empty());

    lines = {{std::chrono::system_clock::time_point{}, "p1", "Ann", "a cat?"}, {{}, "p2", "Bo", "dog!"}};
    Send(JiraTicketPlayerReport{}, Sync(false, false, true));
    const auto files = Attachments();
    ASSERT_EQ(files.size(), 1u);
    const auto* file = files[0].FindPart("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "chatlog.txt");
    // Both lines were received at the epoch, shown in the local long time form.
    const std::time_t epoch = 0;
    std::tm local{};
    localtime_r(&epoch, &local);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    EXPECT_EQ(file->data, "[" + std::string(time) + "][p1][Ann] a cat?\n[" + time + "][p2][Bo] dog!\n");
}

TEST_F(JiraBridgeTest, WithoutACredentialNothingIsSentAndItSaysSoOnce) {
    Make("");
    testsupport::ScopedLogCapture log;
    Send(JiraTicketAutoIssue{}, Sync(true));
    Send(JiraTicketAutoIssue{}, Sync(true));
    EXPECT_EQ(outcome->result, JiraSendResult::NotConfigured);
    EXPECT_EQ(server.RequestCount(), 0u);
    int told = 0;
    for (const auto& line : log.recorder->lines) told += line.find("not configured") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST_F(JiraBridgeTest, AsynchronousSendYieldsAndFilesTheSame) {
    services.logData = [](ReportLogType type) { return type == ReportLogType::PlayerLog ? "now" : ""; };
    Make();
    JiraSendSettings settings = Sync(true);
    settings.SendAsync = true;
    auto handle = runner->StartStep(
        jira->SendIssue(JiraTicketAutoIssue{}, settings, [this](const JiraSendOutcome& o) { outcome = o; }));
    EXPECT_TRUE(handle.IsRunning()) << "the asynchronous form yields while the request runs";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handle.IsRunning() && std::chrono::steady_clock::now() < giveUp) Frame(0.02);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, JiraSendResult::Filed);
    const auto files = Attachments();
    ASSERT_EQ(files.size(), 1u) << "an empty previous log is skipped";
    EXPECT_EQ(files[0].FindPart("file")->fileName, "log_MOBAUTO-7.txt");
}

TEST(JiraTypesTest, IssueTypesSettingsTextAndReplyChecks) {
    const std::vector<std::pair<int, std::string>> types{{0, "10009"}, {1, "10016"}, {2, "10011"},
                                                         {3, "10012"}, {4, "10057"}, {5, "10025"},
                                                         {6, "10024"}, {7, "10009"}, {-1, "10009"}};
    for (const auto& [number, id] : types) EXPECT_EQ(JiraIssueType::From(number).id, id) << number;

    JiraSendSettings a;
    JiraSendSettings b;
    b.AttachChatlog = true;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b.ToString(),
              "JiraSendSettings { Translate = False, AttachPlayerLogs = False, AttachScreenshot = False, "
              "AttachChatlog = True, SendAsync = False, AttachSomething = True }");
    EXPECT_EQ(JiraTicketWordlistReport::MakeSummary("", "Ann", "w1", "Animals"),
              "'<unknown>' (Ann) reported wordlist 'w1' (Animals)");

    struct Reply {
        const char* text;
        bool readable;
    };
    for (const Reply& r : std::vector<Reply>{{kCreated, true},
                                             {R"({"id":"1","key":"A_1-2"})", true},
                                             {R"({"id":1,"key":"A-1"})", false},
                                             {R"({"id":"1","key":"a-1"})", false},
                                             {R"({"id":"1","key":"A-1/../x"})", false},
                                             {R"(["id"])", false},
                                             {"", false}}) {
        EXPECT_EQ(JiraCreateIssueResponse::Parse(r.text).has_value(), r.readable) << r.text;
    }
}

}  // namespace
}  // namespace scrivora
