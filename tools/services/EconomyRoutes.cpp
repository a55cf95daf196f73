// The game backend stand-in's economy, sold from the game's own catalogue file: the
// inventory in pages (POST /Client/GetInventoryItems, at most 250 items a page, with a
// continuation token), the items with their ink prices (POST /Client/GetItems, at most 150
// ids), and the cloud scripts "checkForInitialChars" (the free characters, once per account,
// remembered in the read-only "HasReceivedStarterPack") and "trackCharacterUnlocks".
//
// The unlock script cannot see the device's game counts or quest progress, so it trusts no
// id beyond what can be earned that way: the three game-count characters and the quest
// reward characters. A request naming any other id grants nothing.
#include <httplib.h>

#include <charconv>
#include <memory>
#include <set>

#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CatalogueFile.h"
#include "tools/services/BackendReplies.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/QuestRewardIds.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

using platform::Json;

// Also the page size when a request names no count. It is taken from ZoInventory, so both sides
// share one number.
constexpr std::int64_t kMaxPageItems = ZoInventory::kPageSize;
constexpr std::size_t kMaxIdsPerRequest = 150;
constexpr std::size_t kMaxUnlockIds = 16;
// GetInventoryItems writes this prefix and ParseToken expects it, so the two stay in step through
// this constant.
constexpr const char* kTokenPrefix = "after:";

// Built once during registration and then shared by the handlers and cloud scripts. The catalogue
// may be null, in which case `unlockable` ends up empty as well.
struct Economy {
    std::shared_ptr<const CharacterCatalogue> catalogue;
    std::set<std::string> unlockable;
};

// Accepts exactly the prefix followed by a whole non-negative number: "after:250" gives 250, while
// "after:", "after:-1", "after:25x" and a number too large for 64 bits give nullopt.
std::optional<std::int64_t> ParseToken(const std::string& token) {
    if (token.rfind(kTokenPrefix, 0) != 0) return std::nullopt;
    const char* begin = token.data() + std::char_traits<char>::length(kTokenPrefix);
    const char* end = token.data() + token.size();
    std::int64_t offset = 0;
    const auto [stop, error] = std::from_chars(begin, end, offset);
    if (error != std::errc() || stop != end || begin == end || offset < 0) return std::nullopt;
    return offset;
}

// The token is simply the number of items already delivered, so the server keeps no state between
// pages. When the account or the body is missing, the function returns without a reply of its own,
// leaving that to the helpers, which receive the response.
void GetInventoryItems(const httplib::Request& request, httplib::Response& response, RouteContext& context) {
    const auto account = AuthoriseBackendCall(request, response, context.backend);
    if (!account) return;
    const auto body = BackendBody(request, response);
    if (!body) return;
    std::int64_t count = kMaxPageItems;
    // An absent or null count means a full page. A count that is too large is cut down rather than
    // refused: 1000 becomes 250, while 0, 2.5 or "10" is answered with 400.
    if (const auto found = body->find("Count"); found != body->end() && !found->is_null()) {
        if (!found->is_number_integer() || found->get<std::int64_t>() < 1)
            return ReplyBackendFailure(response, {400, 1000, "InvalidParams", "Count must be a positive number"});
        count = std::min(found->get<std::int64_t>(), kMaxPageItems);
    }
    std::int64_t offset = 0;
    if (const auto found = body->find("ContinuationToken"); found != body->end() && !found->is_null()) {
        // A token that is not text takes the same path as an unreadable one, and the type test
        // comes first because reading another type as a string would throw.
        const auto parsed = found->is_string() ? ParseToken(found->get<std::string>()) : std::nullopt;
        if (!parsed) {
            return ReplyBackendFailure(response,
                                       {400, 1000, "InvalidContinuationToken", "the continuation token is not valid"});
        }
        offset = *parsed;
    }
    Json items = Json::array();
    for (const auto& [id, amount] : context.economy.Page(account->masterId, offset, count)) {
        const bool currency = id == ZoInventory::INK_ID || id == ZoInventory::PREMIUM_INK_ID;
        items.push_back(Json::object(
            {{"Id", id}, {"StackId", "default"}, {"Amount", amount}, {"Type", currency ? "currency" : "catalogItem"}}));
    }
    Json data = Json::object();
    // Must be computed before `items` is moved into the reply on the next line, since its size is
    // no longer meaningful afterwards.
    const std::int64_t next = offset + static_cast<std::int64_t>(items.size());
    data["Items"] = std::move(items);
    // A token is sent only while items remain. With 600 items and full pages, the second page
    // starts at 250 and returns "after:500"; the third ends at 600 and carries no token, which
    // tells the client to stop.
    if (next < context.economy.Count(account->masterId))
        data["ContinuationToken"] = kTokenPrefix + std::to_string(next);
    ReplyBackendData(response, std::move(data));
}

