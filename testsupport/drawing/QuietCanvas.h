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

struct QuietCanvasServices : CanvasServices {
    GameSpecialMode mode = GameSpecialMode::Normal;
    std::string localId = "me";

    void PlaySound(CanvasSound) override {}
    void SetCursorForTool(std::optional<DrawTool>) override {}
    bool StartupComplete() const override { return true; }
    void DesignEvent(std::string_view) override {}
    bool ShortcutPressedThisFrame(int) const override { return false; }
    bool ShortcutHeld(int) const override { return false; }
    bool HoldToClearHeld() const override { return false; }
    bool ShortcutsBlocked() const override { return false; }
    std::optional<float> RoundTimerElapsed() const override { return std::nullopt; }
    GameSpecialMode StrokeMode() const override { return mode; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    bool AnyProgressButtonClicked() const override { return false; }
    bool DisconnectPromptShown() const override { return false; }
    std::optional<std::string> LocalPlayerId() const override { return localId; }
};

}  // namespace scrivora::testsupport
