#pragma once
// A texture drawn as is, with a UV rectangle; the texture carries its filter mode
// (point or bilinear). Raw images show drawings, thumbnails and render targets.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {

class RawImage final : public Graphic {
public:
    std::shared_ptr<const UiTexture> texture;
    Rect uvRect{0, 0, 1, 1};
    // Sizes the rect to the texture's pixels (times the UV rectangle).
    void SetNativeSize();
};

}  // namespace scrivora::platform
