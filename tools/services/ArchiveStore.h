#pragma once
// The image archive's records: every drawing that "/submitp" accepted, as it arrived (the
// record's Protocol Buffers bytes) with its word, language, mode and stroke count. SQLite,
// table archive_images in the services' database. Thread-safe.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace scrivora {

struct ArchivedImage {
    std::int64_t id = 0;
    std::string word;
    std::int64_t language = 0;
    std::int64_t gameMode = 0;
    std::int64_t strokes = 0;
    std::string body;
};

class ArchiveStore {
public:
    // std::runtime_error when the database cannot be opened.
    explicit ArchiveStore(const std::string& path);
    ~ArchiveStore();
    ArchiveStore(const ArchiveStore&) = delete;
    ArchiveStore& operator=(const ArchiveStore&) = delete;

    bool Add(const ArchivedImage& image);
    std::vector<ArchivedImage> All() const;

private:
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace scrivora
