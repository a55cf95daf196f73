// The nickname change: sanitises the nickname, calls "changeNickname", maps its answer, and asks
// for a log upload when the fault looks server-side.
#include "account/PlayfabUsernameReg.h"

#include <array>
#include <string_view>

#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"

namespace scrivora {

namespace {

constexpr std::array<std::string_view, 9> kNames{"SUCCESS",          "EMPTY_REQUEST", "UNSUPPORTED_LENGTH",
                                                 "BLOCKED",          "ALREADY_TAKEN", "NOT_CHANGED",
                                                 "CONNECTION_ERROR", "API_ERROR",     "RATE_LIMITED"};

}  // namespace

PlayfabUsernameReg::PlayfabUsernameReg(BackendClient& backend, Hooks hooks)
    : backend_(backend), hooks_(std::move(hooks)) {}

PlayfabUsernameReg::~PlayfabUsernameReg() = default;

bool PlayfabUsernameReg::TrySanitizeIfNotEmpty(const std::optional<std::string>& nick, std::string& sanitizedNick) {
    if (!nick) return false;
    sanitizedNick = TalvenStringExt::SanitizeNick(*nick);
    return sanitizedNick.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::optional<PlayfabUsernameReg::NameChangeResult> PlayfabUsernameReg::ParseResult(
    const platform::Json& functionResult) {
    if (!functionResult.is_object()) return std::nullopt;
    const auto status = platform::JsonGet<std::string>(functionResult, "status");
    if (!status) return std::nullopt;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == *status) {
            return NameChangeResult{platform::JsonGet<std::string>(functionResult, "errorDescription").value_or(""),
                                    static_cast<ChangeNickResult>(i)};
        }
    }
    return std::nullopt;
}

void PlayfabUsernameReg::TryRegisterNick(const std::string& nickToRegister,
                                         std::function<void(NameChangeResult)> onResult) {
    onResultCallback_ = nullptr;
    const auto answer = [&onResult](ChangeNickResult status) {
        if (onResult) onResult(NameChangeResult{"", status});
    };
    if (hooks_.isLoggedIn && !hooks_.isLoggedIn()) return answer(ChangeNickResult::CONNECTION_ERROR);
    std::string nick;
    if (!TrySanitizeIfNotEmpty(nickToRegister, nick)) return answer(ChangeNickResult::EMPTY_REQUEST);
    if (const PlayfabData* user = hooks_.user();
        user != nullptr && user->PlayfabUserNameAvailable && user->PlayfabUserName == nick) {
        return answer(ChangeNickResult::NOT_CHANGED);
    }
    onResultCallback_ = std::move(onResult);
    const std::size_t generation = ++*generation_;
    std::weak_ptr<std::size_t> current = generation_;
    const auto finish = [this, current, generation](NameChangeResult result) {
        const auto live = current.lock();
        if (!live || *live != generation) return;
        if (auto callback = std::exchange(onResultCallback_, nullptr)) callback(std::move(result));
    };
    const auto upload = [this](const std::string& why) {
        if (hooks_.markShouldSendLogs) hooks_.markShouldSendLogs(std::string(JIRA_REASON) + why);
    };
    platform::Json request = platform::Json::object();
    request["FunctionName"] = SCRIPT_NAME;
    request["FunctionParameter"] = platform::Json::object({{"requestedNick", nick}});
    request["GeneratePlayStreamEvent"] = false;
    request["RevisionSelection"] = "Live";
    backend_.Call(
        "ExecuteCloudScript", std::move(request),
        [finish, upload](const platform::Json& response) {
            const auto function = response.is_object() ? response.find("FunctionResult") : response.end();
            if (!response.is_object() || function == response.end() || function->is_null()) {
                LogHelper::Warn("Complete response:\n" + platform::DumpJson(response));
                upload("FunctionResult and error null");
                return finish({"", ChangeNickResult::API_ERROR});
            }
            const auto result = ParseResult(*function);
            if (!result) {
                LogHelper::Warn("Unable to parse FunctionResult: unknown status | Response:\n" +
                                platform::DumpJson(response));
                upload("Unable to parse FunctionResult");
                return finish({"", ChangeNickResult::API_ERROR});
            }
            if (result->Status == ChangeNickResult::SUCCESS) {
                LogHelper::Debug("Updating nick was successful!");
            } else if (result->Status != ChangeNickResult::NOT_CHANGED) {
                LogHelper::Debug("Response when trying to update nick: [" +
                                 std::string(kNames[static_cast<int>(result->Status)]) + "] " +
                                 result->ErrorDescription);
                const auto logs = response.find("Logs");
                if (logs != response.end() && logs->is_array() && !logs->empty()) {
                    std::string text = "Logs: ";
                    for (const auto& entry : *logs) {
                        text +=
                            "\n[" +
                            (entry.is_object() ? platform::JsonGet<std::string>(entry, "Level").value_or("") : "") +
                            "] " +
                            (entry.is_object() ? platform::JsonGet<std::string>(entry, "Message").value_or("") : "") +
                            "]";
                    }
                    LogHelper::Debug(text);
                    upload("Failed with logs");
                }
            }
            finish(*result);
        },
        [finish, upload](const BackendError& error) {
            LogHelper::Debug("Failed to change nickname: [" + std::to_string(error.code) + "] " + error.message + "\n" +
                             error.name);
            upload("Actual API error");
            finish({"", ChangeNickResult::API_ERROR});
        });
}

}  // namespace scrivora
