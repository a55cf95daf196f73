// The battle-royale service's lasting state in SQLite: monthly results, wins and the leaderboard
// ranks.
#include "tools/services/BattleRoyaleStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "tools/services/SqliteStatement.h"

namespace scrivora {
namespace {

// One ranked row: the columns the rank order reads.
constexpr const char* kRankOrder = "score DESC, wins DESC, player ASC";

// Reads the row by position, so each SELECT passed here must list player, nick, char, score, wins
// in that order. The rank is not a stored column: Leaderboard derives it from the row's place in
// the list, and EntryAt by counting the rows ahead. The narrowing of the score to 32 bits loses
// nothing, because AddResult caps the stored sum at 4294967295.
BRLeaderboardEntry EntryOf(const Statement& row, std::uint32_t rank) {
    BRLeaderboardEntry entry;
    entry.PlayerID = row.Text(0);
    entry.LastNick = row.Text(1);
    entry.LastCharID = row.Text(2);
    entry.Score = static_cast<std::uint32_t>(row.Int(3));
    entry.Wins = static_cast<std::uint32_t>(row.Int(4));
    entry.Rank = rank;
    return entry;
}

}  // namespace

// Opens or creates the file and then creates the tables that are absent, so a database that
// already holds results keeps them. A constructor that throws gets no destructor call, which is
// why the failure paths close the handle themselves before throwing.
BattleRoyaleStore::BattleRoyaleStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when the open fails, and that handle still has to
        // be closed. Closing a null handle does nothing, so no check is needed.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the battle royale's database " + path);
    }
    ConfigureConnection(db_);
    if (sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS br_results (player TEXT NOT NULL, year INTEGER NOT NULL, month "
                     "INTEGER NOT NULL, score INTEGER NOT NULL, wins INTEGER NOT NULL, nick TEXT NOT NULL, char TEXT "
                     "NOT NULL, PRIMARY KEY (player, year, month));"
                     "CREATE TABLE IF NOT EXISTS br_wins (player TEXT PRIMARY KEY, wins INTEGER NOT NULL);"
                     "CREATE TABLE IF NOT EXISTS br_medals (player TEXT PRIMARY KEY);"
                     "CREATE TABLE IF NOT EXISTS br_closed_months (year INTEGER NOT NULL, month INTEGER NOT NULL, "
                     "PRIMARY KEY (year, month));"
                     "CREATE TABLE IF NOT EXISTS br_ids (title TEXT PRIMARY KEY, master TEXT NOT NULL);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot create the battle royale's tables in " + path);
    }
}

BattleRoyaleStore::~BattleRoyaleStore() { sqlite3_close(db_); }

// Updates two tables under one lock: the player's row for the month, and for a won match also the
// count over all months. True means that every needed write succeeded. The first match of a month
// inserts the row, and later ones add to it.
bool BattleRoyaleStore::AddResult(const std::string& playerId, const std::string& nick, const std::string& charId,
                                  int year, int month, std::uint32_t score, bool won) {
    std::lock_guard lock(mutex_);
    // In the DO UPDATE part a bare column name means the value already stored. The score saturates
    // instead of outgrowing the 32-bit field it is read back into: 4294967000 plus 500 is stored
    // as 4294967295. Nick and character are overwritten, so the leaderboard shows those of the
    // match recorded last.
    Statement upsert(db_,
                     "INSERT INTO br_results (player, year, month, score, wins, nick, char) VALUES (?1, ?2, ?3, ?4, "
                     "?5, ?6, ?7) ON CONFLICT (player, year, month) DO UPDATE SET score = MIN(score + ?4, "
                     "4294967295), wins = wins + ?5, nick = ?6, char = ?7;");
    if (!upsert) return false;
    upsert.Bind(1, playerId);
    upsert.Bind(2, std::int64_t{year});
    upsert.Bind(3, std::int64_t{month});
    upsert.Bind(4, std::int64_t{score});
    // The same parameter serves as the first value and as the increment, so a lost match adds 0 to
    // the month's wins.
    upsert.Bind(5, std::int64_t{won ? 1 : 0});
    upsert.Bind(6, nick);
    upsert.Bind(7, charId);
    if (upsert.Step() != SQLITE_DONE) return false;
    if (!won) return true;
    Statement wins(db_,
                   "INSERT INTO br_wins (player, wins) VALUES (?1, 1) ON CONFLICT (player) DO UPDATE SET wins = wins "
                   "+ 1;");
    if (!wins) return false;
    wins.Bind(1, playerId);
    return wins.Step() == SQLITE_DONE;
}

