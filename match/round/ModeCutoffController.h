#pragma once
// The cutoffs of a mode whose actions go to the mode's round manager (`RM`, which owns the
// controller and outlives it): each mode's subclass keeps only its grace periods and
// actions. Main thread only.
#include "match/round/CutoffController.h"

namespace scrivora {

template <class TState, class TRoundManager>
class ModeCutoffController : public CutoffController<TState> {
public:
    ModeCutoffController(TRoundManager& rm, const SyncController& sync) : CutoffController<TState>(sync), RM(rm) {}

    TRoundManager& RM;
};

}  // namespace scrivora
