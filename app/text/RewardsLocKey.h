#pragma once
// The RewardsLocKey members in their fixed order. The names are what the text tables are keyed
// by, so a member is never renamed; new members go at the end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

// X(name) for every member, in order.
// clang-format off
#define SCRIVORA_REWARDS_LOC_KEYS(X) \
    X(CardTitleReferral) X(CardTitleQuest) X(CardTitleEvent) X(Beta1GameTitle) X(Beta1GameDescp) X(Beta5GameTitle) \
    X(Beta5GameDescp) X(ReferralTier2) X(ReferralTier4) X(ReferralTier2Text) X(ReferralTier4Text) X(BRTier1Text) \
    X(BRTier2Text) X(BRTier1) X(BRTier2) X(LP_5WhisperTitle) X(LP_5WhisperDescp) X(LP_15StageTitle) \
    X(LP_15StageDescp) X(LP_1MLBRTitle) X(LP_1MLBRDescp) X(LNY2026_WhisperTitle) X(LNY2026_WhisperDescp) X(LNY2026_StageTitle) \
    X(LNY2026_StageDescp) X(LNY2026_RoboTitle) X(LNY2026_RoboDescp) X(LNY2026_BRMLTitle) X(LNY2026_BRMLDescp) X(LNY2026_CompleteAllTitle) \
    X(LNY2026_CompleteAllDescp) X(LNY2026_SpecialQuestTitle) X(LNY2026_SpecialQuestDescp)
// clang-format on

namespace scrivora {

enum class RewardsLocKey : std::int32_t {
#define SCRIVORA_ENUM_MEMBER(name) name,
    SCRIVORA_REWARDS_LOC_KEYS(SCRIVORA_ENUM_MEMBER)
#undef SCRIVORA_ENUM_MEMBER
};

template <>
struct EnumNames<RewardsLocKey> {
#define SCRIVORA_ENUM_ONE(name) 0,
    static constexpr std::size_t kCount =
        std::initializer_list<int>{SCRIVORA_REWARDS_LOC_KEYS(SCRIVORA_ENUM_ONE)}.size();
#undef SCRIVORA_ENUM_ONE
#define SCRIVORA_ENUM_NAME(name) {RewardsLocKey::name, #name},
    static constexpr std::array<std::pair<RewardsLocKey, std::string_view>, kCount> kValues{
        {SCRIVORA_REWARDS_LOC_KEYS(SCRIVORA_ENUM_NAME)}};
#undef SCRIVORA_ENUM_NAME
};

}  // namespace scrivora
