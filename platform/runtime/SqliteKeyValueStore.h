#pragma once
// The preference store kept in one SQLite file (by default "preferences.sqlite" in the
// product folder). Every Set is its own committed transaction in write-ahead-log mode,
// so a write that returned survives a crash of the program; Save() also forces the log
// into the database file on disk.
//
// A file that cannot be opened or is not a database is reported once and left untouched;
// the store then keeps values in memory for this run (IsPersistent() is false).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/MemoryKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace scrivora::platform {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* kDefaultFileName = "preferences.sqlite";

    explicit SqliteKeyValueStore(std::filesystem::path file);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    // The store in the product folder (created when missing).
    static std::unique_ptr<SqliteKeyValueStore> OpenDefault();

    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    using KeyValueStore::GetFloat;
    using KeyValueStore::GetInt;
    using KeyValueStore::GetString;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    std::optional<std::int32_t> GetInt(const std::string& key) const override;
    std::optional<float> GetFloat(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;

    void Save() override;

private:
    struct Statements;

    bool Open();
    void Close();
    // Runs a prepared write; on failure logs and moves to the in-memory fallback.
    bool RunWrite(sqlite3_stmt* statement, const char* what);
    // Positions the read statement on the key's row; false when absent or failed.
    bool SeekRow(const std::string& key) const;
    void FailOver(const std::string& what);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    MemoryKeyValueStore fallback_;
};

}  // namespace scrivora::platform
