// The word-list hub's lists in SQLite; searches match in the program, so the search text is never
// part of a statement.
#include "tools/services/WordlistHubStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/codec/ProtoCodec.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/text/CaseMapping.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {
namespace {

// The whole list goes into the record blob, and the other columns of hub_lists repeat the parts
// that queries filter or sort on. The string is built from the byte range, so zero bytes inside
// the record are kept.
std::string Encode(const ZoWordlist& list) {
    const platform::Bytes bytes = platform::proto::Encode(list);
    return std::string(bytes.begin(), bytes.end());
}

// Gives nothing when the bytes do not parse. Find then reports the list as not found, while Search
// and OwnAndSubscribed leave the row out, so one damaged record does not fail a whole query.
std::optional<ZoWordlist> Decode(const std::string& body) {
    ZoWordlist list;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    if (!platform::proto::DecodeInto(std::span(bytes, body.size()), list)) return std::nullopt;
    return list;
}

}  // namespace

// FULLMUTEX lets several threads share the connection call by call. The store still needs mutex_,
// because its methods run sequences that must not interleave, such as checking a code and then
// inserting it.
WordlistHubStore::WordlistHubStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails, and the destructor does not run
        // after a throwing constructor, so each failure path here closes the handle itself.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the word-list hub's database " + path);
    }
    ConfigureConnection(db_);
    // Runs at every start. IF NOT EXISTS leaves existing tables as they are, so a column added to
    // this text does not reach a database that already has the table.
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS hub_lists (id TEXT PRIMARY KEY, author TEXT NOT NULL, author_nick "
                     "TEXT NOT NULL, name TEXT NOT NULL, lang INTEGER NOT NULL, words INTEGER NOT NULL, popularity "
                     "INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL, temporary INTEGER NOT NULL, deleted "
                     "INTEGER NOT NULL DEFAULT 0, record BLOB NOT NULL);"
                     "CREATE TABLE IF NOT EXISTS hub_subscriptions (player TEXT NOT NULL, list TEXT NOT NULL, "
                     "PRIMARY KEY (player, list));"
                     "CREATE TABLE IF NOT EXISTS hub_temp_uploads (uploader TEXT NOT NULL, at_ms INTEGER NOT NULL, "
                     "bytes INTEGER NOT NULL);"
                     "CREATE INDEX IF NOT EXISTS hub_temp_uploads_by_uploader ON hub_temp_uploads (uploader, at_ms);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot create the word-list hub's tables in " + path);
    }
}

// sqlite3_close refuses while a prepared statement is still open, so no Statement may be kept
// beyond the method that creates it.
WordlistHubStore::~WordlistHubStore() { sqlite3_close(db_); }

// Call with mutex_ held: the code is only known to be free until another thread inserts a row.
// Gives nothing when random bytes or the statement fail, or when 64 codes in a row were taken.
std::optional<std::string> WordlistHubStore::FreshCode() const {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string code;
        // One draw of 16 bytes may yield too few characters because some bytes are dropped, so
        // drawing goes on until the code is full.
        while (code.size() < kCodeLength) {
            const auto bytes = platform::RandomBytes(16);
            if (!bytes) return std::nullopt;
            // Each character comes from exactly four byte values: 0, 62, 124 and 186 all give 'A'.
            // Without the limit, 248 would give 'A' a fifth time and make the first eight letters
            // more frequent.
            for (const auto b : *bytes)
                if (b < 248 && code.size() < kCodeLength) code.push_back(kAlphabet[b % 62]);  // 248 = 4 × 62: no bias
        }
        // Deleted lists keep their rows, so their codes count as taken too and an old code never
        // comes to mean another list.
        Statement taken(db_, "SELECT 1 FROM hub_lists WHERE id = ?1;");
        if (!taken) return std::nullopt;
        taken.Bind(1, code);
        if (taken.Step() != SQLITE_ROW) return code;
    }
    return std::nullopt;
}

// Only takes the lock. InsertTemporary already holds it and must call InsertLocked instead, since
// std::mutex cannot be locked twice by one thread.
bool WordlistHubStore::Insert(ZoWordlist& list, bool temporary) {
    std::lock_guard lock(mutex_);
    return InsertLocked(list, temporary);
}

