// Estimates a chain's presentation length for the host's timer and the catching-up, and plays the
// show with a hold after the stroke replay.
#include "modes/chain/ChainPresentationModule.h"

namespace scrivora {

float ChainPresentationModule::CalculatePresentationTimeForChain(const std::vector<GameChainPart>& chain, bool fastMode,
                                                                 GameSpecialMode strokeMode, bool fastStrokes,
                                                                 const DrawingContainerLookup& drawings) {
    float total = 0.0f;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (strokeMode == GameSpecialMode::PixelArt) {
            total += kPixelArtReplaySeconds;
        } else {
            const auto drawing = drawings.GetDrawing(chain[i].GameDrawingId);
            if (!drawing) {
                total += kMissingDrawingSeconds;
            } else {
                const float perStroke = fastStrokes ? ANIMATE_TIME_LINES_FAST : ANIMATE_TIME_LINES_NORMAL;
                total += static_cast<float>(drawing->NumLines()) * perStroke;
            }
            // The stroke replay holds the finished drawing before the drum roll.
            total += TIME_TO_WAIT_FOR_DRAWING_UPDATE;
        }
        total += i + 1 == chain.size() ? kLastDrumRollSeconds : kDrumRollSeconds;
        total += 2.0f * kAvatarMoveSeconds;
        total += fastMode ? kRevealPauseFast : kRevealPauseNormal;
    }
    return total + kClosingSeconds;
}

}  // namespace scrivora
