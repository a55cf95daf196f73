#pragma once
// The Chain mode's phase cutoffs: per phase the grace period after the phase timer and the
// forced action that fills in every silent player's task on the host (random picks,
// random start words, empty drawings, random guesses, automatic yes votes, a random
// curation, the move to the next chain). A cutoff that finds nobody missing moves the
// phase on itself, so a phase whose last submission was handled by a host that then
// left does not wait for ever. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "match/round/ModeCutoffController.h"
#include "modes/chain/ChainModeMessages.h"

namespace scrivora {
using ChainModeState = ChainModeMessages::ChainModeState;
}

namespace scrivora {

class ChainRoundManager;

class ChainRoundCutoffController final : public ModeCutoffController<ChainModeState, ChainRoundManager> {
public:
    using ModeCutoffController::ModeCutoffController;

    static constexpr float kWaitForConnectGrace = 2.0f;
    static constexpr float kStreamPollGrace = 6.0f;
    static constexpr float kChoosingWordGrace = 6.0f;
    static constexpr float kDecidingAcceptGrace = 6.0f;
    static constexpr float kDrawingGrace = 9.0f;
    static constexpr float kGuessingGrace = 6.0f;
    static constexpr float kPresentAndVoteGrace = 16.0f;
    static constexpr float kPickingGrace = 9.0f;
    static constexpr float kCuratedGrace = 9.0f;

protected:
    void StartNewTimerForChangedState(const std::shared_ptr<ChainModeState>& newState) override;

private:
    void HandleRoundEnding(const std::shared_ptr<ChainModeState>& newState);
    void FillInChoosingWord();
    void FillInDecidingAccept();
    void FillInDrawing();
    void FillInGuessing();
    void AutoAcceptVotes();
};

}  // namespace scrivora
