// Records and answers which thread is the main thread.
#include "platform/runtime/MainThread.h"

#include <atomic>

namespace scrivora::platform {
namespace {

std::atomic<std::thread::id>& StoredId() {
    static std::atomic<std::thread::id> id{};
    return id;
}

}  // namespace

void MainThread::Record() { StoredId().store(std::this_thread::get_id()); }
bool MainThread::IsCurrent() { return StoredId().load() == std::this_thread::get_id(); }
bool MainThread::IsRecorded() { return StoredId().load() != std::thread::id{}; }
std::thread::id MainThread::Id() { return StoredId().load(); }

}  // namespace scrivora::platform
