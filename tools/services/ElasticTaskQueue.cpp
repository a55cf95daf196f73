// The services' worker pool, growing a thread when every one is busy, up to a ceiling.
#include "tools/services/ElasticTaskQueue.h"

#include <algorithm>

namespace scrivora {

ElasticTaskQueue::ElasticTaskQueue(std::size_t initialThreads, std::size_t maxThreads)
    : maxThreads_(std::max<std::size_t>(1, maxThreads)) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < std::min(initialThreads, maxThreads_); ++i) StartThread();
}

ElasticTaskQueue::~ElasticTaskQueue() { shutdown(); }

void ElasticTaskQueue::StartThread() {
    ++idle_;
    threads_.emplace_back([this] { Work(); });
}

void ElasticTaskQueue::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // Jobs already waiting count against the idle threads that will take them.
        if (idle_ < jobs_.size() && threads_.size() < maxThreads_) StartThread();
    }
    wake_.notify_one();
}

void ElasticTaskQueue::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& thread : threads)
        if (thread.joinable()) thread.join();
}

std::size_t ElasticTaskQueue::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void ElasticTaskQueue::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        --idle_;
        lock.unlock();
        job();
        lock.lock();
        ++idle_;
    }
}

}  // namespace scrivora
