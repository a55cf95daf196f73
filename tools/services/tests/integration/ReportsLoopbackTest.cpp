// The game's report client against the local services on loopback: an automatic issue
// arrives with both logs, a wrong credential is refused, and a tracker that never answers
// ends the quit-time send at its deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/reports/LoggingClient.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/codec/ZipArchive.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/TempDir.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class ReportsLoopbackTest : public ::testing::Test,
                            protected testsupport::SteppedRuntime,
                            protected testing::ServicesRig {
protected:
    testsupport::TempDir folder;
    platform::HttpClientConfig httpConfig;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<DeepLBridge> translator;
    std::unique_ptr<JiraBridge> jira;
    std::unique_ptr<LoggingClient> logging;
    std::optional<JiraSendOutcome> outcome;

    void SetUp() override { StartServices(); }

    void MakeClient(const std::string& trackerBase, const std::string& credential) {
        http = std::make_unique<platform::HttpClient>(runtime.Queue(), httpConfig);
        translator = std::make_unique<DeepLBridge>(*http, DeepLSettings{services->BaseUrl(), testing::kTranslateKey});
        JiraBridgeServices hooks;
        hooks.logData = [this](ReportLogType type) { return logging->GetLogData(type); };
        JiraBridgeSettings settings;
        settings.issueEndpoint = trackerBase + "/rest/api/2/issue/";
        settings.credential = credential;
        jira = std::make_unique<JiraBridge>(*http, *translator, settings, hooks);
        LoggingClientServices logHooks;
        logHooks.relayMatchId = [] { return 4711; };
        logHooks.listAdapters = [] { return std::vector<platform::NetworkInterfaceInfo>{}; };
        logHooks.logPath = [this](bool prev, std::string& path) {
            path = (folder / (prev ? "Player_prev.log" : "Player.log")).string();
            return true;
        };
        logging = std::make_unique<LoggingClient>(*jira, logHooks);
    }
    // What the quit does: the synchronous upload run in place.
    void QuitTimeSend() {
        outcome.reset();
        const bool ended = runtime.Steps().RunToCompletion(
            logging->MaybeSendLogs(false, [this](const JiraSendOutcome& o) { outcome = o; }), [] { return false; });
        ASSERT_TRUE(ended) << "the synchronous upload never waits on the frame loop";
        ASSERT_TRUE(outcome);
    }
};

TEST_F(ReportsLoopbackTest, AnAutomaticIssueArrivesWithBothLogs) {
    std::ofstream(folder / "Player.log") << "this run\n";
    std::ofstream(folder / "Player_prev.log") << std::string(5000, 'p');
    MakeClient(services->BaseUrl(), testing::kTrackerCredential);
    logging->MarkShouldSendLogs("Chain: Turn progression failed");
    QuitTimeSend();
    ASSERT_TRUE(outcome->Filed());
    EXPECT_EQ(outcome->attachmentsSent, 2);

    const auto ids = services->Store().IssueIds();
    ASSERT_EQ(ids.size(), 1u);
    const auto issue = services->Store().Issue(ids[0]);
    ASSERT_TRUE(issue);
    EXPECT_EQ(issue->key, outcome->issueKey);
    const auto fields = platform::ParseJson(issue->fieldsJson);
    EXPECT_EQ((*fields)["summary"],
              "[autosubmission] [GameID: 4711] Auto-submitting logs: 'Chain: Turn progression failed'");
    ASSERT_EQ(issue->attachments.size(), 2u);
    EXPECT_EQ(issue->attachments[0].fileName, "log_" + issue->key + ".txt");
    EXPECT_EQ(issue->attachments[0].data, "this run\n");
    EXPECT_EQ(issue->attachments[1].fileName, "log_Prev_" + issue->key + ".zip");
    const std::vector<std::uint8_t> zip(issue->attachments[1].data.begin(), issue->attachments[1].data.end());
    const auto entry = platform::ReadFirstZipEntry(zip);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "log_Prev_" + issue->key + ".txt");
    EXPECT_EQ(entry->content.size(), 5000u);

    QuitTimeSend();
    EXPECT_EQ(services->Store().IssueIds().size(), 2u) << "a later call files a further issue";
}

TEST_F(ReportsLoopbackTest, AWrongCredentialIsRefused) {
    std::ofstream(folder / "Player.log") << "this run\n";
    MakeClient(services->BaseUrl(), "d3Jvbmc6Y3JlZGVudGlhbA==");
    logging->MarkShouldSendLogs("Chain: Turn progression failed");
    QuitTimeSend();
    EXPECT_EQ(outcome->result, JiraSendResult::CreateFailed);
    EXPECT_TRUE(services->Store().IssueIds().empty());
}

TEST_F(ReportsLoopbackTest, TheTranslationStandInLeavesTextsAsTheyAre) {
    MakeClient(services->BaseUrl(), testing::kTrackerCredential);
    DeepLBridge::Translateable text{"Hallo Welt"};
    ASSERT_TRUE(runtime.Steps().RunToCompletion(translator->Translate(text, false), [] { return false; }));
    EXPECT_EQ(text.Text, "Hallo Welt");
}

TEST_F(ReportsLoopbackTest, ATrackerThatNeverAnswersEndsTheQuitTimeSendAtItsDeadline) {
    platform::FakeHttpServer silent;
    silent.On("*", "/*", platform::FakeHttpReply::NeverAnswer());
    httpConfig.quitDeadline = std::chrono::milliseconds(600);
    std::ofstream(folder / "Player.log") << "this run\n";
    MakeClient(silent.BaseUrl(), testing::kTrackerCredential);
    logging->MarkShouldSendLogs("Chain: Turn progression failed");
    const auto start = std::chrono::steady_clock::now();
    QuitTimeSend();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome->result, JiraSendResult::CreateFailed);
    EXPECT_GE(took, std::chrono::milliseconds(500));
    EXPECT_LT(took, std::chrono::milliseconds(3000)) << "the deadline bounds the whole send";
    silent.Stop();
}

}  // namespace
}  // namespace scrivora
