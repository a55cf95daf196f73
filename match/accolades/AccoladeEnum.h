/*
 * Defines the accolade and rarity enumerations together with the tables that pair their values
 * with names. A single macro list holds the accolades and is expanded twice, first into
 * enumerators and then into pairs of value and text, so a new entry in the list reaches both
 * places and they cannot drift apart. The rarities are written out by hand, so there the
 * enumeration and its table have to be edited together. The small helper macros are undefined
 * right after use, while the list macro itself stays visible to files that include this one.
 */
#pragma once
// The accolades: small end-of-match awards, grouped by hundreds (100 word choice, 200
// drawing, 300 guessing, 400 voting and curating, 500 chat, 600 the rest). The values
// travel on the wire and key the measurements of the clients' reports, so they never
// change.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

namespace scrivora {

// clang-format off
#define SCRIVORA_ACCOLADES(X) \
    X(None, 0) \
    X(WordChoice_Undecided_TotalGame, 100) X(WordChoice_HardToPlease_TotalGame, 101) \
    X(WordChoice_ToughNeighbour_TotalGame, 102) X(WordChoice_Unfazed_TotalGame, 103) \
    X(Draw_Rainbow_SingleRound, 201) X(Draw_Rainbow_TotalGame, 202) X(Draw_ClearedMostOften_SingleRound, 203) \
    X(Draw_ClearedMostOften_TotalGame, 204) X(Draw_TookTheirTimeToPlan_SingleRound, 205) \
    X(Draw_TookTheirTimeToPlan_TotalGame, 206) X(Draw_LineWeights_MostDifferent_TotalGame, 207) \
    X(Draw_LineWeights_SingleOne_TotalGame, 208) X(Draw_SpeedDrawer_SingleRound, 209) \
    X(Draw_Gravity_Bouncer_SingleRound, 210) X(Draw_LongestLine_TotalGame, 211) X(Draw_LineCount_TotalGame, 212) \
    X(Draw_LineCount_SingleDrawing, 213) X(Draw_Undo_Most_SingleRound, 214) X(Draw_Undo_Most_TotalGame, 215) \
    X(Draw_Undo_None_SingleRound, 216) X(Draw_Undo_None_TotalGame, 217) X(Draw_Erase_Most_SingleRound, 218) \
    X(Draw_Erase_Most_TotalGame, 219) X(Draw_Erase_None_SingleRound, 220) X(Draw_Erase_None_TotalGame, 221) \
    X(Draw_Tools_ShortcutUser_TotalGame, 222) X(Draw_Tools_Artist, 223) \
    X(Guess_BrokeChain_SingleRound, 300) X(Guess_BreakerOfChains_TotalGame, 301) \
    X(Guess_GoodGuesser_SingleRound, 302) X(Guess_GoodGuesser_TotalGame, 303) \
    X(Guess_Lexicographer_SingleRound, 304) X(Guess_Lexicographer_TotalGame, 305) X(Guess_Shouter_TotalGame, 306) \
    X(Guess_Confident_TotalGame, 307) X(Guess_Unsure_TotalGame, 308) X(Guess_Serious_TotalGame, 309) \
    X(Guess_DotDotDot_TotalGame, 310) X(Guess_SpeedGuesser_TotalGame, 311) X(Guess_Blanked_TotalGame, 312) \
    X(Guess_Saviour_SingleRound, 313) X(Guess_Clairvoyant_TotalGame, 314) \
    X(VoteCurate_SomeonesFavouriteDrawer_TotalGame, 400) X(VoteCurate_EveryonesFavouriteDrawer_TotalGame, 401) \
    X(VoteCurate_LateVoter_TotalGame, 402) \
    X(Chat_Silence, 500) X(Chat_Chatty, 501) X(Chat_Quiet, 502) \
    X(Misc_Distracted, 600) X(Misc_CloseToLeave, 601) X(Misc_Lightning, 602) X(Misc_OnlyHereForDrawing, 603) \
    X(Misc_AwayFromDevice, 604)
// clang-format on

#define SCRIVORA_ACCOLADE_MEMBER(name, value) name = value,
// Each entry turns into an enumerator: X(Chat_Quiet, 502) becomes "Chat_Quiet = 502,". The fixed
// underlying type lets a variable hold numbers that have no enumerator, so a value from another
// peer still needs checking against the definitions.
enum class AccoladeEnum : std::int32_t { SCRIVORA_ACCOLADES(SCRIVORA_ACCOLADE_MEMBER) };
#undef SCRIVORA_ACCOLADE_MEMBER

// How rare an accolade is; a rank is weighed by 11 minus the rarity.
enum class AccoladeRarity : std::int32_t { Fallback = 1, Common = 2, Uncommon = 4, Rare = 7, VeryRare = 10 };

template <>
struct EnumNames<AccoladeEnum> {
// #name turns the identifier into text, as in {AccoladeEnum::Chat_Quiet, "Chat_Quiet"}. Renaming
// an enumerator therefore also changes the name that goes with its value.
#define SCRIVORA_ACCOLADE_NAME(name, value) {AccoladeEnum::name, #name},
    // A plain array lets the compiler count the pairs; the std::array below needs that count in
    // its type.
    static constexpr std::pair<AccoladeEnum, std::string_view> kList[] = {SCRIVORA_ACCOLADES(SCRIVORA_ACCOLADE_NAME)};
#undef SCRIVORA_ACCOLADE_NAME
    static constexpr std::size_t kCount = std::size(kList);
    // The lambda is called on the spot at compile time and copies the pairs into the same
    // std::array form that the rarity table uses.
    static constexpr auto kValues = [] {
        std::array<std::pair<AccoladeEnum, std::string_view>, kCount> values{};
        for (std::size_t i = 0; i < kCount; ++i) values[i] = kList[i];
        return values;
    }();
};

template <>
struct EnumNames<AccoladeRarity> {
    // The 5 is kept by hand: a sixth pair would not compile, and a larger number without a pair
    // would leave an entry with value 0 and an empty name.
    static constexpr std::array<std::pair<AccoladeRarity, std::string_view>, 5> kValues{
        {{AccoladeRarity::Fallback, "Fallback"},
         {AccoladeRarity::Common, "Common"},
         {AccoladeRarity::Uncommon, "Uncommon"},
         {AccoladeRarity::Rare, "Rare"},
         {AccoladeRarity::VeryRare, "VeryRare"}}};
};

}  // namespace scrivora
