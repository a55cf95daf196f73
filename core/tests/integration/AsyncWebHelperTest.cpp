// Runs GET with retries against a loopback HTTP server on the stepped clock: decoding, headers,
// retries and auth errors.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/AsyncWebHelper.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using platform::FakeHttpReply;

struct RelayEntry {
    std::string Name;
    std::int32_t Port = 0;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Name", &RelayEntry::Name), Field(2, "Port", &RelayEntry::Port));
    }
};

class AsyncWebHelperTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    platform::FakeHttpServer server;
    platform::HttpClient http{runtime.Queue()};
    LobbyServerResponse<RelayEntry> response;

    // Runs GetWithRetries to its end: frames of 0.25 s on the hand clock, while the HTTP
    // answers arrive in real time (bounded).
    void Run(int maxRetries, std::vector<platform::HttpHeader> headers = {},
             std::chrono::milliseconds attemptTimeout = std::chrono::milliseconds(10000)) {
        AsyncWebConfig config;
        config.attemptTimeoutMs = attemptTimeout;
        auto handle = runner->StartStep(AsyncWebHelper::GetWithRetries<RelayEntry>(
            http, server.BaseUrl() + "/relays", std::move(headers), maxRetries, 1.0f, response,
            &AsyncWebHelper::DecodeRecord<RelayEntry>, config));
        const bool finished = testsupport::PumpUntil([&] { return !handle.IsRunning(); },
                                                     [&] {
                                                         Frame(0.25);
                                                         std::this_thread::yield();
                                                     },
                                                     std::chrono::seconds(20));
        ASSERT_TRUE(finished) << "GetWithRetries did not finish";
    }
};

TEST_F(AsyncWebHelperTest, SuccessDecodesThePayloadAndSendsTheHeaders) {
    server.On("GET", "/relays", FakeHttpReply::Json(R"({"Name":"eu-1","Port":27002})"));
    Run(3, {{"SessionTicket", "ticket-1"}});
    EXPECT_EQ(response.AuthError, AuthError::None);
    ASSERT_TRUE(response.Payload.has_value());
    EXPECT_EQ(response.Payload->Name, "eu-1");
    EXPECT_EQ(response.Payload->Port, 27002);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].FindHeader("SessionTicket"), "ticket-1");
}

TEST_F(AsyncWebHelperTest, UnauthorisedIsNeverRetriedAndNamesTheError) {
    struct Case {
        std::string body;
        AuthError expected;
    };
    const std::vector<Case> cases{{"InvalidSessionTicket", AuthError::InvalidSessionTicket},
                                  {"invalidsessionticket", AuthError::InvalidSessionTicket},
                                  {"5", AuthError::UserBanned},
                                  {"", AuthError::UnknownError},
                                  {"Nope", AuthError::UnknownError},
                                  {"42", AuthError::UnknownError}};
    for (const auto& c : cases) {
        server.ClearRoutes();
        server.On("GET", "/relays", FakeHttpReply::Status(401, c.body));
        const std::size_t before = server.RequestCount();
        Run(3);
        EXPECT_EQ(response.AuthError, c.expected) << c.body;
        EXPECT_FALSE(response.Payload.has_value());
        EXPECT_EQ(server.RequestCount(), before + 1) << c.body;
    }
}

TEST_F(AsyncWebHelperTest, ServerErrorThenSuccessTakesTwoAttempts) {
    server.OnSequence("GET", "/relays",
                      {FakeHttpReply::Status(500), FakeHttpReply::Json(R"({"Name":"us-2","Port":27022})")});
    Run(3);
    ASSERT_TRUE(response.Payload.has_value());
    EXPECT_EQ(response.Payload->Name, "us-2");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(AsyncWebHelperTest, MalformedJsonIsRetriedUntilTheAttemptsRunOut) {
    server.On("GET", "/relays", FakeHttpReply::Json(R"({"Name": "eu-1", )"));
    const double started = runtime.UnscaledTime();
    Run(3);
    EXPECT_EQ(response.AuthError, AuthError::None);
    EXPECT_FALSE(response.Payload.has_value());
    EXPECT_EQ(server.RequestCount(), 3u);
    EXPECT_GE(runtime.UnscaledTime() - started, 3.0);  // a pause after every failed attempt
}

TEST_F(AsyncWebHelperTest, AServerThatNeverAnswersTimesOutPerAttempt) {
    server.On("GET", "/relays", FakeHttpReply::NeverAnswer());
    Run(2, {}, std::chrono::milliseconds(200));
    EXPECT_EQ(response.AuthError, AuthError::None);
    EXPECT_FALSE(response.Payload.has_value());
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(AsyncWebHelperTest, NoAttemptsMeansNoRequest) {
    server.On("GET", "/relays", FakeHttpReply::Json("{}"));
    Run(0);
    EXPECT_FALSE(response.Payload.has_value());
    EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace scrivora
