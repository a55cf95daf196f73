// Sends one gift through "giftInventoryItem" and maps the script's answer to a gifting status.
#include "account/PlayfabGiftItem.h"

#include "account/BackendClient.h"
#include "account/CloudScriptCall.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Checks the request, sends it to the backend script and reports one status through the callback.
// The shared counter pending_ gives each call a number, and an answer counts only while its number
// is still the current one.
void PlayfabGiftItem::TrySendGift(const std::string& receiverMasterId, const std::string& itemIdToSend,
                                  std::int32_t expectedPriceToPay, OnResult onResultCallback) {
    // If a second gift raises the counter from 1 to 2, the answer to the first finds 2 instead of
    // its own 1 and is dropped. The first script call itself is not cancelled. Calls refused below
    // raise the counter too.
    const int call = ++*pending_;
    const auto answer = [&](GiftingResponseStatus status) {
        if (onResultCallback) onResultCallback(GiftingResponse{status});
    };
    if (!backend_.IsClientLoggedIn()) return answer(GiftingResponseStatus::NOT_CONNECTED);
    // A price of zero is allowed.
    if (receiverMasterId.empty() || itemIdToSend.empty() || expectedPriceToPay < 0)
        return answer(GiftingResponseStatus::BAD_REQUEST);
    platform::Json request = platform::Json::object();
    request["targetPlayerMasterId"] = receiverMasterId;
    request["giftedObjectId"] = itemIdToSend;
    request["expectedPrice"] = expectedPriceToPay;
    RunCloudScript(
        backend_, "giftInventoryItem", request, true,
        [pending = std::weak_ptr<int>(pending_), call, onResultCallback](const std::optional<platform::Json>& result) {
            const auto current = pending.lock();
            if (!current || *current != call) return;  // forgotten by a later gift
            // Raised once more, so a repeated answer to the same call is ignored.
            ++*current;
            // Stands when there is no result or it cannot be decoded.
            GiftingResponse response{GiftingResponseStatus::SERVER_ERROR};
            if (result) {
                std::string reason;
                if (const auto decoded = DecodeGiftingResponse(*result, &reason)) response = *decoded;
                else
                    LogHelper::Warn("Unable to parse FunctionResult: " + reason + " | Response:\n" +
                                    platform::DumpJson(*result));
            }
            if (onResultCallback) onResultCallback(response);
        },
        "Failed to send gift: [{0}] {1}");
}

}  // namespace scrivora
