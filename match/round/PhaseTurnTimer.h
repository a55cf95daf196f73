#pragma once
// The turn timer a canvas reads while a turn opens (the first-stroke accolade), taken from
// the mode's synced phase timer. It refers to the state, which must outlive the opening.
#include "match/canvas/MatchCanvasHooks.h"
#include "net/party/SyncedTimerState.h"

namespace scrivora {

class PhaseTurnTimer final : public TurnTimer {
public:
    explicit PhaseTurnTimer(const SyncedTimerState& state) : state_(state) {}
    float ElapsedGametimeInSec() const override { return state_.ElapsedGametimeInSec(); }

private:
    const SyncedTimerState& state_;
};

}  // namespace scrivora
