// Snaps a rectangle to the nearest accepted size on a step grid, and steps it up or down.
#include "ui/layout/SnapToSize.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace scrivora {

using namespace platform;

// Measures each flagged axis from StartValue, rounds that distance to a multiple of the repeat and
// adds the start back, so a subclass moves the grid by overriding StartValue alone. Rounding works
// on absolute values and restores the sign at the end. Stepping snaps first, then adds or takes
// one repeat.
float SnapToSize::GetClosestNumber(float value, float step) {
    const float a = std::fabs(value);
    const float st = std::fabs(step);
    if (st == 0) return value;  // no steps to snap to
    const float lower = a - std::fmod(a, st);
    const float upper = lower + st;
    // For step 50, 130 lies 30 above 100 and 20 below 150, so it becomes 150.
    const float c = (a - lower < upper - a) ? lower : upper;
    return value >= 0 ? c : -c;
}

void SnapToSize::SnapToClosestSize() {
    RectTransform& rt = RectTransform::Of(Object());
    const Vector2 start = StartValue();
    const Vector2 size = rt.SizeDelta();
    if (Axis.x && WidthRepeat != 0) {
        // Start 20, repeat 50 and width 130 give a distance of 110, which rounds to 100, so the
        // width becomes 120.
        rt.SetSizeWithCurrentAnchors(RectAxis::Horizontal, start.x + GetClosestNumber(size.x - start.x, WidthRepeat));
    }
    if (Axis.y && HeightRepeat != 0) {
        rt.SetSizeWithCurrentAnchors(RectAxis::Vertical, start.y + GetClosestNumber(size.y - start.y, HeightRepeat));
    }
}

void SnapToSize::Step(int direction) {
    SnapToClosestSize();
    RectTransform& rt = RectTransform::Of(Object());
    Vector2 size = rt.Size();
    const float d = static_cast<float>(direction);
    if (Axis.x) size.x += d * WidthRepeat;
    if (Axis.y) size.y += d * HeightRepeat;
    rt.SetSizeDelta(size);
}

}  // namespace scrivora
