// The preference store on SQLite: one committed transaction per Set in WAL mode, values kept with
// their own SQLite type, and a busy wait for another instance.
#include "platform/runtime/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <utility>

#include "platform/runtime/AppFolders.h"
#include "platform/runtime/FileHelper.h"
#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {

namespace {

// Another instance of the program may hold the file for a moment.
constexpr int kBusyTimeoutMs = 2000;

// The value column has no declared type, so SQLite keeps each value's own type
// (INTEGER, REAL or TEXT): that type tells an int from a float from a text.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM preferences WHERE key = ?1";
// Covers both the insert and the overwrite: a key that is already there hits the conflict and
// takes the new value, so a Set needs no lookup first.
constexpr const char* kSet =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM preferences";

}  // namespace

// Compiled once by Open and reused for each call, so whoever uses one has to reset it afterwards.
// A slot stays null until its statement is prepared.
struct SqliteKeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    // sqlite3_finalize ignores null, so this also cleans up when Open failed halfway through
    // preparing.
    ~Statements() {
        for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
    }
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    // Open has already closed the connection when it returns Damaged, so the file can be renamed.
    // After Unusable nothing more is done: db_ is null and the accessors work on fallback_.
    if (Open() == OpenOutcome::Damaged) SetAsideAndStartFresh();
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenDefault() {
    // A failure here is only logged. The constructor tries the folder again through Open and falls
    // back to memory if it still cannot be made.
    if (FileStatus status = AppFolders::EnsureProductFolder(); !status.Ok()) RuntimeLog::Error(status.message);
    return std::make_unique<SqliteKeyValueStore>(AppFolders::ProductFolder() / kDefaultFileName);
}

// The order matters: folder, file mode, connection, checks, and only then the first write to the
// database. Each way out other than Ok leaves db_ null.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::Open() {
    if (file_.has_parent_path()) {
        if (FileStatus status = FileHelper::CreateDirectories(file_.parent_path()); !status.Ok()) {
            RuntimeLog::Error("Preferences cannot be stored: " + status.message);
            return OpenOutcome::Unusable;
        }
    }
    // The preferences hold the device id that logs the account in: readable by the user only.
    // SQLite gives its journal files the database file's mode, so they follow.
    if (const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails. Fail reads the error
        // from it and then closes it.
        return Fail("open");
    }
    // Set before the first query, so the checks below also wait for a lock instead of failing at
    // once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Checked before anything is written, so a file set aside stays as it was found. Damage
    // inside the file shows only when a damaged page is read: every page is looked at now.
    const std::optional<std::string> check = QuickCheck();
    // SQLite reads the file lazily, so a file that is not a database usually passes the open and
    // first fails here. Fail tells that case from a busy file by the error code.
    if (!check) return Fail("check");
    if (*check != "ok") return Damaged("corrupt", *check);
    // Has to come before kSchema runs: CREATE TABLE IF NOT EXISTS accepts any table of that name
    // without comparing its columns.
    if (!TableFits()) return Damaged("wrong-table", "its preferences table has another shape");
    // WAL with NORMAL sync: a committed write is in the log file before the call returns
    // (safe against a crash of the program); Save() checkpoints with a sync for power loss.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
    // The table must exist before the statements below are prepared, because SQLite resolves table
    // and column names at that point.
    for (const char* sql : setup) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("set up");
    }
    statements_ = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> prepared[] = {{&statements_->get, kGet},
                                                               {&statements_->set, kSet},
                                                               {&statements_->remove, kRemove},
                                                               {&statements_->removeAll, kRemoveAll}};
    for (const auto& [slot, sql] : prepared) {
        if (sqlite3_prepare_v2(db_, sql, -1, slot, nullptr) != SQLITE_OK) return Fail("prepare");
    }
    return OpenOutcome::Ok;
}

