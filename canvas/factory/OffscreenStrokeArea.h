#pragma once
// A world area far off every other view for strokes shown inside a panel, with the camera
// that draws it into a texture a UI image of the panel shows. Strokes are world renderers
// and the world is drawn below every canvas, so a panel could not show them otherwise. The
// area has the canvases' world size (16 x 9 units; brush sizes are made for it).
#include <string>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

struct OffscreenStrokeAreaOptions {
    std::string cameraName = "StrokeCamera";
    std::string areaName = "StrokeArea";
    platform::Vector2 worldCentre{-10000, 0};  // away from every other view; one per area
    int widthPixels = 640, heightPixels = 360;
};

// The area (spawn strokes under it) under `root`; `shownIn` gets the image of its texture.
platform::SceneObject& OffscreenStrokeArea(platform::SceneObject& root, platform::RectTransform& shownIn,
                                           const OffscreenStrokeAreaOptions& options = {});

}  // namespace scrivora
