// The lists held on this device; only hub codes name cached files.
#include "sketchbook/wordlists/WordlistRegistry.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"

namespace scrivora {

// Holds the device's lists and answers id lookups from memory before it turns to disk. Host keeps
// one record per SaveId and refuses null, which lets the other loops dereference hosted_ entries
// unchecked. Registry and open browser point at each other, so the destructor has the browser drop
// its side. Lists read from disk are returned without being hosted.
WordlistRegistry::~WordlistRegistry() {
    if (openBrowser_ != nullptr) openBrowser_->ForgetRegistry();
}

void WordlistRegistry::Host(const std::shared_ptr<ZoWordlist>& list) {
    if (!list) return;
    // The SaveId must exist before the search, since `same` compares by it.
    if (list->SaveId.empty()) list->AssignTemp();
    const auto same = [&](const std::shared_ptr<ZoWordlist>& held) { return held->SaveId == list->SaveId; };
    const auto first = std::find_if(hosted_.begin(), hosted_.end(), same);
    if (first == hosted_.end()) {
        hosted_.push_back(list);
        return;
    }
    *first = list;
    // Starts after the replaced entry: with SaveIds a, b, a, hosting a new a leaves the new a,
    // then b.
    hosted_.erase(std::remove_if(std::next(first), hosted_.end(), same), hosted_.end());
}

bool WordlistRegistry::Remove(const ZoWordlist& list) {
    // The subscription goes even when no record is hosted; the result speaks of hosted records
    // alone.
    if (!list.Id.empty()) subscribed_.erase(list.Id);
    const std::string saveId = list.SaveId;  // `list` may be one of the records taken out
    const auto before = hosted_.size();
    std::erase_if(hosted_, [&](const std::shared_ptr<ZoWordlist>& held) { return held->SaveId == saveId; });
    return hosted_.size() != before;
}

std::shared_ptr<ZoWordlist> WordlistRegistry::HasWordlistLocally(std::string_view id) const {
    if (builtIns_) {
        for (const auto& list : builtIns_()) {
            if (list && list->Id == id) return list;
        }
    }
    // Two passes let an Id match win over a SaveId match, even one that stands earlier in the
    // list.
    for (const auto& list : hosted_) {
        if (list->Id == id) return list;
    }
    for (const auto& list : hosted_) {
        if (list->SaveId == id) return list;
    }
    // Only a hub code can name a cached file; anything else is not looked up on disk.
    if (!ZoIO::IsValidWordlistId(id)) return nullptr;
    std::filesystem::path path;
    if (!files_.TryGetCachedWordlistPath(id, path)) return nullptr;
    std::string error;
    std::optional<ZoWordlist> cached = ZoWordlist::FromFile(path, error);
    if (!cached) {
        LogHelper::Error("Failed to retrieve cached wordlist: " + error);
        return nullptr;
    }
    // This copy is not hosted, so changes to it do not reach later lookups.
    return std::make_shared<ZoWordlist>(std::move(*cached));
}

void WordlistRegistry::UpdateWordlistId(std::string_view saveId, const std::string& newId) {
    for (const auto& list : hosted_) {
        // The first match is enough, as Host keeps SaveIds unique.
        if (list->SaveId == saveId) {
            list->Id = newId;
            return;
        }
    }
}

std::vector<std::shared_ptr<ZoWordlist>> WordlistRegistry::LoadOwnFiles() const {
    std::vector<std::shared_ptr<ZoWordlist>> lists;
    for (const std::filesystem::path& path : files_.GetAllWordlists()) {
        std::string error;
        std::optional<ZoWordlist> list = ZoWordlist::FromFile(path, error);
        if (!list) {
            LogHelper::Error("Could not load wordlist " + path.string() + ": " + error);
            continue;
        }
        lists.push_back(std::make_shared<ZoWordlist>(std::move(*list)));
    }
    return lists;
}

}  // namespace scrivora
