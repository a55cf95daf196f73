// The game backend stand-in's purchase with ink: POST /Client/PurchaseInventoryItems with
// {"Amount":1,"Item":{"Id":…},"PriceAmounts":[{"ItemId":<ink>,"Amount":n}],"IdempotencyId":…}.
// The service decides on its own data, as the real one does: the item must be on sale in the
// catalogue file, the offered amount must be its price, and the caller must own neither the
// item nor less ink than the price; the charge and the grant are one transaction.
//
// Error codes (the client maps them): 1047 ItemNotFound (no such item, or not for sale),
// 1049 ItemNotRecycleable (the caller owns the item already), 1053 WrongPrice (the offered
// price is not the catalogue's), 1059 InsufficientFunds; a request that is not one unit for
// one ink amount is 1000 InvalidParams.
//
// A repeated IdempotencyId of the same account gets the first answer again and changes
// nothing. The answers are kept for the life of the process (a restart forgets them).
#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/CatalogueFile.h"
#include "tools/services/BackendReplies.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

using platform::Json;

constexpr std::size_t kMaxIdempotencyIdLength = 64;
constexpr std::size_t kMaxRememberedAnswers = 100000;

struct Answer {
    bool ok = false;
    Json data;
    BackendFailure failure{200, 0, "", ""};
};

struct Purchases {
    std::shared_ptr<const CharacterCatalogue> catalogue;
    std::mutex mutex;  // one purchase at a time: the idempotency check and the charge together
    std::map<std::pair<std::string, std::string>, Answer> answers;  // by (master id, idempotency id)
};

Answer Failure(int code, const char* name, std::string message) {
    Answer answer;
    answer.failure = {400, code, name, std::move(message)};
    return answer;
}

Answer Purchase(RouteContext& context, const Purchases& purchases, const BackendAccount& account,
                const std::string& itemId, std::int64_t offered) {
    const CharacterObject* item = purchases.catalogue ? purchases.catalogue->Find(itemId) : nullptr;
    if (item == nullptr || item->CharAvailability != CharacterObject::Availability::Purchasable)
        return Failure(1047, "ItemNotFound", "the item is not for sale");
    if (offered != item->GetPrice()) return Failure(1053, "WrongPrice", "the price is not the catalogue's");
    switch (context.economy.Gift(account.masterId, account.masterId, item->PlayfabCatalogID, item->GetPrice(),
                                 ZoInventory::INK_ID)) {
        case EconomyStore::GiftResult::Ok: break;
        case EconomyStore::GiftResult::AlreadyOwned:
            return Failure(1049, "ItemNotRecycleable", "the player owns the item already");
        case EconomyStore::GiftResult::NotEnoughInk:
            return Failure(1059, "InsufficientFunds", "not enough ink for the item");
        case EconomyStore::GiftResult::Failed: {
            Answer answer;
            answer.failure = {500, 1123, "InternalServerError", "the purchase could not be stored"};
            return answer;
        }
    }
    Answer answer;
    answer.ok = true;
    answer.data = Json::object({{"TransactionIds", Json::array()}});
    return answer;
}

void PurchaseInventoryItems(const httplib::Request& request, httplib::Response& response, RouteContext& context,
                            Purchases& purchases) {
    const auto account = AuthoriseBackendCall(request, response, context.backend);
    if (!account) return;
    const auto body = BackendBody(request, response);
    if (!body) return;
    const auto invalid = [&response](const char* why) {
        ReplyBackendFailure(response, {400, 1000, "InvalidParams", why});
    };
    const auto amount = platform::JsonGet<std::int64_t>(*body, "Amount");
    const auto item = body->find("Item");
    const auto prices = body->find("PriceAmounts");
    const auto idempotency = platform::JsonGet<std::string>(*body, "IdempotencyId");
    if (!amount || *amount != 1) return invalid("Amount must be 1");
    if (item == body->end() || !item->is_object()) return invalid("Item is missing");
    const auto itemId = platform::JsonGet<std::string>(*item, "Id");
    if (!itemId || itemId->empty()) return invalid("Item.Id is missing");
    if (prices == body->end() || !prices->is_array() || prices->size() != 1 || !(*prices)[0].is_object())
        return invalid("PriceAmounts must hold one amount");
    const auto currency = platform::JsonGet<std::string>((*prices)[0], "ItemId");
    const auto offered = platform::JsonGet<std::int64_t>((*prices)[0], "Amount");
    if (!currency || *currency != ZoInventory::INK_ID || !offered || *offered < 0)
        return invalid("the price must be an amount of ink");
    if (!idempotency || idempotency->empty() || idempotency->size() > kMaxIdempotencyIdLength)
        return invalid("IdempotencyId is missing or too long");

    std::lock_guard lock(purchases.mutex);
    const auto key = std::make_pair(account->masterId, *idempotency);
    auto found = purchases.answers.find(key);
    if (found == purchases.answers.end()) {
        Answer answer = Purchase(context, purchases, *account, *itemId, *offered);
        if (purchases.answers.size() >= kMaxRememberedAnswers) purchases.answers.clear();
        found = purchases.answers.emplace(key, std::move(answer)).first;
    }
    if (found->second.ok) return ReplyBackendData(response, found->second.data);
    ReplyBackendFailure(response, found->second.failure);
}

}  // namespace

void RegisterPurchaseRoutes(httplib::Server& server, RouteContext& context) {
    auto purchases = std::make_shared<Purchases>();
    if (!context.config.catalogueFile.empty()) {
        purchases->catalogue = LoadCatalogueFile(context.config.catalogueFile);
        if (!purchases->catalogue) LogHelper::Error("[Purchase] No catalogue: nothing is for sale");
    }
    RouteContext* ctx = &context;
    server.Post("/Client/PurchaseInventoryItems", [ctx, purchases](const httplib::Request& rq, httplib::Response& rs) {
        PurchaseInventoryItems(rq, rs, *ctx, *purchases);
    });
}

}  // namespace scrivora
