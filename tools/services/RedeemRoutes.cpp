// Stands in for the makers' coupon redeem service: a table of codes, each granting
// characters into the backend stand-in's inventory, once per account.
//
// | route | answer |
// |---|---|
// | POST /redeem | JSON {"playerId","couponCode"} with the session ticket in "PF_ST": 200 {"granted":[ids]}; 401
// {"message"} unless the ticket is that player's; 400 {"message"} for a body that does not read or a code the table
// does not hold; 409 {"message"} when that account has redeemed the code already |
//
// Who redeems is proved by the ticket, never by the player id in the body alone.
#include <httplib.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/codec/JsonText.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/ServiceRoutes.h"
#include "tools/services/SqliteStatement.h"

namespace scrivora {

namespace {

class RedemptionStore {
public:
    explicit RedemptionStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the redeem database " + path);
        ConfigureConnection(db_);
        if (sqlite3_exec(db_,
                         "CREATE TABLE IF NOT EXISTS coupon_redemptions (code TEXT NOT NULL, account TEXT NOT NULL, "
                         "PRIMARY KEY (code, account));",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create the redeem table in " + path);
    }
    ~RedemptionStore() { sqlite3_close(db_); }
    RedemptionStore(const RedemptionStore&) = delete;
    RedemptionStore& operator=(const RedemptionStore&) = delete;

    // True when this account had not redeemed the code before (it has now).
    bool Claim(const std::string& code, const std::string& account) {
        std::lock_guard lock(mutex_);
        Statement insert(db_, "INSERT OR IGNORE INTO coupon_redemptions (code, account) VALUES (?1, ?2);");
        insert.Bind(1, code);
        insert.Bind(2, account);
        return insert.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
    }
    // Undoes a claim whose grant failed, so the player may try again.
    void Release(const std::string& code, const std::string& account) {
        std::lock_guard lock(mutex_);
        Statement remove(db_, "DELETE FROM coupon_redemptions WHERE code = ?1 AND account = ?2;");
        remove.Bind(1, code);
        remove.Bind(2, account);
        remove.Step();
    }

private:
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

void Message(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(platform::DumpJson(platform::Json{{"message", message}}), "application/json");
}

}  // namespace

void RegisterRedeemRoutes(httplib::Server& server, RouteContext& context) {
    auto store = std::make_shared<RedemptionStore>(context.config.databasePath);
    RouteContext* c = &context;
    server.Post("/redeem", [store, c](const httplib::Request& rq, httplib::Response& rs) {
        const auto body = platform::ParseJson(rq.body);
        const auto playerId = body ? platform::JsonGet<std::string>(*body, "playerId") : std::nullopt;
        const auto code = body ? platform::JsonGet<std::string>(*body, "couponCode") : std::nullopt;
        if (!playerId || !code) return Message(rs, 400, "The request could not be read.");
        const std::string ticket = rq.has_header("PF_ST") ? rq.get_header_value("PF_ST") : std::string();
        const auto account = ticket.empty() ? std::nullopt : c->backend.ByTicket(ticket);
        if (!account || account->banned || account->titleId != *playerId)
            return Message(rs, 401, "Please log in again.");
        const auto grant = c->config.couponGrants.find(*code);
        if (grant == c->config.couponGrants.end()) return Message(rs, 400, "This code is not valid.");
        if (!store->Claim(*code, account->masterId)) return Message(rs, 409, "You have already redeemed this code.");
        if (!c->economy.GrantCharacters(account->masterId, grant->second)) {
            store->Release(*code, account->masterId);
            return Message(rs, 500, "The code could not be redeemed. Please try again later.");
        }
        platform::Json granted = platform::Json::array();
        for (const auto& id : grant->second) granted.push_back(id);
        rs.set_content(platform::DumpJson(platform::Json{{"granted", granted}}), "application/json");
    });
}

}  // namespace scrivora
