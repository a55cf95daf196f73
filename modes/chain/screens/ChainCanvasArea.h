#pragma once
// Where a turn screen's drawing lies in the world: the strokes are world objects drawn by
// the main camera, under the screen's UI area that frames them. These helpers map that UI
// area (a screen-space rect) into world units through the main camera, synced to the
// screen size. Without a camera (a headless peer) nothing maps and the defaults stay.
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace scrivora {

// The main camera's view at the current screen size, or null.
const platform::UiCamera* SyncedMainView();
// The world box under `area`: false without a camera.
bool WorldBoxOf(const platform::RectTransform& area, platform::Vector2& centre, platform::Vector2& size);

}  // namespace scrivora
