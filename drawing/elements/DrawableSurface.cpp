// The canvas area's world rectangle, into which strokes are normalised for the wire.
#include "drawing/elements/DrawableSurface.h"

#include <cmath>
#include <sstream>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Holds a canvas area's edges and answers size and hit questions about it. The edges come either
// from the UI layout through Init or directly from SetBounds, and IsInitialised records that one
// of them has run. Width, height and ratio are absolute, so swapped edges give the same results.
float DrawableSurface::Width() const { return std::fabs(MaxX - MinX); }
float DrawableSurface::Heigth() const { return std::fabs(MaxY - MinY); }
float DrawableSurface::AspectRatio() const { return std::fabs((MaxX - MinX) / (MaxY - MinY)); }

void DrawableSurface::Init() {
    if (IsInitialised) return;
    const platform::RectTransform& rect = platform::RectTransform::Of(Object());
    const auto corners = rect.WorldCorners();
    const auto* scaler = Object().GetComponentInParent<platform::CanvasScaler>(true);
    const float s = scaler ? scaler->scaleFactor : 1.0f;
    // Corners 0 and 2 are opposite each other, so two corners give all four edges. With scale
    // factor 2, corners (-3, -1) and (3, 1) give -6..6 by -2..2.
    MinX = s * corners[0].x;
    MaxX = s * corners[2].x;
    MinY = s * corners[0].y;
    MaxY = s * corners[2].y;
    IsInitialised = true;
}

void DrawableSurface::ForceInit() {
    // Init returns early while the flag is set, so it has to be cleared first.
    IsInitialised = false;
    Init();
}

void DrawableSurface::SetBounds(float minX, float maxX, float minY, float maxY) {
    MinX = minX;
    MaxX = maxX;
    MinY = minY;
    MaxY = maxY;
    // Keeps the Init call at start from replacing these edges with the layout's; ForceInit still
    // does.
    IsInitialised = true;
}

bool DrawableSurface::ContainsPoint(platform::Vector2 screenPoint, const platform::UiCamera* camera) const {
    if (!IsInitialised) return false;
    const platform::RectTransform& rect = platform::RectTransform::Of(Object());
    platform::Vector2 local;
    if (!rect.ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
    const platform::Rect r = rect.GetRect();
    // Tested in the rectangle's local space, not against MinX..MaxY: a rectangle 10 wide from -5
    // accepts -5 but not 5.
    return r.x <= local.x && local.x < r.x + r.width && r.y <= local.y && local.y < r.y + r.height;
}

std::string DrawableSurface::GetBoundaries() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "[MinX " << MinX << " | MaxX " << MaxX << " | MinY " << MinY << " | MaxY " << MaxY << " => Width " << Width()
        << " | Heigth " << Heigth() << " => AspectRatio " << AspectRatio() << "]";
    return out.str();
}

}  // namespace scrivora
