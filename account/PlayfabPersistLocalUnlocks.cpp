// Sends the locally unlocked characters to "trackCharacterUnlocks"; no answer counts as a
// connection error.
#include "account/PlayfabPersistLocalUnlocks.h"

#include "account/BackendClient.h"
#include "account/EconomyAnswers.h"
#include "core/log/LogHelper.h"

namespace scrivora {

void PlayfabPersistLocalUnlocks::ReportUnlockedCharsToServer(const std::vector<std::string>& unlockedCharIds,
                                                             std::function<void(bool)> onResult) {
    const auto answer = [&onResult](bool success) {
        if (onResult) onResult(success);
    };
    if (unlockedCharIds.empty()) {
        LogHelper::Warn("Unable to register empty list of IDs!");
        return answer(false);
    }
    if (!backend_.IsClientLoggedIn()) {
        LogHelper::Warn("User is not logged in!");
        return answer(false);
    }
    std::string joined;
    platform::Json ids = platform::Json::array();
    for (const auto& id : unlockedCharIds) {
        joined += (joined.empty() ? "" : ", ") + id;
        ids.push_back(id);
    }
    LogHelper::Debug("Trying to report unlocked chars to server: " + joined);
    platform::Json request = platform::Json::object();
    request["FunctionName"] = "trackCharacterUnlocks";
    request["FunctionParameter"] = platform::Json::object({{"unlockedIds", std::move(ids)}});
    request["GeneratePlayStreamEvent"] = true;
    backend_.Call(
        "ExecuteCloudScript", std::move(request),
        [onResult](const platform::Json& response) {
            const auto done = [&onResult](bool success) {
                if (onResult) onResult(success);
            };
            const auto result = response.is_object() ? response.find("FunctionResult") : response.end();
            if (!response.is_object() || result == response.end() || result->is_null()) return done(false);
            std::string reason;
            const auto success = DecodeCharsToTrackResponse(*result, &reason);
            if (!success) {
                LogHelper::Error("Exception when parsing response FunctionResult: " + reason + " | Response:\n" +
                                 platform::DumpJson(*result));
                return done(false);
            }
            done(*success);
        },
        [onResult](const BackendError& error) {
            // The seam reports "no answer" as a connection error.
            if (error.code == BackendErrorCode::ConnectionError)
                LogHelper::Warn("Did not receive a response from server when trying to report unlocked chars");
            if (onResult) onResult(false);
        });
}

}  // namespace scrivora
