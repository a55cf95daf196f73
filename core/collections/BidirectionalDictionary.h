#pragma once
// Pairs (first, second) with expected constant-time lookups from either side, in the
// order pairs were added. Pairing a value anew removes the earlier pairs of both of
// its sides, so every entry always stands in both directions (no orphaned half-pairs).
// T1 and T2 must be different types: each operation is overloaded by the key's side.
// Not thread-safe.
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/InsertionOrderedMap.h"

namespace scrivora {

template <typename T1, typename T2>
class BidirectionalDictionary {
    static_assert(!std::is_same_v<T1, T2>, "the two sides are told apart by their types");

public:
    // Pairs first with second. Any pair that either value was part of goes first.
    void Add(const T1& first, const T2& second) {
        Remove(first);
        Remove(second);
        forward_.Set(first, second);
        reverse_.Set(second, first);
    }
    void Add(const T2& second, const T1& first) { Add(first, second); }

    // Plain lookups of a missing key are a caller's error (KeyNotFoundError).
    const T2& Get(const T1& first) const { return forward_.At(first); }
    const T1& Get(const T2& second) const { return reverse_.At(second); }
    const T2& operator[](const T1& first) const { return Get(first); }
    const T1& operator[](const T2& second) const { return Get(second); }
    // The indexer's set form.
    void Set(const T1& first, const T2& second) { Add(first, second); }
    void Set(const T2& second, const T1& first) { Add(first, second); }

    // False with the type's default value when the key is missing (a type without a
    // default value, such as std::type_index, is left as it was).
    bool TryGetValue(const T1& first, T2& second) const {
        if (const T2* found = forward_.Find(first)) {
            second = *found;
            return true;
        }
        if constexpr (std::is_default_constructible_v<T2>) second = T2{};
        return false;
    }
    bool TryGetValue(const T2& second, T1& first) const {
        if (const T1* found = reverse_.Find(second)) {
            first = *found;
            return true;
        }
        if constexpr (std::is_default_constructible_v<T1>) first = T1{};
        return false;
    }

    bool Contains(const T1& first) const { return forward_.Contains(first); }
    bool Contains(const T2& second) const { return reverse_.Contains(second); }

    void Remove(const T1& first) {
        if (auto second = forward_.Take(first)) reverse_.Remove(*second);
    }
    void Remove(const T2& second) {
        if (auto first = reverse_.Take(second)) forward_.Remove(*first);
    }

    std::size_t Count() const { return forward_.Count(); }

    // Views in the order of addition.
    auto FirstTypes() const { return forward_.Keys(); }
    auto SecondTypes() const { return reverse_.Keys(); }

    // The (first, second) pairs in the order of addition.
    auto begin() const { return forward_.begin(); }
    auto end() const { return forward_.end(); }

private:
    InsertionOrderedMap<T1, T2> forward_;
    InsertionOrderedMap<T2, T1> reverse_;
};

}  // namespace scrivora