// Answers from the catalogue alone; the account is checked but does not influence the items or
// prices.
void GetItems(const httplib::Request& request, httplib::Response& response, RouteContext& context,
              const Economy& economy) {
    if (!AuthoriseBackendCall(request, response, context.backend)) return;
    const auto body = BackendBody(request, response);
    if (!body) return;
    const auto ids = body->find("Ids");
    if (ids == body->end() || !ids->is_array() || ids->size() > kMaxIdsPerRequest) {
        return ReplyBackendFailure(response, {400, 1000, "InvalidParams", "Ids must be a list of at most 150 ids"});
    }
    Json items = Json::array();
    for (const auto& id : *ids) {
        // One id of the wrong type fails the whole request, unlike an unknown id, which is only
        // left out.
        if (!id.is_string()) return ReplyBackendFailure(response, {400, 1000, "InvalidParams", "ids are texts"});
        const CharacterObject* entry = economy.catalogue ? economy.catalogue->Find(id.get<std::string>()) : nullptr;
        // The reply can therefore hold fewer items than were asked for, and clients have to match
        // by "Id" and not by position. Without a catalogue the list is empty.
        if (entry == nullptr) continue;
        Json item = Json::object();
        item["Id"] = entry->PlayfabCatalogID;
        item["Type"] = "catalogItem";
        item["Title"] = Json::object({{"NEUTRAL", entry->CombinedName()}});
        // Only purchasable characters carry a price. Others are still listed, but without
        // "PriceOptions".
        if (entry->CharAvailability == CharacterObject::Availability::Purchasable) {
            Json amount = Json::object({{"ItemId", ZoInventory::INK_ID}, {"Amount", entry->GetPrice()}});
            item["PriceOptions"] =
                Json::object({{"Prices", Json::array({Json::object({{"Amounts", Json::array({amount})}})})}});
        }
        items.push_back(std::move(item));
    }
    ReplyBackendData(response, Json::object({{"Items", std::move(items)}}));
}

// The read-only marker decides whether the account was served before. Only its presence counts,
// not its value, and a later call reports that everything is claimed, with an empty id list.
Json CheckForInitialChars(RouteContext& context, const Economy& economy, const BackendAccount& account) {
    const auto readOnly = context.backend.UserData(account.masterId, true);
    if (readOnly.contains("HasReceivedStarterPack")) {
        return Json::object(
            {{"FailedToCheck", false}, {"EverythingClaimedAlready", true}, {"AssignedCharSkinIds", Json::array()}});
    }
    // Collects each catalogue id once, even if several free entries share it, so the grant and the
    // reported ids hold no duplicates.
    std::vector<std::string> starters;
    if (economy.catalogue)
        for (const CharacterObject* entry : economy.catalogue->FreeCharObjects())
            if (std::find(starters.begin(), starters.end(), entry->PlayfabCatalogID) == starters.end())
                starters.push_back(entry->PlayfabCatalogID);
    // The order matters: the marker is written only after the grant succeeded, as || stops at the
    // first failure. A failed grant thus leaves the account unmarked, and the next call tries
    // again.
    if (!context.economy.GrantCharacters(account.masterId, starters) ||
        !context.backend.UpdateUserData(account.masterId, {{"HasReceivedStarterPack", "1"}}, true)) {
        return Json::object({{"FailedToCheck", true}});
    }
    Json ids = Json::array();
    for (const auto& id : starters) ids.push_back(id);
    return Json::object(
        {{"FailedToCheck", false}, {"EverythingClaimedAlready", false}, {"AssignedCharSkinIds", std::move(ids)}});
}

