#pragma once
// Finds every UI graphic under a screen point, topmost first. It walks each root canvas's
// tree once, carrying the world transform down, so a frame costs one visit per UI object.
// A graphic counts when it is an enabled raycast target whose shape contains the point,
// its canvas takes raycasts, no canvas group above it stops raycasts, and no rect mask
// above it clips the point (a mask clips pointer hits of everything below it).
// Order: overlay canvases above camera canvases, then higher sorting order, then nearer
// to the camera, then later in draw order (children after parents, later siblings after
// earlier ones).
#include <vector>

#include "platform/ui/PointerEventData.h"

namespace scrivora::platform {

class UiRaycaster {
public:
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& results);
    static RaycastResult RaycastTop(Vector2 screen);
};

}  // namespace scrivora::platform