// Tests the shape by compiling the real statements without running them. A missing key or value
// column fails, and so does a key column without a unique constraint, since ON CONFLICT(key) needs
// one.
bool SqliteKeyValueStore::TableFits() const {
    sqlite3_stmt* exists = nullptr;
    bool present = false;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", -1,
                           &exists, nullptr) == SQLITE_OK)
        present = sqlite3_step(exists) == SQLITE_ROW;
    sqlite3_finalize(exists);
    if (!present) return true;  // a new file: the schema makes it
    for (const char* sql : {kGet, kSet, kRemove, kRemoveAll}) {
        sqlite3_stmt* probe = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// Takes the detail as finished text because Close ends the connection it came from. The reason
// kept in damage_ later becomes part of the new file name and of the SetAside() report.
SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::Damaged(const std::string& reason, const std::string& detail) {
    damage_ = reason;
    RuntimeLog::Error("Preference file '" + file_.string() + "' cannot be used (" + detail + ")");
    Close();
    return OpenOutcome::Damaged;
}

std::optional<std::string> SqliteKeyValueStore::QuickCheck() const {
    sqlite3_stmt* check = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        // The text belongs to the statement and dies with sqlite3_finalize, so it is copied into
        // result first.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(check);
    return result;
}

// Statements go before the connection they were compiled on. A null db_ is also the switch that
// sends reads and writes to fallback_. Calling this twice does no harm.
void SqliteKeyValueStore::Close() {
    statements_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

SqliteKeyValueStore::OpenOutcome SqliteKeyValueStore::Fail(const std::string& what) {
    // Only a file that is not a database or is damaged is set aside; a busy, locked or
    // unreadable file is another program's or the system's matter and stays as it is.
    const int code = db_ != nullptr ? (sqlite3_errcode(db_) & 0xff) : SQLITE_NOMEM;
    // Built before Damaged or FailOver runs, as both close the connection that holds the message.
    const std::string detail = what + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    // The mask above strips extended codes to their base: 267 (a corrupt virtual table) & 0xff is
    // 11, SQLITE_CORRUPT, so variants are recognised too.
    if (code == SQLITE_NOTADB) return Damaged("not-a-database", detail);
    if (code == SQLITE_CORRUPT) return Damaged("corrupt", detail);
    FailOver(what);
    return OpenOutcome::Unusable;
}

// Must be called while db_ is still open, since it reads the error text from it. The closing Close
// is what moves the store to memory.
void SqliteKeyValueStore::FailOver(const std::string& what) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    RuntimeLog::Error("Preference file '" + file_.string() + "' cannot be used (" + what + ": " + reason +
                      "); preferences are kept in memory for this run and the file is left as it is");
    Close();
}

namespace {

// A preference read out of a damaged file, with the type SQLite kept for it.
struct SalvagedRow {
    // Tells which one of the fields below holds the value; the others keep their defaults.
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string text;
};

// Every row of the preferences table that can still be read: in storage order until the
// first damaged page, then backwards from the end, so rows on both sides of it survive.
std::map<std::string, SalvagedRow> ReadWhatIsLeft(const std::filesystem::path& file) {
    std::map<std::string, SalvagedRow> rows;
    sqlite3* db = nullptr;
    // Read-only, so that salvaging does not alter the database file that is kept for a report.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The table is WITHOUT ROWID, so key order is storage order. With keys a to f and damage
        // at c, the first pass yields a and b and stops on the error; the second yields f, e and
        // d.
        for (const char* sql :
             {"SELECT key, value FROM preferences", "SELECT key, value FROM preferences ORDER BY key DESC"}) {
            sqlite3_stmt* read = nullptr;
            // Happens when the file is no database or its table lacks these columns. Nothing was
            // compiled, so there is nothing to finalize.
            if (sqlite3_prepare_v2(db, sql, -1, &read, nullptr) != SQLITE_OK) continue;
            while (sqlite3_step(read) == SQLITE_ROW) {
                // A table of another shape may hold keys of other types. The type is asked before
                // sqlite3_column_text, which may convert the value.
                if (sqlite3_column_type(read, 0) != SQLITE_TEXT) continue;
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
                SalvagedRow row;
                row.type = sqlite3_column_type(read, 1);
                if (row.type == SQLITE_INTEGER) row.integer = sqlite3_column_int64(read, 1);
                if (row.type == SQLITE_FLOAT) row.real = sqlite3_column_double(read, 1);
                if (row.type == SQLITE_TEXT) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
                    row.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(read, 1)));
                }
                // NULL and BLOB values are dropped, as no setter writes them. emplace keeps the
                // first entry, so a row met in both passes counts once.
                if (row.type == SQLITE_INTEGER || row.type == SQLITE_FLOAT || row.type == SQLITE_TEXT)
                    rows.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(read, 0))),
                                 std::move(row));
            }
            sqlite3_finalize(read);
        }
    }
    // Needed even after a failed open, which can still leave a connection; null is accepted.
    sqlite3_close_v2(db);
    return rows;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The format gives 15 characters plus the terminator, well within the buffer. strftime writes
    // nothing usable if the text does not fit.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

