// Decodes the proxy's "loginResult" (Base64 of JSON) without throwing; blanks are read back as "+",
// and an unknown verdict is an error value.
#include "account/browser/AuthProxyLoginResult.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"
#include "platform/codec/TextEncoding.h"

namespace scrivora {

namespace {

using LoginError = AuthProxyLoginResult::LoginError;

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

AuthProxyLoginResult::AuthProxyLoginResult(const QueryParams& params) {
    if (params.empty()) {
        LogHelper::Warn("Unable to parse AuthProxy LoginResult: No login result found (1)");
        return;
    }
    const auto it =
        std::find_if(params.begin(), params.end(), [](const auto& p) { return p.first == QueryParamName_Result; });
    if (it == params.end()) {
        LogHelper::Warn("Unable to parse AuthProxy LoginResult: No login result found (2)");
        return;
    }
    std::string error;
    Response = DecodeResponse(it->second, &error);
    if (!Response) {
        LogHelper::Warn("Unable to parse AuthProxy LoginResult: " + error);
        return;
    }
    Error = MapResponseErrorToLocalError(*Response);
}

LoginError AuthProxyLoginResult::MapResponseErrorToLocalError(const LoginResponse& response) {
    switch (response.FailureType) {
        case static_cast<int>(LoginFailureType::NoFailure):
            return Blank(response.SessionTicket) || Blank(response.PlayfabId) || Blank(response.EntityToken) ||
                           Blank(response.EntityId)
                       ? LoginError::IncompleteResponse
                       : LoginError::None;
        case static_cast<int>(LoginFailureType::AuthFailed): return LoginError::AuthFailed;
        case static_cast<int>(LoginFailureType::Banned): return LoginError::Banned;
        case static_cast<int>(LoginFailureType::AccountNotFound): return LoginError::AccountNotFound;
        case static_cast<int>(LoginFailureType::PlayfabFailed): return LoginError::PlayfabFailed;
        default: return LoginError::IncompleteResponse;
    }
}

std::optional<AuthProxyLoginResult::LoginResponse> AuthProxyLoginResult::DecodeResponse(std::string_view value,
                                                                                        std::string* error) {
    const auto fail = [error](const char* why) -> std::optional<LoginResponse> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto decoded = platform::UrlDecode(value);
    if (!decoded) return fail("broken percent-encoding");
    std::replace(decoded->begin(), decoded->end(), ' ', '+');
    const auto bytes = platform::Base64Decode(*decoded);
    if (!bytes) return fail("not Base64");
    const std::string text(bytes->begin(), bytes->end());
    const auto json = platform::ParseJson(text);
    if (!json || !json->is_object()) return fail("not a JSON object");
    LoginResponse response;
    const auto textField = [&json](const char* key) { return platform::JsonGet<std::string>(*json, key).value_or(""); };
    response.SessionTicket = textField("SessionTicket");
    response.PlayfabId = textField("PlayfabId");
    response.EntityToken = textField("EntityToken");
    response.EntityId = textField("EntityId");
    const auto failure = json->find("FailureType");
    if (failure == json->end() || !failure->is_number_integer()) return fail("no FailureType number");
    const auto number = failure->get<std::int64_t>();
    // An out-of-range number is an unknown verdict, not a crash.
    response.FailureType = number < 0 || number > 1000 ? -1 : static_cast<int>(number);
    return response;
}

std::string AuthProxyLoginResult::EncodeResponse(const LoginResponse& response) {
    platform::Json json = platform::Json::object();
    json["SessionTicket"] = response.SessionTicket;
    json["PlayfabId"] = response.PlayfabId;
    json["EntityToken"] = response.EntityToken;
    json["EntityId"] = response.EntityId;
    json["FailureType"] = response.FailureType;
    return platform::UrlEncode(platform::Base64Encode(platform::DumpJson(json)));
}

AuthProxyLoginResult::QueryParams AuthProxyLoginResult::ParseQuery(std::string_view query) {
    QueryParams params;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        const std::string_view rawKey = part.substr(0, eq);
        const std::string_view rawValue = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        auto key = platform::UrlDecode(rawKey, platform::SpaceEncoding::Plus);
        // The value stays raw: "loginResult" does its own decoding ("+" is Base64 there).
        params.emplace_back(key ? *key : std::string(rawKey), std::string(rawValue));
    }
    return params;
}

std::string LoginErrorName(AuthProxyLoginResult::LoginError error) {
    switch (error) {
        case LoginError::None: return "None";
        case LoginError::ListenerException: return "ListenerException";
        case LoginError::Timeout: return "Timeout";
        case LoginError::IncompleteResponse: return "IncompleteResponse";
        case LoginError::AuthFailed: return "AuthFailed";
        case LoginError::Banned: return "Banned";
        case LoginError::AccountNotFound: return "AccountNotFound";
        case LoginError::PlayfabFailed: return "PlayfabFailed";
    }
    return std::to_string(static_cast<int>(error));
}

}  // namespace scrivora
