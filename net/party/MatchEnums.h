/*
 * Fixes the numbers that stand for game mode, language, colour mode and badge, and specialises
 * EnumNames with tables pairing values with their names. The Language, BadgeType and GameColorMode
 * tables repeat all enumerators by hand, so a new one needs both a row and a larger array size.
 * GameMode has no table here. Nothing in the header checks a number: casting an unnamed number
 * gives a value that matches no row.
 */
#pragma once
// Enumerations of the match settings record, by their wire numbers. Values read from the
// wire may be outside the named ones; code that switches on them has a default.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"
#include "core/StorePlatform.h"
#include "drawing/GameSpecialMode.h"

namespace scrivora {

// The fixed underlying type lets a cast hold any number from 0 to 255, so 5 is a legal GameMode
// value without a name.
enum class GameMode : std::uint8_t { Chain = 0, Sync = 1, ML = 2, OnlyLobbyDrawing = 3, AIBattleRoyal = 4 };

enum class Language : std::uint8_t {
    English = 0,
    German = 1,
    SChinese = 2,
    Japanese = 3,
    French = 4,
    Spanish = 5,
    Korean = 6,
    Russian = 7,
    Polish = 8,
    Italian = 9,
    TChinese = 10,
    Portuguese = 11,
};

template <>
struct EnumNames<Language> {
    // The size is spelled out: a 13th row fails to compile until 12 is raised, while a raised size
    // without a row leaves a zeroed last pair, which is English with an empty name.
    static constexpr std::array<std::pair<Language, std::string_view>, 12> kValues{{
        {Language::English, "English"},
        {Language::German, "German"},
        {Language::SChinese, "SChinese"},
        {Language::Japanese, "Japanese"},
        {Language::French, "French"},
        {Language::Spanish, "Spanish"},
        {Language::Korean, "Korean"},
        {Language::Russian, "Russian"},
        {Language::Polish, "Polish"},
        {Language::Italian, "Italian"},
        {Language::TChinese, "TChinese"},
        {Language::Portuguese, "Portuguese"},
    }};
};

// 1 and 2 can be held but have no enumerator and no name below.
enum class GameColorMode : std::int32_t { Single = 0, RGB = 3 };

// The badge identifiers shared with the makers' badge service and carried as a player's
// selected badge. The numbers are the wire form: the gaps are deliberate.
enum class BadgeType : std::int32_t {
    None = 0,
    HereFromTheStart = 4,
    MLBRWinner = 50,
    MLBRWinnerTopOnePercent = 51,
    Event_2024_SpringFestival = 100,
    Event_2025_SpringFestival_Participator = 101,
    Event_2025_SpringFestival_Supporter = 102,
    Referral_Reward_Tier_1 = 103,
    Referral_Reward_Tier_2 = 104,
    Beta_Participation_Badge = 105,
    Launch_Party = 106,
    Launch_Competition = 107,
    Event_2026_SpringFestival = 110,
};

template <>
struct EnumNames<BadgeType> {
    // Rows are found by their first member, not by position: the row at index 2 holds badge 50.
    static constexpr std::array<std::pair<BadgeType, std::string_view>, 13> kValues{{
        {BadgeType::None, "None"},
        {BadgeType::HereFromTheStart, "HereFromTheStart"},
        {BadgeType::MLBRWinner, "MLBRWinner"},
        {BadgeType::MLBRWinnerTopOnePercent, "MLBRWinnerTopOnePercent"},
        {BadgeType::Event_2024_SpringFestival, "Event_2024_SpringFestival"},
        {BadgeType::Event_2025_SpringFestival_Participator, "Event_2025_SpringFestival_Participator"},
        {BadgeType::Event_2025_SpringFestival_Supporter, "Event_2025_SpringFestival_Supporter"},
        {BadgeType::Referral_Reward_Tier_1, "Referral_Reward_Tier_1"},
        {BadgeType::Referral_Reward_Tier_2, "Referral_Reward_Tier_2"},
        {BadgeType::Beta_Participation_Badge, "Beta_Participation_Badge"},
        {BadgeType::Launch_Party, "Launch_Party"},
        {BadgeType::Launch_Competition, "Launch_Competition"},
        {BadgeType::Event_2026_SpringFestival, "Event_2026_SpringFestival"},
    }};
};

template <>
struct EnumNames<GameColorMode> {
    // RGB sits at index 1 although its number is 3, so the number cannot serve as an index.
    static constexpr std::array<std::pair<GameColorMode, std::string_view>, 2> kValues{
        {{GameColorMode::Single, "Single"}, {GameColorMode::RGB, "RGB"}}};
};

template <>
struct EnumNames<GameSpecialMode> {
    static constexpr std::array<std::pair<GameSpecialMode, std::string_view>, 4> kValues{
        {{GameSpecialMode::Normal, "Normal"},
         {GameSpecialMode::Invisible, "Invisible"},
         {GameSpecialMode::Weight, "Weight"},
         {GameSpecialMode::PixelArt, "PixelArt"}}};
};

}  // namespace scrivora
