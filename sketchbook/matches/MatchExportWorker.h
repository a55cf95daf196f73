#pragma once
// The one worker thread that writes exported match images. Exports run in turn, each
// with its own copies of the lines and with paths resolved on the main thread, so two
// exports never race on one file and nothing here touches the store or the UI: what the
// player should see is handed to `post`, which queues it on the main thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/RequiredHook.h"
#include "core/ZoIO.h"
#include "drawing/PNGExport.h"
#include "sketchbook/matches/SavedMatch.h"

namespace scrivora {

struct MatchExportItem {
    DrawingExport record;
    std::filesystem::path path;
    PNGExport::ZoPNGExportConfig config;
};

struct MatchExportJob {
    std::vector<MatchExportItem> items;
    ZoExportMode mode = ZoExportMode::Drop;
    bool silent = true;
    // Runs an action on the main thread (never called from the caller's stack).
    RequiredHook<void(std::function<void()>)> post{"MatchExportJob", "post"};
    // Main-thread results: an info box by UI key, and the overwrite question of Ask for
    // one item (accepting exports it again with Force).
    RequiredHook<void(const std::string& textKey)> showInfo{"MatchExportJob", "showInfo"};
    RequiredHook<void(MatchExportItem item)> askOverwrite{"MatchExportJob", "askOverwrite"};
};

class MatchExportWorker {
public:
    MatchExportWorker();
    ~MatchExportWorker();
    MatchExportWorker(const MatchExportWorker&) = delete;
    MatchExportWorker& operator=(const MatchExportWorker&) = delete;

    void Enqueue(MatchExportJob job);
    // The error of the last job that failed since the previous call, or "" (taken once).
    std::string TakeLastFailure();
    // Blocks until every queued job has run (tests, shutdown); false on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout);
    std::size_t JobsRun() const;

    // The PNG settings of one record: the default, its pixel-art form at one pixel per
    // block, or the default width with the height of the first line's aspect.
    static PNGExport::ZoPNGExportConfig ConfigFor(const DrawingExport& record);

private:
    void Run();
    void RunJob(MatchExportJob& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<MatchExportJob> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::size_t jobsRun_ = 0;
    std::string lastFailure_;
    std::thread thread_;
};

}  // namespace scrivora
