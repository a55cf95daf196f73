// The image's fill amount, native size and sprite, and the radial fill's angle as a fraction.
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {
// Sprite pixels are scaled to canvas units for the native and preferred sizes, and pointer hits
// are limited to the filled part of the image. Setters take a new version only when the value
// really changes, so repeated calls cause no redraw.
constexpr float kPi = 3.14159265358979323846f;

float SpriteScale(const Graphic& g, const Sprite& sprite) {
    const Canvas* canvas = g.GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // With a reference of 100, a sprite of 200 pixels per unit gets 0.5, so 64 pixels become 32
    // units. A density of zero or less gives 1, avoiding the division.
    return sprite.pixelsPerUnit > 0 ? reference / sprite.pixelsPerUnit : 1.0f;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    const float clamped = Clamp01(amount);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    // The size delta equals the rect's size only when the anchors coincide, so the maximum is
    // moved onto the minimum first.
    GetRectTransform().SetAnchors(GetRectTransform().AnchorMin(), GetRectTransform().AnchorMin());
    GetRectTransform().SetSizeDelta(sprite_->SizePixels() * SpriteScale(*this, *sprite_));
    SetVerticesDirty();
}

float Image::PreferredWidth() const { return sprite_ ? sprite_->SizePixels().x * SpriteScale(*this, *sprite_) : 0.0f; }
float Image::PreferredHeight() const { return sprite_ ? sprite_->SizePixels().y * SpriteScale(*this, *sprite_) : 0.0f; }

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
    // The preferred size comes from the sprite, so layouts must be run again too.
    GetRectTransform().MarkLayoutDirty();
}

bool Image::HitTest(Vector2 p, const Rect& r) const {
    if (!r.Contains(p)) return false;
    if (type != ImageType::Filled || fillAmount_ >= 1.0f) return true;
    if (fillAmount_ <= 0.0f) return false;
    const float u = r.width > 0 ? (p.x - r.x) / r.width : 0, v = r.height > 0 ? (p.y - r.y) / r.height : 0;
    switch (fillMethod) {
        case FillMethod::Horizontal: return fillOrigin == 1 ? u >= 1 - fillAmount_ : u <= fillAmount_;
        case FillMethod::Vertical: return fillOrigin == 1 ? v >= 1 - fillAmount_ : v <= fillAmount_;
        case FillMethod::Radial360: {
            // Angle from the start direction, in the fill's turning sense, as a fraction.
            static constexpr float kStartAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
            // The double modulo maps any origin to 0..3, so -1 becomes 3.
            float angle = std::atan2(v - 0.5f, u - 0.5f) - kStartAngle[((fillOrigin % 4) + 4) % 4];
            if (fillClockwise) angle = -angle;
            float turn = angle / (2 * kPi);
            // Wraps the turn into one revolution. For a clockwise fill from the bottom, a point at
            // the middle right has angle pi/2, negated to a turn of -0.25, which becomes 0.75: it
            // is hit once three quarters are filled.
            turn -= std::floor(turn);
            return turn <= fillAmount_;
        }
    }
    return true;
}

}  // namespace scrivora::platform
