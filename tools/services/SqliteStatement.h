#pragma once
// A prepared SQLite statement, finalised on every path; the stores' one way to run SQL with
// bound values (never text pasted into the SQL).
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace scrivora {

// A prepared statement finalised on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindBlob(int index, const std::string& data) {
        sqlite3_bind_blob(stmt_, index, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(stmt_); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Every connection of the services to their database: a writer waits up to 5 s for the
// lock; commits in WAL mode do not wait for the disk (a crash of the machine may lose the
// last commits, never the database), so one slow fsync does not hold up every request.
inline void ConfigureConnection(sqlite3* db) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
}

// A write transaction that takes the write lock at its start (waiting out the busy time-out),
// so a read followed by a write cannot fail half-way because another connection wrote in
// between; rolled back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(sqlite3* db)
        : db_(db), open_(sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK) {}
    ~WriteTransaction() {
        if (open_) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    explicit operator bool() const { return open_; }
    bool Commit() {
        if (!open_) return false;
        open_ = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK;
        return !open_;
    }

private:
    sqlite3* db_;
    bool open_;
};

}  // namespace scrivora
