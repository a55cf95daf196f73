#pragma once
// A fixed group of threads that all run the same action (for listeners that keep their
// own receive and worker threads). Join waits for each in order; an error escaping the
// action ends only that thread.
#include <functional>
#include <thread>
#include <vector>

#include "platform/runtime/Callback.h"

namespace scrivora {

class SkiffThreadPool {
public:
    SkiffThreadPool(int numThreads, std::function<void()> action)
        : numThreads_(numThreads), action_(std::move(action)) {}
    ~SkiffThreadPool() { Join(); }
    SkiffThreadPool(const SkiffThreadPool&) = delete;
    SkiffThreadPool& operator=(const SkiffThreadPool&) = delete;

    void Start() {
        for (int i = 0; i < numThreads_; ++i) {
            threads_.emplace_back([this] {
                try {
                    action_();
                } catch (...) {}
            });
        }
    }
    void Join() {
        for (auto& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
        threads_.clear();
    }

private:
    int numThreads_;
    Callback<void()> action_;
    std::vector<std::thread> threads_;
};

}  // namespace scrivora
