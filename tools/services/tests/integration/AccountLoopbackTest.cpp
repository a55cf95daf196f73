// The accounts layer against the game backend routes of the local services over real HTTP
// on 127.0.0.1: a first start without an account, mail sign-up and the device link, the next
// start by device alone, the contact address confirmed by its mail's link, a wrong password, a banned account and the
// nickname script.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "account/HttpBackendClient.h"
#include "account/NetworkInit.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabLookups.h"
#include "account/PlayfabMailRegistration.h"
#include "account/ZoPlayfabLogin.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/BackendStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

// One program start of one player: what the client context owns for the accounts layer.
struct Start {
    Start(platform::HttpClient& http, const std::string& address, platform::Component& owner,
          platform::KeyValueStore& preferences)
        : backend(http, address, std::chrono::milliseconds(5000)),
          login(backend, owner, {}, RecordContext(preferences)),
          network(login, backend),
          ageChecker(backend, [this] { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; }),
          registration(backend, ageChecker, [this] { return network.Initialized(); }),
          platformData(PlatformHandler::GetOnDesktop(preferences, "tester")) {}
    PlayfabData::Context RecordContext(platform::KeyValueStore& preferences) {
        PlayfabData::Context context;
        context.preferences = &preferences;
        context.ageChecker = &ageChecker;
        context.deviceId = [this] { return platformData.UserOrDeviceId; };
        return context;
    }
    HttpBackendClient backend;
    ZoPlayfabLogin login;
    NetworkInit network;
    PlayfabHasAgeChecker ageChecker;
    PlayfabMailRegistration registration;
    PlatformData platformData;
    int loginEnds = 0;
};

class AccountLoopbackTest : public ::testing::Test,
                            protected testing::ServicesRig,
                            protected testsupport::SteppedRuntime {
protected:
    platform::HttpClient http{runtime.Queue()};
    platform::MemoryKeyValueStore preferences;

    void SetUp() override { StartServices(); }

    std::unique_ptr<Start> NewStart(platform::KeyValueStore& store) {
        auto start = std::make_unique<Start>(http, services->BaseUrl(), *runner, store);
        start->network.SubscribeLoginEnd([s = start.get()] { ++s->loginEnds; });
        return start;
    }
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Frame(0.25);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the request did not finish";
    }
    void Boot(Start& start) {
        start.network.OnPlatformDataReceived(start.platformData);
        RunUntil([&] { return start.loginEnds > 0; });
    }
    void SignUpAndLink(Start& start, const std::string& mail, const std::string& password) {
        std::optional<PlayfabMailRegistration::SignupResult> signup;
        start.registration.TryRegisterViaMail(mail, password, [&](auto r) { signup = r; });
        RunUntil([&] { return signup.has_value(); });
        ASSERT_EQ(*signup, PlayfabMailRegistration::SignupResult::Success);
        std::optional<bool> loggedIn;
        start.login.LogInWithMailAndPassword(
            mail, password,
            [&](const PlayfabData& record) {
                start.network.OnPlayfabDataReceived(record);
                loggedIn = true;
            },
            [&](ZoPlayfabLogin::EmailLoginResult) { loggedIn = false; });
        RunUntil([&] { return loggedIn.has_value(); });
        ASSERT_TRUE(*loggedIn);
        // The link's answer goes nowhere: wait until the services hold it.
        RunUntil([&] { return services->Backend().ByDevice(start.platformData.UserOrDeviceId).has_value(); });
    }
};

