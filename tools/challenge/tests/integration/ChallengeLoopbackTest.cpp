// The client's connectivity challenge against the local challenge server on 127.0.0.1,
// on a runtime whose clock the test steps. While the test waits for the transport, frames
// pass no time, so only the closed-port case lets the 10 s connect wait run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/VersionData.h"
#include "net/challenge/SkiffChallenger.h"
#include "platform/netio/IoService.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/transport/CuttableLink.h"
#include "tools/challenge/ChallengeServer.h"

namespace scrivora {
namespace {

class ChallengeLoopbackTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (server) server->Stop();
        if (challenger) platform::SceneObject::DestroyImmediate(&challenger->Object());
        io.Stop();
    }

    void StartServer(ChallengeServerConfig config = {}) {
        server = ChallengeServer::Create(std::move(config), transport);
        server->Start();
    }
    ChallengeEndPoint ServerEndPoint() const {
        const auto port = static_cast<std::int32_t>(server->LocalPort());
        return {"127.0.0.1", {port, port}};
    }
    SkiffChallenger* StartChallenger(std::vector<ChallengeEndPoint> endpoints, bool testClient = false) {
        SkiffChallengerDependencies d;
        d.transport = transport;
        d.sent = &sent;
        d.isEditorOrTestClient = [testClient] { return testClient; };
        d.loginFinished = [this] { return loggedIn; };
        d.titleUserId = [] { return std::string("player-7"); };
        d.markShouldSendLogs = [this](const std::string& reason) {
            std::lock_guard lock(mutex);
            uploadReasons.push_back(reason);
        };
        auto* object = platform::SceneObject::Create(stepped.runtime, "challenger");
        challenger = object->AddComponent<SkiffChallenger>(std::move(endpoints), std::move(d));
        stepped.Frame(0.0);
        return challenger;
    }
    // Frames without time until done() holds (bounded in real time).
    bool FramesUntil(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [&] { stepped.Frame(0.0); });
    }
    bool Logged(const std::string& text) { return log.Text().find(text) != std::string::npos; }
    std::size_t LoggedAt(const std::string& text) { return log.Text().find(text); }

    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime stepped;
    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> transport = std::make_shared<SystemTransportRuntime>(io);
    std::shared_ptr<ChallengeServer> server;
    SkiffChallenger* challenger = nullptr;
    bool loggedIn = true;
    bool sent = false;  // the client's record that its test ran
    std::mutex mutex;
    std::vector<std::string> uploadReasons;
};

TEST_F(ChallengeLoopbackTest, TwoChallengesInOnePacketAreAnsweredInOrderAndTheServerCloses) {
    ChallengeServerConfig config;
    config.fixedChallenges = {"abc123", "Hello-World"};
    StartServer(config);
    loggedIn = false;
    StartChallenger({ServerEndPoint()});
    stepped.Frames(3);
    EXPECT_FALSE(Logged("Trying to challenge")) << "the test waits for the login";
    loggedIn = true;

    ASSERT_TRUE(FramesUntil([&] { return !server->Outcomes().empty() && challenger->Connections().empty(); }));
    const ChallengeOutcome outcome = server->Outcomes().at(0);
    EXPECT_EQ(outcome.result, ChallengeResult::TestSuccessful);
    EXPECT_EQ(outcome.answers, (std::vector<std::string>{"nop678", "Uryyb-Jbeyq"}));
    EXPECT_EQ(outcome.titleUserId, "player-7");
    EXPECT_EQ(outcome.clientVersionMajor, VersionData::CurrentVersion().Major);
    EXPECT_EQ(outcome.clientVersionMinor, VersionData::CurrentVersion().Minor);

    const std::string from = ServerEndPoint().ToString();
    EXPECT_TRUE(Logged("[SkiffChallenger]Trying to challenge 1 servers ..."));
    EXPECT_TRUE(Logged("[SkiffChallenger]Preparing connection data for handshake with server: 17 bytes long!"));
    // The connect step looks once per frame: a test that ended within the frame of the
    // hello's acknowledgement finds the connection already gone.
    EXPECT_TRUE(Logged("[SkiffChallenger]Connection to 127.0.0.1:" + std::to_string(server->LocalPort()) +
                       " was successful: True. DisconnectTimeout: ") ||
                Logged("[SkiffChallenger]Connection to 127.0.0.1:" + std::to_string(server->LocalPort()) +
                       " was successful: False. Connection is null!"));
    const std::size_t first = LoggedAt("Received challenge from " + from + ": 'abc123' => 'nop678'");
    const std::size_t second = LoggedAt("Received challenge from " + from + ": 'Hello-World' => 'Uryyb-Jbeyq'");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_TRUE(
        Logged("[SkiffChallenger]Handling disconnect message: The remote sent a disconnect request "
               "(TestSuccessful)"));
}

