#pragma once
// The word-list hub's state: published lists (with their author, popularity and a
// deleted mark), temporary lists made for one match, and subscriptions. Lists are kept as
// their Protocol Buffers record beside the columns searches filter on. SQLite, tables
// hub_lists and hub_subscriptions in the services' database. Thread-safe.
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

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace scrivora
