#pragma once
// The word-list hub's state: published lists (with their author, popularity and a
// deleted mark), temporary lists made for one match (with who uploaded them when, for the
// per-account quota), and subscriptions. Lists are kept as
// their Protocol Buffers record beside the columns searches filter on. SQLite, tables
// hub_lists, hub_temp_uploads and hub_subscriptions in the services' database. Thread-safe.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "match/wordlist/WordlistHubMessages.h"

struct sqlite3;

namespace scrivora {

struct HubListRow {
    ZoWordlist list;  // Id, CreatedById and Popularity as the hub keeps them
    bool temporary = false;
    bool deleted = false;
};

class WordlistHubStore {
public:
    // Ids are this long, of letters and digits.
    static constexpr std::size_t kCodeLength = ZoWordlist::WORDLIST_CODE_LENGTH;

    // std::runtime_error when the database cannot be opened.
    explicit WordlistHubStore(const std::string& path);
    ~WordlistHubStore();
    WordlistHubStore(const WordlistHubStore&) = delete;
    WordlistHubStore& operator=(const WordlistHubStore&) = delete;

    // Stores the list under a fresh code (its Id is set); false when none could be made.
    bool Insert(ZoWordlist& list, bool temporary);

    // What one account may upload as temporary lists within a window.
    struct TemporaryQuota {
        int maxUploads = 20;
        std::size_t maxBytes = 4u * 1024u * 1024u;
        std::int64_t windowMs = 60 * 60 * 1000;
    };
    enum class TemporaryResult { Stored, OverQuota, Failed };
    // Stores a temporary list for `uploader` (an upload of `bytes`), unless the account's
    // uploads within the window, this one included, would pass the quota.
    TemporaryResult InsertTemporary(ZoWordlist& list, const std::string& uploader, std::size_t bytes,
                                    std::int64_t nowMs, const TemporaryQuota& quota);
    // Replaces the stored record of list.Id (kept: popularity, author).
    bool Replace(const ZoWordlist& list);
    std::optional<HubListRow> Find(const std::string& id) const;
    bool MarkDeleted(const std::string& id);
    bool CountUse(const std::string& id);
    // Live published lists of the author.
    int CountByAuthor(const std::string& authorId) const;

    // Live published lists matching the search, most popular first (recent: newest update
    // first), at most `limit` from request.FromIdx on.
    std::vector<ZoWordlist> Search(const WordlistRequest& request, bool recent, int limit) const;
    // The author's live published lists and the live lists the player subscribed to.
    std::vector<ZoWordlist> OwnAndSubscribed(const std::string& playerId) const;

    bool Subscribe(const std::string& playerId, const std::string& listId);
    bool Unsubscribe(const std::string& playerId, const std::string& listId);

private:
    std::optional<std::string> FreshCode() const;
    bool InsertLocked(ZoWordlist& list, bool temporary);

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace scrivora
