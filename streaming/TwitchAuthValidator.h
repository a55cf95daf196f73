#pragma once
// The Twitch token check: GET "/oauth2/validate" on the identity service with the access
// token, read as TwitchValidationResponse, judged against the client id and (when asked)
// the remaining lifetime. The token is passed with every call, so a check running for the
// chat connection never sees another sign-in's token. Tokens are never logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/HttpClient.h"

namespace scrivora {

// The identity and chat endpoints and the app's client id: settings, never built in.
struct TwitchSettings {
    std::string identityBaseUrl = "https://id.twitch.tv";  // SCRIVORA_TWITCH_ID_URL
    std::string issuer;                                    // SCRIVORA_TWITCH_ISSUER; empty: identityBaseUrl + "/oauth2"
    std::string chatUrl = "wss://irc-ws.chat.twitch.tv:443";  // SCRIVORA_TWITCH_CHAT_URL
    std::string clientId;                                     // SCRIVORA_TWITCH_CLIENT_ID; empty: signing in is refused

    std::string ExpectedIssuer() const { return issuer.empty() ? identityBaseUrl + "/oauth2" : issuer; }
    // From the environment's SCRIVORA_TWITCH_* values (absent ones keep their defaults).
    static TwitchSettings FromEnvironment(const std::function<const char*(const char*)>& get);
};

// The reply of "/oauth2/validate"; absent members stay empty or 0.
struct TwitchValidationResponse {
    std::int32_t ErrorStatus = 0;    // "status"
    std::string ErrorMessage;        // "message"
    std::string ClientId;            // "client_id"
    std::string Login;               // "login"
    std::vector<std::string> Scope;  // "scopes" (or "scope")
    std::string UserID;              // "user_id"
    std::int64_t ExpiresInSecs = 0;  // "expires_in"
};

// Nothing (with the reason) when the body is not a JSON object or a member has the wrong type.
std::optional<TwitchValidationResponse> ParseTwitchValidationResponse(std::string_view body,
                                                                      std::string* error = nullptr);

class TwitchAuthValidator {
public:
    static constexpr std::int64_t MinLifetimeMinutes = 45;
    static constexpr std::int64_t ValidationIntervalSeconds = 45 * 60;

    struct Result {
        bool valid = false;
        TwitchValidationResponse response;  // what the service answered (when it did)
    };
    using Callback = std::function<void(const Result&)>;

    // Starts the check; `done` runs once on the main thread (through the HTTP client). A
    // check that cannot reach the service or cannot be read counts as invalid.
    static platform::HttpRequestHandle ValidateAccessToken(platform::HttpClient& http, const TwitchSettings& settings,
                                                           const std::string& accessToken, bool checkLifetime,
                                                           Callback done);
    // The verdict on a finished request (logs its reason as the service's wording).
    static Result Judge(const platform::HttpResponse& reply, const std::string& clientId, bool checkLifetime);

    // The chat credential's OAuth text without a leading "oauth:".
    static std::string AccessToken(std::string_view oauthText);
};

}  // namespace scrivora
