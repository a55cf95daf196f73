// The backend stand-in's inventories and currencies in SQLite.
#include "tools/services/EconomyStore.h"

#include <stdexcept>

#include "tools/services/SqliteStatement.h"

namespace scrivora {

// Keeps one SQLite table of amounts keyed by account and item, in which a currency is a row like
// any other item. The constructor opens or creates the database and makes sure the table exists;
// every public call then takes the one mutex and prepares, binds and steps its own statements. A
// missing row reads as zero. Gift needs several statements to succeed together, so it alone wraps
// them in an explicit transaction.
EconomyStore::EconomyStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message lives in it,
        // so it is copied before the close. A null handle means none could be allocated.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // The destructor does not run for a constructor that throws, so the handle has to be
        // closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the economy database " + path + ": " + why);
    }
    ConfigureConnection(db_);
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS economy_inventory (master_id TEXT NOT NULL, item_id TEXT NOT NULL, "
                     "amount INTEGER NOT NULL, PRIMARY KEY (master_id, item_id));",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot create the economy tables in " + path);
    }
}

EconomyStore::~EconomyStore() { sqlite3_close(db_); }

// Each insert commits by itself, so false can leave the earlier items granted. Calling again with
// the same list is harmless, and an empty list returns true.
bool EconomyStore::GrantCharacters(const std::string& masterId, const std::vector<std::string>& itemIds) {
    std::lock_guard lock(mutex_);
    for (const auto& item : itemIds) {
        // DO NOTHING leaves any existing row alone, even one whose amount is 0.
        Statement insert(db_,
                         "INSERT INTO economy_inventory (master_id, item_id, amount) VALUES (?1, ?2, 1) "
                         "ON CONFLICT(master_id, item_id) DO NOTHING;");
        if (!insert) return false;
        insert.Bind(1, masterId);
        insert.Bind(2, item);
        if (insert.Step() != SQLITE_DONE) return false;
    }
    return true;
}

bool EconomyStore::SetAmount(const std::string& masterId, const std::string& itemId, std::int64_t amount) {
    std::lock_guard lock(mutex_);
    // Updating in place keeps the row's rowid, so the item keeps its position in Page; the new
    // amount replaces the old one and is not added to it.
    Statement upsert(db_,
                     "INSERT INTO economy_inventory (master_id, item_id, amount) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(master_id, item_id) DO UPDATE SET amount = excluded.amount;");
    if (!upsert) return false;
    upsert.Bind(1, masterId);
    upsert.Bind(2, itemId);
    upsert.Bind(3, amount);
    return upsert.Step() == SQLITE_DONE;
}

std::vector<std::pair<std::string, std::int64_t>> EconomyStore::Page(const std::string& masterId, std::int64_t offset,
                                                                     std::int64_t count) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::int64_t>> items;
    // The table has a text key and therefore a separate rowid, which grows with each new row and
    // so gives the grant order.
    Statement select(db_,
                     "SELECT item_id, amount FROM economy_inventory WHERE master_id = ?1 ORDER BY rowid "
                     "LIMIT ?2 OFFSET ?3;");
    if (!select) return items;
    select.Bind(1, masterId);
    // LIMIT comes before OFFSET in the SQL, so the binding order is the reverse of the parameters:
    // offset 20 with count 10 gives the 21st to 30th rows.
    select.Bind(2, count);
    select.Bind(3, offset);
    while (select.Step() == SQLITE_ROW) items.emplace_back(select.Text(0), select.Int(1));
    return items;
}

// Counts rows, not amounts, so items at 0 are included, just as Page returns them.
std::int64_t EconomyStore::Count(const std::string& masterId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT COUNT(*) FROM economy_inventory WHERE master_id = ?1;");
    if (!select) return 0;
    select.Bind(1, masterId);
    return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

std::int64_t EconomyStore::Amount(const std::string& masterId, const std::string& itemId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT amount FROM economy_inventory WHERE master_id = ?1 AND item_id = ?2;");
    if (!select) return 0;
    select.Bind(1, masterId);
    select.Bind(2, itemId);
    return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

EconomyStore::GiftResult EconomyStore::Gift(const std::string& senderId, const std::string& recipientId,
                                            const std::string& itemId, std::int64_t price,
                                            const std::string& currencyId) {
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock now, so no other connection can change the balance between
    // the check and the charge.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return GiftResult::Failed;
    const auto rollback = [this](GiftResult result) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return result;
    };
    // Repeats Amount's query because calling Amount would lock mutex_ a second time, and
    // std::mutex is not recursive.
    const auto amountOf = [this](const std::string& who, const std::string& item) -> std::int64_t {
        Statement select(db_, "SELECT amount FROM economy_inventory WHERE master_id = ?1 AND item_id = ?2;");
        if (!select) return -1;
        select.Bind(1, who);
        select.Bind(2, item);
        return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
    };
    if (amountOf(recipientId, itemId) > 0) return rollback(GiftResult::AlreadyOwned);
    // A balance equal to the price is enough: 50 against 50 goes on and leaves 0, while 49 is
    // refused.
    if (amountOf(senderId, currencyId) < price) return rollback(GiftResult::NotEnoughInk);
    Statement charge(db_, "UPDATE economy_inventory SET amount = amount - ?3 WHERE master_id = ?1 AND item_id = ?2;");
    if (!charge) return rollback(GiftResult::Failed);
    charge.Bind(1, senderId);
    charge.Bind(2, currencyId);
    charge.Bind(3, price);
    if (charge.Step() != SQLITE_DONE) return rollback(GiftResult::Failed);
    // Unlike GrantCharacters, this must overwrite: the recipient may have a row at 0, which passed
    // the ownership check and has to become 1.
    Statement grant(db_,
                    "INSERT INTO economy_inventory (master_id, item_id, amount) VALUES (?1, ?2, 1) "
                    "ON CONFLICT(master_id, item_id) DO UPDATE SET amount = 1;");
    if (!grant) return rollback(GiftResult::Failed);
    grant.Bind(1, recipientId);
    grant.Bind(2, itemId);
    if (grant.Step() != SQLITE_DONE) return rollback(GiftResult::Failed);
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail, hence
    // the rollback.
    if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return rollback(GiftResult::Failed);
    return GiftResult::Ok;
}

}  // namespace scrivora
