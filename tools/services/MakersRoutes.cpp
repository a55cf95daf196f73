// The makers' own web service, standing in beside the backend: badges, the contact-mail
// reset, referrals and a minimal profile. Who calls is proved by a backend session ticket
// ("PF_ST", or the ticket inside the message) that must belong to the player named:
//
// | route | answer |
// |---|---|
// | GET /badges/{titleId} | JSON [{"Type","GrantedDate"}], 404 when none |
// | POST /badges/{titleId}/{type} | 401 unless PF_UID and PF_ST name that player's session; 400 for a type no
// configured reward or event gives; 204 once its time is over; else 200 (granted once) | | POST /api/mail | PF_ST's
// account gets its sign-up mail as contact mail again: 200; 401; 404 | | GET /ref/{titleId} | ReferralResponse bytes
// (creation in ticks, referrer, counts); 404 | | POST /ref | ReferralRequest bytes: 200, or 401 / 400 with
// "bad_request", "ref_empty", "name_unresolved", "already_ref" | | GET /profile/{titleId}/{ticket}/{uid} |
// PlayerProfileResponse bytes; 401; 404 | | POST /profile | UpdatePlayerProfile bytes (summary, visibility, displayed
// badges): 200; 401 |
//
// Badges are granted only while a reward or event gives them: the service never takes the
// client's word for having earned one.
#include <httplib.h>

#include <limits>
#include <map>

#include <memory>
#include <mutex>

#include "account/MakersService.h"
#include "account/ProfileMessages.h"
#include "core/EnumNames.h"
#include "platform/codec/ProtoCodec.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ContactConfirmation.h"
#include "tools/services/QuestRewardIds.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {

