#pragma once
// Generic helpers over vectors, sets and ranges: random picks and an in-place shuffle
// (every draw through StrongRandom, from the caller's source or, when that is null, the
// cryptographic one), bulk insertion, replace-in-place and small list operations.
// Stateless.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"

namespace scrivora::ArrayExtensions {

namespace detail {
template <typename T>
constexpr bool IsPointerLike = std::is_pointer_v<T> || requires(const T& t) {
    { t == nullptr } -> std::convertible_to<bool>;
};
}  // namespace detail

// The element at RandInt(0, size); T{} (null for pointers) when empty.
template <typename T>
T RandomElement(const std::vector<T>& items, RandomByteSource* source = nullptr) {
    if (items.empty()) return T{};
    return items[static_cast<std::size_t>(StrongRandom::RandInt(source, 0, static_cast<std::int32_t>(items.size())))];
}

// One element drawn with RandInt(0, count) in enumeration order; nullopt when empty.
// A range that is not sized is copied once first, so it is enumerated only once.
template <std::ranges::input_range R>
std::optional<std::ranges::range_value_t<R>> RandomEnumerable(R&& items, RandomByteSource* source = nullptr) {
    using T = std::ranges::range_value_t<R>;
    if constexpr (std::ranges::random_access_range<R> && std::ranges::sized_range<R>) {
        const auto count = std::ranges::size(items);
        if (count == 0) return std::nullopt;
        return std::ranges::begin(items)[StrongRandom::RandInt(source, 0, static_cast<std::int32_t>(count))];
    } else {
        std::vector<T> copy(std::ranges::begin(items), std::ranges::end(items));
        if (copy.empty()) return std::nullopt;
        return copy[static_cast<std::size_t>(StrongRandom::RandInt(source, 0, static_cast<std::int32_t>(copy.size())))];
    }
}

template <std::ranges::input_range R, typename T = std::ranges::range_value_t<R>>
T RandomEnumerableStruct(R&& items, T defaultValue, RandomByteSource* source = nullptr) {
    auto drawn = RandomEnumerable(std::forward<R>(items), source);
    return drawn ? std::move(*drawn) : std::move(defaultValue);
}

template <std::ranges::input_range R, typename T = std::ranges::range_value_t<R>>
bool TryGetRandomEnumerableStruct(R&& items, T defaultValue, T& randomElem, RandomByteSource* source = nullptr) {
    auto drawn = RandomEnumerable(std::forward<R>(items), source);
    randomElem = drawn ? std::move(*drawn) : std::move(defaultValue);
    return drawn.has_value();
}

// Fisher-Yates from the end: n - 1 draws for n elements.
template <typename List>
void Shuffle(List& list, RandomByteSource* source = nullptr) {
    auto n = static_cast<std::int32_t>(list.size());
    while (n > 1) {
        const auto k = static_cast<std::size_t>(StrongRandom::RandInt(source, 0, n));
        --n;
        auto atK = list[k];
        auto atN = list[static_cast<std::size_t>(n)];
        list[static_cast<std::size_t>(n)] = std::move(atK);
        list[k] = std::move(atN);
    }
}

// The first element equal to old becomes newEntry; nothing when there is none.
template <typename T, typename U>
void Replace(std::vector<T>* list, const U& old, T newEntry) {
    if (!list) return;
    const auto it = std::find(list->begin(), list->end(), old);
    if (it != list->end()) *it = std::move(newEntry);
}
template <typename T, typename U>
void Replace(std::vector<T>& list, const U& old, T newEntry) {
    Replace(&list, old, std::move(newEntry));
}

// Adds every element of the range to a set (or appends to a vector) and returns it.
template <typename Container, std::ranges::input_range R>
Container& AddRange(Container& items, const R& addItems) {
    for (const auto& item : addItems) {
        if constexpr (requires { items.insert(item); }) {
            items.insert(item);
        } else {
            items.push_back(item);
        }
    }
    return items;
}

// Copies with one element appended; the source is unchanged.
template <typename T>
std::vector<T> AddArrayElem(const std::vector<T>& arr, T newEntry) {
    std::vector<T> copy;
    copy.reserve(arr.size() + 1);
    copy.insert(copy.end(), arr.begin(), arr.end());
    copy.push_back(std::move(newEntry));
    return copy;
}
template <typename T>
std::vector<T> ConcatenatedClone(const std::vector<T>& items, T added) {
    return AddArrayElem(items, std::move(added));
}

// Removes the first element again and again, so a list that reports removals reports
// one per element.
template <typename List>
void ClearForGood(List& list) {
    while (!list.empty()) {
        if constexpr (requires { list.RemoveAt(std::size_t{0}); }) {
            list.RemoveAt(0);
        } else {
            list.erase(list.begin());
        }
    }
}

// Calls action for every element; null elements of pointer-like types are skipped.
// A null range logs "Called ForEach on a null collection!".
template <std::ranges::input_range R, typename F>
void ForEach(const R* value, F&& action) {
    if (!value) {
        LogHelper::Error("Called ForEach on a null collection!");
        return;
    }
    for (const auto& item : *value) {
        if constexpr (detail::IsPointerLike<std::ranges::range_value_t<R>>) {
            if (item == nullptr) continue;
        }
        action(item);
    }
}
template <std::ranges::input_range R, typename F>
void ForEach(const R& value, F&& action) {
    ForEach(&value, std::forward<F>(action));
}

// arr[index] when index < size, else the first element. Empty arr is a caller's error.
template <typename T>
const T& GetIndexOrFirst(const std::vector<T>& arr, std::size_t index) {
    if (arr.empty()) throw std::out_of_range("GetIndexOrFirst on an empty array");
    return index < arr.size() ? arr[index] : arr.front();
}

// Position of the first text containing part, else -1.
template <std::ranges::input_range R>
int GetIndexContaining(const R& arr, std::string_view part) {
    int index = 0;
    for (const auto& text : arr) {
        if (std::string_view(text).find(part) != std::string_view::npos) return index;
        ++index;
    }
    return -1;
}

}  // namespace scrivora::ArrayExtensions
