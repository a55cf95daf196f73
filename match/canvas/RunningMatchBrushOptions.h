#pragma once
// The canvas answers of a mode's match screens that take only the brush options, from the
// settings of the match the screens belong to; everything else is NullMatchCanvasHooks'.
// `RoundManager` is a mode's round manager (RoundManagerOf): its sync controller holds the
// match's settings once they arrived. Main thread only.
#include <utility>

#include "match/MatchCanvasAnswers.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

template <typename RoundManager>
class RunningMatchBrushOptions final : public NullMatchCanvasHooks {
public:
    // No round manager (a screen test): the default brush options.
    explicit RunningMatchBrushOptions(platform::Handle<RoundManager> roundManager)
        : roundManager_(std::move(roundManager)) {}

    MatchBrushOptions BrushOptions() const override {
        RoundManager* rm = roundManager_.Get();
        return MatchBrushOptionsOf(rm != nullptr ? rm->RunningSpec() : nullptr);
    }

private:
    platform::Handle<RoundManager> roundManager_;
};

}  // namespace scrivora
