#pragma once
// The auth proxy's verdict on a browser login as it comes back on the return address: the
// query parameter "loginResult" holds Base64 of a JSON object with the backend session.
// Decoding never throws; anything malformed is IncompleteResponse with a warning.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivora {

class AuthProxyLoginResult {
public:
    static constexpr const char* QueryParamName_Result = "loginResult";

    enum class LoginError {
        None = 0,
        ListenerException = 1,
        Timeout = 2,
        IncompleteResponse = 3,
        AuthFailed = 4,
        Banned = 6,
        AccountNotFound = 7,
        PlayfabFailed = 8
    };
    enum class LoginFailureType { NoFailure = 0, AuthFailed = 1, Banned = 3, AccountNotFound = 4, PlayfabFailed = 5 };

    struct LoginResponse {
        std::string SessionTicket;
        std::string PlayfabId;
        std::string EntityToken;
        std::string EntityId;
        int FailureType = 0;  // a LoginFailureType, as the proxy sent it
    };

    using QueryParams = std::vector<std::pair<std::string, std::string>>;

    AuthProxyLoginResult() = default;
    explicit AuthProxyLoginResult(LoginError error) : Error(error) {}
    // From the return address's decoded query parameters.
    explicit AuthProxyLoginResult(const QueryParams& params);

    LoginError Error = LoginError::IncompleteResponse;
    std::optional<LoginResponse> Response;
    bool IsSuccess() const { return Error == LoginError::None; }

    static LoginError MapResponseErrorToLocalError(const LoginResponse& response);
    // The value of "loginResult" as it arrives: percent-decoded, with blanks read as "+"
    // (a query parser may have turned a "+" of the Base64 into a blank), then Base64 of
    // UTF-8 JSON. None when any step fails (`error` says which).
    static std::optional<LoginResponse> DecodeResponse(std::string_view value, std::string* error = nullptr);
    // The proxy's side: the value to put into the query (Base64 of the JSON, percent-encoded).
    static std::string EncodeResponse(const LoginResponse& response);
    // Splits a raw query ("a=1&b=%20") into decoded pairs; broken escapes keep the raw text.
    static QueryParams ParseQuery(std::string_view query);
};

std::string LoginErrorName(AuthProxyLoginResult::LoginError error);

}  // namespace scrivora
