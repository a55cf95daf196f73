#include "platform/runtime/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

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

}  // namespace

struct SqliteKeyValueStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, remove, removeAll}) sqlite3_finalize(s);
    }
};

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenDefault() {
    if (FileStatus status = AppFolders::EnsureProductFolder(); !status.Ok()) RuntimeLog::Error(status.message);
    return std::make_unique<SqliteKeyValueStore>(AppFolders::ProductFolder() / kDefaultFileName);
}

bool SqliteKeyValueStore::Open() {
    if (file_.has_parent_path()) {
        if (FileStatus status = FileHelper::CreateDirectories(file_.parent_path()); !status.Ok()) {
            RuntimeLog::Error("Preferences cannot be stored: " + status.message);
            return false;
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
        FailOver("open");
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // WAL with NORMAL sync: a committed write is in the log file before the call returns
    // (safe against a crash of the program); Save() checkpoints with a sync for power loss.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
    for (const char* sql : setup) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            FailOver("set up");
            return false;
        }
    }
    statements_ = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> prepared[] = {
        {&statements_->get, "SELECT value FROM preferences WHERE key = ?1"},
        {&statements_->set,
         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&statements_->remove, "DELETE FROM preferences WHERE key = ?1"},
        {&statements_->removeAll, "DELETE FROM preferences"},
    };
    for (const auto& [slot, sql] : prepared) {
        if (sqlite3_prepare_v2(db_, sql, -1, slot, nullptr) != SQLITE_OK) {
            FailOver("prepare");
            return false;
        }
    }
    return true;
}

void SqliteKeyValueStore::Close() {
    statements_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void SqliteKeyValueStore::FailOver(const std::string& what) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    RuntimeLog::Error("Preference file '" + file_.string() + "' cannot be used (" + what + ": " + reason +
                      "); preferences are kept in memory for this run and the file is left as it is");
    Close();
}

bool SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    RuntimeLog::Error(std::string("Preference ") + what + " failed: " + sqlite3_errmsg(db_));
    return false;
}

bool SqliteKeyValueStore::SeekRow(const std::string& key) const {
    sqlite3_stmt* get = statements_->get;
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return true;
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
    sqlite3_bind_double(set, 2, static_cast<double>(value));  // float → double is exact
    RunWrite(set, "write");
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (db_ == nullptr) return fallback_.SetString(key, value);
    sqlite3_stmt* set = statements_->set;
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    RunWrite(set, "write");
}

std::optional<std::int32_t> SqliteKeyValueStore::GetInt(const std::string& key) const {
    if (db_ == nullptr) return fallback_.GetInt(key);
    if (!SeekRow(key)) return std::nullopt;
    sqlite3_stmt* get = statements_->get;
    std::optional<std::int32_t> result;
    if (sqlite3_column_type(get, 0) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(get, 0);
        // A value out of range can only come from an edited file: read it as absent.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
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
        result = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get, 0)));
    }
    sqlite3_reset(get);
    return result;
}

void SqliteKeyValueStore::Save() {
    if (db_ == nullptr) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
        RuntimeLog::Warn(std::string("Preferences could not be flushed: ") + sqlite3_errmsg(db_));
    }
}

}  // namespace scrivora::platform
