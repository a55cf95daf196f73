// Computes a Sync player's drawing id per major round, the same on every peer.
#include "modes/sync/SyncZoPlayer.h"

#include "core/log/LogHelper.h"
#include "match/round/RoundDrawingId.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/SyncRoundManager.h"

namespace scrivora {

SyncZoPlayer::SyncZoPlayer(SyncRoundManager& rm) : ZoPlayer(rm), rm_(rm) {}

// The cast gives null both when there is no local player and when the player belongs to another
// mode.
SyncZoPlayer* SyncZoPlayer::LocalOf(MatchContext& match) {
    return dynamic_cast<SyncZoPlayer*>(match.Round().localPlayer);
}

// Uses nothing but the player's index and the round, so no message is needed for peers to agree on
// the id.
std::int32_t SyncZoPlayer::GenDrawingId(std::uint32_t majorRound) const {
    return SyncModeMessages::SyncDrawingId(PlayerIndex, majorRound);
}

std::int32_t SyncZoPlayer::GenDrawingId(const SyncModeState& state) const {
    return GenDrawingId(state.CurrentGameRound);
}

bool SyncZoPlayer::TryGenDrawingId(std::int32_t& drawingId) const {
    return TryGenRoundDrawingId(*this, &rm_, drawingId);
}

// The base class starts first; only then is the start info queued.
void SyncZoPlayer::OnStartLocalClient() {
    ZoPlayer::OnStartLocalClient();
    SendStartInfoWhenLocalUserReady();
}

}  // namespace scrivora
