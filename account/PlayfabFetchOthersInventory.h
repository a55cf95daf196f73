#pragma once
// What another player owns, through the backend script "checkOthersInventory" (ids only),
// with a five-minute cache per player that gifts sent from here keep current. Main thread
// only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/GiftTypes.h"
#include "core/GameClock.h"

namespace scrivora {

class BackendClient;

class PlayfabFetchOthersInventory {
public:
    static constexpr double CACHING_TIME_S = 300.0;
    struct CachedInventoryData {
        double Timestamp = 0;  // unscaled seconds when stored
        std::vector<std::string> OwnedIds;
        bool IsValid(double now) const { return now - Timestamp < CACHING_TIME_S; }
    };
    using OnResult = std::function<void(const InventoryResponse&)>;

    // The cache ages by the client's unscaled time.
    PlayfabFetchOthersInventory(BackendClient& backend, const GameClock& clock) : backend_(backend), clock_(clock) {}

    void TryFetchInventoryFor(const std::string& playerMasterId, bool cachedIsFine, OnResult onResultCallback);
    void TrackNewIdInCachedData(const std::string& playerMasterId, const std::string& itemId);
    void ClearCachedDataFor(const std::string& playerMasterId) { inventoryCache_.erase(playerMasterId); }

private:
    BackendClient& backend_;
    const GameClock& clock_;
    std::map<std::string, CachedInventoryData> inventoryCache_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