namespace {

// Serves badges, mail reset, referrals and profiles over HTTP, keeping its own tables through
// MakersStore and reading accounts from the backend store. RegisterMakersRoutes opens the store,
// works out which badges may be granted and until when, and installs handlers that share both.
// Routes that write check a session ticket before they change anything. Refusals go out as a
// status with a short word, while successful reads answer with JSON or encoded message bytes.
constexpr std::int64_t kReferralWindowMs = 47LL * 3600 * 1000;

// Holds one SQLite connection and one mutex. Each public method locks for its whole run, so
// handlers on different threads can share the object, but no method may call another without
// deadlocking. Players are keyed by title id.
class MakersStore {
public:
    // The tables are created only if absent, so badges, referrals and profiles survive a restart.
    // A failure throws, which keeps the routes from being registered without storage.
    explicit MakersStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the makers' database " + path);
        ConfigureConnection(db_);
        if (sqlite3_exec(
                db_,
                "CREATE TABLE IF NOT EXISTS makers_badges (player TEXT NOT NULL, type INTEGER NOT NULL, "
                "granted TEXT NOT NULL, PRIMARY KEY (player, type));"
                "CREATE TABLE IF NOT EXISTS makers_referrals (player TEXT PRIMARY KEY, referrer TEXT NOT NULL);"
                "CREATE TABLE IF NOT EXISTS makers_profiles (player TEXT PRIMARY KEY, summary TEXT NOT NULL, "
                "visibility INTEGER NOT NULL, badges TEXT NOT NULL);",
                nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create the makers' tables in " + path);
    }
    ~MakersStore() { sqlite3_close(db_); }

    // Row order is the order in which badges were first granted, since this class never deletes
    // them. A row whose date cannot be parsed is left out.
    std::vector<Badge> Badges(const std::string& player) {
        std::lock_guard lock(mutex_);
        std::vector<Badge> badges;
        Statement select(db_, "SELECT type, granted FROM makers_badges WHERE player = ?1 ORDER BY rowid;");
        select.Bind(1, player);
        while (select.Step() == SQLITE_ROW)
            if (auto b = ParseGrantedDate(select.Text(1), static_cast<BadgeType>(select.Int(0)))) badges.push_back(*b);
        return badges;
    }
    // Granting the same badge twice keeps the first row and its date. The ignored insert still
    // ends in SQLITE_DONE, so a repeated request counts as success and a client may retry.
    bool Grant(const std::string& player, BadgeType type, const std::string& granted) {
        std::lock_guard lock(mutex_);
        Statement insert(db_, "INSERT OR IGNORE INTO makers_badges (player, type, granted) VALUES (?1, ?2, ?3);");
        insert.Bind(1, player);
        insert.Bind(2, static_cast<std::int64_t>(type));
        insert.Bind(3, granted);
        return insert.Step() == SQLITE_DONE;
    }
    // Returns the referrer's display name as stored at referral time, or an empty string when the
    // player has none.
    std::string Referrer(const std::string& player) {
        std::lock_guard lock(mutex_);
        Statement select(db_, "SELECT referrer FROM makers_referrals WHERE player = ?1;");
        select.Bind(1, player);
        return select.Step() == SQLITE_ROW ? select.Text(0) : std::string();
    }
    // Matches on the stored display name, so callers must pass a display name here and not a title
    // id.
    std::int32_t ReferredCount(const std::string& referrer) {
        std::lock_guard lock(mutex_);
        Statement select(db_, "SELECT COUNT(*) FROM makers_referrals WHERE referrer = ?1;");
        select.Bind(1, referrer);
        return select.Step() == SQLITE_ROW ? static_cast<std::int32_t>(select.Int(0)) : 0;
    }
    // A player can have one referrer, and the first one stays. An ignored insert also ends in
    // SQLITE_DONE, so the change count tells a new row (1) from an existing one (0). It is read
    // under the same lock, before another statement on this connection can alter it.
    bool SetReferrer(const std::string& player, const std::string& referrer) {
        std::lock_guard lock(mutex_);
        Statement insert(db_, "INSERT OR IGNORE INTO makers_referrals (player, referrer) VALUES (?1, ?2);");
        insert.Bind(1, player);
        insert.Bind(2, referrer);
        return insert.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
    }
    void SetProfile(const std::string& player, const profile::UpdatePlayerProfile& update) {
        std::lock_guard lock(mutex_);
        std::string badges;
        // Badges are stored as numbers with a comma after each one, the last included: types 3 and
        // 7 become "3,7,". Profile relies on that closing comma.
        for (BadgeType b : update.DisplayedBadges) badges += std::to_string(static_cast<std::int32_t>(b)) + ",";
        // Replaces all three fields of an existing profile, so an update must carry the full set;
        // a field left empty is stored empty.
        Statement upsert(db_,
                         "INSERT INTO makers_profiles (player, summary, visibility, badges) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT(player) DO UPDATE SET summary = excluded.summary, "
                         "visibility = excluded.visibility, badges = excluded.badges;");
        upsert.Bind(1, player);
        upsert.Bind(2, update.PlayerSummary);
        upsert.Bind(3, static_cast<std::int64_t>(update.Visibility));
        upsert.Bind(4, badges);
        upsert.Step();
    }
    // Returns false and leaves both outputs untouched when the player has no saved profile, so the
    // caller's starting values act as the defaults.
    bool Profile(const std::string& player, profile::PlayerProfileResponse& out, profile::ProfileVisibility& vis) {
        std::lock_guard lock(mutex_);
        Statement select(db_, "SELECT summary, visibility, badges FROM makers_profiles WHERE player = ?1;");
        select.Bind(1, player);
        if (select.Step() != SQLITE_ROW) return false;
        out.PlayerSummary = select.Text(0);
        vis = static_cast<profile::ProfileVisibility>(select.Int(1));
        const std::string badges = select.Text(2);
        // Reads up to each comma. For "3,7," it takes 3, continues at index 2, takes 7, then finds
        // no further comma and stops. An empty text gives no badges, and a number without its
        // comma would be lost.
        for (std::size_t start = 0, comma; (comma = badges.find(',', start)) != std::string::npos; start = comma + 1)
            out.DisplayedBadges.push_back(static_cast<BadgeType>(std::stoi(badges.substr(start, comma - start))));
        return true;
    }

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

// A missing header and an empty one look the same to callers, and both fail the credential checks.
std::string Header(const httplib::Request& request, const char* name) {
    return request.has_header(name) ? request.get_header_value(name) : std::string();
}

// The account of a session ticket, when it belongs to the player with that title id.
std::optional<BackendAccount> Session(BackendStore& backend, const std::string& ticket, const std::string& titleId) {
    if (ticket.empty()) return std::nullopt;
    auto account = backend.ByTicket(ticket);
    // A valid ticket is not enough: the account must not be banned and must be the player named,
    // or one player could act for another by putting a different id in the request.
    if (!account || account->banned || account->titleId != titleId) return std::nullopt;
    return account;
}

std::optional<BackendAccount> ByTitle(BackendStore& backend, const std::string& titleId) {
    return backend.ByTitleId(titleId);
}

// Reads the body as raw bytes with its explicit length, so zero bytes inside a message do not cut
// it short. The output should be used only when this returns true.
template <class T>
bool DecodeBody(const std::string& body, T& out) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
    return static_cast<bool>(platform::proto::DecodeInto(std::span(bytes, body.size()), out));
}

// The string is built from both ends of the byte range because encoded messages may contain zero
// bytes.
template <class T>
void ReplyMessage(httplib::Response& response, const T& message) {
    const auto bytes = platform::proto::Encode(message);
    response.set_content(std::string(bytes.begin(), bytes.end()), "application/octet-stream");
}

// Sets status and body together. It returns void so that a handler can refuse and leave in one
// statement.
void Word(httplib::Response& response, int status, const char* word) {
    response.status = status;
    response.set_content(word, "text/plain");
}

}  // namespace

// The handlers keep a pointer to the context, so it must outlive the server's use of them. The
// store and the grant map are shared pointers held by the handlers themselves, so they live on
// after this function returns.
void RegisterMakersRoutes(httplib::Server& server, RouteContext& context) {
    auto store = std::make_shared<MakersStore>(context.config.databasePath);
    RouteContext* c = &context;
    // Quest reward badges may be registered whenever the client says it earned one (after
    // the event, too: a failed registration is retried at later checks).
    auto grants = std::make_shared<std::map<std::int32_t, std::int64_t>>(context.config.badgeGrantsUntilMs);
    // A quest badge without a configured end time gets the largest possible one and so never runs
    // out. try_emplace leaves existing entries alone, so a configured end time wins over the quest
    // file.
    for (BadgeType badge : ReadQuestRewardFile(context.config.questFile, nullptr).badges)
        grants->try_emplace(static_cast<std::int32_t>(badge), std::numeric_limits<std::int64_t>::max());

    // Needs no ticket: a player's badges can be read by anyone who has the title id.
    server.Get(R"(/badges/([^/]+))", [store](const httplib::Request& rq, httplib::Response& rs) {
        const auto badges = store->Badges(rq.matches[1]);
        if (badges.empty()) return Word(rs, 404, "no badges");
        rs.set_content(EncodeBadges(badges), "application/json");
    });
    server.Post(R"(/badges/([^/]+)/([^/]+))", [store, c, grants](const httplib::Request& rq, httplib::Response& rs) {
        const std::string player = rq.matches[1];
        // The player in the path, the one in PF_UID and the owner of the ticket must all be the
        // same.
        if (!Session(c->backend, Header(rq, "PF_ST"), player) || Header(rq, "PF_UID") != player)
            return Word(rs, 401, "invalid credentials");
        const auto type = ParseEnum<BadgeType>(std::string(rq.matches[2]));
        // An unknown name and a known badge that nothing grants get the same 400. Testing the type
        // first also keeps an empty optional from being read.
        const auto grant = type ? grants->find(static_cast<std::int32_t>(*type)) : grants->end();
        if (!type || grant == grants->end()) return Word(rs, 400, "bad request");
        const std::int64_t now = c->backend.Now();
        // The end time itself still counts: with an end of 5000, a request at 5000 is granted and
        // one at 5001 gets 204 with nothing stored.
        if (now > grant->second) return Word(rs, 204, "");
        // The backend clock is in milliseconds and badge dates are in whole seconds, so 5999
        // becomes second 5.
        const Badge badge{*type, std::chrono::sys_seconds{std::chrono::seconds{now / 1000}}, 0};
        if (!store->Grant(player, *type, FormatGrantedDate(badge))) return Word(rs, 500, "internal");
        Word(rs, 200, "ok");
    });
    server.Post("/api/mail", [c](const httplib::Request& rq, httplib::Response& rs) {
        const std::string ticket = Header(rq, "PF_ST");
        const auto account = ticket.empty() ? std::nullopt : c->backend.ByTicket(ticket);
        if (!account) return Word(rs, 401, "invalid credentials");
        // The address comes from the account, never from the request, so a caller can only restore
        // the sign-up mail and not set a new one.
        if (account->email.empty() || !c->backend.SetContactEmail(account->masterId, account->email))
            return Word(rs, 404, "no such user");
        // A confirmation goes out only if this address is not confirmed yet. The contact mail is
        // already set by then, so after a 500 the client can repeat the request to have the
        // sending tried again.
        if (!c->backend.ContactConfirmed(account->masterId, account->email) &&
            !SendContactConfirmation(*c, account->masterId, account->email))
            return Word(rs, 500, "internal");
        Word(rs, 200, "ok");
    });
    server.Get(R"(/ref/([^/]+))", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto account = ByTitle(c->backend, rq.matches[1]);
        if (!account) return Word(rs, 404, "no such user");
        ReferralResponse record;
        // Creation time is in milliseconds since the Unix epoch. Multiplying by ticks per
        // millisecond and adding the epoch's own tick value gives the tick date the client
        // expects.
        record.CreationDate = Ticks::kUnixEpoch + account->createdMs * (Ticks::kPerSecond / 1000);
        record.ReferredBy = store->Referrer(account->titleId);
        // Counts by display name because that is what the referral route stores, while the line
        // above looks up by title id.
        record.ReferredCount = store->ReferredCount(account->displayName);
        record.ReferredWithEnoughGames = 0;  // game counts are kept on the devices only
        ReplyMessage(rs, record);
    });
    server.Post("/ref", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        ReferralRequest request;
        if (!DecodeBody(rq.body, request)) return Word(rs, 400, "bad_request");
        // The ticket travels inside the message here, not in a header, and must belong to the
        // player named as FromID.
        const auto account = Session(c->backend, request.FromPlayfabTicket, request.FromID);
        if (!account) return Word(rs, 401, "unauthorized");
        // An empty nick, one of only spaces and tabs, and the player's own name all answer
        // "ref_empty" before any lookup is made.
        if (request.ReferrerNick.find_first_not_of(" \t") == std::string::npos ||
            request.ReferrerNick == account->displayName)
            return Word(rs, 400, "ref_empty");
        const auto referrer = c->backend.ByDisplayName(request.ReferrerNick);
        // Comparing account ids also catches a player's own account when the lookup finds it under
        // a spelling that differs from the display name.
        if (!referrer || referrer->masterId == account->masterId) return Word(rs, 400, "name_unresolved");
        // New accounts have 47 hours, or 169200000 ms, to name a referrer. An age of exactly that
        // still passes. A late request gets the same word as a player who already has a referrer.
        if (c->backend.Now() - account->createdMs > kReferralWindowMs) return Word(rs, 400, "already_ref");
        if (!store->SetReferrer(account->titleId, referrer->displayName)) return Word(rs, 400, "already_ref");
        Word(rs, 200, "ok");
    });
    server.Get(R"(/profile/([^/]+)/([^/]+)/([^/]+))", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        // The path holds the viewer's title id, the viewer's ticket and then the player to show.
        // The first two prove who is asking; the third may be anyone.
        if (!Session(c->backend, rq.matches[2], rq.matches[1])) return Word(rs, 401, "unauthorized");
        const auto account = ByTitle(c->backend, rq.matches[3]);
        if (!account) return Word(rs, 404, "no such user");
        profile::PlayerProfileResponse answer;
        // Public is the starting value because Profile leaves it alone when nothing is saved. Such
        // a player is shown with name and join date and without a saved summary or badges.
        profile::ProfileVisibility visibility = profile::ProfileVisibility::Public;
        store->Profile(account->titleId, answer, visibility);
        const bool own = account->titleId == std::string(rq.matches[1]);
        // Only the owner sees a profile that is not public; others get 403 before any account
        // details are filled in.
        if (!own && visibility != profile::ProfileVisibility::Public) return Word(rs, 403, "private");
        answer.PlayerTitleId = account->titleId;
        answer.PlayerName = account->displayName;
        answer.JoinDate = Ticks::kUnixEpoch + account->createdMs * (Ticks::kPerSecond / 1000);
        ReplyMessage(rs, answer);
    });
    server.Post("/profile", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        profile::UpdatePlayerProfile update;
        if (!DecodeBody(rq.body, update)) return Word(rs, 400, "bad_request");
        // Checked before the length and before the write, so the title id used as the key below is
        // known to belong to the sender.
        if (!Session(c->backend, update.SessionTicket, update.PlayerTitleId)) return Word(rs, 401, "unauthorized");
        // The limit counts bytes, not characters: 500 plain letters fit, but only 250 letters that
        // take two bytes each in UTF-8.
        if (update.PlayerSummary.size() > 500) return Word(rs, 400, "bad_request");
        store->SetProfile(update.PlayerTitleId, update);
        Word(rs, 200, "ok");
    });
}

}  // namespace scrivora
