#pragma once
// The timing of a chain's round-end presentation. The host's PresentAndVote timer and
// every client's catching-up use the same estimate; the screens themselves come with the
// presentation's own work. Main thread only.
#include <vector>

#include "drawing/DrawingContainerLookup.h"
#include "drawing/GameSpecialMode.h"
#include "match/chain/ChainSummary.h"

namespace scrivora {

class ChainPresentationModule {
public:
    static constexpr float ANIMATE_TIME_LINES_NORMAL = 0.12f;
    static constexpr float ANIMATE_TIME_LINES_FAST = 0.05f;
    static constexpr float ANIMATE_TIME_POINTS_NORMAL = 0.07f;
    static constexpr float ANIMATE_TIME_POINTS_FAST = 0.03f;
    static constexpr float TIME_TO_WAIT_FOR_DRAWING_UPDATE = 1.0f;
    static constexpr float kMissingDrawingSeconds = 7.0f;
    static constexpr float kPixelArtReplaySeconds = 1.0f;
    static constexpr float kLastDrumRollSeconds = 1.2f;
    static constexpr float kDrumRollSeconds = 0.7f;
    static constexpr float kAvatarMoveSeconds = 0.5f;  // ChainPresentationAvatar::AnimationTime
    static constexpr float kRevealPauseFast = 2.0f;
    static constexpr float kRevealPauseNormal = 5.0f;
    static constexpr float kClosingSeconds = 0.5f;

    // Seconds the presentation of these segments takes: per segment the replay (the
    // stroke count times the per-stroke pause, then the hold after the last stroke; a
    // missing drawing counts 7 s, a pixel-art replay 1 s), the drum roll, the two avatar
    // moves and the pause after the reveal; then 0.5 s. `strokeMode` and `fastStrokes`
    // are the match settings' stroke modifier and fast flag.
    static float CalculatePresentationTimeForChain(const std::vector<GameChainPart>& chain, bool fastMode,
                                                   GameSpecialMode strokeMode, bool fastStrokes,
                                                   const DrawingContainerLookup& drawings);
};

}  // namespace scrivora