void SqliteKeyValueStore::SetAsideAndStartFresh() {
    // Read before the rename: SQLite finds the write-ahead log by the database's name, so rows
    // still in "-wal" are seen only while both names match.
    const std::map<std::string, SalvagedRow> rows = ReadWhatIsLeft(file_);
    std::filesystem::path aside = file_.string() + ".damaged-" + damage_ + "-" + UtcStamp();
    std::error_code ec;
    // Two files set aside within one second would share a name; the second gets "-2", the next
    // "-3". An error from exists counts as not there and ends the loop.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = file_.string() + ".damaged-" + damage_ + "-" + UtcStamp() + "-" + std::to_string(n);
    // Used when no fresh file can be had. The memory store takes 32-bit integers, so larger ones
    // are left out here, while the fresh file below gets them unchanged.
    const auto keepInMemory = [this, &rows] {
        for (const auto& [key, row] : rows) {
            if (row.type == SQLITE_TEXT) fallback_.SetString(key, row.text);
            if (row.type == SQLITE_FLOAT) fallback_.SetFloat(key, static_cast<float>(row.real));
            if (row.type == SQLITE_INTEGER && row.integer >= std::numeric_limits<std::int32_t>::min() &&
                row.integer <= std::numeric_limits<std::int32_t>::max())
                fallback_.SetInt(key, static_cast<std::int32_t>(row.integer));
        }
    };
    if (FileStatus moved = FileHelper::Rename(file_, aside); !moved.Ok()) {
        RuntimeLog::Error("Preference file '" + file_.string() + "' cannot be set aside (" + moved.message +
                          "); preferences are kept in memory for this run and the file is left as it is");
        keepInMemory();
        return;
    }
    // The journal files belong to the damaged file: a fresh file must not replay its log.
    for (const char* journal : {"-wal", "-shm"}) {
        const std::filesystem::path from = file_.string() + journal;
        if (!std::filesystem::exists(from, ec)) continue;
        // If the journal cannot be moved it is deleted: losing it is better than having it beside
        // the fresh file.
        if (!FileHelper::Rename(from, aside.string() + journal).Ok()) std::filesystem::remove(from, ec);
    }
    // A second failure of either kind ends in memory. Setting aside is not tried again, so this
    // cannot loop.
    if (Open() != OpenOutcome::Ok) {
        Close();
        keepInMemory();
        return;
    }
    for (const auto& [key, row] : rows) {
        // Binding by the salvaged type keeps an int an int and a float a float, which the typed
        // getters depend on.
        sqlite3_stmt* set = statements_->set;
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (row.type == SQLITE_INTEGER) sqlite3_bind_int64(set, 2, row.integer);
        if (row.type == SQLITE_FLOAT) sqlite3_bind_double(set, 2, row.real);
        if (row.type == SQLITE_TEXT)
            sqlite3_bind_text(set, 2, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
        RunWrite(set, "write");
    }
    // Filled in only once the fresh file is open, so SetAside() stays empty on the in-memory paths
    // above.
    setAside_ = SetAsideFile{aside, damage_, rows.size()};
    RuntimeLog::Error("Preference file '" + file_.string() + "' was set aside as '" + aside.string() +
                      "'; a fresh one was made with the " + std::to_string(rows.size()) +
                      " preferences that could still be read");
}

// Expects the parameters to be bound already. Reset and clearing happen on failure too, so the
// next call can bind the statement afresh.
bool SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    RuntimeLog::Error(std::string("Preference ") + what + " failed: " + sqlite3_errmsg(db_));
    return false;
}

