#pragma once
// The Sync mode's phase cutoffs: per phase the grace period after the state timer ran out
// and the action the host then forces, so that every timed phase ends even when a player
// never acts or a peer stops answering. Every peer watches; only the host acts. Main
// thread only.
#include <memory>

#include "match/round/ModeCutoffController.h"
#include "modes/sync/SyncModeMessages.h"

namespace scrivora {

class SyncRoundManager;

class SyncRoundCutoffController final : public ModeCutoffController<SyncModeState, SyncRoundManager> {
public:
    using ModeCutoffController::ModeCutoffController;

    static constexpr float kWaitForConnectGrace = 2.0f;
    static constexpr float kChoosingWordGrace = 6.0f;
    static constexpr float kDrawingGrace = 6.0f;
    static constexpr float kRoundEndingGrace = 5.0f;
    static constexpr float kStreamVoteGrace = 6.0f;

protected:
    void StartNewTimerForChangedState(const std::shared_ptr<SyncModeState>& newState) override;
};

}  // namespace scrivora
