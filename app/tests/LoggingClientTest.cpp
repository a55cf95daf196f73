// The automatic log upload: topics and descriptions, reading the logs through a copy with
// the dumps written first, the adapter entries, and the upload itself against the fake
// tracker (nothing cleared after a send).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/reports/LoggingClient.h"
#include "app/tests/ReportTestSupport.h"
#include "testsupport/core/LogCapture.h"
#include "net/party/SkiffPresence.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs a LoggingClient against the rig's fake server and a temporary folder. The service callbacks
// read the fixture's fields when they are called, so a test can change the match id or the log
// files after the client has been built.
class LoggingClientTest : public ::testing::Test, protected testing::ReportRig {
protected:
    std::int32_t matchId = -1;
    LoggingClientServices logServices;
    std::unique_ptr<LoggingClient> client;
    testsupport::TempDir folder;

    void SetUp() override {
        // The wildcard route answers the attachment uploads and the exact one answers the creation
        // of an issue. Every creation returns the same id and key, so repeated sends end up under
        // one attachment path.
        server.On("POST", "/rest/api/2/issue/*", FakeHttpReply::Json("[]"));  // attachments
        server.On("POST", "/rest/api/2/issue/", FakeHttpReply::Json(R"({"id":"10001","key":"MOBAUTO-1"})", 201));
        logServices.relayMatchId = [this] { return matchId; };
        logServices.identityText = [] { return std::string("PlayfabData { Ann }"); };
        // An empty adapter list keeps the network dump independent of the machine that runs the
        // test.
        logServices.listAdapters = [] { return std::vector<platform::NetworkInterfaceInfo>{}; };
        logServices.logPath = [this](bool prev, std::string& path) {
            path = (folder / (prev ? "Player_prev.log" : "Player.log")).string();
            return true;
        };
        MakeClient();
    }
    // The tracker and the client need each other: the tracker reads logs through the client, and
    // the client is built on the tracker. The callback breaks the circle by looking up client only
    // when it is called, by which time it has been assigned. Calling this again gives a client
    // with no recorded reasons, built with the current logServices.
    void MakeClient() {
        services.logData = [this](ReportLogType type) { return client->GetLogData(type); };
        Make();
        client = std::make_unique<LoggingClient>(*jira, logServices);
    }
    void Mark(std::int32_t id, const std::string& reason, const SkiffPresence* requester = nullptr) {
        // Set before the call, because the client takes the id at the moment of marking. That is
        // how one client can collect reasons from several matches.
        matchId = id;
        client->MarkShouldSendLogs(reason, requester);
    }
    void WriteLog(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the client reads it. Binary mode keeps the line ends as written.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
};

// The topic is a single line with a length limit, while the description carries every distinct
// reason in full. Each row records its marks on a new client and compares both texts.
TEST_F(LoggingClientTest, TopicsAndDescriptions) {
    SkiffPresence bob;
    bob.Username = "Bob";
    bob.PlayfabUserId = "B0B";
    // Long enough to pass the limit: the 52 units before it leave room for 202 of its 300 letters
    // in a topic of 254.
    const std::string longReason(300, 'r');
    // The topic's 52 units of prefix and 201 more put a surrogate pair on units 254 and 255.
    const std::string pairAtTheCut = std::string(201, 'p') + "\xF0\x9F\x98\x80" + "tail";
    // One call to Mark: the id the relay reports at that moment, the reason, and whether another
    // player asked for the logs.
    struct Recorded {
        std::int32_t game;
        std::string reason;
        bool remote = false;
    };
    struct Case {
        const char* name;
        std::vector<Recorded> marks;
        std::string topic;
        std::string reasons;  // the description's first part
    };
    // Repeated ids and reasons are listed once: 4711, 4711, 4712 gives GameIDs: 4711,4712. More
    // than one reason turns the topic into Multiple reasons!, and an id of 0 or -1 is shown as
    // n/a. In the pair case a cut after 254 units would split the pair, so the topic stops at 52 +
    // 201 = 253.
    const std::vector<Case> cases{
        {"one id",
         {{4711, "Chain: Turn progression failed"}},
         "[autosubmission] [GameID: 4711] Auto-submitting logs: 'Chain: Turn progression failed'",
         "Auto-submitting logs: 'Chain: Turn progression failed'"},
        {"several ids",
         {{4711, "A: one"}, {4711, "A: two"}, {4712, "B: three"}},
         "[autosubmission] [GameIDs: 4711,4712] Multiple reasons!",
         "Auto-submitting logs: 'A: one'\nAuto-submitting logs: 'A: two'\nAuto-submitting logs: 'B: three'"},
        {"outside a match",
         {{-1, "X: y"}},
         "[autosubmission] [GameID: n/a] Auto-submitting logs: 'X: y'",
         "Auto-submitting logs: 'X: y'"},
        {"match id zero",
         {{0, "X: y"}},
         "[autosubmission] [GameID: n/a] Auto-submitting logs: 'X: y'",
         "Auto-submitting logs: 'X: y'"},
        {"requested by remote",
         {{9, "Dump", true}},
         "[autosubmission] [GameID: 9] [RequestedByRemote] Auto-submitting logs: 'Dump' (Requested by [Name: 'Bob', "
         "Id: 'B0B'])",
         "Auto-submitting logs: 'Dump' (Requested by [Name: 'Bob', Id: 'B0B'])"},
        {"duplicates",
         {{5, "Same"}, {5, "Same"}, {5, "Same"}},
         "[autosubmission] [GameID: 5] Auto-submitting logs: 'Same'",
         "Auto-submitting logs: 'Same'"},
        {"cut at 254",
         {{5, longReason}},
         ("[autosubmission] [GameID: 5] Auto-submitting logs: '" + longReason).substr(0, 254),
         "Auto-submitting logs: '" + longReason + "'"},
        {"cut before a pair",
         {{5, pairAtTheCut}},
         "[autosubmission] [GameID: 5] Auto-submitting logs: '" + std::string(201, 'p'),
         "Auto-submitting logs: '" + pairAtTheCut + "'"},
    };
    for (const auto& c : cases) {
        // Marks pile up in a client, so without a new one the reasons of earlier rows would appear
        // in this row's texts.
        MakeClient();
        for (const auto& m : c.marks) Mark(m.game, m.reason, m.remote ? &bob : nullptr);
        EXPECT_EQ(client->GenerateTopic(), c.topic) << c.name;
        EXPECT_EQ(client->GenerateDescription(), c.reasons + "\n\nVersion: 2.1022\nPlayfabData { Ann }") << c.name;
    }
    // A client with no marks still gives a description, with a fixed phrase in place of the
    // reasons.
    MakeClient();
    EXPECT_EQ(client->GenerateDescription(),
              "<no reason available for log submission>\n\nVersion: 2.1022\nPlayfabData { Ann }");
}

// In this scene the battle royale id replaces the relay id, so the 3 passed to Mark does not
// appear in the topic.
TEST_F(LoggingClientTest, GameIdInTheBattleRoyaleSceneIsItsMatchId) {
    logServices.isInBattleRoyaleScene = [] { return true; };
    logServices.battleRoyaleMatchId = [] { return std::string("br-77"); };
    MakeClient();
    Mark(3, "BRML: Skipped an event!");
    EXPECT_EQ(client->GenerateTopic(),
              "[autosubmission] [GameID: br-77] Auto-submitting logs: 'BRML: Skipped an event!'");
}

TEST_F(LoggingClientTest, UploadFilesBothLogsAndALaterCallFilesAgain) {
    WriteLog("Player.log", "current run\n");
    WriteLog("Player_prev.log", "previous run\n");
    std::vector<JiraSendOutcome> outcomes;
    const auto record = [&](const JiraSendOutcome& o) { outcomes.push_back(o); };
    // Without a recorded reason the call sends no request and does not invoke the callback either.
    RunStep(client->MaybeSendLogs(false, record));
    EXPECT_TRUE(outcomes.empty()) << "nothing recorded: nothing filed";
    EXPECT_EQ(server.RequestCount(), 0u);

    Mark(12, "Chain: Turn progression failed");
    {
        // Limited to this one send, so the dump lines of the later send are not counted.
        testsupport::ScopedLogCapture log;
        RunStep(client->MaybeSendLogs(false, record));
        std::vector<std::string> dumps;
        for (const auto& line : log.recorder->lines) {
            for (const char* marker : {"Not dumping match state: no active RoundManager", "Network type: ",
                                       "*** Begin Networking Dump", "No network interfaces found!", "*** End dump"}) {
                // Reduces the log to the known markers in the order they appear. The comparison
                // below then checks both their order and that each appears once, whatever other
                // lines lie between them.
                if (line.find(marker) != std::string::npos) dumps.push_back(marker);
            }
        }
        EXPECT_THAT(dumps, ElementsAre("Not dumping match state: no active RoundManager", "Network type: ",
                                       "*** Begin Networking Dump", "No network interfaces found!", "*** End dump"));
    }
    // No new mark was made, yet this call files a second issue, because the recorded reasons
    // survive a send.
    RunStep(client->MaybeSendLogs(false, record));
    // Two outcomes from three calls, as the first one had nothing to file.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].Filed());
    const auto creates = server.RequestsTo("/rest/api/2/issue/");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].body, creates[1].body) << "nothing is cleared after a send";
    const auto files = server.RequestsTo("/rest/api/2/issue/10001/attachments");
    // Two logs for each of the two issues. They share one path because the fake server gives both
    // issues the id 10001.
    ASSERT_EQ(files.size(), 4u);
    // The file name is built from the issue's key, while the upload path uses its id.
    EXPECT_EQ(files[0].FindPart("file")->fileName, "log_MOBAUTO-1.txt");
    EXPECT_EQ(files[0].FindPart("file")->data, "current run\n");
    EXPECT_EQ(files[1].FindPart("file")->fileName, "log_Prev_MOBAUTO-1.txt");
    EXPECT_EQ(files[1].FindPart("file")->data, "previous run\n");
    // The copies made for reading are gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// The dumps are extra information, so an exception in one of them must not stop the upload, and a
