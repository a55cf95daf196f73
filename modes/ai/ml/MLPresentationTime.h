#pragma once
// How long the clients play the round's presentation, the one computation the host's
// round-end timer and the presentation screen share: the call (4.5 s), then per verdict
// the redraw and the judge's sentence (9.9 s) plus each stored stroke (0.05 s in fast
// mode, else 0.12 s) or 7 s for a drawing no peer stored, then the end (0.5 s), rounded up
// to whole seconds. Counted in hundredths, so whole sums are not rounded up once more.
#include <cstdint>
#include <optional>
#include <vector>

namespace scrivora::MLPresentationTime {

inline constexpr std::int64_t kCallCentis = 450;
inline constexpr std::int64_t kPerVerdictCentis = 990;
inline constexpr std::int64_t kStrokeFastCentis = 5;
inline constexpr std::int64_t kStrokeCentis = 12;
inline constexpr std::int64_t kNoDrawingCentis = 700;
inline constexpr std::int64_t kEndCentis = 50;

// strokesPerVerdict: the stored drawing's stroke count per verdict, none when not stored.
std::int32_t CalculatePresentationTime(const std::vector<std::optional<std::size_t>>& strokesPerVerdict, bool fastMode);

}  // namespace scrivora::MLPresentationTime
