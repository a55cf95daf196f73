// The local asset catalogue: serves the game's fonts and settings by key, loading asynchronously
// and answering on the main thread.
#include "ui/fonts/AssetCatalogue.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace scrivora {

LocalAssetCatalogue::LocalAssetCatalogue(std::filesystem::path root, std::map<std::string, std::string> entries,
                                         platform::MainThreadQueue& queue)
    : root_(std::move(root)), entries_(std::move(entries)), queue_(queue) {}

std::map<std::string, std::string> LocalAssetCatalogue::GameEntries() {
    return {
        {"RichText Settings", "text-engine/RichTextSettings.json"},
        {"Fonts & Materials/LiberationSans SDF", "fonts/LiberationSans-Regular.ttf"},
        {"NotoColorEmoji Color", "fonts/NotoColorEmoji.ttf"},
        // "Sprite Assets/Zo": the game's own sprite font has no asset yet.
    };
}

void LocalAssetCatalogue::InitializeAsync(InitDone done) {
    // With an error_code, is_directory reports a missing or unreadable root as false instead of
    // throwing.
    std::error_code ec;
    const bool ok = std::filesystem::is_directory(root_, ec);
    // Posting, rather than calling done here, lets the caller finish its own set-up before the
    // answer arrives.
    queue_.Post([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void LocalAssetCatalogue::LoadAssetAsync(const std::string& key, LoadDone done) {
    // The lookup and the read both happen inside this call; only the answer waits for the queue. A
    // large file therefore holds up the calling thread.
    AssetLoadResult result;
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        result.error = "No asset with key '" + key + "'";
    } else {
        const std::filesystem::path file = root_ / it->second;
        // Binary mode keeps the bytes exactly as stored, since text mode would translate line
        // endings on Windows.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            result.error = "Cannot read " + file.string();
        } else {
            std::ostringstream content;
            content << in.rdbuf();
            result.succeeded = true;
            result.file = file;
            result.bytes = std::make_shared<const std::string>(content.str());
        }
    }
    // The closure owns the result, because the local one is gone by the time the queue runs.
    // Copies of it share one content string through the shared pointer.
    queue_.Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

}  // namespace scrivora
