// Computes a Chain player's drawing ids from player index, turn and round, the same on every peer.
#include "modes/chain/ChainZoPlayer.h"

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"
#include "modes/chain/ChainRoundManager.h"

namespace scrivora {

// Derives drawing ids purely from player index, turn and round, so peers agree on an id without
// exchanging it. The order of the Add calls is part of the result and must stay the same on all
// peers: player 1, turn 2, round 1 goes from 17 to 528, 16370 and finally 507471.
std::int32_t ChainDrawingId(std::uint8_t playerIndex, std::uint32_t turnInRound, std::uint32_t majorRound) {
    DeterministicHasher hasher;
    hasher.Add(playerIndex).Add(turnInRound).Add(majorRound);
    return hasher.GetHashCode();
}

ChainZoPlayer::ChainZoPlayer(ChainRoundManager& rm) : ZoPlayer(rm), rm_(rm) {}

ChainZoPlayer* ChainZoPlayer::LocalOf(MatchContext& match) {
    // The cast gives null both when there is no local player and when the local player is of
    // another type.
    return dynamic_cast<ChainZoPlayer*>(match.Round().localPlayer);
}

std::int32_t ChainZoPlayer::GenDrawingId(std::uint32_t turnInRound, std::uint32_t majorRound) const {
    return ChainDrawingId(PlayerIndex, turnInRound, majorRound);
}

std::int32_t ChainZoPlayer::GenDrawingId(const ChainModeState& state) const {
    return GenDrawingId(state.CurrentTurnInRound, state.CurrentGameRound);
}

bool ChainZoPlayer::TryGenDrawingId(std::int32_t& drawingId) const {
    if (rm_.SyncedState) {
        drawingId = GenDrawingId(*rm_.SyncedState);
        return true;
    }
    LogHelper::Warn("Generate DrawingID for Player " + std::to_string(PlayerIndex) + " (" + Nick + " / " +
                    ObjectOwnerPlayfabUserId + ") not possible: no state info available to determine round!");
    drawingId = 0;
    return false;
}

}  // namespace scrivora