TEST_F(AccountLoopbackTest, FirstStartRegistersThenTheDeviceLogsInAlone) {
    auto first = NewStart(preferences);
    Boot(*first);
    EXPECT_EQ(first->loginEnds, 1);
    EXPECT_TRUE(first->network.RequireRegistration);
    EXPECT_FALSE(first->network.Initialized());

    first->ageChecker.WriteAge(1999);  // given on the age screen before any login
    SignUpAndLink(*first, "ann@example.org", "correct horse");
    EXPECT_FALSE(first->network.RequireRegistration);
    EXPECT_TRUE(first->network.Initialized());
    const std::string titleId = first->network.PlayfabUser->PlayfabTitleUserId;
    ASSERT_FALSE(services->Backend().Outbox().empty());
    const OutboxMail mail = services->Backend().Outbox().back();
    EXPECT_EQ(mail.to, "ann@example.org");
    EXPECT_FALSE(first->network.PlayfabUser->EmailVerified);
    first.reset();

    // The mail's link confirms the address once; the next start sees it confirmed.
    const std::string base = services->BaseUrl() + "/confirm-mail/";
    const auto at = mail.subject.find(base);
    ASSERT_NE(at, std::string::npos) << mail.subject;
    const std::string path = mail.subject.substr(at + services->BaseUrl().size());
    httplib::Client browser(services->BaseUrl());
    const auto bogus = browser.Get("/confirm-mail/0123456789abcdef");
    ASSERT_TRUE(bogus);
    EXPECT_EQ(bogus->status, 404);
    const auto opened = browser.Get(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->status, 200);
    const auto again = browser.Get(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404);

    auto next = NewStart(preferences);
    Boot(*next);
    EXPECT_EQ(next->loginEnds, 1);
    ASSERT_TRUE(next->network.Initialized());
    EXPECT_EQ(next->network.PlayfabUser->PlayfabTitleUserId, titleId);
    EXPECT_TRUE(next->network.PlayfabUser->BirthYearAvailable);
    EXPECT_TRUE(next->network.PlayfabUser->EmailVerified);
    const auto account = services->Backend().ByDevice(next->platformData.UserOrDeviceId);
    ASSERT_TRUE(account);
    EXPECT_EQ(services->Backend().UserData(account->masterId, false).at("A_YR").value, "1999");

    // A second profile on the same machine is its own device: no account yet.
    platform::MemoryKeyValueStore otherProfile;
    auto other = NewStart(otherProfile);
    Boot(*other);
    EXPECT_TRUE(other->network.RequireRegistration);
}

TEST_F(AccountLoopbackTest, WrongPasswordAndUnknownMail) {
    auto start = NewStart(preferences);
    SignUpAndLink(*start, "bo@example.org", "right-password");
    using Result = ZoPlayfabLogin::EmailLoginResult;
    const auto attempt = [&](const std::string& mail, const std::string& password) {
        std::optional<Result> result;
        start->login.LogInWithMailAndPassword(
            mail, password, [](const PlayfabData&) {}, [&](Result r) { result = r; });
        RunUntil([&] { return result.has_value(); });
        return result.value_or(Result::Timeout);
    };
    EXPECT_EQ(attempt("bo@example.org", "wrong-password"), Result::BadCredentials);
    EXPECT_EQ(attempt("nobody@example.org", "right-password"), Result::DoesNotExist);
    std::optional<PlayfabMailRegistration::SignupResult> again;
    start->registration.TryRegisterViaMail("bo@example.org", "another1", [&](auto r) { again = r; });
    RunUntil([&] { return again.has_value(); });
    EXPECT_EQ(*again, PlayfabMailRegistration::SignupResult::MailAlreadyRegistered);
}

TEST_F(AccountLoopbackTest, LogoutUnlinksTheDeviceAndRecoveryMailIsQueued) {
    auto start = NewStart(preferences);
    SignUpAndLink(*start, "fy@example.org", "fy-password");
    int quits = 0;
    start->login.LogoutAndQuit(true, [&] { ++quits; });
    RunUntil([&] { return quits == 1; });
    EXPECT_FALSE(services->Backend().ByDevice(start->platformData.UserOrDeviceId));
    start->login.LogoutAndQuit(true, [&] { ++quits; });  // nothing linked any more: quits all the same
    RunUntil([&] { return quits == 2; });
    std::optional<bool> sent;
    start->login.RequestPasswordResetMail("fy@example.org", [&](bool ok) { sent = ok; });
    RunUntil([&] { return sent.has_value(); });
    EXPECT_TRUE(*sent);
    EXPECT_EQ(services->Backend().Outbox().back().to, "fy@example.org");
}

TEST_F(AccountLoopbackTest, BannedAccountEndsLoginBanned) {
    auto start = NewStart(preferences);
    SignUpAndLink(*start, "cy@example.org", "cy-password");
    ASSERT_TRUE(services->Backend().SetBanned("cy@example.org", true));
    start.reset();
    auto next = NewStart(preferences);
    Boot(*next);
    EXPECT_EQ(next->loginEnds, 1);
    EXPECT_TRUE(next->network.IsBanned);
    EXPECT_FALSE(next->network.RequireRegistration);
    EXPECT_FALSE(next->network.LoginInProgress);
}