// Reads the running count that AddResult keeps, not a sum over the monthly rows. A statement that
// cannot be prepared also gives 0, so 0 does not prove that the player never won.
std::uint32_t BattleRoyaleStore::TotalWins(const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT wins FROM br_wins WHERE player = ?1;");
    if (!select) return 0;
    select.Bind(1, playerId);
    return select.Step() == SQLITE_ROW ? static_cast<std::uint32_t>(select.Int(0)) : 0;
}

// Takes no lock itself: Leaderboard calls it while holding mutex_, and a std::mutex must not be
// locked twice by one thread. Any new caller has to hold the lock as well. Gives nullopt when the
// player has no result in that month or a query fails.
std::optional<BRLeaderboardEntry> BattleRoyaleStore::EntryAt(int year, int month, const std::string& playerId) const {
    Statement own(
        db_, "SELECT player, nick, char, score, wins FROM br_results WHERE year = ?1 AND month = ?2 AND player = ?3;");
    if (!own) return std::nullopt;
    own.Bind(1, std::int64_t{year});
    own.Bind(2, std::int64_t{month});
    own.Bind(3, playerId);
    if (own.Step() != SQLITE_ROW) return std::nullopt;
    const std::int64_t score = own.Int(3), wins = own.Int(4);
    // Counts the players who stand before this one. The condition spells out kRankOrder by hand,
    // so a change to one needs the same change in the other, or the requester's rank would
    // disagree with the top ten. With C at 70 points and A and B both at 50 points and 2 wins, B
    // has C and A ahead and gets rank 3.
    Statement ahead(db_,
                    "SELECT COUNT(*) FROM br_results WHERE year = ?1 AND month = ?2 AND (score > ?3 OR (score = ?3 "
                    "AND wins > ?4) OR (score = ?3 AND wins = ?4 AND player < ?5));");
    if (!ahead) return std::nullopt;
    ahead.Bind(1, std::int64_t{year});
    ahead.Bind(2, std::int64_t{month});
    ahead.Bind(3, score);
    ahead.Bind(4, wins);
    ahead.Bind(5, playerId);
    if (ahead.Step() != SQLITE_ROW) return std::nullopt;
    // `own` is still on its row, since only `ahead` was stepped in between, so its columns can
    // still be read here.
    return EntryOf(own, static_cast<std::uint32_t>(ahead.Int(0) + 1));
}

// Runs the queries under one lock, so no AddResult of this object can slip in between the list,
// the total and the requester's rank. A requester within the best ten appears both in the list and
// in its own field.
BattleRoyaleStore::Ranking BattleRoyaleStore::Leaderboard(int year, int month, const std::string& requesterId) const {
    std::lock_guard lock(mutex_);
    Ranking ranking;
    const std::string sql = std::string(
                                "SELECT player, nick, char, score, wins FROM br_results WHERE year = ?1 AND "
                                "month = ?2 ORDER BY ") +
                            kRankOrder + " LIMIT 10;";
    Statement top(db_, sql.c_str());
    if (!top) return ranking;
    top.Bind(1, std::int64_t{year});
    top.Bind(2, std::int64_t{month});
    while (top.Step() == SQLITE_ROW)
        ranking.topTen.push_back(EntryOf(top, static_cast<std::uint32_t>(ranking.topTen.size() + 1)));
    // The total covers everyone with a result in the month, not just the ten listed. If this query
    // fails, the total stays 0 and the list is still returned.
    Statement count(db_, "SELECT COUNT(*) FROM br_results WHERE year = ?1 AND month = ?2;");
    if (count) {
        count.Bind(1, std::int64_t{year});
        count.Bind(2, std::int64_t{month});
        if (count.Step() == SQLITE_ROW) ranking.total = static_cast<std::uint32_t>(count.Int(0));
    }
    if (!requesterId.empty()) ranking.requester = EntryAt(year, month, requesterId);
    return ranking;
}