// missing previous log must not either.
TEST_F(LoggingClientTest, AMissingPreviousLogAndAFailingDumpStillUpload) {
    WriteLog("Player.log", "current run\n");
    bool performanceDumped = false;
    logServices.dumpMatchState = [] { return true; };
    // Throws in the middle of the sequence: the performance and network dumps that would follow
    // are skipped.
    logServices.dumpDrawing = []() { throw std::runtime_error("no drawing module"); };
    logServices.dumpPerformance = [&] { performanceDumped = true; };
    MakeClient();
    Mark(12, "Chain: Turn progression failed");
    testsupport::ScopedLogCapture log;
    RunStep(client->MaybeSendLogs(false));
    EXPECT_FALSE(performanceDumped) << "a failing dump ends the dumps";
    for (const auto& line : log.recorder->lines) EXPECT_THAT(line, ::testing::Not(HasSubstr("Network type")));
    const auto files = server.RequestsTo("/rest/api/2/issue/10001/attachments");
    // With no Player_prev.log in the folder that attachment is left out, instead of being sent
    // empty.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].FindPart("file")->fileName, "log_MOBAUTO-1.txt");
    // A log that does not exist reads as an empty string and raises no error.
    EXPECT_EQ(client->GetLogData(ReportLogType::PlayerPrevLog), "");
}

