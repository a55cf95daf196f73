#pragma once
// A few worker threads that rasterise parts of one image at the same time. The caller
// works too and waits for the rest, so a draw call still finishes before it returns.
// Work is a list of tasks the threads take in turn: a thread that is slow to start (a busy
// machine) takes fewer, and the others, the caller included, do the rest. Shared by every
// software rasteriser; a caller that finds the workers busy (another thread drawing) does
// every task itself.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace scrivora::platform::detail {

class RowBandWorkers {
public:
    // The shared workers: up to seven helpers, fewer on small machines.
    static RowBandWorkers& Shared();

    explicit RowBandWorkers(int helpers);
    ~RowBandWorkers();
    RowBandWorkers(const RowBandWorkers&) = delete;
    RowBandWorkers& operator=(const RowBandWorkers&) = delete;

    // Threads that can work at once (the helpers and the caller).
    int Bands() const { return bands_; }
    // Runs `job(band, bands)` for every band and returns when all are done.
    void Run(const std::function<void(int band, int bands)>& job);
    // Runs `task(i)` for every i in [0, tasks), each once, on whichever thread takes it
    // first; returns when all are done.
    void RunTasks(int tasks, const std::function<void(int task)>& task);

private:
    void Loop();
    // Takes and runs tasks of the current job until none is left.
    void Drain(const std::function<void(int)>& task, int tasks);

    const int bands_;
    std::mutex runMutex_;  // one job at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* task_ = nullptr;  // the open job (null once closed)
    int tasks_ = 0;
    int active_ = 0;  // helpers inside the open or just closed job
    std::atomic<int> next_{0}, finished_{0};
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace scrivora::platform::detail
