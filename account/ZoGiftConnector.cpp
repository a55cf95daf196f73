// Gifting by nickname: resolves the recipient to a master id, refuses gifts to oneself, sends the
// gift and keeps the other player's inventory cache current.
#include "account/ZoGiftConnector.h"

#include <algorithm>
#include <cctype>

#include "account/PlayfabData.h"
#include "account/PlayfabFetchOthersInventory.h"
#include "account/PlayfabGiftItem.h"
#include "account/PlayfabLookups.h"
#include "account/ZoInventory.h"
#include "catalogue/CharacterDictionary.h"

namespace scrivora {

namespace {

// Decides whether a player may receive a character, sends it and lists what a player owns. The
// nickname entry points compare with the player's own name first, then resolve the name to a
// master id and continue in callbacks, each step ending the chain with one status when it fails.
// CheckGift only asks and Gift only sends; neither calls the other. Both inventories have caches
// behind them, and GiftById adjusts those caches from the backend's answer, so later checks see
// the gift without another full read.
constexpr std::size_t kMinNick = 3;
// Both bounds are inclusive and compared with size(), which counts bytes: a letter that takes two
// bytes in UTF-8 counts twice.
constexpr std::size_t kMaxNick = 15;

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. The unsigned char parameters keep negative values out of tolower, where they are
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

bool ZoGiftConnector::IsOwnNick(const std::string& nick) const {
    const PlayfabData* own = p_.lookups.Own();
    // While the own record or its name is not there yet the answer is false, and the nickname goes
    // on to the normal lookup.
    return own != nullptr && !own->PlayfabUserName.empty() && EqualsIgnoringCase(nick, own->PlayfabUserName);
}

void ZoGiftConnector::CheckGift(const std::string& recipientNick, const std::string& characterId, OnStatus onResult) {
    const auto report = [onResult](GiftRecipientStatus status) {
        if (onResult) onResult(status);
    };
    // The blank test is not covered by the length test: three spaces would pass the minimum.
    if (IsBlank(recipientNick) || recipientNick.size() < kMinNick || recipientNick.size() > kMaxNick)
        return report(GiftRecipientStatus::InvalidNick);
    if (IsOwnNick(recipientNick)) return report(GiftRecipientStatus::Self);
    p_.lookups.FindPlayfabIdForName(recipientNick, [this, characterId, report](const std::string& masterId) {
        if (IsBlank(masterId)) return report(GiftRecipientStatus::InvalidNick);
        // The read only proves that the account's data is reachable.
        p_.lookups.GetUserDataFrom(masterId, {}, [this, masterId, characterId, report](const auto& data) {
            if (!data) return report(GiftRecipientStatus::UnknownError);
            // A cached list is accepted here, so Ok reflects the last known inventory; the backend
            // still has its say when the gift is sent.
            FetchInventory(
                masterId, true,
                [this, characterId, report](GiftRecipientStatus status, const std::vector<std::string>& ids) {
                    if (status != GiftRecipientStatus::Ok) return report(GiftRecipientStatus::UnknownError);
                    if (std::find(ids.begin(), ids.end(), characterId) != ids.end())
                        return report(GiftRecipientStatus::HasGiftAlready);
                    const auto& catalogue = p_.characters.Catalogue();
                    const CharacterObject* skin = nullptr;
                    // A skin needs its base character. For skin S with base B, a recipient owning
                    // nothing gets MissingBaseChar, one owning B gets Ok, and one owning S was
                    // already answered above. Ids that are no skin, and skins without a base
                    // entry, skip this rule.
                    if (catalogue.SkinById().TryGetValue(characterId, skin)) {
                        const auto base = catalogue.SkinToBaseChar().find(skin);
                        if (base != catalogue.SkinToBaseChar().end() &&
                            std::find(ids.begin(), ids.end(), base->second->PlayfabCatalogID) == ids.end())
                            return report(GiftRecipientStatus::MissingBaseChar);
                    }
                    report(GiftRecipientStatus::Ok);
                });
        });
    });
}

void ZoGiftConnector::Gift(const std::string& recipientNick, const std::string& characterId, std::int32_t price,
                           OnStatus onResult) {
    // Repeated from CheckGift because this method can be called without it. Nickname length,
    // ownership and the base character are not tested here.
    if (IsOwnNick(recipientNick)) {
        if (onResult) onResult(GiftRecipientStatus::Self);
        return;
    }
    p_.lookups.FindPlayfabIdForName(recipientNick, [this, characterId, price, onResult](const std::string& masterId) {
        if (IsBlank(masterId)) {
            if (onResult) onResult(GiftRecipientStatus::InvalidNick);
            return;
        }
        GiftById(masterId, characterId, price, onResult);
    });
}

void ZoGiftConnector::GiftById(const std::string& recipientId, const std::string& itemId, std::int32_t price,
                               OnStatus onResult) {
    p_.giftItem.TrySendGift(recipientId, itemId, price, [this, recipientId, itemId, price, onResult](const auto& r) {
        GiftRecipientStatus status = GiftRecipientStatus::UnknownError;
        switch (r.Status) {
            case GiftingResponseStatus::OK:
                p_.othersInventory.TrackNewIdInCachedData(recipientId, itemId);
                // A purchase with the sign turned: at 1000 cached ink, a price of 300 leaves 700.
                // Done only on OK, so a refused gift costs nothing in the cache.
                p_.inventory.AddInkOnPurchase(-price);
                status = GiftRecipientStatus::Ok;
                break;
            case GiftingResponseStatus::RECIPIENT_PRIVATE_INVENTORY: status = GiftRecipientStatus::NoGiftAllowed; break;
            case GiftingResponseStatus::NOT_ENOUGH_INK: status = GiftRecipientStatus::NotEnoughInk; break;
            case GiftingResponseStatus::USER_ALREADY_OWNS_THAT:
                // The refusal shows that a cached list without this item is out of date, so it is
                // dropped rather than patched.
                p_.othersInventory.ClearCachedDataFor(recipientId);
                status = GiftRecipientStatus::HasGiftAlready;
                break;
            default: break;
        }
        if (onResult) onResult(status);
    });
}

void ZoGiftConnector::FetchOwnedInventory(const std::string& recipientNick, OnOwned onResult) {
    if (IsOwnNick(recipientNick)) {
        // Self is the successful status on this path and comes with the ids; a failed read gives
        // UnknownError and an empty list.
        p_.inventory.GetInventoryData(
            [onResult](const ZoInventory::InventoryData& data) {
                std::vector<std::string> ids;
                for (const CharacterObject* c : data.OwnedCharacters)
                    if (c != nullptr) ids.push_back(c->PlayfabCatalogID);
                if (onResult) onResult(GiftRecipientStatus::Self, ids);
            },
            [onResult] {
                if (onResult) onResult(GiftRecipientStatus::UnknownError, {});
            },
            ZoInventory::AcceptedDataAge::AnyAge);
        return;
    }
    p_.lookups.FindPlayfabIdForName(recipientNick, [this, onResult](const std::string& masterId) {
        if (IsBlank(masterId)) {
            if (onResult) onResult(GiftRecipientStatus::InvalidNick, {});
            return;
        }
        FetchInventory(masterId, true, onResult);
    });
}

void ZoGiftConnector::FetchInventory(const std::string& playerId, bool cachedIsFine, OnOwned onResult) {
    p_.othersInventory.TryFetchInventoryFor(playerId, cachedIsFine, [onResult](const InventoryResponse& response) {
        if (!onResult) return;
        if (response.Success) onResult(GiftRecipientStatus::Ok, response.OwnedIds);
        else
            onResult(GiftRecipientStatus::UnknownError, {});
    });
}

}  // namespace scrivora
