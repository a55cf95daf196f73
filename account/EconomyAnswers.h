#pragma once
// Decoders of the backend economy's answers, outside input all of them: an inventory page
// {"Items":[{"Id":…,"Amount":n}…],"ContinuationToken":…}, the items of a price request
// {"Items":[{"Id":…,"PriceOptions":{"Prices":[{"Amounts":[{"ItemId":…,"Amount":n}]}]}}]},
// and the two economy scripts' results. Each returns nothing for a malformed answer and
// never throws.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/JsonText.h"

namespace scrivora {

struct InventoryItem {
    std::string Id;
    std::int32_t Amount = 0;  // 0 when the item has none; clamped to 32 bits
};

struct InventoryPage {
    std::vector<InventoryItem> Items;
    std::string ContinuationToken;  // blank: the last page
    bool IsLastPage() const;
};

// A page has at most this many items; a longer one is refused, not truncated.
constexpr std::size_t kMaxInventoryPageItems = 1000;
std::optional<InventoryPage> DecodeInventoryPage(const platform::Json& answer);

// The ink prices of the answer's items, in answer order: a price counts only with exactly
// one amount, in the currency `inkId`. Items without such a price are left out.
std::optional<std::vector<std::pair<std::string, std::int32_t>>> DecodeItemPrices(const platform::Json& answer,
                                                                                  const std::string& inkId);

struct AssignedGiftResponse {
    bool FailedToCheck = false;
    bool EverythingClaimedAlready = false;
    std::vector<std::string> AssignedCharSkinIds;
};
// "checkForInitialChars"'s function result; missing keys keep their defaults.
std::optional<AssignedGiftResponse> DecodeAssignedGiftResponse(const platform::Json& functionResult);
// "trackCharacterUnlocks"'s function result {"success":bool}.
std::optional<bool> DecodeCharsToTrackResponse(const platform::Json& functionResult, std::string* reason = nullptr);

}  // namespace scrivora
