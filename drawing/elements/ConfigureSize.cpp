// Sizes an element's renderer and hover collider from a brush size.
#include "drawing/elements/ConfigureSize.h"

#include <algorithm>

#include "core/GlobalVars.h"
#include "drawing/elements/DrawableShapes.h"

namespace scrivora {

// Turns the brush byte into a world thickness and passes it to the renderer and hover collider of
// a line or disc; other element kinds fall through both casts and stay unchanged.
void ConfigureSize::Configure(DrawableElement& element, std::uint8_t size) {
    const float thickness = GlobalVars::ByteBrushSizeAsFloat(size);
    if (auto* line = dynamic_cast<DrawableLine*>(&element)) {
        if (auto* polyline = line->PolylineRenderer()) polyline->SetThickness(thickness);
        // Only the collider is clamped: size 50 draws 0.5 thick but hovers with radius 0.2.
        line->SetColliderRadius(std::clamp(thickness, MinEdgeRadius, MaxEdgeRadius));
    } else if (auto* disc = dynamic_cast<DrawableDisc*>(&element)) {
        if (auto* renderer = disc->DiscRenderer()) renderer->SetRadius(thickness / 2);
        disc->SetColliderRadius(thickness / 2);
    }
}

}  // namespace scrivora