// All or nothing: the ids are first checked and gathered, and the store is called once after the
// loop. A list of two good ids and one unknown id grants none of them.
Json TrackCharacterUnlocks(RouteContext& context, const Economy& economy, const BackendAccount& account,
                           const Json& parameter) {
    const Json refused = Json::object({{"success", false}});
    const auto ids = parameter.is_object() ? parameter.find("unlockedIds") : parameter.end();
    // The list must hold 1 to 16 entries. The object test comes before `ids` is dereferenced,
    // because for another kind of value `ids` is just the end iterator.
    if (!parameter.is_object() || ids == parameter.end() || !ids->is_array() || ids->empty() ||
        ids->size() > kMaxUnlockIds)
        return refused;
    std::vector<std::string> grant;
    for (const auto& id : *ids) {
        // The type is tested first, since get<std::string>() throws on a value that is not text.
        if (!id.is_string() || !economy.unlockable.contains(id.get<std::string>())) {
            LogHelper::Warn("[Economy] trackCharacterUnlocks refused an id that cannot be earned on a device");
            return refused;
        }
        grant.push_back(id.get<std::string>());
    }
    return Json::object({{"success", context.economy.GrantCharacters(account.masterId, grant)}});
}

}  // namespace

// The steps build on each other: the catalogue is loaded first, the quest file is read with its
// help, and the final loop drops the ids it does not know. The routes and scripts are registered
// last, when the shared data is complete.
void RegisterEconomyRoutes(httplib::Server& server, RouteContext& context) {
    auto economy = std::make_shared<Economy>();
    if (!context.config.catalogueFile.empty()) {
        economy->catalogue = LoadCatalogueFile(context.config.catalogueFile);
        // Registration goes on without a catalogue, so the routes still exist: GetItems returns an
        // empty list and trackCharacterUnlocks refuses every id.
        if (!economy->catalogue) LogHelper::Error("[Economy] No catalogue: the economy has no items");
    }
    for (const auto& unlock : AvatarUnlockHelper::kUnlocks) economy->unlockable.insert(unlock.catalogueId);
    for (const auto& id : ReadQuestRewardFile(context.config.questFile, economy->catalogue.get()).characters)
        economy->unlockable.insert(id);
    // Only ids of this catalogue can be granted.
    for (auto it = economy->unlockable.begin(); it != economy->unlockable.end();)
        it = economy->catalogue && economy->catalogue->Find(*it) ? std::next(it) : economy->unlockable.erase(it);

    // The handlers hold this bare pointer, so the context must outlive them. The Economy is
    // captured as a shared_ptr instead, which keeps it alive after this function returns.
    RouteContext* ctx = &context;
    server.Post("/Client/GetInventoryItems",
                [ctx](const httplib::Request& rq, httplib::Response& rs) { GetInventoryItems(rq, rs, *ctx); });
    server.Post("/Client/GetItems", [ctx, economy](const httplib::Request& rq, httplib::Response& rs) {
        GetItems(rq, rs, *ctx, *economy);
    });
    // Scripts are stored by name in the context instead of getting a route of their own, and they
    // receive the calling account ready-made. This one ignores its parameter.
    context.cloudScripts["checkForInitialChars"] = [ctx, economy](const BackendAccount& caller, const Json&) {
        return CheckForInitialChars(*ctx, *economy, caller);
    };
    context.cloudScripts["trackCharacterUnlocks"] = [ctx, economy](const BackendAccount& caller,
                                                                   const Json& parameter) {
        return TrackCharacterUnlocks(*ctx, *economy, caller, parameter);
    };
}

}  // namespace scrivora
