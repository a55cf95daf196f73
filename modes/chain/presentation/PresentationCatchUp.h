#pragma once
// Where a client starts presenting a chain so that it ends about when the host's
// presentation timer does: a client up to 5 s behind shows everything with the intro;
// one further behind drops whole segments from the front while each dropped segment
// brings its estimate more than 1 s closer to the host's remaining time, and then starts
// without the intro. Skipping every segment opens the vote at once.
#include <cstddef>
#include <functional>
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/GameSpecialMode.h"
#include "match/chain/ChainSummary.h"

namespace scrivora {

struct PresentationStart {
    std::size_t firstSegment = 0;  // may equal the segment count: nothing left to show
    bool withIntro = true;
};

struct PresentationCatchUp {
    static constexpr float kBehindForSkippingSeconds = 5.0f;
    static constexpr float kWorthwhileSkipSeconds = 1.0f;

    // `estimateFrom(k)` is the estimate of the segments from position k to the end (the
    // closing 0.5 s for k = `segments`); `hostSecondsLeft` is the host timer's remaining time.
    static PresentationStart Plan(float hostSecondsLeft, std::size_t segments,
                                  const std::function<float(std::size_t)>& estimateFrom);
    // The same over the host's own estimate of the chain's segments.
    static PresentationStart Plan(float hostSecondsLeft, const std::vector<GameChainPart>& chain, bool fastMode,
                                  GameSpecialMode strokeMode, const DrawingContainerLookup& drawings);
};

}  // namespace scrivora
