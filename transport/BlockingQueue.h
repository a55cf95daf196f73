#pragma once
// A queue that worker threads wait on, with an optional bound: TryAdd refuses when full,
// Add waits for room. After CompleteAdding, adds are refused and takers drain what is left,
// then get nothing.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace scrivora {

template <typename T>
class BlockingQueue {
public:
    explicit BlockingQueue(std::size_t capacity = 0) : capacity_(capacity) {}  // 0: unbounded

    bool TryAdd(T item) {
        std::lock_guard lock(mutex_);
        if (completed_ || Full()) return false;
        items_.push_back(std::move(item));
        notEmpty_.notify_one();
        return true;
    }
    // False when adding was completed before room came.
    bool Add(T item) {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [this] { return completed_ || !Full(); });
        if (completed_) return false;
        items_.push_back(std::move(item));
        notEmpty_.notify_one();
        return true;
    }
    // Nothing once adding is complete and the queue is empty.
    std::optional<T> Take() {
        std::unique_lock lock(mutex_);
        notEmpty_.wait(lock, [this] { return completed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        notFull_.notify_one();
        return item;
    }
    void CompleteAdding() {
        std::lock_guard lock(mutex_);
        completed_ = true;
        notEmpty_.notify_all();
        notFull_.notify_all();
    }
    // What is still queued, taken out (for disposal).
    std::deque<T> Drain() {
        std::lock_guard lock(mutex_);
        std::deque<T> out;
        out.swap(items_);
        notFull_.notify_all();
        return out;
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(items_.size());
    }

private:
    bool Full() const { return capacity_ != 0 && items_.size() >= capacity_; }

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable notEmpty_, notFull_;
    std::deque<T> items_;
    bool completed_ = false;
};

}  // namespace scrivora
