#pragma once
// Strokes are world renderers and the world is drawn below every canvas, so a picture of
// the round-end screens (the presentation, the curation pictures, the phone viewer) shows
// its strokes through an offscreen world area of its own, drawn into the picture.
#include <string>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
class RawImage;
}

namespace scrivora {

// The area to spawn the picture's strokes under; `picture` (a UI object) shows it over its
// whole rect and gets the area and its camera as children, so they live and hide with it.
platform::SceneObject& PresentationStrokeArea(platform::SceneObject& picture, const std::string& name);

// The image a pixel drawing shows as, over `picture`'s whole rect; hidden until a pixel
// drawing is shown in it.
platform::RawImage& PresentationPixelImage(platform::SceneObject& picture, const std::string& name);

}  // namespace scrivora
