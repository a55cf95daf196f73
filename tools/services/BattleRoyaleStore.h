#pragma once
// The battle-royale service's lasting state: each player's result per month (score, wins,
// last nickname and character), the count of match wins, medals (a place in the month's
// reward share once a month has closed) and the title-to-master id reports. SQLite, tables
// br_results, br_wins, br_medals, br_closed_months and br_ids in the services' database.
// Thread-safe.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modes/ai/royale/BattleRoyaleRecords.h"

struct sqlite3;

namespace scrivora {

class BattleRoyaleStore {
public:
    // std::runtime_error when the database cannot be opened.
    explicit BattleRoyaleStore(const std::string& path);
    ~BattleRoyaleStore();
    BattleRoyaleStore(const BattleRoyaleStore&) = delete;
    BattleRoyaleStore& operator=(const BattleRoyaleStore&) = delete;

    // Adds a match's result to the player's month (and a win to the count when won).
    bool AddResult(const std::string& playerId, const std::string& nick, const std::string& charId, int year, int month,
                   std::uint32_t score, bool won);
    // Wins of all months; 0 before the first.
    std::uint32_t TotalWins(const std::string& playerId) const;

    struct Ranking {
        std::vector<BRLeaderboardEntry> topTen;
        std::optional<BRLeaderboardEntry> requester;
        std::uint32_t total = 0;
    };
    // Best first: higher score, then more wins, then the smaller id.
    Ranking Leaderboard(int year, int month, const std::string& requesterId) const;

    // Grants a medal to the best `percentage` % of the month's players (at least one when
    // anyone played), once per month; later calls change nothing.
    bool CloseMonth(int year, int month, int percentage);
    bool HasMedal(const std::string& playerId) const;

    bool ReportIds(const std::string& titleId, const std::string& masterId);
    std::optional<std::string> ReportedMaster(const std::string& titleId) const;

private:
    std::optional<BRLeaderboardEntry> EntryAt(int year, int month, const std::string& playerId) const;

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};

}  // namespace scrivora
