// The platform's log sink behind a lock, which the composition root routes into the game's log.
#include "platform/runtime/RuntimeLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace scrivora::platform {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold SinkMutex() while reading or replacing the sink.
RuntimeLog::Sink& CurrentSink() {
    static RuntimeLog::Sink sink;
    return sink;
}

void Write(RuntimeLogLevel level, std::string_view text) {
    RuntimeLog::Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        // The sink is copied under the lock and called outside it, so a sink may itself log or
        // call SetSink without deadlock. Threads logging at once may therefore run it
        // concurrently.
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    const char* prefix = level == RuntimeLogLevel::Error ? "E " : level == RuntimeLogLevel::Warning ? "W " : "";
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

RuntimeLog::Sink RuntimeLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    // Swaps under one lock, so no other SetSink can slip in between reading the old sink and
    // storing the new.
    return std::exchange(CurrentSink(), std::move(sink));
}

void RuntimeLog::Debug(std::string_view text) { Write(RuntimeLogLevel::Debug, text); }
void RuntimeLog::Warn(std::string_view text) { Write(RuntimeLogLevel::Warning, text); }
void RuntimeLog::Error(std::string_view text) { Write(RuntimeLogLevel::Error, text); }

}  // namespace scrivora::platform
