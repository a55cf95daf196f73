// The Twitch sign-in and chat connection end to end over 127.0.0.1: the test acts as the
// browser against the identity stand-in and the loopback listener (redirect page, stray
// requests, the callback), the kept sign-in at the next start (44 minutes left refused,
// missing parts cleared), the port fallback, the connection to the local chat service with
// chatters' lines reaching the hub (action lines not), the farewell line, and the token
// re-check every 45 minutes on a stepped clock ending the connection and the sign-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/chat/IrcChatClient.h"
#include "platform/chat/WebSocketServer.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/web/HttpClient.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingGameModeAdapter.h"
#include "streaming/TwitchPrompt.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "tools/services/LocalChatService.h"
#include "tools/services/ServicesServer.h"
#include "tools/services/TwitchStandIn.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

constexpr const char* kClient = "abcdefghijklmnopqrstuvwxyz0123";
const TwitchTestAccount kStreamer{"scrivora_streamer", "90001"};
const TwitchTestAccount kViewer{"viewer_one", "90002"};

// Takes the chat lines the hub collects, as a game mode's audience logic would.
class CapturingAdapter final : public IStreamingGameModeAdapter {
public:
    explicit CapturingAdapter(StreamingBridge& hub) : IStreamingGameModeAdapter(hub) {}
    void SignalError() override { ++errors; }
    void ReceiveMsgBatch(const std::vector<StreamerChatMessage>& messages) override {
        lines.insert(lines.end(), messages.begin(), messages.end());
    }
    std::vector<StreamerChatMessage> lines;
    int errors = 0;
};

class TwitchSignInLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    platform::MainThreadQueue queue;
    platform::HttpClient http{[this](platform::MainThreadQueue::Action a) { queue.Post(std::move(a)); }};
    // The browser: follows no redirect by itself, the test reads each answer.
    platform::HttpClient browser{[](platform::MainThreadQueue::Action) {},
                                 [] {
                                     platform::HttpClientConfig c;
                                     c.maxRedirects = 0;
                                     return c;
                                 }()};
    platform::MemoryKeyValueStore preferences;
    StreamingBridge hub;
    TwitchValidationPoll validationPoll;
    double now = 1000.0;  // the main thread's clock, stepped by the test
    testsupport::SteppedGameClock clock{now};
    std::vector<std::string> opened;
    std::vector<TranslateKey> infos;
    int finished = 0;
    std::unique_ptr<LocalChatService> chat;

    void SetUp() override {
        config.twitch.clientId = kClient;
        config.twitch.accounts = {kStreamer, kViewer};
        StartServices();
        chat = std::make_unique<LocalChatService>(services->Twitch());
        ASSERT_TRUE(chat->Start());
    }
    void TearDown() override {
        hub.Reset();
        chat.reset();
    }

    std::unique_ptr<TwitchPrompt> MakePrompt(const std::string& chatUrl = "") {
        TwitchPrompt::Deps deps;
        deps.preferences = &preferences;
        deps.http = &http;
        deps.mainThread = &queue;
        deps.validationPoll = &validationPoll;
        deps.settings.identityBaseUrl = services->BaseUrl();
        deps.settings.chatUrl = chatUrl.empty() ? chat->Url() : chatUrl;
        deps.settings.clientId = kClient;
        deps.openBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        deps.showInfo = [this](TranslateKey key) { infos.push_back(key); };
        deps.finishConnectionAttempt = [this] { ++finished; };
        deps.clock = &clock;
        return std::make_unique<TwitchPrompt>(hub, std::move(deps));
    }
    void Frames(TwitchPrompt& prompt, const std::function<bool()>& done, int line = __builtin_LINE()) {
        SCOPED_TRACE("waiting at line " + std::to_string(line));
        testing::RunFramesUntil(
            [&] {
                queue.Drain();
                prompt.Update();
            },
            done);
    }
    platform::HttpResponse Browse(const std::string& url) {
        return browser.SendBlocking(platform::HttpRequest::Get(url).WithTimeout(std::chrono::seconds(5)));
    }
    // The browser's part of a sign-in: the authorize page, the redirect page, the callback.
    std::string SignInInBrowser(TwitchPrompt& prompt, const std::string& extra = "") {
        const auto authorize = Browse(opened.back() + extra);
        EXPECT_EQ(authorize.statusCode, 302) << authorize.body;
        std::string location = authorize.FindHeader("Location").value_or("");
        const std::string local = "http://127.0.0.1:" + std::to_string(prompt.RedirectPort());
        EXPECT_EQ(location.rfind("http://localhost:" + std::to_string(prompt.RedirectPort()) + "#", 0), 0u) << location;
        const std::string fragment = location.substr(location.find('#') + 1);
        const auto page = Browse(local + "/");
        EXPECT_NE(page.body.find("replace(\"#\", \"?\")"), std::string::npos);
        return Browse(local + "/?" + fragment).body;
    }
};

