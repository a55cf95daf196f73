// Sums transport statistics per match for the run, one table per owner (a client, the relay tool).
#include "net/relay/SkiffStatLogger.h"

#include "transport/ConnectionStatistics.h"

namespace scrivora {

// The constructor takes three ints, so the order received, sent, resent matters: a swap would
// still compile. The received total is filled from the count of messages, the sent total from the
// count of packets.
SkiffStatLogger::Stats SkiffStatLogger::Stats::FromConnection(const ConnectionStatistics& statistics) {
    return Stats(statistics.MessagesReceived(), statistics.PacketsSent(), statistics.MessagesResent());
}

void SkiffStatLogger::Stats::Merge(const Stats& other) {
    TotalPacketsReceived += other.TotalPacketsReceived;
    TotalPacketsSent += other.TotalPacketsSent;
    PacketsResent += other.PacketsResent;
}

// Search and insert happen under one lock, so two threads reporting the same match can't both add
// an entry. Counts of 10, 8 and 1 followed by 5, 4 and 0 for one match end as 15, 12 and 1.
void SkiffStatLogger::AddStats(int matchId, const std::optional<Stats>& stats) {
    if (!stats) return;
    std::lock_guard lock(mutex_);
    for (auto& [id, entry] : entries_) {
        if (id == matchId) {
            entry.Merge(*stats);
            return;
        }
    }
    entries_.emplace_back(matchId, *stats);
}

std::string SkiffStatLogger::GetSummary() const {
    std::lock_guard lock(mutex_);
    std::string text = "Skiff Connection Stats: \n";
    if (entries_.empty()) return text + "Match history empty.\n";
    for (const auto& [id, stats] : entries_) {
        text += "MatchId: " + std::to_string(id) + " [Total Received: " + std::to_string(stats.TotalPacketsReceived) +
                ", Total Sent: " + std::to_string(stats.TotalPacketsSent) +
                ", Had to resend: " + std::to_string(stats.PacketsResent) + "]\n";
    }
    return text;
}

// The copy is made while the lock is held, so the caller can walk it while other threads add
// stats.
std::vector<std::pair<int, SkiffStatLogger::Stats>> SkiffStatLogger::StatsPerMatch() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace scrivora
