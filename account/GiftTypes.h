#pragma once
// The vocabulary of gifting: what the gift connector answers, what the gift script answers,
// the two scripts' answers decoded from outside input, and the link to the gift presenter
// of the shop layer (which sits above this one and subscribes here).
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "platform/codec/JsonText.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class CharacterObject;

enum class GiftRecipientStatus : std::int32_t {
    Ok = 0,
    UnknownError = 1,
    InvalidNick = 2,
    Self = 3,
    HasGiftAlready = 4,
    NoGiftAllowed = 5,
    MissingBaseChar = 6,
    NotEnoughInk = 7,
};

// clang-format off
enum class GiftingResponseStatus : std::int32_t {
    OK = 0, NOT_CONNECTED = 1, BAD_REQUEST = 2, RECIPIENT_PRIVATE_INVENTORY = 3, ITEMID_NOT_SUPPORTED = 4,
    PRICE_DIFFERENCE = 5, NOT_ENOUGH_INK = 6, USER_ALREADY_OWNS_THAT = 7, FAILED_TO_TRANSFER_CHAR = 8,
    FAILED_TO_CHARGE_INK = 9, SERVER_ERROR = 10,
};

template <>
struct EnumNames<GiftingResponseStatus> {
    using S = GiftingResponseStatus;
    static constexpr std::array<std::pair<S, std::string_view>, 11> kValues{{
        {S::OK, "OK"}, {S::NOT_CONNECTED, "NOT_CONNECTED"}, {S::BAD_REQUEST, "BAD_REQUEST"},
        {S::RECIPIENT_PRIVATE_INVENTORY, "RECIPIENT_PRIVATE_INVENTORY"},
        {S::ITEMID_NOT_SUPPORTED, "ITEMID_NOT_SUPPORTED"}, {S::PRICE_DIFFERENCE, "PRICE_DIFFERENCE"},
        {S::NOT_ENOUGH_INK, "NOT_ENOUGH_INK"}, {S::USER_ALREADY_OWNS_THAT, "USER_ALREADY_OWNS_THAT"},
        {S::FAILED_TO_TRANSFER_CHAR, "FAILED_TO_TRANSFER_CHAR"}, {S::FAILED_TO_CHARGE_INK, "FAILED_TO_CHARGE_INK"},
        {S::SERVER_ERROR, "SERVER_ERROR"},
    }};
};
// clang-format on

struct GiftingResponse {
    GiftingResponseStatus Status = GiftingResponseStatus::OK;
};
// {"status": name}; a blank or missing status is OK; an unknown name is unreadable.
std::optional<GiftingResponse> DecodeGiftingResponse(const platform::Json& functionResult, std::string* reason);

struct InventoryResponse {
    bool Success = false;
    std::vector<std::string> OwnedIds;
};
// {"success": bool, "ownedIds": [text…]}; at most kMaxOwnedIds ids.
constexpr std::size_t kMaxOwnedIds = 5000;
std::optional<InventoryResponse> DecodeInventoryResponse(const platform::Json& functionResult, std::string* reason);

// A gift handed to the presenter: who sent it, what, when, and where it came from.
struct PresentedGift {
    enum class Origin { User, Event, MlBrTop1Percent, Referral };
    std::string SenderName;
    const CharacterObject* Character = nullptr;
    std::chrono::system_clock::time_point Received;
    Origin From = Origin::User;
};

// The seam to the gift presenter above: this layer raises OnNewGift for each gift to show;
// the presenter subscribes, and reports back through GiftHandled once the player has seen
// one. Without a presenter nothing is shown and nothing is marked seen.
class GiftPresenterLink {
public:
    platform::Event<const PresentedGift&> OnNewGift;
    platform::Event<const PresentedGift&> OnGiftHandled;

    void EnqueueNewGift(const PresentedGift& gift) { OnNewGift(gift); }
    void GiftHandled(const PresentedGift& gift) { OnGiftHandled(gift); }
};

}  // namespace scrivora
