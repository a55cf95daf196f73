#pragma once
// GET requests with retries for the lobby service client: optional headers, a pause of
// real time between failed attempts, the body decoded from JSON into the caller's type,
// and a 401 answer reported as the authentication error its body names.
//
//   LobbyServerResponse<LobbyList> response;
//   co_await AsyncWebHelper::GetWithRetries<LobbyList>(http, url, headers, 3, 1.0f, response, DecodeLobbies);
//   if (response.AuthError != AuthError::None) ... else if (!response.Payload) ... else ...
//
// Exactly three result shapes: (None, payload) on success, (error, none) on a 401, and
// (None, none) when every attempt failed. Each attempt has its own time-out, so a service
// that accepts the connection and never answers cannot stall the caller. The step runs on
// the main thread; the HTTP client must outlive it. Nothing is logged here.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GlobalVars.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/ProtoJson.h"
#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/runtime/TimedStep.h"
#include "platform/web/AwaitWebRequest.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

// The lobby service's reasons for refusing a session; shared with the service by number.
enum class AuthError : std::int32_t {
    None = 0,
    UnknownError = 1,
    ServerError = 2,
    NoSessionTicket = 3,
    InvalidSessionTicket = 4,
    UserBanned = 5,
    UserRestricted = 6,
};

// The value a refusal body names (a defined name, ignoring case, or its number);
// UnknownError for anything else.
AuthError ParseAuthError(std::string_view body);
std::string_view AuthErrorName(AuthError error);

template <typename T>
struct LobbyServerResponse {
    scrivora::AuthError AuthError = scrivora::AuthError::None;
    std::optional<T> Payload;
};

struct AsyncWebConfig {
    // Time-out of one attempt: the lobby's connect time-out.
    std::chrono::milliseconds attemptTimeoutMs{static_cast<std::int64_t>(GlobalVars::CONNECT_TIMEOUT * 1000)};
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (attemptTimeoutMs.count() <= 0) return "attemptTimeoutMs must be above 0";
        return {};
    }
};

// Awaiting one send from a timed step; the caller reads the answer it resumes with:
//   HttpResponse r = co_await ExtensionMethods::GetAwaiter(http, HttpRequest::Get(url));
class ExtensionMethods {
public:
    static auto GetAwaiter(platform::HttpClient& http, platform::HttpRequest request) {
        return platform::AwaitWebRequest(http, std::move(request));
    }
};

class AsyncWebHelper {
public:
    template <typename T>
    using JsonDecoder = std::function<std::optional<T>(const platform::Json&)>;

    // The JSON decoder of a record that declares its fields.
    template <platform::proto::Record T>
    static std::optional<T> DecodeRecord(const platform::Json& json) {
        T value{};
        if (!platform::proto::FromJson(json, value)) return std::nullopt;
        return value;
    }

    // At most `maxRetries` attempts (none for 0 or less), `retryDelay` real seconds apart
    // (also after the last failed one); the outcome goes to `result`.
    template <typename T>
    static platform::TimedStep GetWithRetries(platform::HttpClient& http, std::string url,
                                              std::vector<platform::HttpHeader> headers, int maxRetries,
                                              float retryDelay, LobbyServerResponse<T>& result, JsonDecoder<T> decode,
                                              AsyncWebConfig config = {}) {
        result = {};
        platform::RequireValid(config, "AsyncWebConfig");
        for (int attempt = 1; attempt < maxRetries + 1; ++attempt) {
            platform::HttpRequest request = platform::HttpRequest::Get(url);
            for (const auto& header : headers) request.WithHeader(header.name, header.value);
            request.WithTimeout(config.attemptTimeoutMs);
            platform::HttpResponse response = co_await platform::AwaitWebRequest(http, std::move(request));
            if (response.Succeeded()) {
                if (auto json = platform::ParseJson(response.body)) {
                    if (auto payload = decode ? decode(*json) : std::nullopt) {
                        result.Payload = std::move(payload);
                        co_return;
                    }
                }
            } else if (response.statusCode == 401) {
                result.AuthError = ParseAuthError(response.body);
                co_return;
            }
            co_await platform::WaitRealSeconds(retryDelay);
        }
    }
};

}  // namespace scrivora
