// The inventory cache: every refresh fills a fresh record from the backend's pages, so nothing of
// an earlier answer carries over.
#include "account/ZoInventory.h"

#include <algorithm>

#include "account/BackendClient.h"
#include "core/log/LogHelper.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CharacterDictionary.h"

namespace scrivora {

// Keeps the player's characters and ink in memory and answers ownership questions from there.
// GetInventoryData serves the finished record, or queues the caller and starts a refresh that
// RequestPage and OnPage carry from page to page. The pages gather in temporary_, and finalized_
// is only touched after the last one, so readers keep the previous record meanwhile. A finished
// refresh is also written to the preferences, from which RebuildOffline restores it when there is
// no login.
bool ZoInventoryData::Holds(const CharacterObject* character) const { return set_.contains(character); }

// The set decides membership and the vector keeps the order of arrival, so a duplicate is added to
// neither. Null or a duplicate still renews the timestamp.
void ZoInventoryData::AddCharData(const CharacterObject* character, double now) {
    if (character != nullptr && set_.insert(character).second) OwnedCharacters.push_back(character);
    Timestamp = now;
}

void ZoInventoryData::UpdateInk(std::int32_t ink, double now) {
    Ink = ink;
    Timestamp = now;
}

void ZoInventoryData::UpdatePremiumInk(std::int32_t ink, double now) {
    PremiumInk = ink;
    Timestamp = now;
}

void ZoInventoryData::SetCharData(std::vector<const CharacterObject*> characters, double now) {
    set_.clear();
    OwnedCharacters.clear();
    for (const CharacterObject* character : characters) AddCharData(character, now);
    // Set here as well, because with an empty list the loop never reaches AddCharData.
    Timestamp = now;
}

ZoInventory::ZoInventory(BackendClient& backend, const CharacterDictionary& characters,
                         const AvatarUnlockHelper& unlocks, platform::KeyValueStore& preferences,
                         const GameClock& clock)
    : backend_(backend), characters_(characters), unlocks_(unlocks), preferences_(preferences), clock_(clock) {}

ZoInventory::~ZoInventory() = default;

// Calls back at once without a login or with a record fresh enough for dataAge; otherwise later,
// with exactly one of the two callbacks. Without a login onFailure is not used, since the stored
// values always yield a record.
void ZoInventory::GetInventoryData(Received onInventoryReceived, Failure onFailure, AcceptedDataAge dataAge) {
    if (!backend_.IsClientLoggedIn()) {
        RebuildOffline();
        if (onInventoryReceived) onInventoryReceived(*finalized_);
        return;
    }
    if (finalized_ && (dataAge == AcceptedDataAge::AnyAge || (dataAge == AcceptedDataAge::RecentlyCached &&
                                                              finalized_->IsStillValid(clock_.UnscaledTime())))) {
        if (onInventoryReceived) onInventoryReceived(*finalized_);
        return;
    }
    // Both lists grow together, even by empty functions, and are emptied together when the refresh
    // ends. Callers arriving during a refresh join it instead of sending a second request.
    successCallbacks_.push_back(std::move(onInventoryReceived));
    errorCallbacks_.push_back(std::move(onFailure));
    if (!requestOngoing_) UpdateCachedData();
}

void ZoInventory::RebuildOffline() {
    const double now = clock_.UnscaledTime();
    std::vector<const CharacterObject*> owned;
    const std::string ids = preferences_.GetString(LastAvailableCharsKey).value_or("");
    std::size_t start = 0;
    while (start <= ids.size()) {
        // Without a further ';' find gives npos, and min cuts it to the length. For "a;b" the
        // pieces are 0 to 1 and 2 to 3; start then becomes 4, past the length of 3, and the loop
        // ends.
        const std::size_t end = std::min(ids.find(';', start), ids.size());
        // Ids the catalogue does not know are left out silently.
        if (const CharacterObject* entry =
                characters_.Catalogue().Find(std::string_view(ids).substr(start, end - start)))
            owned.push_back(entry);
        start = end + 1;
    }
    if (!finalized_) finalized_.emplace();
    finalized_->SetCharData(std::move(owned), now);
    finalized_->UpdateInk(preferences_.GetInt(LastAvailableInkKey).value_or(0), now);
    finalized_->UpdatePremiumInk(preferences_.GetInt(LastAvailablePremiumInkKey).value_or(0), now);
}

bool ZoInventory::IsCharOwned(const CharacterObject* character) const {
    if (character == nullptr) return false;
    // Quest unlocks are known locally, so they count even before an inventory was fetched.
    if (character->CharAvailability == CharacterObject::Availability::UnlockedByQuest &&
        unlocks_.IsUnlockedLocally(character))
        return true;
    return finalized_ && finalized_->Holds(character);
}

// Books a character and its price in the cache without asking the backend, and returns the new
// ink. A price of 0, as for event grants, only adds the character. Nothing is returned while no
// record exists.
std::optional<std::int32_t> ZoInventory::AddCharacterToCachedInventory(const CharacterObject* character,
                                                                       std::int32_t price) {
    if (!finalized_) {
        LogHelper::Error("Cannot add " + (character ? character->CombinedName() : std::string("nothing")) +
                         " to the inventory before it was fetched once");
        return std::nullopt;
    }
    const double now = clock_.UnscaledTime();
    finalized_->AddCharData(character, now);
    finalized_->UpdateInk(finalized_->Ink - price, now);
    return finalized_->Ink;
}

// Also takes negative amounts: ZoGiftConnector passes the price of a sent gift as -price.
std::optional<std::int32_t> ZoInventory::AddInkOnPurchase(std::int32_t inkBought) {
    if (!finalized_) {
        LogHelper::Error("Cannot add " + std::to_string(inkBought) + " ink before the inventory was fetched once");
        return std::nullopt;
    }
    const std::int32_t old = finalized_->Ink;
    LogHelper::Debug("Adding " + std::to_string(inkBought) + " ink: " + std::to_string(old) + " => " +
                     std::to_string(old + inkBought));
    finalized_->UpdateInk(old + inkBought, clock_.UnscaledTime());
    return finalized_->Ink;
}

bool ZoInventory::InventoryInitialized() const {
    // The badge hook is optional; when it is not set, the record alone decides.
    return finalized_.has_value() && (!badgeCacheReady_ || badgeCacheReady_());
}

void ZoInventory::UpdateCachedData() {
    if (requestOngoing_) return;  // the running refresh answers everyone waiting
    requestOngoing_ = true;
    // Every refresh fills a record of its own: nothing of an earlier answer carries over.
    temporary_.reset();
    RequestPage({});
}

// Asks for one page; an empty token means the first. A failed call and an unreadable page both end
// the whole refresh, so a partial inventory is never published.
void ZoInventory::RequestPage(std::string continuationToken) {
    platform::Json request = platform::Json::object();
    if (!continuationToken.empty()) request["ContinuationToken"] = std::move(continuationToken);
    request["Count"] = kPageSize;
    backend_.Call(
        "GetInventoryItems", std::move(request),
        [this, alive = std::weak_ptr<bool>(alive_)](const platform::Json& result) {
            // The answer may come after this object is gone, so the token is tested before any
            // member is used.
            if (alive.expired()) return;
            const auto page = DecodeInventoryPage(result);
            if (!page) {
                LogHelper::Warn("Unreadable inventory page: " + platform::DumpJson(result).substr(0, 500));
                return OnRefreshFailed();
            }
            OnPage(*page);
        },
        [this, alive = std::weak_ptr<bool>(alive_)](const BackendError& error) {
            if (alive.expired()) return;
            LogHelper::Warn("Inventory request failed: " + error.name + " " + error.message);
            OnRefreshFailed();
        });
}

void ZoInventory::OnPage(const InventoryPage& page) {
    const double now = clock_.UnscaledTime();
    // Created by the first page and kept for the following ones, which add to it.
    if (!temporary_) temporary_.emplace();
    temporary_->Timestamp = now;
    const CharacterCatalogue& catalogue = characters_.Catalogue();
    for (const InventoryItem& item : page.Items) {
        if (item.Id == INK_ID) {
            temporary_->UpdateInk(item.Amount, now);
            OnInkRefreshed(item.Amount);
        } else if (item.Id == PREMIUM_INK_ID) {
            temporary_->UpdatePremiumInk(item.Amount, now);
        } else if (const CharacterObject* entry = catalogue.Find(item.Id)) {
            temporary_->AddCharData(entry, now);
        } else {
            LogHelper::Warn("Unable to find character with ID " + item.Id + " in list of " +
                            std::to_string(catalogue.CharObjectById().Count()) +
                            " supported charObjects. Client version too old?");
        }
    }
    // More pages follow: temporary_ and requestOngoing_ stay as they are, and the callers keep
    // waiting.
    if (!page.IsLastPage()) return RequestPage(page.ContinuationToken);

    if (!finalized_) finalized_.emplace();
    finalized_->UpdateInk(temporary_->Ink, now);
    finalized_->UpdatePremiumInk(temporary_->PremiumInk, now);
    finalized_->SetCharData(temporary_->OwnedCharacters, now);
    temporary_.reset();
    // Cleared before the callbacks run, so one that asks for newer data can start the next
    // refresh.
    requestOngoing_ = false;
    Persist();
    // Moved out first: a callback may call GetInventoryData again, which would otherwise grow the
    // list being walked.
    auto callbacks = std::exchange(successCallbacks_, {});
    errorCallbacks_.clear();
    for (auto& callback : callbacks)
        if (callback) callback(*finalized_);
}

// Drops the collected pages and reports to the waiting callers. finalized_ stays, so an earlier
// record can still be served.
void ZoInventory::OnRefreshFailed() {
    requestOngoing_ = false;
    temporary_.reset();
    auto callbacks = std::exchange(errorCallbacks_, {});
    successCallbacks_.clear();
    for (auto& callback : callbacks)
        if (callback) callback();
}

// Writes the ids joined by ';', the form RebuildOffline splits again. Needs finalized_ to be set;
// OnPage fills it just before.
void ZoInventory::Persist() {
    std::string ids;
    for (const CharacterObject* entry : finalized_->OwnedCharacters) {
        if (!ids.empty()) ids += ';';
        ids += entry->PlayfabCatalogID;
    }
    preferences_.SetInt(LastAvailableInkKey, finalized_->Ink);
    preferences_.SetInt(LastAvailablePremiumInkKey, finalized_->PremiumInk);
    preferences_.SetString(LastAvailableCharsKey, ids);
}

}  // namespace scrivora