// The lock is held from the count to the record of the upload, so two uploads of one account at
// the same time cannot both take its last place.
WordlistHubStore::TemporaryResult WordlistHubStore::InsertTemporary(ZoWordlist& list, const std::string& uploader,
                                                                    std::size_t bytes, std::int64_t nowMs,
                                                                    const TemporaryQuota& quota) {
    std::lock_guard lock(mutex_);
    // Drops the expired uploads of all accounts, which is why the count below needs no time
    // condition. With a window of 3,600,000 ms and nowMs 10,000,000, rows at 6,400,000 or earlier
    // go.
    Statement prune(db_, "DELETE FROM hub_temp_uploads WHERE at_ms <= ?1;");
    if (!prune) return TemporaryResult::Failed;
    prune.Bind(1, nowMs - quota.windowMs);
    prune.Step();
    // SUM over no rows is NULL, so COALESCE gives an account without recent uploads 0 bytes.
    Statement used(db_, "SELECT COUNT(*), COALESCE(SUM(bytes), 0) FROM hub_temp_uploads WHERE uploader = ?1;");
    if (!used) return TemporaryResult::Failed;
    used.Bind(1, uploader);
    if (used.Step() != SQLITE_ROW) return TemporaryResult::Failed;
    // Reaching a limit exactly is allowed. With maxUploads 20, 19 earlier uploads give 20 and
    // pass, while 20 give 21 and are refused. With maxBytes 4,194,304, 3,900,000 used plus 300,000
    // makes 4,200,000 and is refused.
    if (used.Int(0) + 1 > quota.maxUploads || static_cast<std::size_t>(used.Int(1)) + bytes > quota.maxBytes)
        return TemporaryResult::OverQuota;
    if (!InsertLocked(list, true)) return TemporaryResult::Failed;
    // Written only after the list is stored, so an upload refused for its quota uses up none of
    // it.
    Statement record(db_, "INSERT INTO hub_temp_uploads (uploader, at_ms, bytes) VALUES (?1, ?2, ?3);");
    if (!record) return TemporaryResult::Failed;
    record.Bind(1, uploader);
    record.Bind(2, nowMs);
    record.Bind(3, static_cast<std::int64_t>(bytes));
    return record.Step() == SQLITE_DONE ? TemporaryResult::Stored : TemporaryResult::Failed;
}

// The caller holds mutex_. The deleted column is not named, so it takes its default of 0.
bool WordlistHubStore::InsertLocked(ZoWordlist& list, bool temporary) {
    const auto code = FreshCode();
    if (!code) return false;
    // Must come before Encode below, so that the record itself carries the new code.
    list.Id = *code;
    Statement insert(db_,
                     "INSERT INTO hub_lists (id, author, author_nick, name, lang, words, popularity, updated_at, "
                     "temporary, record) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);");
    if (!insert) return false;
    insert.Bind(1, list.Id);
    insert.Bind(2, list.CreatedById);
    insert.Bind(3, list.CreatedByNick);
    insert.Bind(4, list.Name);
    insert.Bind(5, static_cast<std::int64_t>(list.Lang));
    insert.Bind(6, static_cast<std::int64_t>(list.Words.size()));
    insert.Bind(7, static_cast<std::int64_t>(list.Popularity));
    insert.Bind(8, list.UpdatedAt);
    insert.Bind(9, std::int64_t{temporary ? 1 : 0});
    insert.BindBlob(10, Encode(list));
    return insert.Step() == SQLITE_DONE;
}

// Author, popularity and the temporary mark are not in the SET list and so survive an update. The
// popularity inside the new record does not matter, because readers take it from the column.
bool WordlistHubStore::Replace(const ZoWordlist& list) {
    std::lock_guard lock(mutex_);
    Statement update(db_,
                     "UPDATE hub_lists SET author_nick = ?2, name = ?3, lang = ?4, words = ?5, updated_at = ?6, record "
                     "= ?7 WHERE id = ?1 AND deleted = 0;");
    if (!update) return false;
    update.Bind(1, list.Id);
    update.Bind(2, list.CreatedByNick);
    update.Bind(3, list.Name);
    update.Bind(4, static_cast<std::int64_t>(list.Lang));
    update.Bind(5, static_cast<std::int64_t>(list.Words.size()));
    update.Bind(6, list.UpdatedAt);
    update.BindBlob(7, Encode(list));
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count tells whether
    // a live list had this id. The count belongs to the connection and must be read before the
    // lock is released.
    return update.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

// Also returns deleted and temporary lists, with their marks set. Callers must check the marks
// themselves.
std::optional<HubListRow> WordlistHubStore::Find(const std::string& id) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT record, popularity, temporary, deleted FROM hub_lists WHERE id = ?1;");
    if (!select) return std::nullopt;
    select.Bind(1, id);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    auto list = Decode(select.Text(0));
    if (!list) return std::nullopt;
    HubListRow row;
    row.list = std::move(*list);
    // CountUse raises only the column, so the number inside the record falls behind and is
    // overwritten here.
    row.list.Popularity = static_cast<std::int32_t>(select.Int(1));
    row.temporary = select.Int(2) != 0;
    row.deleted = select.Int(3) != 0;
    return row;
}

// The row stays, so Find can still report the list as deleted. Subscriptions stay as well, and
// OwnAndSubscribed filters such lists out.
bool WordlistHubStore::MarkDeleted(const std::string& id) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE hub_lists SET deleted = 1 WHERE id = ?1;");
    if (!update) return false;
    update.Bind(1, id);
    return update.Step() == SQLITE_DONE;
}

