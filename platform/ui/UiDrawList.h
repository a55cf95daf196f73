#pragma once
// What the renderer draws, in order: every enabled graphic of every active canvas, with
// its world transform, rect, final colour (tint and canvas-group alpha applied) and the
// clip rectangle of the rect masks above it. Back to front: camera canvases before
// overlay canvases, lower sorting orders first, and inside one sorting canvas parents
// before children and earlier siblings before later ones.
#include <vector>

#include "platform/ui/UiCamera.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class Canvas;
class Graphic;
class RectTransform;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    const RectTransform* rectTransform = nullptr;
    Affine3 localToWorld;
    Rect localRect;
    Color color;
    bool clipped = false;
    Rect clipWorld;  // axis-aligned, in world units (pixels for overlay canvases)
    Canvas* sortingCanvas = nullptr;
    int sortingOrder = 0;
    const UiCamera* camera = nullptr;  // none: overlay
};

class UiDrawList {
public:
    // Brings canvases and layout up to date, then lists the graphics back to front.
    static void Build(std::vector<UiDrawItem>& out);
};

}  // namespace scrivora::platform
