#pragma once
// Finds every UI graphic under a screen point, topmost first. A graphic counts when it is
// a raycast target, its canvas takes raycasts, its shape contains the point, no canvas
// group above it stops raycasts and (if maskable) no rect mask above it clips the point.
// Order: overlay canvases above camera canvases, then higher sorting order, then later
// in draw order (deeper and later siblings draw on top).
#include <vector>

#include "platform/ui/PointerEventData.h"

namespace scrivora::platform {

class UiRaycaster {
public:
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results);
    static RaycastResult RaycastTop(Vector2 screen);
};

}  // namespace scrivora::platform
