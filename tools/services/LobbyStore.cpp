// The lobby service's records in SQLite with their room codes; lobbies expire without a post for 30
// s.
#include "tools/services/LobbyStore.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/crypto/CryptoRandom.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {

namespace {

// Keeps lobby records in one SQLite table and decides who may create, change or delete them. The
// calls that read or write lobbies take the mutex and drop expired rows before they look anything
// up, so an expired lobby is treated as absent. Posting and deleting also open a write transaction
// and report success only after Commit succeeds. Each row holds the whole lobby as JSON, while
// relay, match, last poster and post time have their own columns for the checks, the expiry and
// the sort order.
std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The shape of the codes this service hands out: four letters A to Z.
bool IsServiceRoomCode(const std::string& code) {
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Yields nothing both for text that is not JSON and for JSON that does not decode to a lobby, so
// callers have a single failure case to handle.
std::optional<TrackedLobby> LobbyFromText(const std::string& text) {
    const auto json = platform::ParseJson(text);
    return json ? DecodeTrackedLobby(*json) : std::nullopt;
}

}  // namespace

// An empty clock is replaced by the system clock, so now_ can be called without a check. The
// destructor does not run when a constructor throws, so each failure path closes the handle
// itself.
LobbyStore::LobbyStore(const std::string& path, Clock now, std::int64_t expiryMs)
    : now_(now ? std::move(now) : Clock(SystemMs)), expiryMs_(expiryMs) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and its error text belongs to
        // that handle. The text is therefore copied before the close. A null handle means SQLite
        // could not allocate one.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the lobby database " + path + ": " + why);
    }
    ConfigureConnection(db_);
    const bool ok = Exec(
        "CREATE TABLE IF NOT EXISTS lobbies (room_code TEXT PRIMARY KEY, relay_ip TEXT NOT NULL, "
        "match_id INTEGER NOT NULL, last_poster TEXT NOT NULL, last_post_ms INTEGER NOT NULL, "
        "record TEXT NOT NULL);");
    if (!ok) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot set up the lobby database " + path + ": " + why);
    }
}

LobbyStore::~LobbyStore() { sqlite3_close(db_); }

bool LobbyStore::Exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The cutoff is strict. With the clock at 100000 and an expiry of 30000, a lobby last posted at
// 70000 stays and one from 69999 goes. Callers hold the mutex.
void LobbyStore::DropExpired() {
    Statement drop(db_, "DELETE FROM lobbies WHERE last_post_ms < ?1;");
    if (!drop) return;
    drop.Bind(1, now_() - expiryMs_);
    drop.Step();
}

// Draws random four-letter codes until one is not in the table. It gives up after 64 taken codes,
// or at once when random bytes or the query are unavailable, so a crowded table cannot loop
// forever.
std::optional<std::string> LobbyStore::FreshRoomCode() const {
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string code;
        while (code.size() < 4) {
            const auto bytes = platform::RandomBytes(8);
            if (!bytes) return std::nullopt;
            // Bytes from 234 up are thrown away: 256 is not a multiple of 26, so keeping them
            // would favour A to V. For example, 233 % 26 is 25, which gives Z. Rejected bytes can
            // leave the code short, so the outer loop draws again.
            for (const auto b : *bytes)
                if (b < 234 && code.size() < 4)
                    code.push_back(static_cast<char>('A' + b % 26));  // 234 = 9 × 26: no bias
        }
        Statement taken(db_, "SELECT 1 FROM lobbies WHERE room_code = ?1;");
        if (!taken) return std::nullopt;
        taken.Bind(1, code);
        if (taken.Step() != SQLITE_ROW) return code;
    }
    return std::nullopt;
}

// Writes a new row with the poster as its owner. The caller holds the mutex and the open
// transaction, and must still commit. The result is filled before the insert runs, so it counts
// only when the post as a whole returns Created.
LobbyStore::PostResult LobbyStore::Insert(const std::string& code, const std::string& userId,
                                          const UpsertLobbyRequest& request, HostLanguages::Language language,
                                          TrackedLobby& result) {
    const std::int64_t now = now_();
    result = TrackedLobby(request, code, code, language);
    // The same instant goes into the record and the last_post_ms column, so what clients read
    // agrees with what expiry uses.
    result.LastUpdate = LobbyTime(std::chrono::milliseconds(now));
    Statement insert(db_,
                     "INSERT INTO lobbies (room_code, relay_ip, match_id, last_poster, last_post_ms, record) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6);");
    if (!insert) return PostResult::Failed;
    insert.Bind(1, code);
    insert.Bind(2, request.RelayHostIP);
    insert.Bind(3, std::int64_t{request.SkiffMatchId});
    insert.Bind(4, userId);
    insert.Bind(5, now);
    insert.Bind(6, platform::DumpJson(ToJson(result)));
    return insert.Step() == SQLITE_DONE ? PostResult::Created : PostResult::Failed;
}

