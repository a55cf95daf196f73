#pragma once
// The preference store kept in one SQLite file (by default "preferences.sqlite" in the
// product folder). Every Set is its own committed transaction in write-ahead-log mode,
// so a write that returned survives a crash of the program; Save() also forces the log
// into the database file on disk.
//
// A file that is not a database, is damaged or holds a table of another shape is set
// aside (renamed "<file>.damaged-<reason>-<UTC time>", kept for a report) and a fresh file
// takes its place with every preference that could still be read from it; SetAside() then
// tells so, for the player to be told once. A file that cannot be opened (busy, no access)
// is reported and left untouched; the store then keeps values in memory for this run
// (IsPersistent() is false).
#include <filesystem>
#include <memory>
#include <optional>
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

    struct SetAsideFile {
        std::filesystem::path path;  // where the unusable file went
        std::string reason;          // "not-a-database", "corrupt" or "wrong-table"
        std::size_t keptPreferences = 0;
    };

    bool IsPersistent() const { return db_ != nullptr; }
    // The unusable file this store set aside when it opened; none when the file was usable.
    const std::optional<SetAsideFile>& SetAside() const { return setAside_; }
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

    enum class OpenOutcome { Ok, Damaged, Unusable };
    OpenOutcome Open();
    // A failed step of Open: Damaged for a file to set aside, else the in-memory fallback.
    OpenOutcome Fail(const std::string& what);
    OpenOutcome Damaged(const std::string& reason, const std::string& detail);
    // SQLite's quick check: "ok" or the first fault found; none when it could not run.
    std::optional<std::string> QuickCheck() const;
    // The file has no preferences table yet, or one our statements can run on.
    bool TableFits() const;
    void SetAsideAndStartFresh();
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
    std::string damage_;
    std::optional<SetAsideFile> setAside_;
};

}  // namespace scrivora::platform
