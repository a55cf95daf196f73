#pragma once
// One client's gifting and event grants, as the composition root builds them: the gift
// connector with its two backend scripts, the gift history with its seen-mark writer, the
// event check, the menu-return poll and the link to the gift presenter above. Main thread
// only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/RequiredHook.h"
#include "account/AccountEconomy.h"
#include "account/DataInitManager.h"
#include "account/GiftTypes.h"
#include "account/PlayfabFetchOthersInventory.h"
#include "account/PlayfabGiftHistoryHandler.h"
#include "account/PlayfabGiftItem.h"
#include "account/ZoEventHandler.h"
#include "account/ZoGiftConnector.h"
#include "account/ZoGiftPoll.h"

namespace scrivora::platform {
class SceneManager;
}

namespace scrivora {

class PlayfabLookups;

class AccountGifting {
public:
    // Built by position: the constructor names the login check's seam.
    struct Dependencies {
        Dependencies(BackendClient& backendClient, PlayfabLookups& playerLookups, AccountEconomy& accountEconomy,
                     const CharacterDictionary& dictionary, platform::KeyValueStore& store, platform::Component& keeper,
                     const GameClock& frameClock, std::function<bool()> isLoggedIn)
            : backend(backendClient),
              lookups(playerLookups),
              economy(accountEconomy),
              characters(dictionary),
              preferences(store),
              owner(keeper),
              clock(frameClock) {
            loggedIn = std::move(isLoggedIn);
        }
        BackendClient& backend;
        PlayfabLookups& lookups;
        AccountEconomy& economy;
        const CharacterDictionary& characters;
        platform::KeyValueStore& preferences;
        platform::Component& owner;  // kept across scenes: the seen-mark writer waits on it
        const GameClock& clock;      // the client's: the caches and the seen-mark delay run on it
        RequiredHook<bool()> loggedIn{"AccountGifting::Dependencies", "loggedIn"};  // NetworkInit::Initialized
    };
    explicit AccountGifting(Dependencies d)
        : othersInventory(d.backend, d.clock),
          giftItem(d.backend),
          connector({d.lookups, othersInventory, giftItem, d.economy.Inventory(), d.characters}),
          history({d.backend, d.lookups, d.characters, d.preferences, presenter, d.owner, d.clock}),
          events(d.backend, d.characters, d.economy.Inventory(), presenter) {
        loggedIn_ = d.loggedIn;
    }

    // The login check, for the composed client's census.
    void ListWiring(WiringGaps& gaps) const { gaps.Check(loggedIn_); }

    // The poll on returning to the main menu; started once by the queue's gift task.
    void StartGiftPoll(platform::SceneManager& scenes);

    // The post-login queue's four tasks, in order: the starter characters, the inventory
    // (up to date), the event check, the gift check.
    static std::vector<DataInitManager::Task> PostLoginTasks(AccountEconomy& economy, AccountGifting& gifting);
    // The queue's background fetch of the store prices (the badge cache registers its own).
    static void RegisterPriceFetch(DataInitManager& queue, AccountEconomy& economy);

private:
    RequiredHook<bool()> loggedIn_{"AccountGifting", "loggedIn"};

public:
    GiftPresenterLink presenter;
    PlayfabFetchOthersInventory othersInventory;
    PlayfabGiftItem giftItem;
    ZoGiftConnector connector;
    PlayfabGiftHistoryHandler history;
    ZoEventHandler events;
    std::unique_ptr<ZoGiftPoll> poll;
};

}  // namespace scrivora
