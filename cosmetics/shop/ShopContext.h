#pragma once
// What the shop keeps per client (one context per client, built by the composition root):
// the ink balance every balance text shows, the purchase handler with its one-at-a-time
// guard, the bubbles' re-check event, whether the summary bubble was visible, and the live
// shop and curtain of this client. The balance follows every refresh of the inventory's ink.
// Main thread only; everything referenced outlives the context.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "account/ZoInventory.h"
#include "core/DesignEvents.h"
#include "cosmetics/shop/InkBalance.h"
#include "cosmetics/shop/PlayfabPurchaseHandler.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace scrivora {

class AvatarUnlockHelper;
class BoxManager;
class CharacterButtonAnimator;
class CharacterDictionary;
class CurtainMover_M;
class Localisation;
class MoveCurtainThenSetActive_M;
class PlayfabEconomyPrices;
class Shop;
class SkinSelector;

namespace platform {
class KeyValueStore;
struct Sprite;
}  // namespace platform

struct ShopServices {
    BackendClient* backend = nullptr;
    ZoInventory* inventory = nullptr;
    PlayfabEconomyPrices* prices = nullptr;
    const CharacterDictionary* characters = nullptr;
    const AvatarUnlockHelper* unlocks = nullptr;
    const Localisation* loc = nullptr;
    // Raised when the UI language changes (the texts are set again); none: never.
    platform::Event<>* languageChanged = nullptr;
    BoxManager* boxes = nullptr;
    // The client's store of the "HasSeenSkin_" marks; empty: marks kept in memory.
    platform::KeyValueStore* preferences = nullptr;
    // Optional: ticks of the local wall clock (availability, expiry); tests fix the day,
    // empty reads LocalTicksNow.
    OptionalHook<std::int64_t()> localTicks;
    // Optional: the UTC clock of purchase ids; tests fix it, empty reads the system clock.
    OptionalHook<std::chrono::system_clock::time_point()> utcNow;
    // Optional: the index of a pick among `count`; tests fix it, empty draws from StrongRandom.
    OptionalHook<std::int32_t(std::int32_t count)> randomIndex;
    // Login done and the post-login data fetched (the balance then reads the inventory).
    RequiredHook<bool()> dataInitDone{"ShopServices", "dataInitDone"};
    // The player's stored last used character and its reset to the default.
    RequiredHook<std::string()> lastUsedCharacterId{"ShopServices", "lastUsedCharacterId"};
    RequiredHook<void()> resetPersistedChar{"ShopServices", "resetPersistedChar"};
    // Whether the active scene is the main menu or the lobby.
    RequiredHook<bool()> inMenuOrLobby{"ShopServices", "inMenuOrLobby"};
    // Optional: equips a character by catalogue id; the wardrobe equips through the
    // loader's EquipHandler, and a shop without a wardrobe has no one to dress.
    OptionalHook<void(const std::string&)> equipCharacter;
    // The picture of an asset path (portraits); none: the image is disabled.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string&)> sprite{"ShopServices", "sprite"};
    // Phones: the touch layout's rules (no hover, selection grows tiles).
    RequiredHook<bool()> isMobile{"ShopServices", "isMobile"};
    DesignEvents* design = nullptr;
    RequiredHook<void()> clickSound{"ShopServices", "clickSound"};
    RequiredHook<void()> backSound{"ShopServices", "backSound"};
    RequiredHook<void()> hoverSound{"ShopServices", "hoverSound"};
};

class ShopContext {
public:
    // `owner`: a component kept across scene loads; the purchase's waits run on it.
    ShopContext(ShopServices services, platform::Component& owner)
        : services_(std::move(services)),
          purchases_(*services_.backend, *services_.inventory, *services_.prices, owner, services_.utcNow) {
        inkRefreshed_ =
            services_.inventory->OnInkRefreshed.SubscribeScoped([this](std::int32_t ink) { ink_.UpdateInk(ink); });
    }
    ShopContext(const ShopContext&) = delete;
    ShopContext& operator=(const ShopContext&) = delete;

    const ShopServices& Services() const { return services_; }
    InkBalance& Ink() { return ink_; }
    PlayfabPurchaseHandler& Purchases() { return purchases_; }

    // The bubbles re-evaluate on it.
    platform::Event<> OnRequirementChange;
    void RecheckRequirements() { OnRequirementChange.Invoke(); }
    // The summary bubble was visible when it was filled (reported with purchases).
    bool NotificationVisible = false;

    // The live shop of this client and the registered phone curtains.
    platform::Handle<Shop> ShopInstance;
    platform::Handle<CurtainMover_M> CurtainInstance;
    platform::Handle<MoveCurtainThenSetActive_M> CurtainSwapInstance;
    bool ShopShowing() const;
    // Every live tile animator of this client (selection groups by Context).
    std::vector<CharacterButtonAnimator*> allAnimators;
    // The selector showing the equipped mark, per use case (character or skin).
    std::map<int, platform::Handle<SkinSelector>> LastUsedSkinSelectors;

    std::int64_t LocalTicks() const;
    std::int32_t RandomIndex(std::int32_t count) const;
    platform::KeyValueStore& Preferences() const;
    bool IsMobile() const { return services_.isMobile && services_.isMobile(); }
    std::shared_ptr<const platform::Sprite> SpriteOf(const std::string& path) const {
        return services_.sprite && !path.empty() ? services_.sprite(path) : nullptr;
    }
    void Click() const {
        if (services_.clickSound) services_.clickSound();
    }
    void Back() const {
        if (services_.backSound) services_.backSound();
    }
    void Design(const std::string& event) const { SendDesignEvent(services_.design, event); }

private:
    ShopServices services_;
    mutable platform::MemoryKeyValueStore memoryStore_;  // the marks without a client's store
    InkBalance ink_;
    PlayfabPurchaseHandler purchases_;
    platform::Event<std::int32_t>::Scoped inkRefreshed_;
};

}  // namespace scrivora
