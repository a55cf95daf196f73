// The ways login ends, each with exactly one OnLoginEnd, the device-login retries on the
// stepped clock and the platform identity handed to peers.
#include <gtest/gtest.h>

#include "account/NetworkInit.h"
#include "account/ZoPlayfabLogin.h"
#include "account/tests/ScriptedBackend.h"
#include "core/log/LogRedaction.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using testing_account::ScriptedBackend;
using Reason = ZoPlayfabLogin::PlayfabLoginFailReason;

// The success body puts each identity value at its own depth: the ticket and master id at the top,
// the title id under EntityToken, and the name under InfoResultPayload. The device-login test
// reads all four back, so a parser that looks at the wrong level fails there.
platform::Json LoginAnswer() {
    return platform::Json::parse(R"({"SessionTicket":"T-0123456789","PlayFabId":"MASTER1",
        "EntityToken":{"Entity":{"Id":"TITLE1"}},
        "InfoResultPayload":{"AccountInfo":{"TitleInfo":{"DisplayName":"Ann"}}}})");
}

// Hooks that only answer the version check.
ZoPlayfabLogin::Hooks MinVersionHooks(std::function<bool()> hasMinVersion) {
    ZoPlayfabLogin::Hooks hooks;
    hooks.clientHasMinVersion = std::move(hasMinVersion);
    return hooks;
}

// Members are built in declaration order: login takes references to the backend and runner, and
// network is built on login and backend, so the backend must stay ahead of both. The runner comes
// from the SteppedRuntime base, which exists before any member does.
class LoginFlowTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    ScriptedBackend backend;
    // The version hook reads this flag when it is called, not when it is built, so changing it
    // later in a test still takes effect.
    bool oldVersion = false;
    ZoPlayfabLogin login{backend, *runner, MinVersionHooks([this] { return !oldVersion; }), {}};
    NetworkInit network{login, backend};
    int loginEnds = 0;
    testsupport::ScopedLogCapture log;

    void SetUp() override {
        // This counts endings of the fixture's own network. Tests that build another NetworkInit
        // must subscribe a counter of their own.
        network.SubscribeLoginEnd([this] { ++loginEnds; });
    }
    static PlatformData Desktop(std::string id = "and_00112233445566778899aabbccddeeff") {
        return PlatformData("me", std::move(id), "Linux", StorePlatform::Steam);
    }
};

