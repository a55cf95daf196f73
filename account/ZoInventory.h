#pragma once
// This client's copy of the backend inventory: the owned characters and skins and the two
// ink balances. Ownership questions answer at once from the cache; a refresh fetches the
// economy inventory in pages of 250 under a 30 s freshness rule, and every requester during
// a refresh shares its answer. Offline, the values persisted at the last complete refresh
// stand in. Purchases, gifts, grants and rewards update the cache in place. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/RequiredHook.h"
#include "account/EconomyAnswers.h"
#include "core/GameClock.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class AvatarUnlockHelper;
class BackendClient;
class CharacterDictionary;
class CharacterObject;

// One cached inventory; every change stamps it with the unscaled time.
struct ZoInventoryData {
    static constexpr double CACHING_TIME = 30.0;
    std::vector<const CharacterObject*> OwnedCharacters;  // in the order they came
    std::int32_t Ink = 0;
    std::int32_t PremiumInk = 0;
    double Timestamp = 0;  // unscaled seconds at the last change

    bool Holds(const CharacterObject* character) const;
    bool IsStillValid(double now) const { return now - Timestamp < CACHING_TIME; }
    void AddCharData(const CharacterObject* character, double now);
    void UpdateInk(std::int32_t ink, double now);
    void UpdatePremiumInk(std::int32_t ink, double now);
    void SetCharData(std::vector<const CharacterObject*> characters, double now);

private:
    std::unordered_set<const CharacterObject*> set_;
};

class ZoInventory {
public:
    static constexpr const char* INK_ID = "d7c53f96-f551-4d75-84fe-9a9de6a220e9";
    static constexpr const char* PREMIUM_INK_ID = "7628b04b-5ddc-466e-a325-bdb2e99e328e";
    static constexpr const char* LastAvailableCharsKey = "LastAvailableChars";
    static constexpr const char* LastAvailableInkKey = "LastAvailableInk";
    static constexpr const char* LastAvailablePremiumInkKey = "LastAvailablePremiumInk";
    static constexpr int kPageSize = 250;

    enum class AcceptedDataAge { AnyAge = 0, RecentlyCached = 1, UpToDate = 2 };

    // Declared outside the class, so its member defaults are complete where it is held.
    using InventoryData = ZoInventoryData;

    using Received = std::function<void(const InventoryData&)>;
    using Failure = std::function<void()>;

    // The cache ages by the client's unscaled time. All references outlive this.
    ZoInventory(BackendClient& backend, const CharacterDictionary& characters, const AvatarUnlockHelper& unlocks,
                platform::KeyValueStore& preferences, const GameClock& clock);
    ~ZoInventory();
    ZoInventory(const ZoInventory&) = delete;
    ZoInventory& operator=(const ZoInventory&) = delete;

    void GetInventoryData(Received onInventoryReceived, Failure onFailure, AcceptedDataAge dataAge);
    // A character unlocked by games on this device, or one the cached inventory holds.
    bool IsCharOwned(const CharacterObject* character) const;
    // After a purchase, gift, grant or reward: adds the character, takes the price off the ink
    // and returns the new balance. Refused (logged, nothing) before the first fetch.
    std::optional<std::int32_t> AddCharacterToCachedInventory(const CharacterObject* character, std::int32_t price);
    // Adds (or, negative, takes) ink; refused like the above before the first fetch.
    std::optional<std::int32_t> AddInkOnPurchase(std::int32_t inkBought);
    // Starts a refresh unless one is running.
    void UpdateCachedData();
    // The cache exists and the badge picker's cache is ready.
    bool InventoryInitialized() const;

    // Hooks upward. The badge picker registers whether its badge cache is ready (true
    // while none is registered); the shop's balance subscribes to each refresh's ink.
    void SetBadgeCacheReady(std::function<bool()> ready) { badgeCacheReady_ = std::move(ready); }
    platform::Event<std::int32_t> OnInkRefreshed;

    const InventoryData* FinalizedCachedData() const { return finalized_ ? &*finalized_ : nullptr; }
    bool RequestOngoing() const { return requestOngoing_; }

private:
    void RebuildOffline();
    void RequestPage(std::string continuationToken);
    void OnPage(const InventoryPage& page);
    void OnRefreshFailed();
    void Persist();

    BackendClient& backend_;
    const CharacterDictionary& characters_;
    const AvatarUnlockHelper& unlocks_;
    platform::KeyValueStore& preferences_;
    const GameClock& clock_;
    // Optional: set by the badge picker; a client without one has no badge cache to wait for.
    OptionalHook<bool()> badgeCacheReady_;
    std::optional<InventoryData> finalized_;
    std::optional<InventoryData> temporary_;
    bool requestOngoing_ = false;
    std::vector<Received> successCallbacks_;
    std::vector<Failure> errorCallbacks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