TEST(NetAdapterInfoTest, AdapterEntries) {
    platform::NetworkInterfaceInfo loopback;
    loopback.name = "lo";
    loopback.isLoopback = true;
    loopback.kind = platform::InterfaceKind::Loopback;
    // Loopback gives an empty entry, which keeps it out of the adapter listing.
    EXPECT_EQ(NetAdapterInfo::AdapterDetails(loopback), "");

    platform::NetworkInterfaceInfo wired;
    wired.name = "eth0";
    wired.kind = platform::InterfaceKind::Ethernet;
    wired.isUp = true;
    wired.supportsMulticast = true;
    wired.hardwareAddress = "02:00:00:00:00:01";
    wired.addresses.push_back(
        {*platform::IpAddress::Parse("192.168.1.5"), *platform::IpAddress::Parse("255.255.255.0"), 24, {}});
    // No MTU has been set at this point, so its line says that retrieval failed; the DNS lines say
    // the same.
    EXPECT_EQ(NetAdapterInfo::AdapterDetails(wired),
              "Adapter Description: eth0\nInterface Type: Ethernet\nPhysical Address: 02:00:00:00:00:01\n"
              "Operational Status: Up\nIP versions: IPv4\nDNS Suffix: <failed to retrieve>\n"
              "IPv4 MTU: <failed to retrieve>\nDNS enabled: <failed to retrieve>\n"
              "Dynamically configured DNS: <failed to retrieve>\nReceive Only: False\nMulticast: True");
    wired.mtu = 1500;
    EXPECT_THAT(NetAdapterInfo::AdapterDetails(wired), HasSubstr("IPv4 MTU: 1500\n"));

    // The loopback comes first in the list, so the result shows that the search goes past it to
    // the wired adapter.
    const NetAdapterInfo info([&] { return std::vector<platform::NetworkInterfaceInfo>{loopback, wired}; });
    EXPECT_EQ(info.Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // A loopback alone does not count as a connection.
    const NetAdapterInfo offline([&] { return std::vector<platform::NetworkInterfaceInfo>{loopback}; });
    EXPECT_EQ(offline.Reachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace scrivora
