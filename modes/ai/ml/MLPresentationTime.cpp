// ML: machine learning. Computes the presentation's length from the verdicts, as the host's timer
// and the screen both need it.
#include "modes/ai/ml/MLPresentationTime.h"

namespace scrivora::MLPresentationTime {

std::int32_t CalculatePresentationTime(const std::vector<std::optional<std::size_t>>& strokesPerVerdict,
                                       bool fastMode) {
    std::int64_t centis = kCallCentis + kEndCentis;
    for (const auto& strokes : strokesPerVerdict) {
        centis += kPerVerdictCentis;
        if (strokes) {
            centis += static_cast<std::int64_t>(*strokes) * (fastMode ? kStrokeFastCentis : kStrokeCentis);
        } else {
            centis += kNoDrawingCentis;
        }
    }
    return static_cast<std::int32_t>((centis + 99) / 100);
}

}  // namespace scrivora::MLPresentationTime
