/*
 * One macro list is expanded three times here: into the enumerators, into a count, and into a
 * table pairing each enumerator with its spelling. Since all three come from the same list in the
 * same order, they cannot drift apart, and a new member takes a single edit in this header.
 * Everything is fixed at compile time, so there is no state to set up before use.
 */
#pragma once
// The SmartTLKey members in their fixed order. The names are what the text tables are keyed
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
#define SCRIVORA_SMART_TL_KEYS(X) \
    X(Quoted) X(Round) X(FavouriteDrawing) X(UIJoinedLobby) X(UILeftLobby) X(UILeftLobbyIntentional) \
    X(ReceivingFrom) X(GivingTo) X(TurnsRemaining) X(GuessPlayer) X(NoGuessSubmitted) X(DrawPlayer) \
    X(EditorWordCount) X(UIReturnedToLobby) X(MinutesApprox) X(PlayersDisconnected) X(TryReconnect) X(ReconnectWelcomeBack) \
    X(PleaseTypeNeighbourWord) X(MaxNum) X(OverdriveNum) X(Confident) X(MediumCertainty) X(Uncertain) \
    X(ReportedPlayer) X(TwitchSyncFirstStrike) X(TwitchSyncCorrectPlayers) X(Players) X(WarmupRound) X(BRRound) \
    X(PlayersEliminated) X(DefeatedPlayer) X(LostAgainstPlayer) X(ConfidenceCompare) X(SecondsShort) X(CuratePicturePleaseWait) \
    X(HoursAgo) X(MinutesAgo) X(AreYouSureReport) X(AuthorBy) X(NotEnoughWords) X(Rankpost3) \
    X(BuyInk) X(ConfirmBuySkin) X(AddedBonus) X(CharPlacement) X(ReportNick) X(Gifted) \
    X(UnlockFlute) X(UnlockWanderer) X(UnlockZoey) X(GiftDesc) X(GiftSuccess) X(LobbyDefaultName) \
    X(BRStartsIn) X(BRRank) X(BRPercentile) X(PlayerConnected) X(BRPlacedPoints) X(BREliminated) \
    X(BRPassed) X(BRRemainingP) X(MonthYear) X(BRLossPointsDebrief) X(BRVictoryPointsDebrief) X(BRWin5Thanks) \
    X(BRWin2Thanks) X(BRWin1Thanks) X(TrustScoreExp) X(HideShowPanel) X(BRTopXPercentGift) X(BRTopXPercentCTA) \
    X(MinutesShort) X(HoursShort) X(DaysShort) X(FilePathNoAccess) X(EventExpirationText) X(SpringFestival2025QuestHeader) \
    X(ReportNickPlain) X(WaitingForPlayers) X(CreatedOnDate) X(CanChangeNameIn) X(LoginViaBrowser) X(KickNick) \
    X(UnableToReadyWhenStreaming) X(NickGuessCorrectly) X(DownloadData) X(DownloadDataExtra) X(AddedBonusMob) X(PlayerNum) \
    X(TooYoung) X(LaunchPartyQuestHeader) X(BetaQuestHeader) X(SignUpViaBrowser) X(NameBadgeCombo) X(SkinReward) \
    X(CharReward) X(UnlockByLPEvent) X(CompleteReferrals) X(BRWaitingForXPlayers) X(PlayerCounts) X(UnlockByEvent_2026LNY) \
    X(SpringFestival2026QuestHeader) X(SpecialUnlock_2026LNY)
// clang-format on

namespace scrivora {

// No member has an explicit value, so each number is its place in the list counted from 0: Quoted
// is 0, Round is 1, and ReceivingFrom, first in the second row, is 6.
enum class SmartTLKey : std::int32_t {
#define SCRIVORA_ENUM_MEMBER(name) name,
    SCRIVORA_SMART_TL_KEYS(SCRIVORA_ENUM_MEMBER)
#undef SCRIVORA_ENUM_MEMBER
};

template <>
struct EnumNames<SmartTLKey> {
#define SCRIVORA_ENUM_ONE(name) 0,
    // Each member becomes "0,", so the length of this throwaway list is the number of members. The
    // comma left at the end is allowed in braces.
    static constexpr std::size_t kCount = std::initializer_list<int>{SCRIVORA_SMART_TL_KEYS(SCRIVORA_ENUM_ONE)}.size();
#undef SCRIVORA_ENUM_ONE
// The # operator turns the member's spelling into its text, so Round is paired with "Round" and
// the two cannot differ.
#define SCRIVORA_ENUM_NAME(name) {SmartTLKey::name, #name},
    static constexpr std::array<std::pair<SmartTLKey, std::string_view>, kCount> kValues{
        {SCRIVORA_SMART_TL_KEYS(SCRIVORA_ENUM_NAME)}};
#undef SCRIVORA_ENUM_NAME
};

}  // namespace scrivora