TEST_F(TwitchSignInLoopbackTest, SignInEndToEndWithStrayRequestsIgnored) {
    auto prompt = MakePrompt();
    prompt->StartOauthLogin();
    ASSERT_EQ(prompt->LoginState(), TwitchPrompt::OauthState::WaitingForCallback);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("/oauth2/authorize?client_id=abcdefghijklmnopqrstuvwxyz0123&redirect_uri=http%3A%2F%2F"
                             "localhost%3A"),
              std::string::npos);
    EXPECT_NE(opened[0].find("&response_type=token+id_token&scope=openid+chat:edit+chat:read"), std::string::npos);

    // The browser's icon request and a forged callback with another state are not the
    // callback: 404, and the sign-in keeps waiting.
    const std::string local = "http://127.0.0.1:" + std::to_string(prompt->RedirectPort());
    EXPECT_EQ(Browse(local + "/favicon.ico").statusCode, 404);
    EXPECT_EQ(Browse(local + "/?state=1&access_token=x&id_token=y").statusCode, 404);
    EXPECT_EQ(Browse(local + "/?access_token=x").statusCode, 404);
    queue.Drain();
    EXPECT_EQ(prompt->LoginState(), TwitchPrompt::OauthState::WaitingForCallback);

    EXPECT_NE(SignInInBrowser(*prompt).find("DONE!"), std::string::npos);
    Frames(*prompt, [&] { return prompt->LoginState() == TwitchPrompt::OauthState::Success; });
    EXPECT_TRUE(prompt->IsLoggedInAndCanConnect());
    // The name is the token check's login, not the ID token's claim.
    EXPECT_EQ(prompt->CachedName(), "scrivora_streamer");
    EXPECT_FALSE(preferences.GetString(TwitchPrompt::kAccessTokenKey, "").empty());
    EXPECT_FALSE(preferences.GetString(TwitchPrompt::kIdTokenKey, "").empty());
    // The listener is gone with the sign-in. Its port is not probed: the other sign-in
    // tests, run beside this one, take their listeners from the same fixed list.
    EXPECT_FALSE(prompt->ListeningForCallback());

    // The kept sign-in is taken again at the next start.
    auto next = MakePrompt();
    next->CheckSavedLogin();
    Frames(*next, [&] { return next->IsLoggedInAndCanConnect(); });
}

TEST_F(TwitchSignInLoopbackTest, ARefusedSignInShowsTheFailurePageAndEndsSignedOut) {
    auto prompt = MakePrompt();
    prompt->StartOauthLogin();
    EXPECT_NE(SignInInBrowser(*prompt, "&outcome=deny").find("FAILED!"), std::string::npos);
    Frames(*prompt, [&] { return prompt->LoginState() == TwitchPrompt::OauthState::BadOauthCallback; });
    queue.Drain();
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
    EXPECT_EQ(prompt->CachedName(), "");
}

