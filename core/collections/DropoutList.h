#pragma once
// A list of at most Limit entries that drops its oldest entry when an addition would
// exceed the limit (the recent-scene history). Not thread-safe.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

namespace scrivora {

template <typename T>
class DropoutList {
public:
    explicit DropoutList(std::uint32_t limit) : Limit(limit) {
        if (limit == 0) throw std::logic_error("Capacity must at least be 1");
    }

    const std::uint32_t Limit;

    void Add(T item) {
        list_.push_back(std::move(item));
        if (list_.size() > Limit) list_.pop_front();
    }
    std::size_t Count() const { return list_.size(); }
    // 0 is the oldest entry; an index outside the entries is a caller's error.
    const T& operator[](std::size_t i) const { return list_.at(i); }
    std::vector<T> GetEntriesAsList() const { return std::vector<T>(list_.begin(), list_.end()); }
    void Clear() { list_.clear(); }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    std::deque<T> list_;
};

}  // namespace scrivora
