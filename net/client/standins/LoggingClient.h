#pragma once
// Stand-in for the automatic log upload (the application frame's LoggingClient): it only
// collects the reasons handed to MarkShouldSendLogs, so tests can see that a bad payload
// asked for an upload. The application frame files the real issue. Safe from any thread.
#include <mutex>
#include <string>
#include <vector>

namespace scrivora::standin {

class LoggingClient {
public:
    static void MarkShouldSendLogs(const std::string& reason) {
        std::lock_guard lock(Mutex());
        Reasons().push_back(reason);
    }
    static std::vector<std::string> MarkedReasons() {
        std::lock_guard lock(Mutex());
        return Reasons();
    }
    static void ClearForTesting() {
        std::lock_guard lock(Mutex());
        Reasons().clear();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Reasons() {
        static std::vector<std::string> reasons;
        return reasons;
    }
};

}  // namespace scrivora::standin