TEST_F(TwitchSignInLoopbackTest, SavedLoginsNeedEveryPartAndFortyFiveMinutes) {
    // Only the name kept (the toggle was off): cleared.
    preferences.SetString(TwitchPrompt::kUsernameKey, "scrivora_streamer");
    auto prompt = MakePrompt();
    prompt->CheckSavedLogin();
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
    EXPECT_EQ(prompt->CachedName(), "");

    // A token with 44 minutes left: refused at start, and everything kept is cleared.
    preferences.SetString(TwitchPrompt::kUsernameKey, "scrivora_streamer");
    preferences.SetString(TwitchPrompt::kIdTokenKey, "id.token.kept");
    preferences.SetString(TwitchPrompt::kAccessTokenKey, services->Twitch().IssueToken(kStreamer, 44 * 60));
    prompt = MakePrompt();
    prompt->CheckSavedLogin();
    Frames(*prompt, [&] { return preferences.GetString(TwitchPrompt::kAccessTokenKey, "x").empty(); });
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
    EXPECT_EQ(preferences.GetString(TwitchPrompt::kIdTokenKey, "x"), "");

    // 46 minutes left: taken.
    preferences.SetString(TwitchPrompt::kUsernameKey, "scrivora_streamer");
    preferences.SetString(TwitchPrompt::kIdTokenKey, "id.token.kept");
    preferences.SetString(TwitchPrompt::kAccessTokenKey, services->Twitch().IssueToken(kStreamer, 46 * 60));
    prompt = MakePrompt();
    prompt->CheckSavedLogin();
    Frames(*prompt, [&] { return prompt->IsLoggedInAndCanConnect(); });
}

TEST_F(TwitchSignInLoopbackTest, TheNextPortIsUsedWhenTheFirstIsTaken) {
    // Occupy the first port of the list (when something else holds it already, that does too).
    platform::LoopbackHttpListenerConfig first;
    first.port = TwitchPrompt::kRedirectPorts[0];
    platform::LoopbackHttpListener blocker(
        [](const platform::ListenerRequest&) { return platform::ListenerResponse{}; }, first);
    const bool blocked = blocker.Start();
    // The other sign-in tests run beside this one and take and free ports of the same list,
    // and the later ports lie in the system's range of ephemeral ports: which port of the
    // list each prompt gets is not fixed, only that it is on the list and not already held.
    const auto& ports = TwitchPrompt::kRedirectPorts;
    auto prompt = MakePrompt();
    prompt->StartOauthLogin();
    ASSERT_EQ(prompt->LoginState(), TwitchPrompt::OauthState::WaitingForCallback);
    ASSERT_NE(std::find(ports.begin(), ports.end(), prompt->RedirectPort()), ports.end());
    if (blocked) {
        EXPECT_NE(prompt->RedirectPort(), ports[0]);
    }
    auto second = MakePrompt();
    second->StartOauthLogin();
    ASSERT_EQ(second->LoginState(), TwitchPrompt::OauthState::WaitingForCallback);
    ASSERT_NE(std::find(ports.begin(), ports.end(), second->RedirectPort()), ports.end());
    EXPECT_NE(second->RedirectPort(), prompt->RedirectPort());
    if (blocked) {
        EXPECT_NE(second->RedirectPort(), ports[0]);
    }
}

