/*
 * Gives BadgeType its named values and turns a name back into one of them. kNames pairs each
 * constant with its identifier as text, and FromName searches that table, so a new badge needs
 * both a constant and a row to be found by name.
 */
#pragma once
// The badge identifiers shared with the badge web service and carried in the match
// settings as a player's selected badge. The gaps in the numbering are part of the format.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "net/party/MatchEnums.h"

namespace scrivora::badges {

inline constexpr BadgeType None = BadgeType(0);
inline constexpr BadgeType HereFromTheStart = BadgeType(4);
inline constexpr BadgeType MLBRWinner = BadgeType(50);
inline constexpr BadgeType MLBRWinnerTopOnePercent = BadgeType(51);
inline constexpr BadgeType Event_2024_SpringFestival = BadgeType(100);
inline constexpr BadgeType Event_2025_SpringFestival_Participator = BadgeType(101);
inline constexpr BadgeType Event_2025_SpringFestival_Supporter = BadgeType(102);
inline constexpr BadgeType Referral_Reward_Tier_1 = BadgeType(103);
inline constexpr BadgeType Referral_Reward_Tier_2 = BadgeType(104);
inline constexpr BadgeType Beta_Participation_Badge = BadgeType(105);
inline constexpr BadgeType Launch_Party = BadgeType(106);
inline constexpr BadgeType Launch_Competition = BadgeType(107);
inline constexpr BadgeType Event_2026_SpringFestival = BadgeType(110);

// The size is written out and must follow the rows: one row too many does not compile, one too few
// leaves a blank entry at the end.
inline constexpr std::array<std::pair<BadgeType, std::string_view>, 13> kNames{{
    {None, "None"},
    {HereFromTheStart, "HereFromTheStart"},
    {MLBRWinner, "MLBRWinner"},
    {MLBRWinnerTopOnePercent, "MLBRWinnerTopOnePercent"},
    {Event_2024_SpringFestival, "Event_2024_SpringFestival"},
    {Event_2025_SpringFestival_Participator, "Event_2025_SpringFestival_Participator"},
    {Event_2025_SpringFestival_Supporter, "Event_2025_SpringFestival_Supporter"},
    {Referral_Reward_Tier_1, "Referral_Reward_Tier_1"},
    {Referral_Reward_Tier_2, "Referral_Reward_Tier_2"},
    {Beta_Participation_Badge, "Beta_Participation_Badge"},
    {Launch_Party, "Launch_Party"},
    {Launch_Competition, "Launch_Competition"},
    {Event_2026_SpringFestival, "Event_2026_SpringFestival"},
}};

// The match is exact and case-sensitive: "Launch_Party" gives 106, "launch_party" gives nullopt.
// "None" is a row too, so it returns the value None, which differs from the nullopt of an unknown
// name.
constexpr std::optional<BadgeType> FromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace scrivora::badges
