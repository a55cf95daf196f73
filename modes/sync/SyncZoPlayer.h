#pragma once
// The Sync mode's player object: one per starting player on every peer. It names the
// player's drawing of a major round (SyncDrawingId), the same on every peer, so the round
// manager, the router's edit check and the drawing store agree on who owns a drawing.
// The local player's screens and state application are the local player's work; until
// then the round manager hands each accepted state to SyncModeHooks. Main thread only.
#include <cstdint>
#include <string_view>

#include "match/round/ZoPlayer.h"

namespace scrivora {

class SyncZoPlayer : public ZoPlayer {
public:
    static constexpr std::string_view kTypeName = "SyncZoPlayer";

    // The local player's object of the bound client's Sync match, or null.
    static SyncZoPlayer* SyncLocalPlayer();

    std::int32_t GenDrawingId(std::uint32_t majorRound) const;
    // The id for the running Sync match's current round; false (logged, id 0) without one.
    bool TryGenDrawingId(std::int32_t& drawingId) const override;

protected:
    // The local player registers with the host once a valid state arrived.
    void OnStartLocalClient() override;
};

}  // namespace scrivora
