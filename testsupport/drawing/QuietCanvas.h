#pragma once
// What a canvas needs from the application, answered by "nothing happens": no sounds,
// shortcuts, round timer or prompts, start-up done, RGB colours, and no end-of-frame steps.
// For benchmarks, fuzz targets and tests that drive canvases without an application; the
// stroke mode and the local player's id are what they set apart.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/canvas/CanvasServices.h"
#include "drawing/context/DrawingFrameHooks.h"

namespace scrivora::testsupport {

struct NoFrameSteps final : DrawingFrameHooks {
    void DoAtEndOfFrameUnique(std::string_view, std::function<void()>) override {}
};

struct QuietCanvasServices : PlainCanvasServices {
    GameSpecialMode mode = GameSpecialMode::Normal;
    std::string localId = "me";

    GameSpecialMode StrokeMode() const override { return mode; }
    std::optional<std::string> LocalPlayerId() const override { return localId; }
};

}  // namespace scrivora::testsupport
