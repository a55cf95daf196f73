#pragma once
// A set and a map that enumerate in insertion order: the order in which the shared match
// records write their sets and maps. Both fit the record codec (set-like and map-like).
// Membership is a hash lookup beyond a few elements, so decoding a hostile body with many
// elements stays linear; removal is linear in the size (the sets hold player ids).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <unordered_map>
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
        if (order_.size() < kLinearLimit) {
            if (std::find(order_.begin(), order_.end(), value) != order_.end()) return false;
            order_.push_back(std::move(value));
            return true;
        }
        if (slots_.empty()) Rehash(kFirstTable);
        const std::uint32_t hash = HashOf(value);
        std::size_t slot = SlotOf(value, hash);
        if (slots_[slot] != 0) return false;
        if ((order_.size() + 1) * 2 > slots_.size()) {
            Rehash(slots_.size() * 2);
            slot = SlotOf(value, hash);
        }
        order_.push_back(std::move(value));
        slots_[slot] = Entry(hash, order_.size() - 1);
        return true;
    }
    bool erase(const T& value) {
        const auto found = std::find(order_.begin(), order_.end(), value);
        if (found == order_.end()) return false;
        order_.erase(found);
        slots_.clear();
        if (order_.size() >= kLinearLimit) Rehash(kFirstTable);
        return true;
    }
    bool contains(const T& value) const {
        if (slots_.empty()) return std::find(order_.begin(), order_.end(), value) != order_.end();
        return slots_[SlotOf(value, HashOf(value))] != 0;
    }
    void clear() {
        order_.clear();
        slots_.clear();
    }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    const_iterator begin() const { return order_.begin(); }
    const_iterator end() const { return order_.end(); }

    bool operator==(const WireOrderedSet& other) const { return order_ == other.order_; }

private:
    // Small sets (the usual few player ids) are searched in place; larger ones get an
    // open-addressed index, kept at most half full, so a body with many elements still
    // decodes in linear time without a second copy of every value. A slot holds the
    // value's hash (high half) and its position in order_ plus one (low half, 0: empty),
    // so growing the index and most misses compare no values.
    static constexpr std::size_t kLinearLimit = 8;
    static constexpr std::size_t kFirstTable = 32;

    // Fibonacci mixing, so identity-hashed integers in a pattern do not pile up in one run.
    static std::uint32_t HashOf(const T& value) {
        const std::uint64_t mixed = static_cast<std::uint64_t>(std::hash<T>{}(value)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::uint32_t>(mixed >> 32U);
    }
    static std::uint64_t Entry(std::uint32_t hash, std::size_t position) {
        return (std::uint64_t{hash} << 32U) | static_cast<std::uint32_t>(position + 1);
    }
    // The slot holding value, or the empty slot where it would go.
    std::size_t SlotOf(const T& value, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t held = slots_[slot];
            if (held == 0) return slot;
            if (static_cast<std::uint32_t>(held >> 32U) == hash &&
                order_[static_cast<std::uint32_t>(held) - 1] == value)
                return slot;
        }
    }
    void Rehash(std::size_t capacity) {
        while (capacity < order_.size() * 2 + 2) capacity *= 2;
        std::vector<std::uint64_t> old(capacity, 0);
        old.swap(slots_);
        const std::size_t mask = capacity - 1;
        if (old.empty()) {  // first index: hash what the linear part holds
            for (std::size_t i = 0; i < order_.size(); ++i) Place(Entry(HashOf(order_[i]), i), mask);
        } else {
            for (const std::uint64_t held : old)
                if (held != 0) Place(held, mask);
        }
    }
    void Place(std::uint64_t entry, std::size_t mask) {
        std::size_t slot = static_cast<std::uint32_t>(entry >> 32U) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }

    std::vector<T> order_;
    std::vector<std::uint64_t> slots_;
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
