#pragma once
// The drawing ids of a mode whose ids follow the round (ML, Sync): a player's id for a
// round, the same on every peer, and the local one for the round the round manager's
// synced state names. Before a state names a round there is none: 0, logged. Main thread
// only.
#include <cstdint>
#include <string>

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"

namespace scrivora {

inline std::int32_t RoundDrawingId(std::uint8_t playerIndex, std::uint32_t round) {
    DeterministicHasher hasher;
    hasher.Add(playerIndex).Add(round);
    return hasher.GetHashCode();
}

template <class TPlayer, class TRoundManager>
bool TryGenRoundDrawingId(const TPlayer& player, const TRoundManager* rm, std::int32_t& drawingId) {
    if (rm != nullptr && rm->SyncedState && rm->SyncedState->CurrentGameRound > 0) {
        drawingId = player.GenDrawingId(rm->SyncedState->CurrentGameRound);
        return true;
    }
    LogHelper::Warn("Generate DrawingID for Player " + std::to_string(player.PlayerIndex) + " (" + player.Nick + " / " +
                    player.ObjectOwnerPlayfabUserId + ") not possible: no state info available to determine round!");
    drawingId = 0;
    return false;
}

}  // namespace scrivora
