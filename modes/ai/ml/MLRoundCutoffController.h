#pragma once
// The ML mode's phase cutoffs: per phase the grace period after the state timer ran out,
// after which the host completes the phase for every player who has not submitted: a
// word choice of slot 0, an empty drawing, or the presentation counted as watched. Every
// peer watches; only the host acts. Main thread only.
#include <memory>

#include "match/round/ModeCutoffController.h"
#include "modes/ai/ml/MLModeMessages.h"

namespace scrivora {

class MLRoundManager;

class MLRoundCutoffController final : public ModeCutoffController<MLModeState, MLRoundManager> {
public:
    using ModeCutoffController::ModeCutoffController;

    static constexpr float kWaitForConnectGrace = 1.0f;
    static constexpr float kChoosingWordGrace = 6.0f;
    static constexpr float kDrawingGrace = 9.0f;
    static constexpr float kRoundEndingGrace = 6.0f;

protected:
    void StartNewTimerForChangedState(const std::shared_ptr<MLModeState>& newState) override;

private:
    void ChooseForSilentPlayers();
    void SubmitEmptyDrawings();
    void CountPresentationsWatched();
};

}  // namespace scrivora
