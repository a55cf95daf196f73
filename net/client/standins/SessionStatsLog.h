#pragma once
// Stand-in for the application frame's session counters (SessionStatsLog): named integer
// counters of the running session. The real one also reports them; this keeps the counts.
// Safe from any thread.
#include <map>
#include <mutex>
#include <string>

namespace scrivora::standin {

class SessionStatsLog {
public:
    static void AddInt(const std::string& name, int amount) {
        std::lock_guard lock(Mutex());
        Counters()[name] += amount;
    }
    static int Get(const std::string& name) {
        std::lock_guard lock(Mutex());
        auto it = Counters().find(name);
        return it == Counters().end() ? 0 : it->second;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<std::string, int>& Counters() {
        static std::map<std::string, int> counters;
        return counters;
    }
};

}  // namespace scrivora::standin
