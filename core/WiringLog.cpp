// Records which required hooks were called while not connected, under a lock, for the wiring
// census.
#include "core/WiringLog.h"

#include <algorithm>
#include <mutex>

#include "core/log/LogHelper.h"
#include "core/RequiredHook.h"

namespace scrivora::wiring {
namespace {

struct Record {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::size_t calls = 0;
};

Record& TheRecord() {
    static Record record;  // per process on purpose: the log it guards is one file
    return record;
}

}  // namespace

void ReportNotConnected(const char* owner, const char* member) {
    const std::string name = std::string(owner) + "." + member;
    Record& record = TheRecord();
    {
        std::lock_guard lock(record.mutex);
        ++record.calls;
        if (std::find(record.seen.begin(), record.seen.end(), name) != record.seen.end()) return;
        record.seen.push_back(name);
    }
    LogHelper::Error(NotConnectedLine(name));
}

std::string NotConnectedLine(const std::string& name) { return "[Wiring] " + name + " is not connected"; }

std::vector<std::string> NotConnectedSeen() {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    return record.seen;
}

std::size_t NotConnectedCalls() {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    return record.calls;
}

void ResetForTests() {
    Record& record = TheRecord();
    std::lock_guard lock(record.mutex);
    record.seen.clear();
    record.calls = 0;
}

}  // namespace scrivora::wiring
