// The YouTube sign-in and connection against the stand-in over 127.0.0.1, the test acting
// as the browser: the code flow with its PKCE check, stray requests answered 404, the token
// file written readable by the user only and taken again at the next start (a lifetime
// under 45 minutes refused), and the connection's outcomes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "platform/codec/TextEncoding.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/web/HttpClient.h"
#include "streaming/StreamingBridge.h"
#include "streaming/YouTubePrompt.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/YouTubeStandIn.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

constexpr const char* kClient = "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com";
constexpr const char* kSecret = "GOCSPX-abcdefghijklmnopqrstuvwxyz01";

// Plays both the user's browser and the game's frames. Prompts made in one test share the
// preferences, the token file, the hub and the finished counter.
class YouTubeSignInLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    platform::MainThreadQueue queue;
    platform::HttpClient http{[this](platform::MainThreadQueue::Action a) { queue.Post(std::move(a)); }};
    // Used only through SendBlocking, which hands its reply straight back, so the posted actions
    // can be ignored.
    platform::HttpClient browser{[](platform::MainThreadQueue::Action) {},
                                 [] {
                                     platform::HttpClientConfig c;
                                     // Without this the client would follow the 302 itself, and
                                     // SignIn could not read the Location header or send stray
                                     // requests first.
                                     c.maxRedirects = 0;
                                     return c;
                                 }()};
    platform::MemoryKeyValueStore preferences;
    StreamingBridge hub;
    testsupport::TempDir folder;
    double now = 10.0;
    testsupport::SteppedGameClock clock{now};
    std::vector<std::string> opened;
    std::vector<TranslateKey> infos;
    int finished = 0;

    void SetUp() override {
        config.youtube.clientId = kClient;
        config.youtube.clientSecret = kSecret;
        StartServices();
        services->YouTube().AddBroadcast("b1", "chat1");
    }
    void TearDown() override { hub.Reset(); }

    // Each call builds a fresh prompt over the same stored state, which is how the tests imitate
    // the next start of the game. The services must be running, as their address goes into the
    // settings.
    std::unique_ptr<YouTubePrompt> MakePrompt() {
        YouTubePrompt::Deps deps;
        deps.preferences = &preferences;
        deps.http = &http;
        deps.mainThread = &queue;
        deps.settings.apiBaseUrl = services->BaseUrl();
        deps.settings.authorizeUrl = services->BaseUrl() + "/o/oauth2/v2/auth";
        deps.settings.tokenUrl = services->BaseUrl() + "/token";
        deps.settings.clientId = kClient;
        deps.settings.clientSecret = kSecret;
        deps.tokenFile = folder / "Scrivora" / "youtube-token.json";
        // Reports success but opens nothing; SignIn visits the recorded URL itself.
        deps.openBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        deps.showInfo = [this](TranslateKey key) { infos.push_back(key); };
        // Counts across all prompts of a test and is never reset, so a second attempt is awaited
        // as 2.
        deps.finishConnectionAttempt = [this] { ++finished; };
        deps.clock = &clock;
        return std::make_unique<YouTubePrompt>(hub, std::move(deps));
    }
    void Frames(YouTubePrompt& prompt, const std::function<bool()>& done) {
        testing::RunFramesUntil(
            [&] {
                queue.Drain();
                prompt.Update();
            },
            done);
    }
    // Blocks the test's thread for up to five seconds, and no frame runs meanwhile. The prompt's
    // redirect page therefore has to be answered without help from Update.
    platform::HttpResponse Browse(const std::string& url) {
        return browser.SendBlocking(platform::HttpRequest::Get(url).WithTimeout(std::chrono::seconds(5)));
    }
    // Takes the prompt from no login to a cached name. A failed ASSERT leaves only this helper,
    // not the calling test.
    void SignIn(YouTubePrompt& prompt) {
        prompt.StartOauthLogin();
        ASSERT_TRUE(prompt.SignInRunning());
        const auto authorize = Browse(opened.back());
        ASSERT_EQ(authorize.statusCode, 302) << authorize.body;
        const std::string location = authorize.FindHeader("Location").value_or("");
        // Cutting off the query leaves the bare redirect target, to which other paths and queries
        // can be added.
        const std::string base = location.substr(0, location.find('?'));
        // Requests without this sign-in's state are not the redirect.
        EXPECT_EQ(Browse(base + "favicon.ico").statusCode, 404);
        // Sent before the real redirect on purpose: a wrong state must be refused and must also
        // leave the sign-in waiting for the right one.
        EXPECT_EQ(Browse(base + "?code=forged&state=other").statusCode, 404);
        EXPECT_NE(Browse(location).body.find("DONE!"), std::string::npos);
        // The browser already has its page, but the remaining requests need frames to complete.
        // The channel name shows that the new token works.
        Frames(prompt, [&] { return prompt.CachedName() == "Scrivora Streamer"; });
    }
};