TEST_F(AccountLoopbackTest, NicknameScriptAndOthersUserData) {
    auto start = NewStart(preferences);
    SignUpAndLink(*start, "di@example.org", "di-password");
    const auto run = [&](const platform::Json& request, const std::string& api = "ExecuteCloudScript") {
        std::optional<platform::Json> answer;
        start->backend.Call(
            api, request, [&](const platform::Json& r) { answer = r; },
            [&](const BackendError& e) {
                answer = platform::Json{{"error", e.name}};
            });
        RunUntil([&] { return answer.has_value(); });
        return *answer;
    };
    const auto rename = [&](const std::string& nick) {
        platform::Json request{{"FunctionName", "changeNickname"}, {"FunctionParameter", {{"requestedNick", nick}}}};
        return run(request)["FunctionResult"].value("status", std::string());
    };
    EXPECT_EQ(rename("<b></b>"), "EMPTY_REQUEST");
    EXPECT_EQ(rename("ab"), "UNSUPPORTED_LENGTH");
    EXPECT_EQ(rename("Dinah"), "SUCCESS");
    EXPECT_EQ(rename("Dinah"), "NOT_CHANGED");
    EXPECT_EQ(rename("Dina"), "RATE_LIMITED");

    // Another player sees neither the age record nor the gift history.
    const std::string own = start->network.PlayfabUser->MasterPlayerUserId;
    run({{"Data", {{"A_YR", "2000"}, {"giftHistory__1", "{}"}, {"fav", "blue"}}}}, "UpdateUserData");
    platform::MemoryKeyValueStore otherProfile;
    auto other = NewStart(otherProfile);
    SignUpAndLink(*other, "ed@example.org", "ed-password");
    std::optional<platform::Json> seen;
    other->backend.Call(
        "GetUserData", {{"PlayFabId", own}}, [&](const platform::Json& r) { seen = r; },
        [&](const BackendError&) { seen = platform::Json(); });
    RunUntil([&] { return seen.has_value(); });
    ASSERT_TRUE(seen->is_object());
    EXPECT_TRUE((*seen)["Data"].contains("fav"));
    EXPECT_FALSE((*seen)["Data"].contains("A_YR"));
    EXPECT_FALSE((*seen)["Data"].contains("giftHistory__1"));
    // The renamed player is found by nickname, and the nickname by id.
    PlayfabLookups lookups(other->backend, [] { return nullptr; });
    std::optional<std::string> id, name;
    lookups.FindPlayfabIdForName("Dinah", [&](const std::string& found) { id = found; });
    RunUntil([&] { return id.has_value(); });
    EXPECT_EQ(*id, own);
    lookups.FindPlayfabNameForId(own, [&](const std::string& found) { name = found; });
    RunUntil([&] { return name.has_value(); });
    EXPECT_EQ(*name, "Dinah");
    // The fastest address pins the host name; the URL keeps its name and port.
    HttpBackendClient pinned(http, "http://backend.scrivora.test:" + std::to_string(services->Port()),
                             std::chrono::milliseconds(5000));
    pinned.PinAddress("127.0.0.1");
    std::optional<int> pinnedCode;
    pinned.Call(
        "GetUserData", platform::Json::object(), [&](const platform::Json&) { pinnedCode = 0; },
        [&](const BackendError& e) { pinnedCode = e.code; });
    RunUntil([&] { return pinnedCode.has_value(); });
    EXPECT_EQ(*pinnedCode, 1074);  // reached the services: refused for want of a ticket
    // A call without a ticket is refused.
    HttpBackendClient anonymous(http, services->BaseUrl(), std::chrono::milliseconds(5000));
    std::optional<int> refused;
    anonymous.Call(
        "GetUserData", platform::Json::object(), [&](const platform::Json&) { refused = 0; },
        [&](const BackendError& e) { refused = e.code; });
    RunUntil([&] { return refused.has_value(); });
    EXPECT_EQ(*refused, 1074);
}

}  // namespace
}  // namespace scrivora
