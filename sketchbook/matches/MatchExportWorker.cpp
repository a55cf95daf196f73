// Writes exported match images on one worker thread, started with the first export; damaged sizes
// keep the default.
#include "sketchbook/matches/MatchExportWorker.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/log/LogHelper.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {

// Hands export jobs from the enqueuing thread to a single worker loop through a queue guarded by
// one mutex. The loop sleeps until a job or the stop flag arrives, takes jobs in the order they
// were queued, and runs each with the mutex released. Running a job writes its items one after
// another; messages and overwrite questions go out through the job's own hooks. The busy flag, the
// counter and the last error share that mutex, so other threads can poll or wait for the outcome.
MatchExportWorker::MatchExportWorker() = default;

MatchExportWorker::~MatchExportWorker() {
    {
        // Set under the mutex, so the worker cannot test its wait condition just before the change
        // and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Jobs still queued are written before this returns, since the loop ends only on an empty
    // queue. Without an export there is no thread to join.
    if (thread_.joinable()) thread_.join();
}

void MatchExportWorker::Enqueue(MatchExportJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started with the first export, so a client that never exports has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::string MatchExportWorker::TakeLastFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(lastFailure_, std::string());
}

bool MatchExportWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The job being run has already left the queue, so an empty queue alone would report idle too
    // early.
    return idle_.wait_for(lock, timeout, [this] { return jobs_.empty() && !busy_; });
}

std::size_t MatchExportWorker::JobsRun() const {
    std::lock_guard lock(mutex_);
    return jobsRun_;
}

PNGExport::ZoPNGExportConfig MatchExportWorker::ConfigFor(const DrawingExport& record) {
    if (record.Lines.empty()) return PNGExport::DefaultConfig();
    if (record.IsPixelArt) {
        PNGExport::ZoPNGExportConfig config = PNGExport::DefaultPAConfig();
        // One pixel per block; a size no game grid has (from a damaged file) keeps the default.
        constexpr int kMaxGrid = 256;
        if (record.PixelArtCanvasWidth > 0 && record.PixelArtCanvasHeight > 0 &&
            record.PixelArtCanvasWidth <= kMaxGrid && record.PixelArtCanvasHeight <= kMaxGrid)
            config.PngResolution = {record.PixelArtCanvasWidth, record.PixelArtCanvasHeight};
        return config;
    }
    PNGExport::ZoPNGExportConfig config = PNGExport::DefaultConfig();
    const int width = config.PngResolution.first;
    const float aspect = record.Lines.front().AspectRatio;
    // Zero, negative, infinite and NaN aspects keep the default height. The division rounds up: a
    // width of 1000 at aspect 1.5 would give 667 rows.
    if (aspect > 0.0f && std::isfinite(aspect))
        config.PngResolution.second = static_cast<int>(std::ceil(static_cast<float>(width) / aspect));
    return config;
}

void MatchExportWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping with nothing left
        MatchExportJob job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Released during the slow file work so that callers can keep enqueuing. RunJob also locks
        // this mutex to record a failure, which would deadlock if it were still held.
        lock.unlock();
        RunJob(job);
        lock.lock();
        busy_ = false;
        ++jobsRun_;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void MatchExportWorker::RunJob(MatchExportJob& job) {
    auto post = [&job](std::function<void()> action) {
        if (job.post) job.post(std::move(action));
    };
    auto info = [&](const char* key) {
        if (job.silent || !job.showInfo) return;
        // Captures copies of the hook and the text, because the job may be gone by the time the
        // action runs.
        post([show = job.showInfo, text = std::string(key)] { show(text); });
    };
    for (MatchExportItem& item : job.items) {
        try {
            // A drawing without lines has nothing to show: no file.
            if (item.record.Lines.empty()) continue;
            if (platform::FileHelper::Exists(item.path)) {
                if (job.mode == ZoExportMode::Drop) continue;
                if (job.mode == ZoExportMode::Ask) {
                    // The item is left unwritten while the question is open, and the loop goes on
                    // with the next one.
                    if (job.askOverwrite) post([ask = job.askOverwrite, copy = item] { ask(copy); });
                    continue;
                }
            }
            const bool written = item.record.IsPixelArt
                                     ? PNGExport::ExportPAToFile(item.record.Lines, item.path, item.config)
                                     : PNGExport::ExportToFile(item.record.Lines, item.path, item.config);
            if (!written) throw std::runtime_error("could not write " + item.path.string());
        } catch (const std::exception& e) {
            LogHelper::Error("Image export failed: " + std::string(e.what()));
            {
                std::lock_guard lock(mutex_);
                lastFailure_ = e.what();
            }
            info("FileSaveError");
            // The first failure ends the job: later items are not tried, while files already
            // written stay.
            return;
        }
    }
    info("FileImageSaved");
}

}  // namespace scrivora
