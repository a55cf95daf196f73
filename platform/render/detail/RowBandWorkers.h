#pragma once
// A few worker threads that rasterise bands of rows of one image at the same time. The
// caller takes band 0 and waits for the others, so a draw call still finishes before it
// returns. Shared by every software rasteriser; a caller that finds the workers busy (another
// thread drawing) does all bands itself.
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

    int Bands() const { return bands_; }
    // Runs `job(band, bands)` for every band and returns when all are done.
    void Run(const std::function<void(int band, int bands)>& job);

private:
    void Loop(int band);

    const int bands_;
    std::mutex runMutex_;  // one Run at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace scrivora::platform::detail
