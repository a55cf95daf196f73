// Runs one rasterising job in row bands on a few helper threads and the caller, returning only when
// every band is done.
#include "platform/render/detail/RowBandWorkers.h"

#include <algorithm>

namespace scrivora::platform::detail {

// Spreads numbered tasks over helper threads and the caller through a shared atomic counter.
// RunTasks publishes a job under the mutex and raises the generation, which wakes Loop; both then
// take tasks in Drain until none is left. The job is held by pointer only, so RunTasks returns
// only after all tasks are finished and no helper is inside.
RowBandWorkers& RowBandWorkers::Shared() {
    // Eight hardware threads give seven helpers; an unknown count, reported as 0, gives none.
    static RowBandWorkers workers(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 7));
    return workers;
}

RowBandWorkers::RowBandWorkers(int helpers) : bands_(std::max(helpers, 0) + 1) {
    for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Loop(); });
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
    RunTasks(bands, [&](int band) { job(band, bands); });
}

void RowBandWorkers::RunTasks(int tasks, const std::function<void(int)>& task) {
    // While another caller's job is running, this one does its tasks itself instead of waiting.
    std::unique_lock run(runMutex_, std::try_to_lock);
    if (!run.owns_lock() || bands_ == 1 || tasks <= 1) {
        for (int i = 0; i < tasks; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        next_.store(0, std::memory_order_relaxed);
        finished_.store(0, std::memory_order_relaxed);
        task_ = &task;
        tasks_ = tasks;
        ++generation_;
    }
    wake_.notify_all();
    Drain(task, tasks);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == tasks; });
    // Helpers that wake from now on find no job; those inside it only find no task left.
    task_ = nullptr;
    // A helper still in Drain could otherwise take a number from the counter after the next job
    // resets it, and call a task that is gone.
    done_.wait(lock, [&] { return active_ == 0; });
}

void RowBandWorkers::Drain(const std::function<void(int)>& task, int tasks) {
    for (;;) {
        const int i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= tasks) return;
        task(i);
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == tasks) {
            // Taking the mutex keeps this notice from falling between the waiter's check and its
            // sleep.
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void RowBandWorkers::Loop() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* task = nullptr;
        int tasks = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (!task_) continue;  // woke after the job was over
            task = task_;
            tasks = tasks_;
            ++active_;
        }
        Drain(*task, tasks);
        {
            std::lock_guard lock(mutex_);
            if (--active_ == 0) done_.notify_all();
        }
    }
}

}  // namespace scrivora::platform::detail
