#pragma once
// A key -> list-of-values map. The first Add of a key creates its list; lists keep
// their values in order of addition, duplicates included, and are handed out live.
// Keys enumerate in the order they were first added. Not thread-safe.
#include <algorithm>
#include <vector>

#include "core/collections/InsertionOrderedMap.h"

namespace scrivora {

template <typename K, typename V>
class MultiValueDictionary {
public:
    using List = std::vector<V>;

    void Add(const K& id, V val) {
        if (List* list = map_.Find(id)) {
            list->push_back(std::move(val));
        } else {
            map_.Set(id, List{std::move(val)});
        }
    }

    // Removes the key with its whole list.
    bool Remove(const K& id) { return map_.Remove(id); }

    // Removes the first value equal to val; the key stays even when its list empties.
    // A missing key is a caller's error (KeyNotFoundError).
    bool RemoveEntry(const K& key, const V& val) {
        List& list = map_.At(key);
        const auto it = std::find(list.begin(), list.end(), val);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    // The key's live list, or nullptr.
    List* TryGetValue(const K& id) { return map_.Find(id); }
    const List* TryGetValue(const K& id) const { return map_.Find(id); }
    bool TryGetValue(const K& id, List*& values) {
        values = map_.Find(id);
        return values != nullptr;
    }

    bool ContainsKey(const K& id) const { return map_.Contains(id); }
    void Clear() { map_.Clear(); }

    // The live list of a present key; a missing key is a caller's error.
    List& operator[](const K& key) { return map_.At(key); }
    const List& operator[](const K& key) const { return map_.At(key); }
    // Stores value as the key's list (insert or replace).
    void Set(const K& key, List value) { map_.Set(key, std::move(value)); }

    std::size_t Count() const { return map_.Count(); }
    auto Keys() const { return map_.Keys(); }
    auto Values() const { return map_.Values(); }

    auto begin() { return map_.begin(); }
    auto end() { return map_.end(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    InsertionOrderedMap<K, List> map_;
};

}  // namespace scrivora
