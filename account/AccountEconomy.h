#pragma once
// One client's economy, as the composition root builds it: the inventory cache, the store
// prices and the two economy scripts, all over the client's backend client and characters.
// The post-login queue calls InitCharacters().CheckForChars, Inventory().GetInventoryData
// (UpToDate) and Prices().FetchNewestStorePrices(). Main thread only.
#include <functional>

#include "account/PlayfabEconomyPrices.h"
#include "account/PlayfabInitCharacters.h"
#include "account/PlayfabPersistLocalUnlocks.h"
#include "account/ZoInventory.h"
#include "catalogue/ClientCharacters.h"

namespace scrivora {

class AccountEconomy {
public:
    // `owner` is a component kept across scene loads (the price retries wait on it);
    // `clock` is the client's (the inventory cache ages by it); `user` gives the logged-in
    // player's record (null before login). Everything referenced outlives this object.
    AccountEconomy(BackendClient& backend, ClientCharacters& characters, platform::KeyValueStore& preferences,
                   platform::Component& owner, const GameClock& clock, std::function<const PlayfabData*()> user)
        : inventory_(backend, characters.Dictionary(), characters.Unlocks(), preferences, clock),
          prices_(backend, characters.Dictionary(), owner),
          initCharacters_(backend, std::move(user)),
          persistLocalUnlocks_(backend) {}

    ZoInventory& Inventory() { return inventory_; }
    PlayfabEconomyPrices& Prices() { return prices_; }
    PlayfabInitCharacters& InitCharacters() { return initCharacters_; }
    PlayfabPersistLocalUnlocks& PersistLocalUnlocks() { return persistLocalUnlocks_; }

private:
    ZoInventory inventory_;
    PlayfabEconomyPrices prices_;
    PlayfabInitCharacters initCharacters_;
    PlayfabPersistLocalUnlocks persistLocalUnlocks_;
};

}  // namespace scrivora