TEST_F(ChallengeLoopbackTest, AMessageWithTagOneEndsTheTestWithNotAChallengeMsg) {
    ChallengeServerConfig config;
    config.challengeTag = 1;
    StartServer(config);
    StartChallenger({ServerEndPoint()});
    ASSERT_TRUE(FramesUntil([&] { return !server->Outcomes().empty() && challenger->Connections().empty(); }));
    EXPECT_TRUE(Logged("[SkiffChallenger]Received a message that is not a challenge!"));
    EXPECT_TRUE(Logged("[SkiffChallenger]Terminating connection with reason: NotAChallengeMsg\n"));
    EXPECT_TRUE(Logged("[SkiffChallenger]Handling disconnect message: NotAChallengeMsg\n"));
    EXPECT_FALSE(Logged("Received challenge from"));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(uploadReasons, std::vector<std::string>{"bad challenge"});
    }
    // The server only sees a bare disconnect: the client's result never travels.
    const ChallengeOutcome outcome = server->Outcomes().at(0);
    EXPECT_EQ(outcome.result, ChallengeResult::NoConnection);
    EXPECT_TRUE(outcome.answers.empty());
}

TEST_F(ChallengeLoopbackTest, AClosedPortIsReportedFalseAfterTenSecondsOfFrames) {
    const std::int32_t closed = testsupport::ClosedPorts(io, 1).at(0);
    StartChallenger({{"127.0.0.1", {closed, closed}}});
    const std::string result = "Connection to 127.0.0.1:" + std::to_string(closed) + " was successful: False.";
    stepped.Frames(95, 0.1);
    EXPECT_FALSE(Logged(result)) << "reported before the 10 s were over";
    stepped.Frames(10, 0.1);
    EXPECT_TRUE(Logged(result)) << log.Text();
    EXPECT_TRUE(challenger->Connections().size() == 1 &&
                !challenger->Connections().begin()->second->ConnectionToServer())
        << "dropped without a disconnect, the entry stays";
    EXPECT_FALSE(Logged("Handling disconnect message"));
}

TEST_F(ChallengeLoopbackTest, AHostNameIsSkippedAndTheOtherServerIsStillTested) {
    StartServer();
    StartChallenger({{"localhost", {27000, 27000}}, ServerEndPoint()});
    ASSERT_TRUE(FramesUntil([&] { return !server->Outcomes().empty(); })) << log.Text();
    EXPECT_EQ(server->Outcomes().at(0).result, ChallengeResult::TestSuccessful);
    EXPECT_TRUE(Logged("[SkiffChallenger]Trying to challenge 2 servers ..."));
    EXPECT_TRUE(Logged("[SkiffChallenger]Failure to connect to localhost:27000:\n"));
}

TEST_F(ChallengeLoopbackTest, NothingRunsWithoutServersOnATestClientOrASecondTime) {
    StartServer();
    StartChallenger({});
    stepped.Frames(3);
    platform::SceneObject::DestroyImmediate(&challenger->Object());
    StartChallenger({ServerEndPoint()}, /*testClient=*/true);
    stepped.Frames(3);
    EXPECT_FALSE(Logged("[SkiffChallenger]")) << log.Text();
    EXPECT_EQ(server->OpenTests() + server->Outcomes().size(), 0u);
    EXPECT_FALSE(sent);

    platform::SceneObject::DestroyImmediate(&challenger->Object());
    StartChallenger({ServerEndPoint()});
    ASSERT_TRUE(FramesUntil([&] { return server->Outcomes().size() == 1; }));
    platform::SceneObject::DestroyImmediate(&challenger->Object());
    log.Clear();
    StartChallenger({ServerEndPoint()});
    stepped.Frames(5);
    EXPECT_TRUE(challenger->Connections().empty());
    EXPECT_FALSE(Logged("[SkiffChallenger]"));
}

}  // namespace
}  // namespace scrivora