// The increment happens inside the statement, so no use is lost between a read and a write. It
// stops at the largest 32-bit value because readers narrow the column to std::int32_t.
bool WordlistHubStore::CountUse(const std::string& id) {
    std::lock_guard lock(mutex_);
    Statement update(db_,
                     "UPDATE hub_lists SET popularity = popularity + 1 WHERE id = ?1 AND popularity < 2147483647;");
    if (!update) return false;
    update.Bind(1, id);
    return update.Step() == SQLITE_DONE;
}

// Temporary lists do not count, and deleting a published list frees its place under the author's
// limit.
int WordlistHubStore::CountByAuthor(const std::string& authorId) const {
    std::lock_guard lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM hub_lists WHERE author = ?1 AND temporary = 0 AND deleted = 0;");
    if (!count) return 0;
    count.Bind(1, authorId);
    return count.Step() == SQLITE_ROW ? static_cast<int>(count.Int(0)) : 0;
}

// Walks the rows in SQL order and filters them one by one until the page is full. The second sort
// key, rowid or id, fixes the order of lists with equal dates or popularity, so that successive
// pages agree.
std::vector<ZoWordlist> WordlistHubStore::Search(const WordlistRequest& request, bool recent, int limit) const {
    std::lock_guard lock(mutex_);
    // Titles and nicks are matched without regard to case, in the program and not in SQL,
    // so the search text is never part of a statement.
    Statement select(db_, recent
                              ? "SELECT record, popularity, name, author_nick, lang FROM hub_lists WHERE temporary = 0 "
                                "AND deleted = 0 AND words >= ?1 ORDER BY updated_at DESC, rowid DESC;"
                              : "SELECT record, popularity, name, author_nick, lang FROM hub_lists WHERE temporary = 0 "
                                "AND deleted = 0 AND words >= ?1 ORDER BY popularity DESC, id;");
    std::vector<ZoWordlist> found;
    if (!select) return found;
    select.Bind(1, std::int64_t{request.MinWords});
    const std::string title = platform::ToLower(request.TitlePart, "en");
    const std::string author = platform::ToLower(request.AuthorPart, "en");
    // A negative start index counts as 0.
    std::int64_t skip = std::max(request.FromIdx, 0);
    while (select.Step() == SQLITE_ROW && static_cast<int>(found.size()) < limit) {
        const auto lang = static_cast<Language>(select.Int(4));
        // An empty language list means every language.
        if (!request.Langs.empty() &&
            std::find(request.Langs.begin(), request.Langs.end(), lang) == request.Langs.end())
            continue;
        // Both parts match anywhere in the text, and an empty part matches everything. "ani" finds
        // "Animals" and "Botanic".
        if (!title.empty() && platform::ToLower(select.Text(2), "en").find(title) == std::string::npos) continue;
        if (!author.empty() && platform::ToLower(select.Text(3), "en").find(author) == std::string::npos) continue;
        // Comes after the filters because FromIdx counts matching lists, not rows. With FromIdx 2
        // and the matches A, B, C and D, the page starts at C.
        if (skip > 0) {
            --skip;
            continue;
        }
        auto list = Decode(select.Text(0));
        if (!list) continue;
        list->Popularity = static_cast<std::int32_t>(select.Int(1));
        found.push_back(std::move(*list));
    }
    return found;
}

// One query with OR returns a list once even when the player both wrote it and subscribed to it.
std::vector<ZoWordlist> WordlistHubStore::OwnAndSubscribed(const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_,
                     "SELECT record, popularity FROM hub_lists WHERE temporary = 0 AND deleted = 0 AND (author = ?1 OR "
                     "id IN (SELECT list FROM hub_subscriptions WHERE player = ?1)) ORDER BY id;");
    std::vector<ZoWordlist> found;
    if (!select) return found;
    select.Bind(1, playerId);
    while (select.Step() == SQLITE_ROW) {
        auto list = Decode(select.Text(0));
        if (!list) continue;
        list->Popularity = static_cast<std::int32_t>(select.Int(1));
        found.push_back(std::move(*list));
    }
    return found;
}

// Subscribing twice hits the primary key, is ignored and still succeeds. Whether the list exists
// is not checked here; the route does that first.
bool WordlistHubStore::Subscribe(const std::string& playerId, const std::string& listId) {
    std::lock_guard lock(mutex_);
    Statement insert(db_, "INSERT OR IGNORE INTO hub_subscriptions (player, list) VALUES (?1, ?2);");
    if (!insert) return false;
    insert.Bind(1, playerId);
    insert.Bind(2, listId);
    return insert.Step() == SQLITE_DONE;
}

// Removing a subscription that does not exist succeeds too, so a repeated request does no harm.
bool WordlistHubStore::Unsubscribe(const std::string& playerId, const std::string& listId) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM hub_subscriptions WHERE player = ?1 AND list = ?2;");
    if (!remove) return false;
    remove.Bind(1, playerId);
    remove.Bind(2, listId);
    return remove.Step() == SQLITE_DONE;
}

}  // namespace scrivora
