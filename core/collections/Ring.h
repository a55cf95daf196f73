#pragma once
// The elements of a list seen as a circle: the element i steps to the right or left
// of a given one, wrapping round the ends (Chain mode's seating order). Lookups use the
// first equal element. Not thread-safe.
#include <algorithm>
#include <cstdint>
#include <ranges>
#include <vector>

#include "core/collections/ArrayExtensions.h"
#include "core/collections/InsertionOrderedMap.h"

namespace scrivora {

template <typename T>
class Ring {
public:
    Ring() = default;
    template <std::ranges::input_range R>
    explicit Ring(const R& initialValues) : data_(std::ranges::begin(initialValues), std::ranges::end(initialValues)) {}

    std::vector<T> Data() const { return data_; }
    std::size_t Count() const { return data_.size(); }

    void Add(T val) { data_.push_back(std::move(val)); }
    template <std::ranges::input_range R>
    void AddAll(const R& values) {
        data_.insert(data_.end(), std::ranges::begin(values), std::ranges::end(values));
    }
    template <std::ranges::input_range R>
    void ReplaceAll(const R& values) {
        data_.assign(std::ranges::begin(values), std::ranges::end(values));
    }
    void Remove(const T& key) {
        const auto it = std::find(data_.begin(), data_.end(), key);
        if (it != data_.end()) data_.erase(it);
    }
    void Clear() { data_.clear(); }
    void Replace(const T& old, T newT) { ArrayExtensions::Replace(data_, old, std::move(newT)); }
    void Shuffle() { ArrayExtensions::Shuffle(data_); }

    // i steps right of origin (left with flip). Step 0 returns origin as it is; otherwise
    // an origin not in the ring is a caller's error (KeyNotFoundError).
    T GetRight(const T& origin, std::uint32_t i, bool flip = false) const {
        return flip ? Left(origin, i) : Right(origin, i);
    }
    T GetLeft(const T& origin, std::uint32_t i, bool flip = false) const {
        return flip ? Right(origin, i) : Left(origin, i);
    }

    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    std::size_t PositionOf(const T& origin) const {
        const auto it = std::find(data_.begin(), data_.end(), origin);
        if (it == data_.end()) throw KeyNotFoundError("The given element is not in the ring.");
        return static_cast<std::size_t>(it - data_.begin());
    }
    T Right(const T& origin, std::uint32_t i) const {
        if (i == 0) return origin;
        return data_[(PositionOf(origin) + i) % data_.size()];
    }
    T Left(const T& origin, std::uint32_t i) const {
        if (i == 0) return origin;
        const std::size_t n = data_.size();
        const std::size_t p = PositionOf(origin);
        return data_[(p + n - (i % n)) % n];
    }

    std::vector<T> data_;
};

}  // namespace scrivora
