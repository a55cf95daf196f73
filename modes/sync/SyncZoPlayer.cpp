// Computes a Sync player's drawing id per major round, the same on every peer.
#include "modes/sync/SyncZoPlayer.h"

#include "core/LogHelper.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncRoundManager.h"

namespace scrivora {

SyncZoPlayer* SyncZoPlayer::SyncLocalPlayer() { return dynamic_cast<SyncZoPlayer*>(ZoPlayer::LocalPlayer()); }

std::int32_t SyncZoPlayer::GenDrawingId(std::uint32_t majorRound) const {
    return SyncModeMessages::SyncDrawingId(PlayerIndex, majorRound);
}

std::int32_t SyncZoPlayer::GenDrawingId(const SyncModeState& state) const {
    return GenDrawingId(state.CurrentGameRound);
}

bool SyncZoPlayer::TryGenDrawingId(std::int32_t& drawingId) const {
    const SyncRoundManager* rm = SyncRoundManager::Instance();
    if (rm != nullptr && rm->SyncedState && rm->SyncedState->CurrentGameRound > 0) {
        drawingId = GenDrawingId(rm->SyncedState->CurrentGameRound);
        return true;
    }
    LogHelper::Warn("Generate DrawingID for Player " + std::to_string(PlayerIndex) + " (" + Nick + " / " +
                    ObjectOwnerPlayfabUserId + ") not possible: no state info available to determine round!");
    drawingId = 0;
    return false;
}

void SyncZoPlayer::OnStartLocalClient() {
    ZoPlayer::OnStartLocalClient();
    SendStartInfoWhenLocalUserReady();
}

}  // namespace scrivora
