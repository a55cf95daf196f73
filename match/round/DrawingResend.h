#pragma once
// What a mode's local player object sends again whole once its connection is back: the id
// it draws under this turn and its canvas's lines. Nothing, with a logged reason, without a
// valid state, a drawing id or a canvas. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/log/LogHelper.h"
#include "drawing/LineInformation.h"

namespace scrivora {

struct DrawingToResend {
    std::int32_t drawingId = 0;
    std::vector<LineInformation> lines;
};

template <class TPlayer, class TDrawModule>
std::optional<DrawingToResend> DrawingToResendOf(bool stateValid, const TPlayer& player, TDrawModule* draw) {
    if (!stateValid) {
        LogHelper::Warn("Unable to distribute drawing elements: No valid state available!");
        return std::nullopt;
    }
    DrawingToResend resend;
    if (!player.TryGenDrawingId(resend.drawingId)) {
        LogHelper::Warn("Unable to distribute drawing elements: no drawingID available!");
        return std::nullopt;
    }
    if (draw == nullptr) return std::nullopt;
    resend.lines = draw->GetDrawingAsLineInfo(false, true);
    return resend;
}

}  // namespace scrivora
