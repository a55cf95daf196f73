#pragma once
// What the clients of the makers' own web service share: its base address (a setting, with
// its scheme), path segments made safe, the badge record and its JSON, the referral
// messages, and the .NET-style ticks the service uses for times (100 ns since 0001-01-01).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/party/MatchEnums.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

struct MakersServiceSettings {
    std::string baseUrl;  // "https://host:port", no trailing slash
};

// One path segment: percent-encoded, so that an id or a name can never add segments,
// queries or a "." / ".." step to the route.
std::string PathSegment(std::string_view text);

namespace Ticks {
inline constexpr std::int64_t kPerSecond = 10'000'000;
inline constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 in ticks
std::int64_t FromUtc(std::chrono::system_clock::time_point at);
// The local wall clock in ticks (what the referral rule compares with the service's ticks).
std::int64_t LocalNow();
}  // namespace Ticks

struct Badge {
    BadgeType Type = BadgeType::None;
    std::chrono::sys_seconds GrantedDate{};  // the instant
    std::int32_t OffsetMinutes = 0;          // the offset it was written with
    bool operator==(const Badge&) const = default;
    // "Type: {0} / GrantDate: {1}".
    std::string ToString() const;
};
// "2026-12-27T10:00:00+01:00" (fraction and "Z" accepted); nothing when malformed.
std::optional<Badge> ParseGrantedDate(std::string_view text, BadgeType type);
std::string FormatGrantedDate(const Badge& badge);
// A JSON array of {"Type": number, "GrantedDate": text}; at most kMaxBadges; nothing when
// malformed (with the reason).
inline constexpr std::size_t kMaxBadges = 1000;
std::optional<std::vector<Badge>> DecodeBadges(std::string_view body, std::string* reason = nullptr);
std::string EncodeBadges(const std::vector<Badge>& badges);

struct ReferralResponse {
    std::int64_t CreationDate = 0;  // ticks
    std::string ReferredBy;
    std::int32_t ReferredCount = 0;
    std::int32_t ReferredWithEnoughGames = 0;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "CreationDate", &ReferralResponse::CreationDate),
                      Field(2, "ReferredBy", &ReferralResponse::ReferredBy),
                      Field(3, "ReferredCount", &ReferralResponse::ReferredCount),
                      Field(4, "ReferredWithEnoughGames", &ReferralResponse::ReferredWithEnoughGames));
    }
};

struct ReferralRequest {
    std::string FromID;
    std::string FromPlayfabTicket;
    std::string ReferrerNick;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "FromID", &ReferralRequest::FromID),
                      Field(2, "FromPlayfabTicket", &ReferralRequest::FromPlayfabTicket),
                      Field(3, "ReferrerNick", &ReferralRequest::ReferrerNick));
    }
};

}  // namespace scrivora
