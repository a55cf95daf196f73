#pragma once
// The nickname change through the backend script "changeNickname". One pending callback: a
// new request replaces it. Answers that point to a server-side fault ask for a log upload.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/codec/JsonText.h"

namespace scrivora {

class BackendClient;
class PlayfabData;

class PlayfabUsernameReg {
public:
    enum class ChangeNickResult {
        SUCCESS = 0,
        EMPTY_REQUEST = 1,
        UNSUPPORTED_LENGTH = 2,
        BLOCKED = 3,
        ALREADY_TAKEN = 4,
        NOT_CHANGED = 5,
        CONNECTION_ERROR = 6,
        API_ERROR = 7,
        RATE_LIMITED = 8
    };
    struct NameChangeResult {
        std::string ErrorDescription;
        ChangeNickResult Status = ChangeNickResult::API_ERROR;
    };
    static constexpr const char* SCRIPT_NAME = "changeNickname";
    static constexpr const char* JIRA_REASON = "Name Registration failed: ";

    struct Hooks {
        RequiredHook<bool()> isLoggedIn{"PlayfabUsernameReg::Hooks", "isLoggedIn"};    // the cloud-script check
        RequiredHook<const PlayfabData*()> user{"PlayfabUsernameReg::Hooks", "user"};  // the logged-in record
        // A refused registration asks for the session's logs to be sent.
        RequiredHook<void(const std::string& reason)> markShouldSendLogs{"PlayfabUsernameReg::Hooks",
                                                                         "markShouldSendLogs"};
    };
    PlayfabUsernameReg(BackendClient& backend, Hooks hooks);
    // The hooks it was built with, for the composed client's census.
    const Hooks& WiringHooks() const { return hooks_; }
    ~PlayfabUsernameReg();

    void TryRegisterNick(const std::string& nickToRegister, std::function<void(NameChangeResult)> onResult);
    // The nick sanitised; false when absent or blank after sanitising.
    static bool TrySanitizeIfNotEmpty(const std::optional<std::string>& nick, std::string& sanitizedNick);
    // The script's answer {"status":"SUCCESS","errorDescription":…}; none when unreadable.
    static std::optional<NameChangeResult> ParseResult(const platform::Json& functionResult);

private:
    BackendClient& backend_;
    Hooks hooks_;
    // Optional: the waiting request's answer; none between requests.
    OptionalHook<void(NameChangeResult)> onResultCallback_;
    std::shared_ptr<std::size_t> generation_ = std::make_shared<std::size_t>(0);
};

}  // namespace scrivora
