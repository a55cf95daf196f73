// The battle-royale match joined last ("BattleRoyal" is the class's own spelling), with a ceiling
// division that holds when the clock is slightly behind.
#include "modes/ai/royale/BattleRoyaleMatch.h"

#include <utility>

namespace scrivora {

BattleRoyalMatch BattleRoyalMatch::FromJoin(const MatchJoinResponse& answer, std::string ownId,
                                            std::int64_t localNowTicks) {
    BattleRoyalMatch match;
    match.OwnId = std::move(ownId);
    match.Key = answer.Key;
    match.MatchID = answer.MatchID;
    match.MinPlayerCount = answer.MinPlayerCount;
    match.ServerOffsetTicks = answer.ServerTime - localNowTicks;
    return match;
}

std::int32_t BattleRoyalMatch::SecondsLeft(std::int64_t eventTimeTicks, std::int32_t timeSeconds,
                                           std::int64_t localNowTicks) const {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    const std::int64_t passedTicks = ServerNowTicks(localNowTicks) - eventTimeTicks;
    // Ceiling division that also holds for a negative span (a clock slightly behind).
    std::int64_t passed = passedTicks / kTicksPerSecond;
    if (passedTicks % kTicksPerSecond > 0) ++passed;
    const std::int64_t left = std::int64_t{timeSeconds} - passed;
    return static_cast<std::int32_t>(left);
}

}  // namespace scrivora
