// The local stand-in for downloadable content: a label is a folder, its size is the bytes of its
// files and a marker file records the download.
#include "app/startup/LocalContentService.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/runtime/FileHelper.h"

namespace scrivora {

// Plays out the download of a labelled folder without moving any file: Download registers a run
// with the folder's byte total, and Advance adds bytesPerFrame_ to each run and finishes those
// that are whole. Finishing writes a marker file, after which GetDownloadSize answers 0 for that
// label. Runs progress only through Advance, so the owner has to keep calling it. A rate below 1
// is raised to 1, since a rate of 0 would leave a run unfinished for good.
LocalContentService::LocalContentService(std::filesystem::path source, std::filesystem::path cache,
                                         std::int64_t bytesPerFrame)
    : source_(std::move(source)), cache_(std::move(cache)), bytesPerFrame_(bytesPerFrame < 1 ? 1 : bytesPerFrame) {}

std::int64_t LocalContentService::BytesOf(std::string_view label) const {
    std::int64_t bytes = 0;
    std::error_code ec;
    // With the error code overload a missing folder gives an empty range instead of an exception,
    // so its size is 0.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_ / std::string(label), ec))
        if (entry.is_regular_file(ec)) bytes += static_cast<std::int64_t>(entry.file_size(ec));
    return bytes;
}

std::filesystem::path LocalContentService::MarkerOf(std::string_view label) const {
    return cache_ / (std::string(label) + ".downloaded");
}

void LocalContentService::GetDownloadSize(std::string_view label, SizeDone done) {
    std::error_code ec;
    done(std::filesystem::exists(MarkerOf(label), ec) ? 0 : BytesOf(label), std::nullopt);
}

void LocalContentService::Download(std::string_view label, Done done) {
    running_.insert_or_assign(std::string(label), Running{BytesOf(label), 0, std::move(done)});
}

std::int64_t LocalContentService::DownloadedBytes(std::string_view label) const {
    const auto found = running_.find(label);
    return found == running_.end() ? 0 : found->second.received;
}

void LocalContentService::Advance() {
    std::vector<std::pair<std::string, Done>> finished;
    for (auto& [label, run] : running_) {
        // With 250 bytes at 100 a frame, received goes 100, 200, 250 and the run ends on the third
        // call. A total of 0 ends on the first.
        run.received = std::min(run.total, run.received + bytesPerFrame_);
        if (run.received >= run.total) finished.emplace_back(label, std::move(run.done));
    }
    // Finished runs are handled after the loop and erased before their callback, so a callback may
    // call Download again without disturbing the iteration.
    for (auto& [label, done] : finished) {
        running_.erase(label);
        std::error_code ec;
        std::filesystem::create_directories(cache_, ec);
        const platform::FileStatus written = platform::FileHelper::WriteAtomic(MarkerOf(label), std::string_view("1"));
        if (done) done(written.Ok() ? std::nullopt : std::optional<std::string>("Failed to receive data"));
    }
}

}  // namespace scrivora
