#include "net/relay/SkiffStatLogger.h"

#include "transport/ConnectionStatistics.h"

namespace scrivora {

SkiffStatLogger::Stats SkiffStatLogger::Stats::FromConnection(const ConnectionStatistics& statistics) {
    return Stats(statistics.MessagesReceived(), statistics.PacketsSent(), statistics.MessagesResent());
}

void SkiffStatLogger::Stats::Merge(const Stats& other) {
    TotalPacketsReceived += other.TotalPacketsReceived;
    TotalPacketsSent += other.TotalPacketsSent;
    PacketsResent += other.PacketsResent;
}

std::mutex& SkiffStatLogger::Mutex() {
    static std::mutex mutex;
    return mutex;
}

// Insertion order is the order of the summary; a run sees a handful of matches, so a
// linear lookup is all it needs.
std::vector<std::pair<int, SkiffStatLogger::Stats>>& SkiffStatLogger::Entries() {
    static std::vector<std::pair<int, Stats>> entries;
    return entries;
}

void SkiffStatLogger::AddStats(int matchId, const std::optional<Stats>& stats) {
    if (!stats) return;
    std::lock_guard lock(Mutex());
    for (auto& [id, entry] : Entries()) {
        if (id == matchId) {
            entry.Merge(*stats);
            return;
        }
    }
    Entries().emplace_back(matchId, *stats);
}

std::string SkiffStatLogger::GetSummary() {
    std::lock_guard lock(Mutex());
    std::string text = "Skiff Connection Stats: \n";
    if (Entries().empty()) return text + "Match history empty.\n";
    for (const auto& [id, stats] : Entries()) {
        text += "MatchId: " + std::to_string(id) + " [Total Received: " + std::to_string(stats.TotalPacketsReceived) +
                ", Total Sent: " + std::to_string(stats.TotalPacketsSent) +
                ", Had to resend: " + std::to_string(stats.PacketsResent) + "]\n";
    }
    return text;
}

std::vector<std::pair<int, SkiffStatLogger::Stats>> SkiffStatLogger::StatsPerMatch() {
    std::lock_guard lock(Mutex());
    return Entries();
}

void SkiffStatLogger::ClearForTesting() {
    std::lock_guard lock(Mutex());
    Entries().clear();
}

}  // namespace scrivora
