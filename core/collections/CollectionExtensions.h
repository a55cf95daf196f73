#pragma once
// Small generic operations shared by several subsystems:
//   ListExtensions      take the first element like a queue, find by a condition,
//                       remove matches from the back, an in-memory sequence hash
//   DictionaryExtensions a random key among those with the highest count (poll ties)
//   SortedSetExtensions neighbours of an element in a set ordered by a three-way comparer
//   EnumExt             name, next value and a random value of a named enumeration
//   Flattener           nested float arrays to one array, depth first
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <string>
#include <variant>
#include <vector>

#include "core/collections/ArrayExtensions.h"
#include "core/EnumNames.h"

namespace scrivora {

namespace ListExtensions {

// The first element, removed from the list; false with obj = T{} when empty.
template <typename T>
bool TryDequeue(std::vector<T>& list, T& obj) {
    if (list.empty()) {
        obj = T{};
        return false;
    }
    obj = std::move(list.front());
    list.erase(list.begin());
    return true;
}

// The first element that satisfies condition; false with obj = T{} when none does.
template <typename T, typename Predicate>
bool TryGet(const std::vector<T>& list, Predicate&& condition, T& obj) {
    for (const auto& item : list) {
        if (condition(item)) {
            obj = item;
            return true;
        }
    }
    obj = T{};
    return false;
}

// Removes every matching element by index, from the last index down, so the removals
// are reported (onRemoved(index, element)) back to front.
template <typename T, typename Predicate, typename OnRemoved = void (*)(std::size_t, const T&)>
void RemoveAll(std::vector<T>& collection, Predicate&& condition, OnRemoved onRemoved = nullptr) {
    for (std::size_t i = collection.size(); i-- > 0;) {
        if (!condition(collection[i])) continue;
        T removed = std::move(collection[i]);
        collection.erase(collection.begin() + static_cast<std::ptrdiff_t>(i));
        if constexpr (!std::is_pointer_v<OnRemoved>) {
            onRemoved(i, removed);
        } else {
            if (onRemoved) onRemoved(i, removed);
        }
    }
}

// h = 487, then h = h * 31 + hash(e) per element (wrapping). In memory only: element
// hashes need not be stable across runs. 0 for a null list; an empty list hashes its
// own address.
template <typename T, typename Hash = std::hash<T>>
std::int32_t GetSequenceHashCode(const std::vector<T>* sequence, Hash hash = Hash{}) {
    if (!sequence) return 0;
    if (sequence->empty()) return static_cast<std::int32_t>(std::hash<const void*>{}(sequence));
    std::uint32_t h = 487;
    for (const auto& element : *sequence) h = h * 31u + static_cast<std::uint32_t>(hash(element));
    return static_cast<std::int32_t>(h);
}

}  // namespace ListExtensions

namespace DictionaryExtensions {

// A key with the largest count, ties broken by one RandInt draw over the tied keys in
// enumeration order, from `source` (null: the cryptographic one). Empty: randomElement =
// retOnEmpty, maxValue = 0, false.
template <typename Map, typename K = typename Map::key_type>
bool TryGetRandomWithMaxVal(const Map& dict, K retOnEmpty, K& randomElement, std::int32_t& maxValue,
                            RandomByteSource* source = nullptr) {
    maxValue = 0;
    if (std::ranges::empty(dict)) {
        randomElement = retOnEmpty;
        return false;
    }
    bool first = true;
    for (const auto& [key, count] : dict) {
        if (first || count > maxValue) maxValue = count;
        first = false;
    }
    std::vector<K> candidates;
    for (const auto& [key, count] : dict)
        if (count == maxValue) candidates.push_back(key);
    return ArrayExtensions::TryGetRandomEnumerableStruct(candidates, retOnEmpty, randomElement, source);
}

}  // namespace DictionaryExtensions

namespace SortedSetExtensions {

// Linear scans in the set's own order with its three-way comparer; only the results
// exactly 1 and -1 count.
// Lower: the first element e with compare(e, elem) == 1.
template <std::ranges::input_range R, typename T, typename Compare>
std::optional<T> Lower(const R& set, const T& elem, Compare&& compare) {
    for (const auto& e : set)
        if (compare(e, elem) == 1) return e;
    return std::nullopt;
}

// Higher: the last element e with compare(e, elem) == -1.
template <std::ranges::input_range R, typename T, typename Compare>
std::optional<T> Higher(const R& set, const T& elem, Compare&& compare) {
    std::optional<T> found;
    for (const auto& e : set)
        if (compare(e, elem) == -1) found = e;
    return found;
}

}  // namespace SortedSetExtensions

namespace EnumExt {

// The declared values in ascending numeric order, aliases included.
template <NamedEnum T>
std::vector<T> Values() {
    std::vector<T> values;
    for (const auto& entry : EnumNames<T>::kValues) values.push_back(entry.first);
    std::stable_sort(values.begin(), values.end(), [](T a, T b) {
        return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
    });
    return values;
}

// The declared name; nullopt when the value has none.
template <NamedEnum T>
std::optional<std::string> Name(T value) {
    for (const auto& entry : EnumNames<T>::kValues)
        if (entry.first == value && !entry.second.empty()) return std::string(entry.second);
    return std::nullopt;
}

// The value after src; the first value after the last one or for an undeclared src.
template <NamedEnum T>
T NextOrFirst(T src) {
    const auto values = Values<T>();
    const auto it = std::find(values.begin(), values.end(), src);
    if (it == values.end() || it + 1 == values.end()) return values.front();
    return *(it + 1);
}

// The value after src; src itself when it is the last; the first for an undeclared src.
template <NamedEnum T>
T NextOrLast(T src) {
    const auto values = Values<T>();
    const auto it = std::find(values.begin(), values.end(), src);
    if (it == values.end()) return values.front();
    return it + 1 == values.end() ? src : *(it + 1);
}

template <NamedEnum T>
T RandomElement(RandomByteSource* source = nullptr) {
    return ArrayExtensions::RandomElement(Values<T>(), source);
}

}  // namespace EnumExt

// A float or an array of nested floats (the classifier's input before flattening).
struct NestedFloats {
    std::variant<float, std::vector<NestedFloats>> value;
    NestedFloats(float f) : value(f) {}  // NOLINT: implicit on purpose, for literals
    NestedFloats(std::vector<NestedFloats> items) : value(std::move(items)) {}  // NOLINT
    NestedFloats(std::initializer_list<NestedFloats> items) : value(std::vector<NestedFloats>(items)) {}
};

namespace Flattener {
// Every float in depth-first order, walked with an explicit stack instead of recursion.
std::vector<float> Flatten(const NestedFloats& data);
}  // namespace Flattener

}  // namespace scrivora