TEST_F(LoginFlowTest, EachEndingRaisesOneLoginEnd) {
    struct Case {
        const char* name;
        // An unset answer scripts nothing, for rows that must stop before any request. The
        // old-client row scripts a success all the same, so what holds that login back is the
        // version check and not a missing answer.
        std::optional<ScriptedBackend::Answer> answer;
        PlatformData platform;
        bool oldVersion;
        bool banned, registration, initialized;
    };
    // Codes 1001 and 1298 both end in registration, while 1002 sets only the banned flag. The rows
    // stopped before the request set neither flag, so a caller can tell "create an account" from
    // "could not try".
    const std::vector<Case> cases{
        {"success", ScriptedBackend::Ok(LoginAnswer()), Desktop(), false, false, false, true},
        {"banned", ScriptedBackend::Error(1002, "AccountBanned"), Desktop(), false, true, false, false},
        {"no account", ScriptedBackend::Error(1001, "AccountNotFound"), Desktop(), false, false, true, false},
        {"no profile", ScriptedBackend::Error(1298, "ProfileDoesNotExist"), Desktop(), false, false, true, false},
        {"no device id", std::nullopt, Desktop(""), false, false, false, false},
        {"store None", std::nullopt, PlatformData("me", "and_x", "Linux", StorePlatform::None), false, false, false,
         false},
        {"old client", ScriptedBackend::Ok(LoginAnswer()), Desktop(), true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own backend, login and network, because flags such as IsBanned would
        // otherwise carry over into the next row. The backend is declared first so that it is
        // destroyed last, after the objects that refer to it.
        ScriptedBackend scripted;
        if (c.answer) scripted.script["LoginWithAndroidDeviceID"].push_back(*c.answer);
        bool old = c.oldVersion;
        ZoPlayfabLogin caseLogin{scripted, *runner, MinVersionHooks([&old] { return !old; }), {}};
        NetworkInit caseNetwork{caseLogin, scripted};
        int ends = 0;
        caseNetwork.SubscribeLoginEnd([&ends] { ++ends; });
        caseNetwork.OnPlatformDataReceived(c.platform);
        Frames(5);
        // Zero would mean that the login still hangs, and two that one ending was raised twice.
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(caseNetwork.LoginInProgress);
        EXPECT_EQ(caseNetwork.IsBanned, c.banned);
        EXPECT_EQ(caseNetwork.RequireRegistration, c.registration);
        EXPECT_EQ(caseNetwork.Initialized(), c.initialized);
        // No queue hook is given here, so nothing delays the data step and DataInitDone has to
        // match Initialized in all rows.
        EXPECT_EQ(caseNetwork.DataInitDone, c.initialized);
        if (c.platform.Store == StorePlatform::None || c.platform.UserOrDeviceId.empty() || c.oldVersion) {
            EXPECT_EQ(scripted.Count("LoginWithAndroidDeviceID"), 0u);
        }
    }
}

TEST_F(LoginFlowTest, DeviceLoginSendsThePrefixedIdAndNeverCreatesAnAccount) {
    backend.script["LoginWithAndroidDeviceID"].push_back(ScriptedBackend::Ok(LoginAnswer()));
    network.OnPlatformDataReceived(Desktop());
    Frames(3);
    // This must be fatal, since the lines below index the first call.
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_EQ(backend.calls[0].request["AndroidDeviceId"], "and_00112233445566778899aabbccddeeff");
    // With creation off, an unknown device gets an error instead of a fresh account, and that
    // error is what leads to registration in the "no account" row above.
    EXPECT_EQ(backend.calls[0].request["CreateAccount"], false);
    EXPECT_EQ(backend.calls[0].request["InfoRequestParameters"]["GetUserData"], true);
    ASSERT_TRUE(network.PlayfabUser);
    EXPECT_EQ(network.PlayfabUser->PlayfabTitleUserId, "TITLE1");
    EXPECT_EQ(network.PlayfabUser->MasterPlayerUserId, "MASTER1");
    EXPECT_EQ(network.SessionTicket(), "T-0123456789");
    EXPECT_EQ(network.RelayIdentity().PlayfabUserName, "Ann");
    EXPECT_TRUE(network.RelayIdentity().Initialized);
}

TEST_F(LoginFlowTest, SecondPlatformAnswerIsIgnoredAndPeersGetNoId) {
    EXPECT_EQ(network.GetPlatformInfo(), nullptr);
    backend.script["LoginWithAndroidDeviceID"].push_back(ScriptedBackend::Error(1001, "AccountNotFound"));
    network.OnPlatformDataReceived(Desktop());
    // The second answer differs in name, id and store and comes before any frame has run. Had it
    // been accepted, there would be a second request or the platform number below would change.
    network.OnPlatformDataReceived(PlatformData("other", "and_ffff", "Linux", StorePlatform::GooglePlay));
    Frames(3);
    EXPECT_EQ(loginEnds, 1);
    EXPECT_EQ(backend.Count("LoginWithAndroidDeviceID"), 1u);
    const UserPlatformInfo* first = network.GetPlatformInfo();
    ASSERT_NE(first, nullptr);
    // The same address twice shows that the record is kept between calls and not built anew for
    // each caller.
    EXPECT_EQ(first, network.GetPlatformInfo());
    // The number itself is pinned, not just the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(first->Platform), 1);
    EXPECT_EQ(first->PlatformId, "");
}

TEST_F(LoginFlowTest, RetriesDoubleUpToOneMinuteOnTheSteppedClock) {
    backend.script["LoginWithAndroidDeviceID"].push_back(ScriptedBackend::Error(1123, "InternalServerError"));
    network.OnPlatformDataReceived(Desktop());
    Frame(0.5);
    ASSERT_EQ(backend.Count("LoginWithAndroidDeviceID"), 1u);
    std::vector<double> waits;
    // The first wait therefore needs eight more frames: 0.5 + 8 * 0.5 = 4.5. Later waits start
    // from 0 in the frame that showed the previous retry, so 8.5 is 17 frames.
    double waited = 0.5;  // the first attempt went out before the first frame
    std::size_t seen = 1;
    // The time limit applies to one wait, as the counter restarts after each retry. It ends the
    // loop if retries stop, while the seven expected waits add up to only 243.5 s.
    while (waits.size() < 7 && waited < 1000) {
        Frame(0.5);
        waited += 0.5;
        if (backend.Count("LoginWithAndroidDeviceID") > seen) {
            // Counting up by one, instead of copying the backend's count, makes two requests in
            // one frame show up as a wrong wait of 0.5 s.
            ++seen;
            waits.push_back(waited);
            waited = 0;
        }
    }
    // One frame's step of 0.5 s comes on top of each wait.
    const std::vector<double> expected{4.5, 8.5, 16.5, 32.5, 60.5, 60.5, 60.5};
    // The delays behind these sums are 4, 8, 16 and 32 s, then 60 s where doubling would give 64.
    // Comparing doubles for equality is sound because multiples of 0.5 are exact in binary.
    EXPECT_EQ(waits, expected);
    // A retry is not an ending: listeners hear nothing and the login stays marked as running.
    EXPECT_EQ(loginEnds, 0);
    EXPECT_TRUE(network.LoginInProgress);
    EXPECT_NE(log.Text().find("Retrying in 4s. Got error 1123"), std::string::npos);
}

TEST_F(LoginFlowTest, QueueHookEndsLoginOnlyWhenDone) {
    std::function<void()> finish;
    ScriptedBackend scripted;
    scripted.script["LoginWithAndroidDeviceID"].push_back(ScriptedBackend::Ok(LoginAnswer()));
    // With no hooks set there is no version check to ask, and the login still goes through.
    ZoPlayfabLogin queuedLogin{scripted, *runner, {}, {}};
    // The hook keeps the done callback instead of calling it, which lets the test hold the login
    // between its success and its end.
    NetworkInit queued{queuedLogin, scripted,
                       [&finish](PlayfabData&, std::function<void()> done) { finish = std::move(done); }};
    int ends = 0;
    queued.SubscribeLoginEnd([&ends] { ++ends; });
    queued.OnPlatformDataReceived(Desktop());
    Frames(3);
    EXPECT_TRUE(queued.Initialized());
    EXPECT_EQ(ends, 0);
    // Calling an empty std::function throws, so the test stops here if the hook never ran.
    ASSERT_TRUE(finish);
    // No frame follows, so the end must be raised inside this call.
    finish();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(queued.DataInitDone);
}

TEST(DeviceLoginErrors, MapsTheBackendCodes) {
    EXPECT_EQ(ZoPlayfabLogin::MapDeviceLoginError(1001), Reason::AccountNotFound);
    EXPECT_EQ(ZoPlayfabLogin::MapDeviceLoginError(1298), Reason::AccountNotFound);
    EXPECT_EQ(ZoPlayfabLogin::MapDeviceLoginError(1002), Reason::Banned);
    // No value means that the code is not final. The retry test above shows 1123, one of these,
    // being tried again.
    for (int retried : {2, 1000, 1142, 1123, 1026})
        EXPECT_EQ(ZoPlayfabLogin::MapDeviceLoginError(retried), std::nullopt);
    using Mail = ZoPlayfabLogin::EmailLoginResult;
    // Mail login gives each code a result, with none left open for a retry. Code 1142 shows the
    // difference: bad credentials here, but no final reason for a device login.
    const std::vector<std::pair<int, Mail>> mail{{1001, Mail::DoesNotExist}, {1298, Mail::DoesNotExist},
                                                 {1002, Mail::Banned},       {1142, Mail::BadCredentials},
                                                 {1026, Mail::UnknownError}, {2, Mail::UnknownError}};
    for (const auto& [code, result] : mail) EXPECT_EQ(ZoPlayfabLogin::MapMailLoginError(code), result) << code;
}

TEST(DesktopIdentity, DrawsTheDeviceIdOnceAndMasksIt) {
    platform::MemoryKeyValueStore preferences;
    const PlatformData first = PlatformHandler::GetOnDesktop(preferences, "<b>ann</b>");
    // The name changes but the store stays the same, so the equal ids checked below show that the
    // id comes from the store and not from the name.
    const PlatformData second = PlatformHandler::GetOnDesktop(preferences, "ann");
    EXPECT_EQ(first.Store, StorePlatform::Steam);
    EXPECT_EQ(first.Platform, "Linux");
    // The length is the 4 characters of "and_" plus 32 drawn ones.
    ASSERT_EQ(first.UserOrDeviceId.size(), 36u);
    EXPECT_EQ(first.UserOrDeviceId.rfind("and_", 0), 0u);
    EXPECT_EQ(first.UserOrDeviceId, second.UserOrDeviceId);
    // Preferences hold the id without its prefix. Storing the prefix too would put it on twice
    // when the id is read back.
    EXPECT_EQ(*preferences.GetString(PlatformHandler::kDeviceIdKey), first.UserOrDeviceId.substr(4));
    EXPECT_EQ(first.ToString().find(first.UserOrDeviceId.substr(4)), std::string::npos);
    EXPECT_EQ(LogRedaction::Redact(first.UserOrDeviceId).find(first.UserOrDeviceId.substr(4)), std::string::npos);
    // An empty store draws a different id for the same name, so the id is not derived from the
    // user.
    platform::MemoryKeyValueStore otherProfile;
    EXPECT_NE(PlatformHandler::GetOnDesktop(otherProfile, "ann").UserOrDeviceId, first.UserOrDeviceId);
}

}  // namespace
}  // namespace scrivora

