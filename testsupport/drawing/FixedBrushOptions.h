#pragma once
// The match's brush options as an in-match canvas reads them, set by the screen test
// (stroke mode, colour mode, several brushes) instead of a running match's settings.
#include "match/canvas/MatchCanvasHooks.h"

namespace scrivora::testsupport {

struct FixedBrushOptions final : NullMatchCanvasHooks {
    MatchBrushOptions options;
    MatchBrushOptions BrushOptions() const override { return options; }
};

}  // namespace scrivora::testsupport
