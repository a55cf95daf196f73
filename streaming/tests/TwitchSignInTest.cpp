// The Twitch sign-in's pure checks: the callback check table (in its order), the verdict on
// token-check answers, and the chat lines the service hands to the hub.
#include <gtest/gtest.h>

#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"
#include "streaming/TwitchPrompt.h"
#include "streaming/TwitchStreamingService.h"

namespace scrivora {
namespace {

constexpr const char* kClient = "abcdefghijklmnopqrstuvwxyz0123";
// One second earlier is expected to print as 2029-12-31 23:59:59Z below, so this is the first
// second of 2030 in UTC.
constexpr std::int64_t kNow = 1893456000;

TwitchSettings Settings() {
    TwitchSettings s;
    s.identityBaseUrl = "http://127.0.0.1:9";
    s.clientId = kClient;
    return s;
}

// Joins three parts with dots in the form of a JWT. Header and claims are JSON in the URL alphabet
// of Base64; the third part is a constant, so tokens differ only by issuer, audience and expiry.
std::string IdToken(const std::string& issuer, const std::string& audience, std::int64_t exp) {
    const auto part = [](const platform::Json& json) {
        return platform::Base64Encode(std::string_view(platform::DumpJson(json)), platform::Base64Alphabet::Url);
    };
    return part({{"alg", "RS256"}}) + "." +
           part({{"iss", issuer}, {"aud", audience}, {"exp", exp}, {"preferred_username", "not_trusted"}}) + ".c2ln";
}

// Wraps the fields in a plain GET of the root path, so the cases differ in nothing but their
// parameters.
platform::ListenerRequest Callback(std::vector<platform::FormField> params) {
    platform::ListenerRequest request;
    request.method = "GET";
    request.path = "/";
    request.params = std::move(params);
    return request;
}

TEST(TwitchCallbackCheck, RefusesInTheOrderOfTheChecks) {
    const std::string good = IdToken("http://127.0.0.1:9/oauth2", kClient, kNow + 3600);
    struct Case {
        std::vector<platform::FormField> params;
        std::string warning;  // empty: accepted
    };
    // The order shows in rows with several candidates: the first has an error as well as a good ID
    // token, and the error wins. After it come ID token, access token, issuer, client ID and
    // expiry. A blank description drops the brackets, a blank ID token counts as missing, and one
    // that cannot be read is reported as a wrong issuer. The expired row is one second past its
    // end.
    const Case cases[] = {
        {{{"error", "access_denied"}, {"error_description", "The user denied you access"}, {"id_token", good}},
         "Received failure result from twitch: access_denied (The user denied you access)"},
        {{{"error", "x"}, {"error_description", " "}}, "Received failure result from twitch: x"},
        {{{"access_token", "tok"}}, "Response did not contain an ID token!"},
        {{{"id_token", "  "}, {"access_token", "tok"}}, "Response did not contain an ID token!"},
        {{{"id_token", good}}, "Response did not contain an Access token!"},
        {{{"id_token", IdToken("https://elsewhere/oauth2", kClient, kNow + 60)}, {"access_token", "tok"}},
         "Response was issued by wrong endpoint!"},
        {{{"id_token", "not.a.jwt"}, {"access_token", "tok"}}, "Response was issued by wrong endpoint!"},
        {{{"id_token", IdToken("http://127.0.0.1:9/oauth2", "other", kNow + 60)}, {"access_token", "tok"}},
         "Response contained the wrong client ID!"},
        {{{"id_token", IdToken("http://127.0.0.1:9/oauth2", kClient, kNow - 1)}, {"access_token", "tok"}},
         "Response contained Token that already expired (Was valid until 2029-12-31 23:59:59Z)!"},
        {{{"id_token", good}, {"access_token", "tok"}}, ""},
    };
    for (const Case& c : cases) {
        const auto verdict = TwitchPrompt::CheckCallback(Callback(c.params), Settings(), kNow);
        EXPECT_EQ(verdict.accepted, c.warning.empty()) << c.warning;
        EXPECT_EQ(verdict.warning, c.warning);
        if (verdict.accepted) {
            EXPECT_EQ(verdict.accessToken, "tok");
            EXPECT_EQ(verdict.idToken, good);
        } else {
            // A refusal must not pass the access token on, even when the callback held one.
            EXPECT_TRUE(verdict.accessToken.empty());
        }
    }
}

// Statuses from 400 up become protocol errors but keep their body, so a 401 still carries its JSON
// message to the code that judges it.
platform::HttpResponse Reply(int status, std::string body) {
    platform::HttpResponse r;
    r.result = status < 400 ? platform::HttpResult::Success : platform::HttpResult::ProtocolError;
    r.statusCode = status;
    r.body = std::move(body);
    return r;
}

TEST(TwitchTokenCheck, JudgesTheServicesAnswers) {
    // Left open after the last key: each use appends the seconds and the closing brace, as in ok +
    // "2700}". The client ID is spelled out here and has to match kClient, or the valid rows would
    // fail.
    const std::string ok = R"({"client_id":"abcdefghijklmnopqrstuvwxyz0123","login":"streamer","scopes":["chat:read"],)"
                           R"("user_id":"77","expires_in":)";
    struct Case {
        platform::HttpResponse reply;
        // Whether the time left counts as well. When true, 2700 s (45 minutes) passes and 2640 s
        // does not; when false, the same 2640 s is accepted.
        bool lifetime;
        bool valid;
    };
    // No answer arrived at all, so there is neither status nor body to read, only the transport
    // result.
    platform::HttpResponse unreachable;
    unreachable.result = platform::HttpResult::ConnectionError;
    unreachable.error = "refused";
    // The refused rows go wrong in different ways: an error status, another client, no login, a
    // client ID of the wrong JSON type, a body that is not JSON, and no connection.
    const Case cases[] = {
        {Reply(200, ok + "2700}"), true, true},   // exactly 45 minutes left
        {Reply(200, ok + "2640}"), true, false},  // 44 minutes: refused at start...
        {Reply(200, ok + "2640}"), false, true},  // ...but fine right after a sign-in
        {Reply(401, R"({"status":401,"message":"invalid access token"})"), false, false},
        {Reply(200, R"({"client_id":"other","login":"streamer","expires_in":9000})"), false, false},
        {Reply(200, R"({"client_id":"abcdefghijklmnopqrstuvwxyz0123","expires_in":9000})"), false, false},
        {Reply(200, R"({"client_id":7})"), false, false},
        {Reply(200, "<html>"), false, false},
        {unreachable, false, false},
    };
    for (const Case& c : cases) {
        const auto result = TwitchAuthValidator::Judge(c.reply, kClient, c.lifetime);
        EXPECT_EQ(result.valid, c.valid) << c.reply.body;
    }
    // Reading and judging are separate steps: an answer with just 5 seconds left still parses,
    // with all its fields.
    const auto parsed = ParseTwitchValidationResponse(ok + "5}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Login, "streamer");
    EXPECT_EQ(parsed->UserID, "77");
    EXPECT_EQ(parsed->Scope, std::vector<std::string>{"chat:read"});
    EXPECT_EQ(parsed->ExpiresInSecs, 5);
    // Strips the "oauth:" prefix if there is one and leaves a bare token unchanged, so both forms
    // can be passed in.
    EXPECT_EQ(TwitchAuthValidator::AccessToken("oauth:abc"), "abc");
    EXPECT_EQ(TwitchAuthValidator::AccessToken("abc"), "abc");
}

TEST(TwitchChatLines, ActionLinesNeverReachTheHub) {
    platform::IrcChatLine line;
    line.userId = "42";
    line.login = "viewer";
    line.text = "!pixel";
    line.sentAt = std::chrono::system_clock::time_point(std::chrono::seconds(kNow));
    const auto message = TwitchStreamingService::ToStreamerMessage(line);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Type, Platform::Twitch);
    EXPECT_EQ(message->UserID, "42");
    EXPECT_EQ(message->Nick, "viewer");
    EXPECT_EQ(message->Msg, "!pixel");
    EXPECT_EQ(message->Timestamp, line.sentAt);
    // The same line with one flag changed, so nothing but the flag can be the cause of the empty
    // result.
    line.action = true;
    EXPECT_FALSE(TwitchStreamingService::ToStreamerMessage(line));
}

TEST(TwitchSettingsTest, ComeFromTheEnvironment) {
    // The lookup is passed in, so the test leaves the process environment untouched. A null answer
    // means the variable is not set.
    const auto settings = TwitchSettings::FromEnvironment([](const char* name) -> const char* {
        if (std::string_view(name) == "SCRIVORA_TWITCH_ID_URL") return "http://127.0.0.1:8123/";
        if (std::string_view(name) == "SCRIVORA_TWITCH_CLIENT_ID") return kClient;
        return nullptr;
    });
    // The trailing slash is cut off. Kept, it would put a double slash in the expected issuer,
    // which would then not match the one in the tokens.
    EXPECT_EQ(settings.identityBaseUrl, "http://127.0.0.1:8123");
    EXPECT_EQ(settings.ExpectedIssuer(), "http://127.0.0.1:8123/oauth2");
    EXPECT_EQ(settings.clientId, kClient);
    // The lookup returns null for every other name, so this is the built-in default.
    EXPECT_EQ(settings.chatUrl, "wss://irc-ws.chat.twitch.tv:443");
}

}  // namespace
}  // namespace scrivora
