// Calls "checkForInitialChars" once per request; a weak pending token keeps an answer after
// destruction from reaching the caller.
#include "account/PlayfabInitCharacters.h"

#include "account/BackendClient.h"
#include "account/PlayfabData.h"
#include "core/log/LogHelper.h"

namespace scrivora {

PlayfabInitCharacters::PlayfabInitCharacters(BackendClient& backend, std::function<const PlayfabData*()> user)
    : backend_(backend) {
    user_ = std::move(user);
}

void PlayfabInitCharacters::CheckForChars(OnResult onResult) {
    const int call = ++*pending_;
    if (!backend_.IsClientLoggedIn()) {
        if (onResult) onResult(AssignedGiftResponse{true, false, {}});
        return;
    }
    const PlayfabData* user = user_();
    if (user != nullptr && user->StartingCharsAssigned) {
        LogHelper::Debug("Not asking for start chars: User already has them!");
        if (onResult) onResult(AssignedGiftResponse{false, true, {}});
        return;
    }
    platform::Json request = platform::Json::object();
    request["FunctionName"] = "checkForInitialChars";
    request["GeneratePlayStreamEvent"] = false;
    const auto finish = [pending = std::weak_ptr<int>(pending_), call, onResult](const AssignedGiftResponse& r) {
        const auto current = pending.lock();
        if (!current || *current != call) return;  // forgotten by a later call
        ++*current;
        if (onResult) onResult(r);
    };
    backend_.Call(
        "ExecuteCloudScript", std::move(request),
        [finish](const platform::Json& answer) {
            const auto result = answer.is_object() ? answer.find("FunctionResult") : answer.end();
            if (!answer.is_object() || result == answer.end() || result->is_null())
                return finish(AssignedGiftResponse{true, false, {}});
            const auto decoded = DecodeAssignedGiftResponse(*result);
            if (!decoded) LogHelper::Warn("Unreadable answer of checkForInitialChars: " + platform::DumpJson(*result));
            finish(decoded.value_or(AssignedGiftResponse{true, false, {}}));
        },
        [finish](const BackendError&) {
            finish(AssignedGiftResponse{true, false, {}});
        });
}

}  // namespace scrivora
