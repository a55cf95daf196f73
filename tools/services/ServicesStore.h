#pragma once
// The services' state in SQLite: tracker issues with their fields and attachments. Safe
// from any thread (the server handles requests on several); every call is one statement
// or one transaction under the store's lock.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace scrivora {

struct StoredAttachment {
    std::int64_t id = 0;
    std::string fileName;
    std::string contentType;
    std::string data;
};

struct StoredIssue {
    std::int64_t id = 0;
    std::string key;  // project key, "-", number within the project
    std::string project;
    std::string fieldsJson;                     // the "fields" object as it arrived (compact)
    std::vector<StoredAttachment> attachments;  // in arrival order
};

class ServicesStore {
public:
    // Opens (or creates) the database; ":memory:" keeps it for this process only. Throws
    // std::runtime_error when it cannot be opened: the process cannot serve without it.
    explicit ServicesStore(const std::string& path);
    ~ServicesStore();
    ServicesStore(const ServicesStore&) = delete;
    ServicesStore& operator=(const ServicesStore&) = delete;

    // The new issue's id and key; nothing when the write failed.
    std::optional<StoredIssue> CreateIssue(const std::string& project, const std::string& fieldsJson);
    bool IssueExists(std::int64_t id) const;
    std::optional<std::int64_t> AddAttachment(std::int64_t issueId, const std::string& fileName,
                                              const std::string& contentType, const std::string& data);
    // With attachments (their data included when `withData`).
    std::optional<StoredIssue> Issue(std::int64_t id, bool withData = true) const;
    std::optional<StoredAttachment> Attachment(std::int64_t id) const;
    std::vector<std::int64_t> IssueIds() const;

private:
    bool Exec(const char* sql) const;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace scrivora
