#pragma once
// The services' worker pool: a thread per connection being served, started when a job finds
// every thread busy, up to a ceiling. A connection holds its worker while it waits for the
// next keep-alive request or a slow sender, so a fixed pool the size of the cores is held by
// a dozen idle clients; this one grows instead, and queues only past the ceiling.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace scrivora {

class ElasticTaskQueue final : public httplib::TaskQueue {
public:
    ElasticTaskQueue(std::size_t initialThreads, std::size_t maxThreads);
    ~ElasticTaskQueue() override;
    ElasticTaskQueue(const ElasticTaskQueue&) = delete;
    ElasticTaskQueue& operator=(const ElasticTaskQueue&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs the jobs already queued, then joins every thread.
    void shutdown() override;

    std::size_t ThreadCount() const;

private:
    void StartThread();  // with mutex_ held
    void Work();

    const std::size_t maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace scrivora
