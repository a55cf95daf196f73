#pragma once
// The game backend stand-in's economy in SQLite: each account's inventory (catalogue items
// and the two currencies, with amounts) in the order items were first granted. The item
// catalogue itself is the game's catalogue data file, loaded once at start. Safe from any
// thread: one lock around each call.
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace scrivora {

class EconomyStore {
public:
    explicit EconomyStore(const std::string& path);
    ~EconomyStore();
    EconomyStore(const EconomyStore&) = delete;
    EconomyStore& operator=(const EconomyStore&) = delete;

    // Adds the characters (amount 1; one owned already stays as it is); false on a storage error.
    bool GrantCharacters(const std::string& masterId, const std::vector<std::string>& itemIds);
    // Sets a currency's amount.
    bool SetAmount(const std::string& masterId, const std::string& itemId, std::int64_t amount);
    // `count` items from `offset` on, in grant order; and how many there are in all.
    std::vector<std::pair<std::string, std::int64_t>> Page(const std::string& masterId, std::int64_t offset,
                                                           std::int64_t count) const;
    std::int64_t Count(const std::string& masterId) const;
    // The amount of an item (0 when not held).
    std::int64_t Amount(const std::string& masterId, const std::string& itemId) const;

    // A gift in one transaction: the sender pays `price` in `currencyId` and the recipient
    // gets the item, or nothing changes.
    enum class GiftResult { Ok, AlreadyOwned, NotEnoughInk, Failed };
    GiftResult Gift(const std::string& senderId, const std::string& recipientId, const std::string& itemId,
                    std::int64_t price, const std::string& currencyId);

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace scrivora
