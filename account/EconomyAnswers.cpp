// Decodes the economy's answers defensively: a missing or mistyped field drops the entry or the
// answer, and amounts are clamped to 32 bits.
#include "account/EconomyAnswers.h"

#include <limits>

namespace scrivora {

namespace {

using platform::Json;

constexpr std::size_t kMaxIdBytes = 128;
// Also limits the number of assigned ids in a gift response.
constexpr std::size_t kMaxPriceItems = 1000;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Gives none for a missing, empty or overlong id: 128 bytes still pass, 129 do not. The length
// counts bytes, not characters.
std::optional<std::string> IdOf(const Json& object, const char* key) {
    const auto id = platform::JsonGet<std::string>(object, key);
    if (!id || id->empty() || id->size() > kMaxIdBytes) return std::nullopt;
    return id;
}

// Limits instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would typically
// turn it negative.
std::int32_t Clamp32(const Json& value) {
    // Must come before the signed branch, since unsigned values also count as integers there and
    // one above the 64-bit signed range would be read as negative.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::numeric_limits<std::int32_t>::max()
                   : static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
    // Anything that is not a whole number ends here, so 2.5 or "7" counts as 0.
    return 0;
}

}  // namespace

// A token made of white space alone also ends the paging, so no further page is requested with it.
bool InventoryPage::IsLastPage() const { return IsBlank(ContinuationToken); }

// Strict where the price decoder is lenient: one bad item rejects the whole page, because an entry
// silently dropped would look like something the player does not own. Missing or null Items give
// an empty page, not a failure.
std::optional<InventoryPage> DecodeInventoryPage(const Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    InventoryPage page;
    const auto items = answer.find("Items");
    if (items != answer.end() && !items->is_null()) {
        if (!items->is_array() || items->size() > kMaxInventoryPageItems) return std::nullopt;
        for (const auto& item : *items) {
            if (!item.is_object()) return std::nullopt;
            auto id = IdOf(item, "Id");
            if (!id) return std::nullopt;
            const auto amount = item.find("Amount");
            // An item without an amount is kept with 0, so {"Id":"a"} becomes the pair "a", 0.
            page.Items.push_back({std::move(*id), amount != item.end() ? Clamp32(*amount) : 0});
        }
    }
    const auto token = answer.find("ContinuationToken");
    if (token != answer.end() && !token->is_null()) {
        // An oversized or mistyped token rejects the page; ignoring it could make an incomplete
        // inventory pass for a complete one.
        if (!token->is_string() || token->get_ref<const std::string&>().size() > 1024) return std::nullopt;
        page.ContinuationToken = token->get<std::string>();
    }
    return page;
}

// Collects the prices payable in the item inkId alone. An entry it cannot use is skipped, so one
// odd item does not cost the others their prices. An item with several matching prices appears
// several times, in the answer's order.
std::optional<std::vector<std::pair<std::string, std::int32_t>>> DecodeItemPrices(const Json& answer,
                                                                                  const std::string& inkId) {
    if (!answer.is_object()) return std::nullopt;
    const auto items = answer.find("Items");
    std::vector<std::pair<std::string, std::int32_t>> prices;
    if (items == answer.end() || items->is_null()) return prices;
    if (!items->is_array() || items->size() > kMaxPriceItems) return std::nullopt;
    for (const auto& item : *items) {
        if (!item.is_object()) continue;
        const auto id = IdOf(item, "Id");
        const auto options = item.find("PriceOptions");
        if (!id || options == item.end() || !options->is_object()) continue;
        const auto list = options->find("Prices");
        if (list == options->end() || !list->is_array()) continue;
        for (const auto& price : *list) {
            if (!price.is_object()) continue;
            const auto amounts = price.find("Amounts");
            // A price made up of several amounts cannot be expressed as one number of inkId, so
            // just those with a single amount count.
            if (amounts == price.end() || !amounts->is_array() || amounts->size() != 1) continue;
            const auto& amount = (*amounts)[0];
            // The lookup gives an optional, and an empty one never equals inkId, so an amount
            // without an ItemId is skipped too.
            if (!amount.is_object() || platform::JsonGet<std::string>(amount, "ItemId") != inkId) continue;
            const auto value = amount.find("Amount");
            // Checked before clamping, because Clamp32 would turn a missing whole number into 0
            // and the item would appear to be free. With prices of 50 and "50", only the first is
            // kept.
            if (value == amount.end() || !value->is_number_integer()) continue;
            prices.emplace_back(*id, Clamp32(*value));
        }
    }
    return prices;
}

std::optional<AssignedGiftResponse> DecodeAssignedGiftResponse(const Json& result) {
    if (!result.is_object()) return std::nullopt;
    AssignedGiftResponse response;
    // Both flags follow one rule: missing or null keeps the response's default, while a value of
    // another type rejects the whole answer instead of being taken as false.
    for (const auto& [key, target] : {std::pair{"FailedToCheck", &response.FailedToCheck},
                                      std::pair{"EverythingClaimedAlready", &response.EverythingClaimedAlready}}) {
        const auto found = result.find(key);
        if (found == result.end() || found->is_null()) continue;
        if (!found->is_boolean()) return std::nullopt;
        *target = found->get<bool>();
    }
    const auto ids = result.find("AssignedCharSkinIds");
    if (ids != result.end() && !ids->is_null()) {
        if (!ids->is_array() || ids->size() > kMaxPriceItems) return std::nullopt;
        for (const auto& id : *ids) {
            if (!id.is_string() || id.get_ref<const std::string&>().size() > kMaxIdBytes) return std::nullopt;
            response.AssignedCharSkinIds.push_back(id.get<std::string>());
        }
    }
    return response;
}

// The optional separates two outcomes: a readable "success": false returns false, while an
// unreadable result returns none. Callers must test for a value first. The reason is written on
// failure only and may be null.
std::optional<bool> DecodeCharsToTrackResponse(const Json& result, std::string* reason) {
    const auto fail = [reason](const char* why) -> std::optional<bool> {
        if (reason != nullptr) *reason = why;
        return std::nullopt;
    };
    if (!result.is_object()) return fail("the result is not an object");
    const auto success = result.find("success");
    if (success == result.end()) return fail("the result has no 'success'");
    if (!success->is_boolean()) return fail("'success' is not a truth value");
    return success->get<bool>();
}

}  // namespace scrivora
