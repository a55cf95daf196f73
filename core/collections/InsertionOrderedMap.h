#pragma once
// A hash map that enumerates its entries in the order keys were first inserted (also
// after removals: a removed key simply leaves the order). Lookups, inserts and removes
// cost expected constant time; references to values stay valid until their entry is
// removed. The building block of the core's two-way, multi-value and serialisable maps.
#include <cstddef>
#include <functional>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <list>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace scrivora {

// Raised by a plain lookup of a missing key: a caller's error (the Try forms never fail).
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A live view of the keys (Index 0) or the values (Index 1) of a map's entries, in
// the map's order. (A hand-written view: clang 14 cannot use libstdc++'s views.)
template <typename Iter, std::size_t Index>
class EntryElementView {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_cvref_t<decltype(std::get<Index>(*std::declval<Iter>()))>;
        using reference = const value_type&;
        using pointer = const value_type*;

        iterator() = default;
        explicit iterator(Iter it) : it_(it) {}
        reference operator*() const { return std::get<Index>(*it_); }
        pointer operator->() const { return &std::get<Index>(*it_); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const iterator& other) const { return it_ == other.it_; }

    private:
        Iter it_{};
    };

    EntryElementView(Iter first, Iter last) : first_(first), last_(last) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(last_); }

private:
    Iter first_;
    Iter last_;
};

template <typename K, typename V, typename Hash = std::hash<K>, typename Equal = std::equal_to<K>>
class InsertionOrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using Entries = std::list<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) { *this = other; }
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
        if (this == &other) return *this;
        Clear();
        for (const auto& [key, value] : other.entries_) Set(key, value);
        return *this;
    }
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

    // Inserts at the end, or overwrites in place (the key keeps its position).
    V& Set(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            it->second->second = std::move(value);
            return it->second->second;
        }
        entries_.emplace_back(key, std::move(value));
        index_.emplace(key, std::prev(entries_.end()));
        return entries_.back().second;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }

    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw KeyNotFoundError("The given key was not present in the dictionary.");
    }
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw KeyNotFoundError("The given key was not present in the dictionary.");
    }

    bool Contains(const K& key) const { return index_.count(key) != 0; }

    bool Remove(const K& key) { return Take(key).has_value(); }

    // Removes the key and hands back its value; nullopt when it was not present.
    std::optional<V> Take(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return std::nullopt;
        std::optional<V> value(std::move(it->second->second));
        entries_.erase(it->second);
        index_.erase(it);
        return value;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
    }

    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    EntryElementView<const_iterator, 0> Keys() const { return {entries_.begin(), entries_.end()}; }
    EntryElementView<const_iterator, 1> Values() const { return {entries_.begin(), entries_.end()}; }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
    std::unordered_map<K, iterator, Hash, Equal> index_;
};

}  // namespace scrivora
