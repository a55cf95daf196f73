// Runs the region search for its shape and gives it the polygon found.
#include "drawing/tools/ShapeFillerComponent.h"

#include "core/GlobalVars.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/tools/SelectiveFillableLine.h"

namespace scrivora {

// Runs a region search from a point and passes the outline to the shape that Init tied to this
// component. Init must come first: without a shape the search still runs, but StartFill reports
// failure.
void ShapeFillerComponent::Init(DrawCanvas*, DrawableElement& element, bool) {
    myDrawable_ = dynamic_cast<DrawableShape*>(&element);
}

ShapeFillerComponent::FillResult ShapeFillerComponent::StartFill(Vector2 origin, float minX, float maxX, float minY,
                                                                 float maxY,
                                                                 std::span<const LineInformation> existingLines) {
    FillResult result;
    // Set before the search, so the caller gets the shape with a failed result too.
    result.Shape = myDrawable_.Get();
    // The grid's cell size follows the phone rules of this build.
    if (Filler.Config().isMobile != GlobalVars::IsMobile()) {
        ShapeFillerConfig config = Filler.Config();
        config.isMobile = GlobalVars::IsMobile();
        Filler = ShapeFiller(config);
    }
    ShapeFiller::FillResult found = Filler.StartFill(origin, minX, maxX, minY, maxY, existingLines);
    if (!found.Success || result.Shape == nullptr) return result;
    // The points are copied into the polygon before they are moved into the result below; the
    // other order would pass on an emptied list.
    if (auto* polygon = result.Shape->Polygon.Get()) polygon->SetPoints(found.ReducedPoints);
    // Without this, the recolour companion would not know the fill colour as the one to put back
    // when the pointer leaves.
    if (auto* fillable = dynamic_cast<SelectiveFillableLine*>(result.Shape->MyFillableLine.Get()))
        fillable->AssignOriginalColor();
    result.Success = true;
    result.ReducedPoints = std::move(found.ReducedPoints);
    return result;
}

}  // namespace scrivora
