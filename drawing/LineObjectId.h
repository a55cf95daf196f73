#pragma once
// The identity of one LineInformation object, as content moderation keys accepted
// drawings by it: a number taken from a process-wide counter and never handed out twice.
// A copy (or a copy assignment) is a new object and draws a new number; a move keeps the
// number with the moved content and gives the emptied source a fresh one, so a drawing
// keeps its identity while the vector holding it grows. Identity takes no part in the
// equality of two lines, nor in their wire and file forms. Any thread.
#include <atomic>
#include <cstdint>

namespace scrivora {

class LineObjectId {
public:
    LineObjectId() : value_(Next()) {}
    LineObjectId(const LineObjectId&) : value_(Next()) {}
    LineObjectId(LineObjectId&& other) noexcept : value_(other.value_) { other.value_ = Next(); }
    LineObjectId& operator=(const LineObjectId& other) {
        if (this != &other) value_ = Next();
        return *this;
    }
    LineObjectId& operator=(LineObjectId&& other) noexcept {
        if (this != &other) {
            value_ = other.value_;
            other.value_ = Next();
        }
        return *this;
    }

    std::uint64_t Value() const { return value_; }
    // Two lines are equal by content alone.
    bool operator==(const LineObjectId&) const { return true; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::uint64_t value_;
};

}  // namespace scrivora