// The row in br_closed_months is what makes the grant happen once: only the call that inserts it
// goes on to count players and hand out medals. A month without players, or a percentage of 0 or
// less, is marked closed too and grants nothing.
bool BattleRoyaleStore::CloseMonth(int year, int month, int percentage) {
    std::lock_guard lock(mutex_);
    Statement mark(db_, "INSERT OR IGNORE INTO br_closed_months (year, month) VALUES (?1, ?2);");
    if (!mark) return false;
    mark.Bind(1, std::int64_t{year});
    mark.Bind(2, std::int64_t{month});
    if (mark.Step() != SQLITE_DONE) return false;
    // An ignored insert changes no row, so 0 means that the month was marked already. This must be
    // read before another write on the connection replaces the number.
    if (sqlite3_changes(db_) == 0) return true;  // closed before
    Statement count(db_, "SELECT COUNT(*) FROM br_results WHERE year = ?1 AND month = ?2;");
    if (!count) return false;
    count.Bind(1, std::int64_t{year});
    count.Bind(2, std::int64_t{month});
    if (count.Step() != SQLITE_ROW) return false;
    const std::int64_t players = count.Int(0);
    if (players == 0 || percentage <= 0) return true;
    // Integer division rounds down and the lower bound lifts the result to one: 250 players at 10
    // % give 25 medals, 7 players at 10 % give 0 and therefore 1. A percentage above 100 counts as
    // 100.
    const std::int64_t share = std::max<std::int64_t>(1, players * std::min(percentage, 100) / 100);
    const std::string sql = std::string(
                                "INSERT OR IGNORE INTO br_medals (player) SELECT player FROM br_results WHERE "
                                "year = ?1 AND month = ?2 ORDER BY ") +
                            kRankOrder + " LIMIT ?3;";
    // The limit picks the best rows first and the insert then skips players who already hold a
    // medal. Their places are not passed on to the next in rank, so a month can add fewer new
    // medals than its share.
    Statement grant(db_, sql.c_str());
    if (!grant) return false;
    grant.Bind(1, std::int64_t{year});
    grant.Bind(2, std::int64_t{month});
    grant.Bind(3, share);
    return grant.Step() == SQLITE_DONE;
}

bool BattleRoyaleStore::HasMedal(const std::string& playerId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT 1 FROM br_medals WHERE player = ?1;");
    if (!select) return false;
    select.Bind(1, playerId);
    return select.Step() == SQLITE_ROW;
}

// Keeps one master id per title id: a later report for the same title replaces the earlier one.
bool BattleRoyaleStore::ReportIds(const std::string& titleId, const std::string& masterId) {
    std::lock_guard lock(mutex_);
    Statement upsert(
        db_, "INSERT INTO br_ids (title, master) VALUES (?1, ?2) ON CONFLICT (title) DO UPDATE SET master = ?2;");
    if (!upsert) return false;
    upsert.Bind(1, titleId);
    upsert.Bind(2, masterId);
    return upsert.Step() == SQLITE_DONE;
}

std::optional<std::string> BattleRoyaleStore::ReportedMaster(const std::string& titleId) const {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT master FROM br_ids WHERE title = ?1;");
    if (!select) return std::nullopt;
    select.Bind(1, titleId);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    return select.Text(0);
}

}  // namespace scrivora
