#pragma once
// The word lists held on this client's device: the lists with a row in the local browser
// (own, subscribed, built-in), the ids the player is subscribed to on the hub, and the
// lookup by id that the lobby and the word loader use before they ask the hub.
//
// Hosted lists are keyed by SaveId: hosting a record again replaces the older record of
// that SaveId, a removal takes every occurrence, and a new local browser starts from an
// empty set, so a deleted or outdated record is never found. The subscriptions stay for the
// run. One registry per client (the composition root owns it). Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "match/wordlist/ZoWordlist.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class LocalWordlistBrowser;

class ZoIO;

class WordlistRegistry {
public:
    // The word loader's built-in lists, in its order; empty: none.
    using BuiltInSource = Callback<std::vector<std::shared_ptr<ZoWordlist>>()>;

    // Over the client's file layout (its own and cached lists), which must outlive it.
    explicit WordlistRegistry(ZoIO& files, BuiltInSource builtIns = {})
        : files_(files), builtIns_(std::move(builtIns)) {}
    // The client's composition goes before its scenes at shutdown: an open browser forgets
    // the registry then instead of reaching back into it.
    ~WordlistRegistry();
    WordlistRegistry(const WordlistRegistry&) = delete;
    WordlistRegistry& operator=(const WordlistRegistry&) = delete;

    // Adds the record, replacing a hosted record of the same SaveId in its place; a
    // record without SaveId first gets a new one.
    void Host(const std::shared_ptr<ZoWordlist>& list);
    // Takes every hosted record with this SaveId out; the list's id leaves the
    // subscriptions. True when one was hosted.
    bool Remove(const ZoWordlist& list);
    // A new local browser starts: the hosted lists are emptied, the subscriptions kept.
    void BeginBrowser() { hosted_.clear(); }
    // The local browser initialised last, which saves and subscriptions report to; none
    // while no browser is open.
    LocalWordlistBrowser* OpenBrowser() const { return openBrowser_; }
    void SetOpenBrowser(LocalWordlistBrowser* browser) { openBrowser_ = browser; }

    const std::vector<std::shared_ptr<ZoWordlist>>& HostedLists() const { return hosted_; }
    std::vector<std::shared_ptr<ZoWordlist>> BuiltInLists() const {
        return builtIns_ ? builtIns_() : std::vector<std::shared_ptr<ZoWordlist>>{};
    }
    std::set<std::string>& SubscribedLists() { return subscribed_; }
    const std::set<std::string>& SubscribedLists() const { return subscribed_; }

    // The list with this id on the device, without any network access: a built-in list
    // by id, a hosted list by id, a hosted list by SaveId, then a cached download younger
    // than 30 days (a new record on every call). Null when none is found.
    std::shared_ptr<ZoWordlist> HasWordlistLocally(std::string_view id) const;
    bool HasWordlistLocally(std::string_view id, std::shared_ptr<ZoWordlist>& list) const {
        list = HasWordlistLocally(id);
        return list != nullptr;
    }
    // The hosted record of this SaveId gets the new id; nothing when none is hosted.
    void UpdateWordlistId(std::string_view saveId, const std::string& newId);

    // Every own file of the product folder, parsed, SaveId from the file name; a file that
    // cannot be read or parsed is logged and skipped (it stays on disk).
    std::vector<std::shared_ptr<ZoWordlist>> LoadOwnFiles() const;

private:
    ZoIO& files_;
    LocalWordlistBrowser* openBrowser_ = nullptr;
    BuiltInSource builtIns_;
    std::vector<std::shared_ptr<ZoWordlist>> hosted_;
    std::set<std::string> subscribed_;
};

}  // namespace scrivora
