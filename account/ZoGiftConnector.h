#pragma once
// Gifting for the shop's gift managers and the gifting picker: whether a player may receive
// a character, sending it, and what a player owns. Recipients are named by nickname and
// resolved to master account ids; the gift and the other player's inventory are backend
// scripts. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/GiftTypes.h"

namespace scrivora {

class CharacterDictionary;
class PlayfabData;
class PlayfabFetchOthersInventory;
class PlayfabGiftItem;
class PlayfabLookups;
class ZoInventory;

class IGiftConnector {
public:
    using OnStatus = std::function<void(GiftRecipientStatus)>;
    using OnOwned = std::function<void(GiftRecipientStatus, const std::vector<std::string>& ids)>;
    virtual ~IGiftConnector() = default;
    virtual void CheckGift(const std::string& recipientNick, const std::string& characterId, OnStatus onResult) = 0;
    virtual void Gift(const std::string& recipientNick, const std::string& characterId, std::int32_t price,
                      OnStatus onResult) = 0;
    virtual void FetchOwnedInventory(const std::string& recipientNick, OnOwned onResult) = 0;
};

class ZoGiftConnector final : public IGiftConnector {
public:
    struct Parts {
        PlayfabLookups& lookups;
        PlayfabFetchOthersInventory& othersInventory;
        PlayfabGiftItem& giftItem;
        ZoInventory& inventory;
        const CharacterDictionary& characters;
    };
    explicit ZoGiftConnector(Parts parts) : p_(std::move(parts)) {}

    void CheckGift(const std::string& recipientNick, const std::string& characterId, OnStatus onResult) override;
    void Gift(const std::string& recipientNick, const std::string& characterId, std::int32_t price,
              OnStatus onResult) override;
    void GiftById(const std::string& recipientId, const std::string& itemId, std::int32_t price, OnStatus onResult);
    void FetchOwnedInventory(const std::string& recipientNick, OnOwned onResult) override;
    void FetchInventory(const std::string& playerId, bool cachedIsFine, OnOwned onResult);

private:
    bool IsOwnNick(const std::string& nick) const;

    Parts p_;
};

}  // namespace scrivora