// On true the statement is left on the row: the caller reads its column and must then reset it, or
// the open read would hold back the checkpoint in Save.
bool SqliteKeyValueStore::SeekRow(const std::string& key) const {
    sqlite3_stmt* get = statements_->get;
    // SQLite refuses to bind on a statement that is still in the middle of a run.
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE just means the key is absent; other codes are real errors. The caller gets false
    // for both.
    if (rc != SQLITE_DONE) RuntimeLog::Error(std::string("Preference read failed: ") + sqlite3_errmsg(db_));
    sqlite3_reset(get);
    return false;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    if (db_ == nullptr) return fallback_.HasKey(key);
    const bool found = SeekRow(key);
    sqlite3_reset(statements_->get);
    return found;
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    if (db_ == nullptr) return fallback_.DeleteKey(key);
    sqlite3_bind_text(statements_->remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in SQLITE_DONE and is no error.
    RunWrite(statements_->remove, "delete");
}

void SqliteKeyValueStore::DeleteAll() {
    if (db_ == nullptr) return fallback_.DeleteAll();
    RunWrite(statements_->removeAll, "delete all");
}

void SqliteKeyValueStore::SetInt(const std::string& key, std::int32_t value) {
    if (db_ == nullptr) return fallback_.SetInt(key, value);
    sqlite3_stmt* set = statements_->set;
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(set, 2, value);
    RunWrite(set, "write");
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    if (db_ == nullptr) return fallback_.SetFloat(key, value);
    sqlite3_stmt* set = statements_->set;
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Stored as REAL even for a whole number such as 2.0, because the column has no type to
    // convert it, so GetInt finds no int under this key.
    sqlite3_bind_double(set, 2, static_cast<double>(value));  // float → double is exact
    RunWrite(set, "write");
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (db_ == nullptr) return fallback_.SetString(key, value);
    sqlite3_stmt* set = statements_->set;
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The length is passed explicitly, so a zero byte inside the text does not cut it short.
    sqlite3_bind_text(set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    RunWrite(set, "write");
}

std::optional<std::int32_t> SqliteKeyValueStore::GetInt(const std::string& key) const {
    if (db_ == nullptr) return fallback_.GetInt(key);
    if (!SeekRow(key)) return std::nullopt;
    sqlite3_stmt* get = statements_->get;
    std::optional<std::int32_t> result;
    // The type must match exactly: a key last written by SetFloat or SetString reads as absent
    // here, without conversion.
    if (sqlite3_column_type(get, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get, 0);
        // A value out of range can only come from an edited file: read it as absent.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            // For example 3000000000 is above 2147483647 and leaves result empty, where a plain
            // cast would give a wrong number.
            result = static_cast<std::int32_t>(v);
        }
    }
    sqlite3_reset(get);
    return result;
}

std::optional<float> SqliteKeyValueStore::GetFloat(const std::string& key) const {
    if (db_ == nullptr) return fallback_.GetFloat(key);
    if (!SeekRow(key)) return std::nullopt;
    sqlite3_stmt* get = statements_->get;
    std::optional<float> result;
    // Narrowing gives back exactly the float that SetFloat widened. A value written by SetInt is
    // INTEGER and reads as absent.
    if (sqlite3_column_type(get, 0) == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(get, 0));
    sqlite3_reset(get);
    return result;
}

std::optional<std::string> SqliteKeyValueStore::GetString(const std::string& key) const {
    if (db_ == nullptr) return fallback_.GetString(key);
    if (!SeekRow(key)) return std::nullopt;
    sqlite3_stmt* get = statements_->get;
    std::optional<std::string> result;
    if (sqlite3_column_type(get, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        // Copied before the reset below, which invalidates the pointer.
        result = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get, 0)));
    }
    sqlite3_reset(get);
    return result;
}

void SqliteKeyValueStore::Save() {
    if (db_ == nullptr) return;
    // FULL waits for other writers within the busy timeout, then copies the whole log into the
    // database file and syncs it.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        // Only a warning, since the values are already committed in the log and a later checkpoint
        // can still move them.
        RuntimeLog::Warn(std::string("Preferences could not be flushed: ") + sqlite3_errmsg(db_));
    }
}

}  // namespace scrivora::platform
