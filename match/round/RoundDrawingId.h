#pragma once
// The local drawing id of a mode whose ids follow the round (ML, Sync): the player's id
// for the round the round manager's synced state names. Before a state names a round
// there is none: 0, logged. Main thread only.
#include <cstdint>
#include <string>

#include "core/log/LogHelper.h"

namespace scrivora {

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
