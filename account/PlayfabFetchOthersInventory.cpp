// Another player's inventory with a five-minute cache per player, which a gift sent from here
// updates at once.
#include "account/PlayfabFetchOthersInventory.h"

#include "account/BackendClient.h"
#include "account/CloudScriptCall.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Answers from the cache when the caller allows it and the entry is fresh, otherwise asks the
// backend script and stores a successful answer for later calls. Once alive_ has expired, a late
// answer is dropped without calling the callback.
void PlayfabFetchOthersInventory::TryFetchInventoryFor(const std::string& playerMasterId, bool cachedIsFine,
                                                       OnResult onResultCallback) {
    if (!backend_.IsClientLoggedIn()) {
        if (onResultCallback) onResultCallback(InventoryResponse{});
        return;
    }
    if (cachedIsFine) {
        const auto cached = inventoryCache_.find(playerMasterId);
        // An entry stored at 100 s serves until just before 400 s; at 400 s the script is asked
        // again.
        if (cached != inventoryCache_.end() && cached->second.IsValid(clock_.UnscaledTime())) {
            if (onResultCallback) onResultCallback(InventoryResponse{true, cached->second.OwnedIds});
            return;
        }
    }
    platform::Json request = platform::Json::object({{"targetPlayerMasterId", playerMasterId}});
    RunCloudScript(
        backend_, "checkOthersInventory", request, false,
        [this, alive = std::weak_ptr<bool>(alive_), playerMasterId,
         onResultCallback](const std::optional<platform::Json>& result) {
            if (alive.expired()) return;
            InventoryResponse response;
            if (result) {
                std::string reason;
                if (const auto decoded = DecodeInventoryResponse(*result, &reason)) {
                    response = *decoded;
                    // Only successes are stored, so a failure leaves an older entry in place. This
                    // also runs for callers that refused cached data.
                    if (response.Success) inventoryCache_[playerMasterId] = {clock_.UnscaledTime(), response.OwnedIds};
                } else {
                    LogHelper::Warn("Unable to parse FunctionResult: " + reason + " | Response:\n" +
                                    platform::DumpJson(*result));
                }
            }
            // A failed response never carries ids, even if the decoded answer held some.
            if (!response.Success) response.OwnedIds.clear();
            if (onResultCallback) onResultCallback(response);
        },
        "Failed to retrieve players inventory: [{0}] {1}");
}

void PlayfabFetchOthersInventory::TrackNewIdInCachedData(const std::string& playerMasterId, const std::string& itemId) {
    const auto cached = inventoryCache_.find(playerMasterId);
    // Without an entry nothing is added, since a list of one id would pass for the whole
    // inventory. The timestamp stays, so the entry still expires on time.
    if (cached != inventoryCache_.end()) cached->second.OwnedIds.push_back(itemId);
}

}  // namespace scrivora
