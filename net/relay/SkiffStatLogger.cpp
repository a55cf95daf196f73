// Sums transport statistics per match for the run, one table per client.
#include "net/relay/SkiffStatLogger.h"

#include "core/ClientServices.h"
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

namespace {

// Each client's own table (ClientServices::Local). Insertion order is the order of the
// summary; a run sees a handful of matches, so a linear lookup is all it needs.
struct StatTable {
    std::mutex mutex;
    std::vector<std::pair<int, SkiffStatLogger::Stats>> entries;
};

StatTable& Table() { return ClientServices::Current().Local<StatTable>(); }

}  // namespace

std::mutex& SkiffStatLogger::Mutex() { return Table().mutex; }

std::vector<std::pair<int, SkiffStatLogger::Stats>>& SkiffStatLogger::Entries() { return Table().entries; }

void SkiffStatLogger::AddStats(int matchId, const std::optional<Stats>& stats) {
    if (!stats) return;
    StatTable& table = Table();
    std::lock_guard lock(table.mutex);
    for (auto& [id, entry] : table.entries) {
        if (id == matchId) {
            entry.Merge(*stats);
            return;
        }
    }
    table.entries.emplace_back(matchId, *stats);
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
