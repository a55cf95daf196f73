#pragma once
// The tool bar's hold-to-clear button: pressed and held on the button (or held by the
// erase-all shortcut the hub reports) it fills over RequiredTime seconds of unscaled
// time, then clears the player's strokes through the hub. Letting go earlier cancels.
// It starts only when the hub has something to clear. Main thread only.
#include "canvas/tools/DrawingToolHub.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora {

class HoldToClearButton final : public platform::Component {
public:
    float RequiredTime = 1.0f;
    DrawingToolHub* Hub = nullptr;
    platform::Handle<platform::Button> Button;
    // Grows from the left with the progress (optional).
    platform::Handle<platform::Image> Fill;

    // The erase-all shortcut is held this frame.
    void HoldByShortcut() { shortcutFrames_ = 2; }
    float Progress() const { return progress_; }

protected:
    void OnUpdate() override;
    void OnDisabled() override { Reset(); }

private:
    void Reset();
    void ShowProgress();

    float progress_ = 0;
    bool holding_ = false;
    bool waitForRelease_ = false;
    int shortcutFrames_ = 0;
};

}  // namespace scrivora
