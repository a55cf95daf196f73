#pragma once
// Transport statistics of every relay connection, summed per match for the whole run and
// given as text when the app quits. Each client's context keeps one and hands it to its
// relay connection handler; the relay tool keeps its own. Safe from any thread:
// disconnects are seen on transport threads, the summary is read on the main thread.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scrivora {

class ConnectionStatistics;

class SkiffStatLogger {
public:
    class Stats {
    public:
        int TotalPacketsReceived = 0;
        int TotalPacketsSent = 0;
        int PacketsResent = 0;

        Stats() = default;
        Stats(int received, int sent, int resent)
            : TotalPacketsReceived(received), TotalPacketsSent(sent), PacketsResent(resent) {}
        // Read at the moment of the disconnect.
        static Stats FromConnection(const ConnectionStatistics& statistics);
        void Merge(const Stats& other);
        friend bool operator==(const Stats&, const Stats&) = default;
    };

    // Nothing for none (a disconnect found on resume has no statistics); an existing entry
    // of the match absorbs the counts, otherwise the stats become the entry.
    void AddStats(int matchId, const std::optional<Stats>& stats);
    // "Skiff Connection Stats: " and then "Match history empty." or one line per match in
    // the order matches were first added; every line ends with "\n".
    std::string GetSummary() const;
    // The entries in their order (a copy).
    std::vector<std::pair<int, Stats>> StatsPerMatch() const;

private:
    // Insertion order is the order of the summary; a run sees a handful of matches, so a
    // linear lookup is all it needs.
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Stats>> entries_;
};

}  // namespace scrivora
