// Chooses where a client starts presenting so it ends about when the host's timer does.
#include "modes/chain/presentation/PresentationCatchUp.h"

#include <cmath>
#include <cstdio>

#include "core/log/LogHelper.h"
#include "modes/chain/ChainPresentationModule.h"

namespace scrivora {

// Picks the segment to start from by comparing the host's seconds left with estimateFrom(i), the
// time needed from segment i to the end. A client less than kBehindForSkippingSeconds behind
// starts at segment 0; otherwise the loop walks forward while skipping pays. The second overload
// supplies the estimate by timing the chain with its leading parts cut off.
PresentationStart PresentationCatchUp::Plan(float hostSecondsLeft, std::size_t segments,
                                            const std::function<float(std::size_t)>& estimateFrom) {
    const float total = estimateFrom(0);
    if (total - hostSecondsLeft < kBehindForSkippingSeconds) return {0, true};
    char line[160];
    std::snprintf(line, sizeof line, "Host presentation %.2fs remaining, total chain is %.2f => should skip %.2f",
                  static_cast<double>(hostSecondsLeft), static_cast<double>(total),
                  static_cast<double>(total - hostSecondsLeft));
    LogHelper::Warn(line);
    std::size_t first = 0;
    float distance = std::fabs(total - hostSecondsLeft);
    while (first < segments) {
        const float after = std::fabs(hostSecondsLeft - estimateFrom(first + 1));
        // A skip must bring the end closer to the host's by more than kWorthwhileSkipSeconds. With
        // 10 s left and estimates of 30, 18, 9 and 2, the distances are 20, 8, 1 and 8, so it
        // stops at segment 2 if that constant is below 7.
        if (!(after + kWorthwhileSkipSeconds < distance)) break;
        ++first;
        distance = after;
    }
    return {first, false};
}

PresentationStart PresentationCatchUp::Plan(float hostSecondsLeft, const std::vector<GameChainPart>& chain,
                                            bool fastMode, GameSpecialMode strokeMode,
                                            const DrawingContainerLookup& drawings) {
    return Plan(hostSecondsLeft, chain.size(), [&](std::size_t from) {
        // The loop asks for first + 1, which can equal the chain's size; `rest` is then empty.
        const std::vector<GameChainPart> rest(chain.begin() + static_cast<std::ptrdiff_t>(std::min(from, chain.size())),
                                              chain.end());
        return ChainPresentationModule::CalculatePresentationTimeForChain(rest, fastMode, strokeMode, fastMode,
                                                                          drawings);
    });
}

}  // namespace scrivora
