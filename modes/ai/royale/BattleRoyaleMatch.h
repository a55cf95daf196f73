#pragma once
// The battle-royale match joined last, as the join answer describes it: the player's own
// title user id, the submission key, the match id, the minimum player count and the offset
// of the service clock against the local one. The client never sets its clock: the
// service's time is the local time plus that offset.
#include <cstdint>
#include <string>

#include "modes/ai/royale/BattleRoyaleRecords.h"

namespace scrivora {

struct BattleRoyalMatch {
    std::string OwnId;
    std::string Key;  // secret: never logged
    std::string MatchID;
    std::uint8_t MinPlayerCount = 0;
    std::int64_t ServerOffsetTicks = 0;  // service clock minus local clock, at the answer

    // `localNowTicks`: the local clock (ticks since 0001-01-01) when the answer arrived.
    static BattleRoyalMatch FromJoin(const MatchJoinResponse& answer, std::string ownId, std::int64_t localNowTicks);

    std::int64_t ServerNowTicks(std::int64_t localNowTicks) const { return localNowTicks + ServerOffsetTicks; }
    // Seconds left of a round of `timeSeconds` that began at `eventTimeTicks` on the
    // service clock; the passed seconds are rounded up to a whole number.
    std::int32_t SecondsLeft(std::int64_t eventTimeTicks, std::int32_t timeSeconds, std::int64_t localNowTicks) const;
};

}  // namespace scrivora
