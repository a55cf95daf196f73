// Checks a Twitch token with the identity service and reads its answer as outside input, whatever
// the status.
#include "streaming/TwitchAuthValidator.h"

#include <chrono>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"
#include "streaming/StreamingSettingsText.h"

namespace scrivora {

namespace {

// Asks the identity service about a Twitch access token and turns the reply into a Result.
// ValidateAccessToken sends the request and passes the reply to Judge, which parses it and then
// checks the error message, client id, lifetime and login in that order. The token is marked valid
// only after the last check. The parsed answer is stored before these checks, so a refusal still
// carries its details.
constexpr auto kTimeout = std::chrono::seconds(10);

}  // namespace

TwitchSettings TwitchSettings::FromEnvironment(const std::function<const char*(const char*)>& get) {
    TwitchSettings settings;
    streaming_settings::Read(get, "SCRIVORA_TWITCH_ID_URL", settings.identityBaseUrl);
    streaming_settings::Read(get, "SCRIVORA_TWITCH_ISSUER", settings.issuer);
    streaming_settings::Read(get, "SCRIVORA_TWITCH_CHAT_URL", settings.chatUrl);
    streaming_settings::Read(get, "SCRIVORA_TWITCH_CLIENT_ID", settings.clientId);
    // The request path starts with a slash, so a base ending in one would give a double slash.
    settings.identityBaseUrl = streaming_settings::WithoutTrailingSlash(settings.identityBaseUrl);
    return settings;
}

// Members that are absent keep their defaults, but one of the wrong type fails the whole answer.
// The error pointer may be null.
std::optional<TwitchValidationResponse> ParseTwitchValidationResponse(std::string_view body, std::string* error) {
    auto json = platform::ParseJson(body, error, platform::JsonParseLimits{16});
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    TwitchValidationResponse r;
    bool ok = true;
    const auto text = [&](const char* key, std::string& into) {
        // A null text member counts as absent; status and expires_in below have no such exception.
        if (!json->contains(key) || (*json)[key].is_null()) return;
        const auto value = platform::JsonGet<std::string>(*json, key);
        if (value) into = *value;
        else
            ok = false;
    };
    text("message", r.ErrorMessage);
    text("client_id", r.ClientId);
    text("login", r.Login);
    text("user_id", r.UserID);
    if (json->contains("status")) {
        const auto status = platform::JsonGet<std::int32_t>(*json, "status");
        if (status) r.ErrorStatus = *status;
        else
            ok = false;
    }
    if (json->contains("expires_in")) {
        const auto expires = platform::JsonGet<std::int64_t>(*json, "expires_in");
        if (expires) r.ExpiresInSecs = *expires;
        else
            ok = false;
    }
    // Both spellings are accepted. If both are present their entries are joined in this order,
    // duplicates included.
    for (const char* key : {"scopes", "scope"}) {
        const auto found = json->find(key);
        if (found == json->end() || found->is_null()) continue;
        if (!found->is_array()) {
            ok = false;
            continue;
        }
        for (const auto& one : *found) {
            if (one.is_string()) r.Scope.push_back(one.get<std::string>());
            else
                ok = false;
        }
    }
    // Checked once after all members are read, so a partly filled response is never returned.
    if (!ok) {
        if (error) *error = "a member has the wrong type";
        return std::nullopt;
    }
    return r;
}

// Early returns leave valid at its initial value and log the reason; only the end of the method
// sets it. The status code matters only when it is 0, meaning no answer came.
TwitchAuthValidator::Result TwitchAuthValidator::Judge(const platform::HttpResponse& reply, const std::string& clientId,
                                                       bool checkLifetime) {
    Result result;
    // The body is read whatever the status: a refused token answers 401 with a message.
    if (reply.statusCode == 0) {
        LogHelper::Warn("[Twitch] Tried to validate accessToken but an error occurred: " +
                        (reply.error.empty() ? std::string("no answer") : reply.error));
        return result;
    }
    std::string error;
    const auto parsed = ParseTwitchValidationResponse(reply.body, &error);
    if (!parsed) {
        LogHelper::Warn("[Twitch] Tried to validate accessToken but an error occurred: unreadable answer (" + error +
                        ")");
        return result;
    }
    result.response = *parsed;
    const auto blank = [](const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; };
    // A message that is not blank is taken as a refusal, even if the reply's status reports
    // success.
    if (!blank(parsed->ErrorMessage)) {
        LogHelper::Debug("[Twitch] Tried to validate accessToken but server rejected it: [" +
                         std::to_string(parsed->ErrorStatus) + "] " + parsed->ErrorMessage);
        return result;
    }
    // A live token issued to another client is refused here.
    if (parsed->ClientId != clientId) {
        LogHelper::Debug("[Twitch] Tried to validate accessToken but server returned wrong clientID");
        return result;
    }
    // The minimum is in minutes and the answer in seconds. With a minimum of 10, for example, 600
    // seconds would pass and 599 would not. Callers that only need to know whether the token still
    // works can turn this check off.
    if (checkLifetime && parsed->ExpiresInSecs < MinLifetimeMinutes * 60) {
        LogHelper::Debug("[Twitch] Tried to validate accessToken but with " + std::to_string(parsed->ExpiresInSecs) +
                         " we dont accept the remaining lifetime!");
        return result;
    }
    // A success must name whose token it is: the channel and the shown name come from it.
    if (blank(parsed->Login)) {
        LogHelper::Warn("[Twitch] Tried to validate accessToken but an error occurred: the answer names no login");
        return result;
    }
    result.valid = true;
    return result;
}

// The reply comes later through the callback, so the client id is copied into it instead of
// relying on the settings reference still being valid then.
platform::HttpRequestHandle TwitchAuthValidator::ValidateAccessToken(platform::HttpClient& http,
                                                                     const TwitchSettings& settings,
                                                                     const std::string& accessToken, bool checkLifetime,
                                                                     Callback done) {
    auto request = platform::HttpRequest::Get(settings.identityBaseUrl + "/oauth2/validate").WithTimeout(kTimeout);
    // An empty token sends no Authorization header, and the service's answer is judged like any
    // other.
    if (!accessToken.empty()) request.WithHeader("Authorization", "Bearer " + accessToken);
    if (!settings.clientId.empty()) request.WithHeader("Client-Id", settings.clientId);
    request.WithHeader("Content-Type", "application/json");
    return http.Send(std::move(request), [clientId = settings.clientId, checkLifetime,
                                          done = std::move(done)](const platform::HttpResponse& reply) {
        if (done) done(Judge(reply, clientId, checkLifetime));
    });
}

// Removes one leading "oauth:", six characters and case-sensitive: "oauth:abc" gives "abc", while
// "abc" comes back unchanged.
std::string TwitchAuthValidator::AccessToken(std::string_view oauthText) {
    if (oauthText.starts_with("oauth:")) oauthText.remove_prefix(6);
    return std::string(oauthText);
}

}  // namespace scrivora
