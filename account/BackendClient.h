#pragma once
// The seam to the game backend: one asynchronous call per backend operation, named as the
// backend names it ("LoginWithAndroidDeviceID"), with a JSON request and a JSON answer.
// Every call ends in exactly one of its two callbacks, on the main thread. The session
// ticket of the last login authorises the calls that need a logged-in player.
#include <functional>
#include <string>
#include <string_view>

#include "platform/codec/JsonText.h"

namespace scrivora {

// The backend's error codes that callers map; every other code is a general failure.
namespace BackendErrorCode {
inline constexpr int ConnectionError = 2;  // no answer or an unreadable one
inline constexpr int AccountNotFound = 1001;
inline constexpr int AccountBanned = 1002;
inline constexpr int InvalidEmailAddress = 1005;
inline constexpr int EmailAddressNotAvailable = 1006;
inline constexpr int InvalidUsername = 1007;
inline constexpr int InvalidPassword = 1008;
inline constexpr int AccountNotLinked = 1014;
inline constexpr int InvalidGoogleToken = 1026;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int InvalidEmailOrPassword = 1142;
inline constexpr int ProfileDoesNotExist = 1298;
}  // namespace BackendErrorCode

struct BackendError {
    int code = BackendErrorCode::ConnectionError;
    std::string name = "ConnectionError";  // the code's name ("AccountBanned")
    std::string message;
};

class BackendClient {
public:
    using Success = std::function<void(const platform::Json& result)>;
    using Failure = std::function<void(const BackendError& error)>;

    virtual ~BackendClient() = default;

    // Sends `request` to the operation `api`; the ticket of the last login goes with it.
    virtual void Call(std::string_view api, platform::Json request, Success onSuccess, Failure onError) = 0;

    // The client's authentication context: set by a successful login answer.
    virtual bool IsClientLoggedIn() const = 0;
    virtual void SetSessionTicket(std::string ticket) = 0;
    virtual void ForgetLogin() = 0;
};

// The answer of an HTTP backend call: a 2xx status with a JSON object {"data":{…}} is a
// result; any other status carries {"errorCode":n,"error":"Name","errorMessage":"…"}.
// Anything else (no answer, unreadable JSON, a missing part) is a connection error.
struct BackendAnswer {
    bool ok = false;
    platform::Json result;
    BackendError error;
};
BackendAnswer DecodeBackendAnswer(int httpStatus, std::string_view body);

}  // namespace scrivora
