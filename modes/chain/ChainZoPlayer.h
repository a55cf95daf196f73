#pragma once
// The Chain mode's player object: one per player on every peer. Every peer computes the
// id of a player's drawing itself from the player index, the turn and the round, so the
// host's chain bookkeeping, the cutoffs and the drawing store name a drawing alike.
//
// The local player's screens (applying each accepted state, the presentation, the vote
// box) come with the Chain player's own work; until then UpdateOnState only clears the
// own-disconnect flag and calls `stateApplied` when one is set. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "match/round/ZoPlayer.h"

namespace scrivora {

namespace ChainModeMessages {
class ChainModeState;
}
using ChainModeState = ChainModeMessages::ChainModeState;
class ChainRoundManager;

// 17, then h = h * 31 + value for the player index, the turn and the round (wrapping).
std::int32_t ChainDrawingId(std::uint8_t playerIndex, std::uint32_t turnInRound, std::uint32_t majorRound);

class ChainZoPlayer : public ZoPlayer {
public:
    static constexpr std::string_view kTypeName = "ChainZoPlayer";

    // The local player's object of the bound client's Chain match, or null.
    static ChainZoPlayer* ChainLocalPlayer();

    std::int32_t GenDrawingId(std::uint32_t turnInRound, std::uint32_t majorRound) const;
    std::int32_t GenDrawingId(const ChainModeState& state) const;
    // The id for the round manager's synced state; false (logged, id 0) without one.
    bool TryGenDrawingId(std::int32_t& drawingId) const override;

    // One accepted state, applied to the local player's screens (the round manager calls
    // it inside its error guard).
    virtual void UpdateOnState(const std::shared_ptr<ChainModeState>& state);
    // The host's vote result for the chain being presented (the presentation's vote box).
    virtual void HandleVoteResultForWordMatch(bool /*wordsMatch*/) {}

    // Called by UpdateOnState; tests and the later screens hook in here.
    std::function<void(const ChainModeState&)> stateApplied;

protected:
    void OnStartLocalClient() override;
};

}  // namespace scrivora
