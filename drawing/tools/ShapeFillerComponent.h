#pragma once
// The fill tool's part on the filled-shape template: runs the region search (ShapeFiller)
// for its shape and, on success, gives the shape's polygon the reduced corners and its
// recolour companion the canvas colour as the original one. Main thread only.
#include <span>

#include "drawing/ShapeFiller.h"
#include "drawing/elements/ElementCompanions.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class DrawableShape;

class ShapeFillerComponent final : public ElementCompanion {
public:
    struct FillResult {
        bool Success = false;
        std::vector<Vector2> ReducedPoints;
        DrawableShape* Shape = nullptr;
    };

    ShapeFiller Filler;

    void Init(DrawCanvas* canvas, DrawableElement& element, bool invisible) override;
    FillResult StartFill(Vector2 origin, float minX, float maxX, float minY, float maxY,
                         std::span<const LineInformation> existingLines);

private:
    platform::Handle<DrawableShape> myDrawable_;
};

}  // namespace scrivora
