#pragma once
// Named counters of the running session (disconnections by reason, seconds spent per
// scene), kept for the run and dumped into reports. One per client, owned by the client
// context. Safe from any thread: the relay client counts lost connections from wherever
// it notices them.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace scrivora {

class SessionStatsLog {
public:
    struct Marker {
        std::string Key;
        int Count = 0;
        float CountF = 0.0f;
        bool IsInt() const { return CountF == 0.0f; }
    };

    // Adds to the marker's integer or float count, creating the marker at 0 first.
    void AddInt(const std::string& key, int delta);
    void AddFloat(const std::string& key, float delta);
    // The integer count, 0 for a key without marker.
    int GetInt(const std::string& key) const;
    std::vector<Marker> Markers() const;
    // One line "Marker: {key}:{count}" per marker, by key in text order (letters before
    // their case, then the exact bytes); the float count when it is not 0, else the
    // integer count.
    std::string Dump() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Marker> markers_;
};

}  // namespace scrivora
