// Fills while held and clears once per press when full.
#include "canvas/tools/HoldToClearButton.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Each frame this combines pointer and shortcut into one hold, asks the hub once per hold whether
// clearing may start, adds up unscaled time and clears at RequiredTime. Reset drops progress but
// leaves waitForRelease_, which a frame without any hold lifts.
void HoldToClearButton::OnUpdate() {
    const platform::Button* button = Button.Get();
    const bool byPointer =
        button != nullptr && button->IsInteractable() && button->IsPointerDown() && button->IsPointerInside();
    const bool byShortcut = shortcutFrames_ > 0;
    // Read before it is lowered, so one HoldByShortcut call (2) covers two updates and the hold
    // survives a frame between calls.
    if (shortcutFrames_ > 0) --shortcutFrames_;
    if (!byPointer && !byShortcut) {
        waitForRelease_ = false;
        Reset();
        return;
    }
    // A finished hold clears once; the next clear needs a new press.
    if (waitForRelease_ || Hub == nullptr) return;
    if (!holding_) {
        // A refusal leaves holding_ false, so the hub is asked again next frame.
        if (!Hub->StartClearButtonProgress()) return;
        holding_ = true;
        Hub->ClearStartedByShortcut = byShortcut && !byPointer;
    }
    progress_ += static_cast<float>(GetRuntime().UnscaledDeltaTime());
    if (progress_ >= RequiredTime) {
        Hub->Clear();
        waitForRelease_ = true;
        Reset();
        return;
    }
    ShowProgress();
}

void HoldToClearButton::Reset() {
    progress_ = 0;
    holding_ = false;
    ShowProgress();
}

void HoldToClearButton::ShowProgress() {
    platform::Image* fill = Fill.Get();
    if (fill == nullptr) return;
    // The guard avoids dividing by a zero RequiredTime.
    const float t = RequiredTime > 0 ? std::clamp(progress_ / RequiredTime, 0.0f, 1.0f) : 0.0f;
    platform::RectTransform& rect = platform::RectTransform::Of(fill->Object());
    rect.SetAnchorMax({t, 1});
}

}  // namespace scrivora
