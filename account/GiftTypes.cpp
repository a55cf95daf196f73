// Decodes the two gift scripts' results from outside input; an unknown status or a wrong type is a
// reason, never a crash.
#include "account/GiftTypes.h"

namespace scrivora {

// Both decoders share one shape: a local `fail` stores the reason if the caller asked for one and
// returns nothing, while an absent key leaves the response's default. The defaults differ: an
// empty object reads as status OK for a gift, but as no success and no ids for an inventory.
std::optional<GiftingResponse> DecodeGiftingResponse(const platform::Json& functionResult, std::string* reason) {
    const auto fail = [reason](const char* why) -> std::optional<GiftingResponse> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (!functionResult.is_object()) return fail("the result is not an object");
    const auto status = functionResult.find("status");
    if (status == functionResult.end() || status->is_null()) return GiftingResponse{};
    if (!status->is_string()) return fail("\"status\" is not a text");
    const std::string& name = status->get_ref<const std::string&>();
    // Spaces and tabs alone count as blank, as does an empty text, and give OK instead of an
    // unknown status.
    if (name.find_first_not_of(" \t") == std::string::npos) return GiftingResponse{};
    // The match is exact and case-sensitive: "NOT_ENOUGH_INK" gives status 6, "not_enough_ink"
    // falls through to the failure.
    for (const auto& [value, text] : EnumNames<GiftingResponseStatus>::kValues)
        if (text == name) return GiftingResponse{value};
    return fail("unknown status");
}

std::optional<InventoryResponse> DecodeInventoryResponse(const platform::Json& functionResult, std::string* reason) {
    const auto fail = [reason](const char* why) -> std::optional<InventoryResponse> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    if (!functionResult.is_object()) return fail("the result is not an object");
    InventoryResponse response;
    if (const auto success = functionResult.find("success"); success != functionResult.end()) {
        if (!success->is_boolean()) return fail("\"success\" is not a bool");
        response.Success = success->get<bool>();
    }
    if (const auto ids = functionResult.find("ownedIds"); ids != functionResult.end() && !ids->is_null()) {
        // The cap is checked before the copy: 5000 ids pass, 5001 refuse the whole answer.
        if (!ids->is_array() || ids->size() > kMaxOwnedIds) return fail("\"ownedIds\" is not a list of ids");
        for (const auto& id : *ids) {
            if (!id.is_string()) return fail("an owned id is not a text");
            response.OwnedIds.push_back(id.get<std::string>());
        }
    }
    return response;
}

}  // namespace scrivora
