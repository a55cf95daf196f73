#include "tools/services/EconomyStore.h"

#include <stdexcept>

#include "tools/services/SqliteStatement.h"

namespace scrivora {

EconomyStore::EconomyStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the economy database " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 5000);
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

bool EconomyStore::GrantCharacters(const std::string& masterId, const std::vector<std::string>& itemIds) {
    std::lock_guard lock(mutex_);
    for (const auto& item : itemIds) {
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
    Statement select(db_,
                     "SELECT item_id, amount FROM economy_inventory WHERE master_id = ?1 ORDER BY rowid "
                     "LIMIT ?2 OFFSET ?3;");
    if (!select) return items;
    select.Bind(1, masterId);
    select.Bind(2, count);
    select.Bind(3, offset);
    while (select.Step() == SQLITE_ROW) items.emplace_back(select.Text(0), select.Int(1));
    return items;
}

std::int64_t EconomyStore::Count(const std::string& masterId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT COUNT(*) FROM economy_inventory WHERE master_id = ?1;");
    if (!select) return 0;
    select.Bind(1, masterId);
    return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

}  // namespace scrivora
