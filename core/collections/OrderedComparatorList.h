#pragma once
// A list that keeps its elements sorted by a three-way comparer at all times: items
// are added without an index and land where binary search puts them, so the smallest
// element is at index 0. Inserting at a caller-chosen position is refused. Not
// thread-safe.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

// Raised by operations a class refuses to implement (the ordered list's Insert).
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class OrderedComparatorList {
public:
    // Negative, zero or positive as a is before, equal to or after b.
    using Comparer = Callback<int(const T& a, const T& b)>;

    static constexpr const char* kInsertExceptionMsg =
        "SortedList detemines position to insert automatically - use add method without an index";

    OrderedComparatorList() : comparer_(DefaultComparer()) {}
    explicit OrderedComparatorList(Comparer comparer) : comparer_(std::move(comparer)) {}
    explicit OrderedComparatorList(std::size_t capacity, Comparer comparer = DefaultComparer())
        : comparer_(std::move(comparer)) {
        list_.reserve(capacity);
    }
    explicit OrderedComparatorList(std::vector<T> collection, Comparer comparer = DefaultComparer())
        : list_(std::move(collection)), comparer_(std::move(comparer)) {
        SortList(list_);
    }

    static Comparer DefaultComparer() {
        return [](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); };
    }

    // Inserts by binary search and returns the index the item now stands at. An item
    // equal to existing ones goes in front of whichever equal element the search met.
    std::size_t Add(T item) {
        const long r = BinarySearch(item);
        const std::size_t p = static_cast<std::size_t>(r >= 0 ? r : ~r);
        list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(p), std::move(item));
        return p;
    }

    // Merges all items in, inserting runs of new items as blocks from the back.
    void AddRange(std::vector<T> items) {
        if (items.empty()) return;
        if (list_.empty()) {
            for (auto& item : items) list_.push_back(std::move(item));
            SortList(list_);
            return;
        }
        SortList(items);
        long a = static_cast<long>(items.size()) - 1;
        long b = static_cast<long>(list_.size());
        while (true) {
            const long r = BinarySearch(0, b, items[static_cast<std::size_t>(a)]);
            long p;
            if (r < 0) {
                if (r == -1) {
                    InsertBlock(0, items, 0, a);
                    return;
                }
                p = ~r;
            } else {
                p = r;
                while (p >= 1 && list_[static_cast<std::size_t>(p - 1)] == items[static_cast<std::size_t>(a)]) --p;
                if (p == 0) {
                    InsertBlock(0, items, 0, a);
                    return;
                }
            }
            const T& before = list_[static_cast<std::size_t>(p - 1)];
            long c = a;
            while (c - 1 >= 0 && comparer_(items[static_cast<std::size_t>(c - 1)], before) > 0) --c;
            InsertBlock(p, items, c, a);
            if (c == 0) return;
            a = c - 1;
            b = p - 1;
        }
    }

    // Index of an element comparing equal to item, else the complement of the index of
    // the first larger element.
    long BinarySearch(const T& item) const { return BinarySearch(0, static_cast<long>(list_.size()), item); }
    long BinarySearch(long index, long count, const T& item) const {
        if (index < 0 || count < 0 || index + count > static_cast<long>(list_.size()))
            throw std::out_of_range("OrderedComparatorList::BinarySearch range");
        long lo = index;
        long hi = index + count - 1;
        while (lo <= hi) {
            const long i = lo + (hi - lo) / 2;
            const int c = comparer_(list_[static_cast<std::size_t>(i)], item);
            if (c == 0) return i;
            if (c < 0) lo = i + 1;
            else
                hi = i - 1;
        }
        return ~lo;
    }

    bool Contains(const T& item) const { return BinarySearch(item) >= 0; }

    long IndexOf(const T& item) const {
        long r = BinarySearch(item);
        if (r < 0) return -1;
        while (r > 0 && list_[static_cast<std::size_t>(r - 1)] == item) --r;
        return r;
    }

    long LastIndexOf(const T& item) const {
        long r = BinarySearch(item);
        if (r < 0) return -1;
        while (r + 1 < static_cast<long>(list_.size()) && list_[static_cast<std::size_t>(r + 1)] == item) ++r;
        return r;
    }

    // Removes the element the binary search hits (one comparing equal to item).
    bool Remove(const T& item) {
        const long r = BinarySearch(item);
        if (r < 0) return false;
        list_.erase(list_.begin() + r);
        return true;
    }

    void RemoveAt(std::size_t index) {
        CheckIndex(index);
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void RemoveRange(std::size_t index, std::size_t count) {
        if (index > list_.size() || count > list_.size() - index)
            throw std::out_of_range("OrderedComparatorList::RemoveRange");
        const auto first = list_.begin() + static_cast<std::ptrdiff_t>(index);
        list_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }

    void Clear() { list_.clear(); }

    // All elements e with min <= e <= max by the comparer, in order.
    std::vector<T> WithinRange(const T& min, const T& max) const {
        if (comparer_(min, max) > 0) throw std::invalid_argument("min must be <= max");
        const long count = static_cast<long>(list_.size());
        long last;
        long bound;
        const long r = BinarySearch(max);
        if (r < 0) {
            if (r == -1) return {};
            last = ~r - 1;
            bound = ~r;
        } else {
            bound = r + 1;
            last = r;
            while (last + 1 < count && comparer_(list_[static_cast<std::size_t>(last + 1)], max) == 0) ++last;
        }
        long first;
        const long s = BinarySearch(0, bound, min);
        if (s < 0) {
            first = ~s;
            if (first > last) return {};
        } else {
            first = s;
            while (first > 0 && comparer_(list_[static_cast<std::size_t>(first - 1)], min) == 0) --first;
        }
        return std::vector<T>(list_.begin() + first, list_.begin() + last + 1);
    }

    // Always refused: the list decides positions itself.
    [[noreturn]] void Insert(std::size_t, const T&) { throw NotImplementedError(kInsertExceptionMsg); }

    const T& operator[](std::size_t index) const {
        CheckIndex(index);
        return list_[index];
    }
    // Writes value at index as it is, without moving it: the caller keeps the order.
    void Set(std::size_t index, T value) {
        CheckIndex(index);
        list_[index] = std::move(value);
    }

    std::size_t Count() const noexcept { return list_.size(); }
    std::size_t Capacity() const noexcept { return list_.capacity(); }
    void SetCapacity(std::size_t capacity) {
        if (capacity < list_.size()) throw std::out_of_range("OrderedComparatorList capacity below count");
        if (capacity > list_.capacity()) list_.reserve(capacity);
        else {
            std::vector<T> copy;
            copy.reserve(capacity);
            for (auto& item : list_) copy.push_back(std::move(item));
            list_.swap(copy);
        }
    }
    void TrimExcess() { list_.shrink_to_fit(); }

    auto begin() const noexcept { return list_.cbegin(); }
    auto end() const noexcept { return list_.cend(); }

    template <typename F>
    void ForEach(F&& action) const {
        for (const auto& item : list_) action(item);
    }

    std::vector<T> ToArray() const { return list_; }
    std::vector<T> GetRange(std::size_t index, std::size_t count) const {
        if (index > list_.size() || count > list_.size() - index)
            throw std::out_of_range("OrderedComparatorList::GetRange");
        const auto first = list_.begin() + static_cast<std::ptrdiff_t>(index);
        return std::vector<T>(first, first + static_cast<std::ptrdiff_t>(count));
    }
    template <typename F>
    auto ConvertAll(F&& convert) const {
        std::vector<std::decay_t<decltype(convert(std::declval<const T&>()))>> out;
        out.reserve(list_.size());
        for (const auto& item : list_) out.push_back(convert(item));
        return out;
    }
    // A read-only live view of the elements.
    const std::vector<T>& AsReadOnly() const noexcept { return list_; }

private:
    void CheckIndex(std::size_t index) const {
        if (index >= list_.size()) throw std::out_of_range("OrderedComparatorList index");
    }

    void SortList(std::vector<T>& items) const {
        std::sort(items.begin(), items.end(), [this](const T& x, const T& y) { return comparer_(x, y) < 0; });
    }

    void InsertBlock(long at, const std::vector<T>& items, long from, long to) {
        list_.insert(list_.begin() + at, items.begin() + from, items.begin() + to + 1);
    }

    std::vector<T> list_;
    Comparer comparer_;
};

}  // namespace scrivora