TEST_F(TwitchSignInLoopbackTest, ChatLinesReachTheHubAndTheTokenIsRecheckedEvery45Minutes) {
    auto prompt = MakePrompt();
    prompt->StartOauthLogin();
    SignInInBrowser(*prompt);
    Frames(*prompt, [&] { return prompt->LoginState() == TwitchPrompt::OauthState::Success; });

    prompt->ConnectStreamingService();
    EXPECT_EQ(prompt->ConnectionState(), TwitchPrompt::TwitchConnectionState::Connecting);
    Frames(*prompt, [&] { return hub.TwitchConnected(); });
    EXPECT_EQ(prompt->ConnectionState(), TwitchPrompt::TwitchConnectionState::Connected);
    EXPECT_EQ(infos, std::vector<TranslateKey>{TranslateKey::TwitchConnectedLong});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(hub.AnyConnected());

    CapturingAdapter adapter(hub);
    hub.SetGamemodeAdapter(&adapter);
    // A chatter joins the streamer's channel and types.
    platform::IrcChatClient viewer(platform::IrcChatClientConfig{
        chat->Url(), kViewer.login, services->Twitch().IssueToken(kViewer), kStreamer.login, 5000});
    std::atomic<bool> joined{false};
    platform::IrcChatClient::Handlers handlers;
    handlers.onJoined = [&](const std::string&) { joined = true; };
    viewer.SetHandlers(std::move(handlers));
    ASSERT_TRUE(viewer.ConnectAsync());
    Frames(*prompt, [&] { return joined.load(); });
    viewer.SendMessage(kStreamer.login,
                       "\x01"
                       "ACTION dances\x01");
    viewer.SendMessage(kStreamer.login, "!gravity");
    Frames(*prompt, [&] {
        hub.CollectMessages();
        return !adapter.lines.empty();
    });
    ASSERT_EQ(adapter.lines.size(), 1u);
    EXPECT_EQ(adapter.lines[0].Type, Platform::Twitch);
    EXPECT_EQ(adapter.lines[0].UserID, "90002");
    EXPECT_EQ(adapter.lines[0].Nick, "viewer_one");
    EXPECT_EQ(adapter.lines[0].Msg, "!gravity");
    EXPECT_TRUE(adapter.lines[0].Timestamp);
    // The game's announcements reach the channel.
    hub.SendMessage("Vote now!");
    Frames(*prompt, [&] { return chat->ChannelLog(kStreamer.login).size() >= 2; });
    EXPECT_EQ(chat->ChannelLog(kStreamer.login)[0], "scrivora_streamer: TwitchNowActive");

    // The token is revoked: nothing happens before 45 minutes have passed...
    services->Twitch().RevokeAll();
    now += 44 * 60;
    for (int i = 0; i < 20; ++i) {
        queue.Drain();
        prompt->Update();
    }
    EXPECT_TRUE(hub.TwitchConnected());
    // ...then the re-check ends the connection (farewell line included) and the sign-in.
    now += 60;
    Frames(*prompt, [&] { return !hub.TwitchConnected(); });
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
    EXPECT_EQ(preferences.GetString(TwitchPrompt::kAccessTokenKey, "x"), "");
    EXPECT_EQ(hub.GamemodeAdapter(), nullptr);
    Frames(*prompt, [&] {
        const auto log = chat->ChannelLog(kStreamer.login);
        return !log.empty() && log.back() == "scrivora_streamer: TwitchByeBye";
    });
}

TEST_F(TwitchSignInLoopbackTest, ConnectionAttemptsEndInTheirStates) {
    auto prompt = MakePrompt();
    prompt->StartOauthLogin();
    SignInInBrowser(*prompt);
    Frames(*prompt, [&] { return prompt->LoginState() == TwitchPrompt::OauthState::Success; });

    // The token was revoked meanwhile: the chat refuses it, and the sign-in is cleared.
    services->Twitch().RevokeAll();
    prompt->ConnectStreamingService();
    Frames(*prompt, [&] { return finished == 1; });
    EXPECT_EQ(prompt->ConnectionState(), TwitchPrompt::TwitchConnectionState::AuthErr);
    EXPECT_EQ(infos.back(), TranslateKey::TwitchCredentialsIncorrect);
    EXPECT_FALSE(prompt->IsLoggedInAndCanConnect());
}

TEST_F(TwitchSignInLoopbackTest, AConnectionThatNeverComesUpEndsAfter30Seconds) {
    // A chat server that takes the connection and never answers the login.
    platform::WebSocketServer silent({[](platform::WebSocketServer::ConnectionId) {},
                                      [](platform::WebSocketServer::ConnectionId, const std::string&) {},
                                      [](platform::WebSocketServer::ConnectionId) {}});
    ASSERT_TRUE(silent.Start(0));
    auto prompt = MakePrompt(silent.Url());
    prompt->StartOauthLogin();
    SignInInBrowser(*prompt);
    Frames(*prompt, [&] { return prompt->LoginState() == TwitchPrompt::OauthState::Success; });
    prompt->ConnectStreamingService();
    now += 29.0;
    for (int i = 0; i < 20; ++i) {
        queue.Drain();
        prompt->Update();
    }
    EXPECT_EQ(prompt->ConnectionState(), TwitchPrompt::TwitchConnectionState::Connecting);
    EXPECT_EQ(finished, 0);
    now += 1.0;
    prompt->Update();
    EXPECT_EQ(prompt->ConnectionState(), TwitchPrompt::TwitchConnectionState::ConnErr);
    EXPECT_EQ(infos, std::vector<TranslateKey>{TranslateKey::TwitchServerUnreachable});
    EXPECT_EQ(finished, 1);
    // The sign-in stays: only the connection failed.
    EXPECT_TRUE(prompt->IsLoggedInAndCanConnect());
}

}  // namespace
}  // namespace scrivora
