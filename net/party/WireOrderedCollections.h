#pragma once
// A set and a map that enumerate in insertion order: the order in which the shared match
// records write their sets and maps. Both fit the record codec (set-like and map-like).
// Membership is a hash lookup, so decoding a hostile body with many elements stays linear;
// removal is linear in the size (the sets hold player ids).
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace scrivora {

template <class T>
class WireOrderedSet {
public:
    using key_type = T;
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    WireOrderedSet() = default;
    WireOrderedSet(std::initializer_list<T> values) {
        for (const T& value : values) insert(value);
    }

    // False when the value was present (it keeps its place).
    bool insert(T value) {
        if (!index_.insert(value).second) return false;
        order_.push_back(std::move(value));
        return true;
    }
    bool erase(const T& value) {
        if (index_.erase(value) == 0) return false;
        order_.erase(std::find(order_.begin(), order_.end(), value));
        return true;
    }
    bool contains(const T& value) const { return index_.count(value) != 0; }
    void clear() {
        order_.clear();
        index_.clear();
    }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }

    bool operator==(const WireOrderedSet& other) const { return order_ == other.order_; }

private:
    std::vector<T> order_;
    std::unordered_set<T> index_;
};

template <class K, class V>
class WireOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    // Inserts at the end, or overwrites in place.
    void insert_or_assign(K key, V value) {
        if (auto found = index_.find(key); found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    // The value of key, created with V{} at the end when absent.
    V& operator[](const K& key) {
        if (auto found = index_.find(key); found != index_.end()) return entries_[found->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    const V* find_value(const K& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool erase(const K& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        return true;
    }
    bool contains(const K& key) const { return index_.count(key) != 0; }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const WireOrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t> index_;
};

}  // namespace scrivora