#include "account/PlatformLanguage.h"

namespace scrivora {
namespace {

TEST(DesktopLanguage, SystemLocalesMapToTheGamesLanguages) {
    // The region matters only for Chinese in this table: zh_CN is simplified, while zh_TW and the
    // Hant script tag are traditional. An encoding suffix is ignored, and a language without a
    // translation, such as nl_NL, falls back to English.
    const std::vector<std::pair<const char*, Language>> table{
        {"de_DE.UTF-8", Language::German},
        {"zh_CN.UTF-8", Language::SChinese},
        {"zh_TW", Language::TChinese},
        {"zh_Hant_HK", Language::TChinese},
        {"ja_JP", Language::Japanese},
        {"fr_CA", Language::French},
        {"es_ES", Language::Spanish},
        {"ko_KR", Language::Korean},
        {"ru_RU", Language::Russian},
        {"it_IT", Language::Italian},
        {"en_GB", Language::English},
        {"pl_PL", Language::Polish},
        {"pt_BR.UTF-8", Language::Portuguese},
        {"pt", Language::Portuguese},
        {"nl_NL", Language::English},
        {"C", Language::English},
        {"", Language::English},
    };
    for (const auto& [locale, language] : table)
        EXPECT_EQ(PlatformHandler::GetDefaultPlatformLanguage(locale), language) << locale;
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(Logout, OnlyAfterALoginAndQuitsWhenUnlinkedOrNotLinked) {
    testsupport::SteppedRuntime rt;
    testing_account::ScriptedBackend backend;
    ZoPlayfabLogin login{backend, *rt.runner, {}, {}};
    int quits = 0;
    // A first argument of false means no login took place, so there is no device to unlink and no
    // request may go out.
    login.LogoutAndQuit(false, [&] { ++quits; });
    EXPECT_TRUE(backend.calls.empty());
    // AccountNotLinked counts as success, since the device is already free. Any other failure,
    // here 1123, must leave the game running so that a device still linked is not taken for a
    // finished logout.
    for (const auto& [answer, quitted] : std::vector<std::pair<testing_account::ScriptedBackend::Answer, int>>{
             {testing_account::ScriptedBackend::Ok(platform::Json::object()), 1},
             {testing_account::ScriptedBackend::Error(1014, "AccountNotLinked"), 1},
             {testing_account::ScriptedBackend::Error(1123, "InternalServerError"), 0}}) {
        quits = 0;
        // Assigning replaces the whole queue, so no answer from an earlier round is left over.
        backend.script["UnlinkAndroidDeviceID"] = {answer};
        login.LogInToPlayFab(nullptr);  // irrelevant here; the logout needs no running login
        login.LogoutAndQuit(true, [&] { ++quits; });
        // No frame is run, so both the answer and the quit callback have to arrive within the
        // logout call.
        EXPECT_EQ(quits, quitted);
    }
    EXPECT_EQ(backend.calls.back().request["AndroidDeviceId"], "");
}

}  // namespace
}  // namespace scrivora
