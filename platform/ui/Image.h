#pragma once
// A sprite (or a plain colour without one), drawn simple, sliced or filled. A filled
// image shows `fillAmount` of itself, linearly from an edge or radially around its centre;
// pointer hits follow the filled part.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Sprite.h"

namespace scrivora::platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
// 2 top, 3 left (where the fill starts).
using FillOrigin = int;

class Image : public Graphic, public ILayoutElement {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    // Changes the sprite; layouts that size by it are rebuilt.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sizes the rect to the sprite's pixel size (at the canvas's reference density).
    void SetNativeSize();

    bool HitTest(Vector2 localPoint, const Rect& rect) const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace scrivora::platform
