#include "platform/render/detail/RowBandWorkers.h"

#include <algorithm>

namespace scrivora::platform::detail {

RowBandWorkers& RowBandWorkers::Shared() {
    static RowBandWorkers workers(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return workers;
}

RowBandWorkers::RowBandWorkers(int helpers) : bands_(std::max(helpers, 0) + 1) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { Loop(i + 1); });
}

RowBandWorkers::~RowBandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void RowBandWorkers::Run(const std::function<void(int, int)>& job) {
    const int bands = Bands();
    std::unique_lock run(runMutex_, std::try_to_lock);
    if (!run.owns_lock() || bands == 1) {
        for (int band = 0; band < bands; ++band) job(band, bands);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        pending_ = bands - 1;
        ++generation_;
    }
    wake_.notify_all();
    job(0, bands);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void RowBandWorkers::Loop(int band) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = job_;
        }
        (*job)(band, Bands());
        {
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}

}  // namespace scrivora::platform::detail
