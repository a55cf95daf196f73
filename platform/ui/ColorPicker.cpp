// The HSL colour picker's conversions and the press and drag handling of its hue bar and square.
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

namespace scrivora::platform {
namespace {

// Converts between RGB and HSL and turns pointer presses and drags into a new HSL value. A left
// press fixes which area is being edited, and each later drag goes through Pick, which maps the
// pointer into that area and stores the result through Set. Hue lives in turns, so both this
// helper and Set wrap it instead of clamping it.
float HueToChannel(float p, float q, float t) {
    t -= std::floor(t);
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

}  // namespace

// p and q are the lowest and highest channel values, and each channel reads the hue a third of a
// turn apart. Hue 0, s 1, l 0.5 gives q = 1 and p = 0, so red is 1 while green and blue are 0.
Color HslToColor(const Hsl& hsl, float alpha) {
    const float s = Clamp01(hsl.s), l = Clamp01(hsl.l);
    if (s == 0) return {l, l, l, alpha};
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    return {HueToChannel(p, q, hsl.h + 1.0f / 3), HueToChannel(p, q, hsl.h), HueToChannel(p, q, hsl.h - 1.0f / 3),
            alpha};
}

Hsl ColorToHsl(const Color& c) {
    const float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsl out;
    out.l = (max + min) / 2;
    const float d = max - min;
    // Greys stop here with hue and saturation 0, which also keeps white and black from dividing by
    // zero below.
    if (d <= 0) return out;
    out.s = out.l > 0.5f ? d / (2 - max - min) : d / (max + min);
    float h;
    // The 6 keeps hues just below red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of about
    // 0.917.
    if (max == r) h = (g - b) / d + (g < b ? 6.0f : 0.0f);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    out.h = h / 6;
    return out;
}

void ColorPicker::Set(Hsl hsl, bool notify) {
    // A NaN must go before the comparison below, since it never equals itself and would count as a
    // change every time.
    hsl.h = std::isnan(hsl.h) ? 0 : hsl.h - std::floor(hsl.h);
    hsl.s = std::isnan(hsl.s) ? 0 : Clamp01(hsl.s);
    hsl.l = std::isnan(hsl.l) ? 0 : Clamp01(hsl.l);
    if (hsl == hsl_) return;
    hsl_ = hsl;
    if (notify) onValueChanged.Invoke(CurrentColor());
}

void ColorPicker::Pick(const PointerEventData& e) {
    RectTransform* area = dragging_ == Area::Hue                   ? hueArea.Get()
                          : dragging_ == Area::SaturationLightness ? saturationLightnessArea.Get()
                                                                   : nullptr;
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(e.position, e.PressEventCamera(), local)) return;
    const Rect r = area->GetRect();
    // Clamping keeps a drag that leaves the area pinned to its edge.
    const float u = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
    const float v = r.height > 0 ? Clamp01((local.y - r.y) / r.height) : 0;
    Hsl next = hsl_;
    if (dragging_ == Area::Hue) {
        next.h = std::min(u, 0.9999f);  // the right end is red again, kept just before
    } else {
        next.s = u;
        next.l = v;
    }
    Set(next, true);
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    dragging_ = Area::None;
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    if (RectTransform* hue = hueArea.Get(); hue && hue->ContainsScreenPoint(e.position, e.PressEventCamera()))
        dragging_ = Area::Hue;
    else if (RectTransform* sl = saturationLightnessArea.Get();
             sl && sl->ContainsScreenPoint(e.position, e.PressEventCamera()))
        dragging_ = Area::SaturationLightness;
    Pick(e);
}

void ColorPicker::OnDrag(PointerEventData& e) {
    if (e.button == MouseButton::Left && IsInteractable()) Pick(e);
}

void ColorPicker::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    // A press without movement also ends here, so onEndDrag follows plain clicks too.
    if (e.button != MouseButton::Left || dragging_ == Area::None) return;
    dragging_ = Area::None;
    onEndDrag.Invoke(CurrentColor());
}

void ColorPicker::OnEndDrag(PointerEventData&) {}

}  // namespace scrivora::platform
