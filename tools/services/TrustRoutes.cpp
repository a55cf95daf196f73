// The makers' trust service, standing in beside the backend:
//
// | route | answer |
// |---|---|
// | GET /get/{titleId} | the player's rank as decimal text: the rank set on the command line, else 3 (a new player);
// 400 for an id outside the title user id alphabet | | POST /rank | a TrustRatingTransfer body: 200 and kept; 400 for a
// body that does not decode or names no valid players; 401 unless PlayfabKey is a live session of From |
//
// The rating's key is the rater's session ticket: the service checks it names `From`, so
// nobody rates as somebody else. Ratings are kept; how they turn into ranks is the real
// service's business, so ranks here stay what the command line set.
#include <httplib.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "lobby/trust/TrustManager.h"
#include "platform/codec/ProtoCodec.h"
#include "tools/services/BackendStore.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {

namespace {

class TrustStore {
public:
    explicit TrustStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the trust database " + path);
        ConfigureConnection(db_);
        if (sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS trust_ratings (id INTEGER PRIMARY KEY, rater TEXT NOT NULL, "
                         "rated TEXT NOT NULL, type INTEGER NOT NULL, at_ms INTEGER NOT NULL);",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create the trust table in " + path);
    }
    ~TrustStore() { sqlite3_close(db_); }
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;

    bool Add(const std::string& rater, const std::string& rated, RatingType type, std::int64_t atMs) {
        std::lock_guard lock(mutex_);
        Statement insert(db_, "INSERT INTO trust_ratings (rater, rated, type, at_ms) VALUES (?1, ?2, ?3, ?4);");
        if (!insert) return false;
        insert.Bind(1, rater);
        insert.Bind(2, rated);
        insert.Bind(3, static_cast<std::int64_t>(type));
        insert.Bind(4, atMs);
        return insert.Step() == SQLITE_DONE;
    }

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

void Text(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    response.set_content(text, "text/plain");
}

}  // namespace

void RegisterTrustRoutes(httplib::Server& server, RouteContext& context) {
    auto store = std::make_shared<TrustStore>(context.config.databasePath);
    RouteContext* c = &context;

    server.Get(R"(/get/([^/]+))", [c](const httplib::Request& rq, httplib::Response& rs) {
        const std::string id = rq.matches[1];
        if (!TrustManager::IsValidTitleUserId(id)) return Text(rs, 400, "bad id");
        const auto set = c->config.trustRanks.find(id);
        Text(rs, 200,
             std::to_string(set == c->config.trustRanks.end() ? ServicesConfig::kNewPlayerTrustRank : set->second));
    });
    server.Post("/rank", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        TrustRatingTransfer rating;
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(rq.body.data()), rq.body.size());
        if (!platform::proto::DecodeInto(bytes, rating) || !TrustManager::IsValidTitleUserId(rating.From) ||
            !TrustManager::IsValidTitleUserId(rating.To) || rating.From == rating.To ||
            static_cast<std::int32_t>(rating.RatingType) < 0 || static_cast<std::int32_t>(rating.RatingType) > 4)
            return Text(rs, 400, "bad rating");
        const auto account = rating.PlayfabKey.empty() ? std::nullopt : c->backend.ByTicket(rating.PlayfabKey);
        if (!account || account->banned || account->titleId != rating.From) return Text(rs, 401, "invalid credentials");
        if (!store->Add(rating.From, rating.To, rating.RatingType, c->backend.Now())) return Text(rs, 500, "internal");
        Text(rs, 200, "ok");
    });
}

}  // namespace scrivora
