// The record side of drawable elements: a record made from an element, and the
// bounding box of a set of elements.
#include "core/ColorExt.h"
#include "drawing/LineInformation.h"
#include "drawing/LineMinMaxHelper.h"
#include "drawing/elements/DrawableElement.h"
#include "platform/render/Transform2D.h"

namespace scrivora {

// Converts between elements and plain data: CreateInfo copies an element's state into a record,
// and GetMinMax measures a set of elements. CreateInfo takes the points as given, so the caller
// must pass a normalised flag, aspect ratio and width scale that match them.
LineInformation LineInformation::CreateInfo(const DrawableElement& element, std::span<const Vector2> points,
                                            bool isNormalized, float aspectRatio, float scaleFactorWidth) {
    LineInformation info;
    info.DrawElementType = element.MyDrawType;
    info.Points.reserve(points.size());
    for (const Vector2& p : points) info.Points.emplace_back(p);
    info.BrushSize = element.BrushSize;
    info.Color = ColorExt::ToHex(element.RGBColor);
    info.Ident = element.Ident;
    info.Owner = element.Owner;
    const platform::Renderer2D* renderer = element.GetGenericRenderer();
    // The record holds 16 bits here, so an order survives only within -32768..32767.
    info.SortingOrder = static_cast<std::int16_t>(renderer ? renderer->sortingOrder : 0);
    info.Layer = static_cast<std::int8_t>(element.Layer);
    info.IsMobileLine = element.IsMobileLine;
    info.IsNormalized = isNormalized;
    info.AspectRatio = aspectRatio;
    info.ScaleFactorWidth = scaleFactorWidth;
    return info;
}

LineMinMaxHelper::MinMaxValues LineMinMaxHelper::GetMinMax(std::span<DrawableElement* const> elements) {
    MinMaxValues box;
    for (const DrawableElement* element : elements) {
        // Null and dying elements are skipped. Elements merely marked as deleted still widen the
        // box.
        if (element == nullptr || element->IsBeingDestroyed()) continue;
        if (element->MyDrawType == DrawElementT::Disc) {
            const Vector3 p = platform::ObjectToWorld(element->Object()).t;
            // Only the centre counts; the disc's radius does not widen the box.
            box.Widen(p.x, p.y);
            continue;
        }
        // Uses the stored points, without the object's movement or the brush thickness.
        for (const Vector2& p : element->GetRawPoints()) box.Widen(p.x, p.y);
    }
    return box;
}

}  // namespace scrivora
