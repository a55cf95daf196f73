// The game backend stand-in's gift and event scripts, deciding on the server:
// - "giftInventoryItem" moves a purchasable catalogue item from the caller to another
//   account: the caller pays the catalogue price (PRICE_DIFFERENCE when the expected price
//   differs), a private inventory ("privateInventory" = "1" in the recipient's user data),
//   an owned item or a skin without its base are refused, and the recipient's user data
//   gets the "giftHistory__<ms since 2024-01-01 UTC>" entry the client reads.
// - "checkOthersInventory" answers another account's owned catalogue ids, nothing else.
// - "checkForEvents" grants the configured event characters once per account (claims are
//   kept in the read-only "ClaimedEventCharacters") and answers EverythingClaimedAlready true
//   together with the ids granted in that call; false only when a grant could not be made.
#include <httplib.h>

#include <algorithm>
#include <memory>

#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/CatalogueFile.h"
#include "lobby/GiftHistoryEntry.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/ServiceRoutes.h"

namespace scrivora {

namespace {

using platform::Json;

constexpr const char* kPrivateInventoryKey = "privateInventory";
constexpr const char* kClaimedEventsKey = "ClaimedEventCharacters";

Json Status(const char* name) { return Json::object({{"status", name}}); }

bool Owns(const EconomyStore& economy, const std::string& masterId, const std::string& itemId) {
    return economy.Amount(masterId, itemId) > 0;
}

Json GiftInventoryItem(RouteContext& context, const CharacterCatalogue* catalogue, const BackendAccount& sender,
                       const Json& parameter) {
    if (!parameter.is_object()) return Status("BAD_REQUEST");
    const auto target = platform::JsonGet<std::string>(parameter, "targetPlayerMasterId");
    const auto itemId = platform::JsonGet<std::string>(parameter, "giftedObjectId");
    const auto expected = platform::JsonGet<std::int64_t>(parameter, "expectedPrice");
    if (!target || !itemId || !expected || *expected < 0 || *target == sender.masterId) return Status("BAD_REQUEST");
    const auto recipient = context.backend.ByMaster(*target);
    if (!recipient) return Status("BAD_REQUEST");
    const CharacterObject* item = catalogue ? catalogue->Find(*itemId) : nullptr;
    if (item == nullptr || item->CharAvailability != CharacterObject::Availability::Purchasable)
        return Status("ITEMID_NOT_SUPPORTED");
    if (*expected != item->GetPrice()) return Status("PRICE_DIFFERENCE");
    const auto data = context.backend.UserData(recipient->masterId, false);
    if (const auto flag = data.find(kPrivateInventoryKey); flag != data.end() && flag->second.value == "1")
        return Status("RECIPIENT_PRIVATE_INVENTORY");
    if (Owns(context.economy, recipient->masterId, item->PlayfabCatalogID)) return Status("USER_ALREADY_OWNS_THAT");
    if (const auto base = catalogue->SkinToBaseChar().find(item); base != catalogue->SkinToBaseChar().end())
        if (!Owns(context.economy, recipient->masterId, base->second->PlayfabCatalogID))
            return Status("ITEMID_NOT_SUPPORTED");
    switch (context.economy.Gift(sender.masterId, recipient->masterId, item->PlayfabCatalogID, item->GetPrice(),
                                 ZoInventory::INK_ID)) {
        case EconomyStore::GiftResult::Ok: break;
        case EconomyStore::GiftResult::AlreadyOwned: return Status("USER_ALREADY_OWNS_THAT");
        case EconomyStore::GiftResult::NotEnoughInk: return Status("NOT_ENOUGH_INK");
        case EconomyStore::GiftResult::Failed: return Status("FAILED_TO_TRANSFER_CHAR");
    }
    // The key is the moment of sending; a second gift in the same millisecond takes the next.
    std::int64_t ms = context.backend.Now() - GiftHistoryEntry::BaseLine.time_since_epoch().count();
    while (data.contains(std::string(GiftHistoryEntry::GIFTHISTORY_USERDATA_PREFIX) + std::to_string(ms))) ++ms;
    GiftHistoryEntry entry(sender.masterId, item->PlayfabCatalogID, false);
    entry.SetMsSinceBaseline(ms);
    if (!context.backend.UpdateUserData(recipient->masterId, {{entry.PlayfabKey(), platform::DumpJson(entry.ToJson())}},
                                        false))
        LogHelper::Error("[Gifts] The gift was made but its history entry could not be stored");
    return Status("OK");
}

Json CheckOthersInventory(RouteContext& context, const CharacterCatalogue* catalogue, const Json& parameter) {
    const Json refused = Json::object({{"success", false}, {"ownedIds", Json::array()}});
    const auto target =
        parameter.is_object() ? platform::JsonGet<std::string>(parameter, "targetPlayerMasterId") : std::nullopt;
    if (!target || !context.backend.ByMaster(*target)) return refused;
    Json ids = Json::array();
    const std::int64_t count = context.economy.Count(*target);
    for (const auto& [id, amount] : context.economy.Page(*target, 0, count))
        if (amount > 0 && catalogue && catalogue->Find(id)) ids.push_back(id);
    return Json::object({{"success", true}, {"ownedIds", std::move(ids)}});
}

Json CheckForEvents(RouteContext& context, const CharacterCatalogue* catalogue, const BackendAccount& caller) {
    const auto readOnly = context.backend.UserData(caller.masterId, true);
    std::vector<std::string> claimed;
    if (const auto record = readOnly.find(kClaimedEventsKey); record != readOnly.end()) {
        if (const auto list = platform::ParseJson(record->second.value); list && list->is_array())
            for (const auto& id : *list)
                if (id.is_string()) claimed.push_back(id.get<std::string>());
    }
    std::vector<std::string> grant;
    for (const auto& id : context.config.eventCharacterIds) {
        if (!catalogue || !catalogue->Find(id)) continue;
        if (std::find(claimed.begin(), claimed.end(), id) != claimed.end()) continue;
        if (Owns(context.economy, caller.masterId, id)) continue;
        grant.push_back(id);
    }
    Json granted = Json::array();
    if (!grant.empty()) {
        if (!context.economy.GrantCharacters(caller.masterId, grant)) {
            return Json::object(
                {{"FailedToCheck", false}, {"EverythingClaimedAlready", false}, {"AssignedCharSkinIds", granted}});
        }
        for (const auto& id : grant) {
            claimed.push_back(id);
            granted.push_back(id);
        }
        Json list = Json::array();
        for (const auto& id : claimed) list.push_back(id);
        context.backend.UpdateUserData(caller.masterId, {{kClaimedEventsKey, platform::DumpJson(list)}}, true);
    }
    return Json::object(
        {{"FailedToCheck", false}, {"EverythingClaimedAlready", true}, {"AssignedCharSkinIds", std::move(granted)}});
}

}  // namespace

void RegisterGiftRoutes(httplib::Server&, RouteContext& context) {
    std::shared_ptr<const CharacterCatalogue> catalogue;
    if (!context.config.catalogueFile.empty()) catalogue = LoadCatalogueFile(context.config.catalogueFile);
    RouteContext* ctx = &context;
    context.cloudScripts["giftInventoryItem"] = [ctx, catalogue](const BackendAccount& caller, const Json& p) {
        return GiftInventoryItem(*ctx, catalogue.get(), caller, p);
    };
    context.cloudScripts["checkOthersInventory"] = [ctx, catalogue](const BackendAccount&, const Json& p) {
        return CheckOthersInventory(*ctx, catalogue.get(), p);
    };
    context.cloudScripts["checkForEvents"] = [ctx, catalogue](const BackendAccount& caller, const Json&) {
        return CheckForEvents(*ctx, catalogue.get(), caller);
    };
}

}  // namespace scrivora