// Creates or updates depending on the room code and on whether its row still exists. Expiry,
// lookup and write share one transaction, so the decision and the write rest on the same state.
LobbyStore::PostResult LobbyStore::PostLobby(const std::string& userId, const UpsertLobbyRequest& request,
                                             HostLanguages::Language language, TrackedLobby& result) {
    std::lock_guard lock(mutex_);
    WriteTransaction transaction(db_);
    if (!transaction) return PostResult::Failed;
    DropExpired();
    const std::int64_t now = now_();
    if (request.RoomCode.empty()) {
        const auto code = FreshRoomCode();
        if (!code) return PostResult::Failed;
        const PostResult made = Insert(*code, userId, request, language, result);
        return made == PostResult::Created && transaction.Commit() ? made : PostResult::Failed;
    }
    Statement select(db_, "SELECT relay_ip, match_id, record, last_poster FROM lobbies WHERE room_code = ?1;");
    if (!select) return PostResult::Failed;
    select.Bind(1, request.RoomCode);
    if (select.Step() != SQLITE_ROW) {
        // Only codes of the shape FreshRoomCode makes may be brought back. "ABCD" is created again
        // for this poster, while "abcd" or "ABCDE" gets NoSuchLobby.
        if (!IsServiceRoomCode(request.RoomCode)) return PostResult::NoSuchLobby;
        const PostResult made = Insert(request.RoomCode, userId, request, language, result);
        return made == PostResult::Created && transaction.Commit() ? made : PostResult::Failed;
    }
    // Relay and match are compared before ownership, so a confirmed new host must also name the
    // stored match. A code cannot be moved to another match while its row lives.
    if (select.Text(0) != request.RelayHostIP || select.Int(1) != request.SkiffMatchId) return PostResult::WrongRelay;
    if (!MayChange(select.Text(3), userId, select.Text(0), select.Int(1))) return PostResult::NotOwner;
    // The record is decoded before the reset, because column values are no longer available once
    // the statement is reset.
    auto stored = LobbyFromText(select.Text(2));
    sqlite3_reset(select.get());  // read through: the write below ends no open read
    if (!stored) return PostResult::Failed;
    stored->Update(request);
    stored->LastUpdate = LobbyTime(std::chrono::milliseconds(now));
    // Storing the poster's id here is what hands the lobby over after a host change: the next post
    // is compared with this account.
    Statement update(db_, "UPDATE lobbies SET last_poster = ?2, last_post_ms = ?3, record = ?4 WHERE room_code = ?1;");
    if (!update) return PostResult::Failed;
    update.Bind(1, request.RoomCode);
    update.Bind(2, userId);
    update.Bind(3, now);
    update.Bind(4, platform::DumpJson(ToJson(*stored)));
    if (update.Step() != SQLITE_DONE || !transaction.Commit()) return PostResult::Failed;
    result = *stored;
    return PostResult::Updated;
}

// Returns public lobbies, most recently posted first, with ties ordered by room code. Records that
// do not decode are skipped, so one bad row does not empty the list.
std::vector<TrackedLobby> LobbyStore::ListPublic(const std::vector<HostLanguages::Language>& languages,
                                                 const std::vector<ServerRegion>& regions) {
    std::lock_guard lock(mutex_);
    DropExpired();
    std::vector<TrackedLobby> out;
    Statement select(db_, "SELECT record FROM lobbies ORDER BY last_post_ms DESC, room_code;");
    if (!select) return out;
    while (select.Step() == SQLITE_ROW) {
        auto lobby = LobbyFromText(select.Text(0));
        if (!lobby || !lobby->IsPublic) continue;
        // An empty filter list matches everything. A lobby must pass both filters, so languages
        // {X} with no regions gives lobbies in language X from every region.
        const auto has = [](const auto& list, auto value) {
            return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
        };
        if (has(languages, lobby->HostLanguageAtStart) && has(regions, lobby->Region)) out.push_back(std::move(*lobby));
    }
    return out;
}

std::optional<TrackedLobby> LobbyStore::ByRoomCode(const std::string& roomCode) {
    std::lock_guard lock(mutex_);
    DropExpired();
    Statement select(db_, "SELECT record FROM lobbies WHERE room_code = ?1;");
    if (!select) return std::nullopt;
    select.Bind(1, roomCode);
    if (select.Step() != SQLITE_ROW) return std::nullopt;
    return LobbyFromText(select.Text(0));
}

// Follows the same order as a post: expire, look up, check the owner, then write. DeleteResult has
// no value for storage errors, so those also come back as NoSuchLobby.
LobbyStore::DeleteResult LobbyStore::DeleteLobby(const std::string& userId, const std::string& roomCode) {
    std::lock_guard lock(mutex_);
    WriteTransaction transaction(db_);
    if (!transaction) return DeleteResult::NoSuchLobby;
    DropExpired();
    Statement select(db_, "SELECT last_poster, relay_ip, match_id FROM lobbies WHERE room_code = ?1;");
    if (!select) return DeleteResult::NoSuchLobby;
    select.Bind(1, roomCode);
    if (select.Step() != SQLITE_ROW) return DeleteResult::NoSuchLobby;
    if (!MayChange(select.Text(0), userId, select.Text(1), select.Int(2))) return DeleteResult::NotOwner;
    sqlite3_reset(select.get());
    Statement drop(db_, "DELETE FROM lobbies WHERE room_code = ?1;");
    if (!drop) return DeleteResult::NoSuchLobby;
    drop.Bind(1, roomCode);
    if (drop.Step() != SQLITE_DONE || !transaction.Commit()) return DeleteResult::NoSuchLobby;
    return DeleteResult::Deleted;
}

// Takes the mutex because MayChange reads the callback while another thread's post or delete holds
// it.
void LobbyStore::SetHostConfirmation(HostConfirmation confirm) {
    std::lock_guard lock(mutex_);
    confirmHost_ = std::move(confirm);
}

// The stored owner passes without asking the relay. The callback runs with the non-recursive mutex
// held, so it must not call back into this store or it would deadlock.
bool LobbyStore::MayChange(const std::string& owner, const std::string& userId, const std::string& relayIp,
                           std::int64_t matchId) const {
    if (userId == owner) return true;
    return confirmHost_ && confirmHost_(relayIp, static_cast<std::int32_t>(matchId), userId);
}

}  // namespace scrivora