TEST_F(YouTubeSignInLoopbackTest, CodeFlowWithPkceEndToEndAndTheTokenFileKept) {
    auto prompt = MakePrompt();
    SignIn(*prompt);
    EXPECT_NE(opened[0].find("&code_challenge_method=S256&state="), std::string::npos);
    EXPECT_TRUE(prompt->IsLoggedInAndCanConnect());
    EXPECT_FALSE(prompt->SignInRunning());
    struct stat info {};
    const auto file = folder / "Scrivora" / "youtube-token.json";
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
    // anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // This prompt never went through the browser, so its login can only come from what the first
    // one stored.
    auto next = MakePrompt();
    next->CheckSavedLogin();
    EXPECT_TRUE(next->IsLoggedInAndCanConnect());
    next->ConnectStreamingService();
    Frames(*next, [&] { return finished == 1; });
    EXPECT_EQ(next->ConnectionState(), YouTubePrompt::YoutubeConnectionState::Connected);
    // Comparing the whole list also proves that no other message was shown on the way.
    EXPECT_EQ(infos, std::vector<TranslateKey>{TranslateKey::YTConnected});
    EXPECT_TRUE(hub.YouTubeConnected());
    next->DisconnectStreamingService();
    EXPECT_FALSE(hub.YouTubeConnected());

    // The logout button forgets the kept token.
    next->ClearCachedLoginData();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(YouTubeSignInLoopbackTest, TheStandInChecksTheVerifier) {
    // An S256 challenge is the Base64url form of the verifier's SHA-256 digest. Here plain text is
    // encoded instead, so neither verifier tried below can match.
    const std::string challenge =
        platform::Base64Encode(std::string_view("not the digest"), platform::Base64Alphabet::Url);
    // Issue and exchange name the same redirect address, so a mismatch there cannot be the reason
    // for the refusal.
    const std::string code = services->YouTube().IssueCode(challenge, "http://127.0.0.1:1/");
    EXPECT_FALSE(services->YouTube().ExchangeCode(code, "verifier", "http://127.0.0.1:1/"));
    // A code is good once, even after a failed exchange.
    EXPECT_FALSE(services->YouTube().ExchangeCode(code, "not the digest", "http://127.0.0.1:1/"));
}

TEST_F(YouTubeSignInLoopbackTest, ShortLivedSavedTokensAndNoRunningBroadcast) {
    const auto file = folder / "Scrivora" / "youtube-token.json";
    YouTubeTokenStore store(file);
    YouTubeToken token;
    token.accessToken = services->YouTube().IssueToken();
    // 2640 s, one minute under the 2700 s limit. The token is issued just now, so its age plays no
    // part.
    token.expiresInSeconds = 44 * 60;
    token.issuedUtcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(store.Save(token));
    auto prompt = MakePrompt();
    prompt->CheckSavedLogin();
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
    // Refusing the token also removes its file, so the next start does not find it again.
    EXPECT_FALSE(std::filesystem::exists(file));

    // 3600 s is above the limit. The token itself is unchanged, so the lifetime alone decides
    // between the two outcomes.
    token.expiresInSeconds = 3600;
    ASSERT_TRUE(store.Save(token));
    prompt = MakePrompt();
    prompt->CheckSavedLogin();
    ASSERT_TRUE(prompt->IsLoggedInAndCanConnect());
    // The only broadcast has ended: no chat to join.
    services->YouTube().EndBroadcast("b1", "2020-01-01T00:00:00Z");
    prompt->ConnectStreamingService();
    // Finding no chat still ends the attempt, so the counter rises here as it does after a
    // success.
    Frames(*prompt, [&] { return finished == 1; });
    EXPECT_EQ(prompt->ConnectionState(), YouTubePrompt::YoutubeConnectionState::NoActiveChats);
    EXPECT_EQ(infos, std::vector<TranslateKey>{TranslateKey::YTNoActiveChats});
    EXPECT_FALSE(hub.YouTubeConnected());

    // A revoked token: the channel lookup fails, the sign-in is cleared.
    services->YouTube().RevokeAll();
    prompt->ConnectStreamingService();
    Frames(*prompt, [&] { return finished == 2; });
    EXPECT_EQ(prompt->ConnectionState(), YouTubePrompt::YoutubeConnectionState::UnableToConnect);
    // The failed lookup costs the login as well as the connection, so the user has to sign in
    // again.
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
}

}  // namespace
}  // namespace scrivora
