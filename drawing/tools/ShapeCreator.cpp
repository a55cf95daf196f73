// The shape tool: each press fixes a polygon corner and the last one follows the pointer.
#include "drawing/tools/ShapeCreator.h"

#include <cmath>

#include "drawing/LineIntersection.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/ConfigureSize.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

using platform::Vector2;

// Builds a polygon whose last corner floats with the pointer until a press fixes it. SetFirstPoint
// starts the outline and enables the component, OnUpdate moves the floating corner and reacts to
// presses, and FinishShape drops that corner and closes the shape. The corners are kept by the
// shape and go through Corners and SetCorners, while the markers are held here. Finishing either
// destroys the shape or hands it to the canvas.
void ShapeCreator::Init(DrawCanvas* canvas, DrawableElement& element, bool) {
    drawModule_ = dynamic_cast<DrawModule*>(canvas);
    drawElement_ = dynamic_cast<DrawableShape*>(&element);
}

std::vector<Vector2> ShapeCreator::Corners() const {
    const DrawableShape* shape = drawElement_.Get();
    return shape != nullptr ? shape->GetRawPoints() : std::vector<Vector2>{};
}

void ShapeCreator::SetCorners(std::vector<Vector2> corners) {
    if (DrawableShape* shape = drawElement_.Get())
        if (auto* polygon = shape->Polygon.Get()) polygon->SetPoints(std::move(corners));
}

std::size_t ShapeCreator::MarkerCount() const {
    std::size_t n = 0;
    for (const auto& m : markers_) n += m ? 1 : 0;
    return n;
}

// The point is added twice: the first copy is the fixed corner, the second is the one that follows
// the pointer. OnCreated leaves the component disabled, so enabling it here is what starts
// OnUpdate.
void ShapeCreator::SetFirstPoint(DrawModule& canvas, DrawableShape& shape, Vector2 point) {
    drawModule_ = &canvas;
    drawElement_ = &shape;
    AddPoint(point);
    AddPoint(point);
    SetEnabled(true);
}

void ShapeCreator::AddPoint(Vector2 point) {
    DrawableShape* shape = drawElement_.Get();
    if (shape == nullptr) return;
    if (drawModule_ != nullptr) drawModule_->PlayToolSound(CanvasSound::ShapePoint);
    std::vector<Vector2> corners = Corners();
    corners.push_back(point);
    SetCorners(std::move(corners));
    DrawingContext* context = shape->Context();
    // The corner is already stored at this point; without a context only its marker is missing.
    if (context == nullptr) return;
    platform::SceneObject* marker =
        platform::SceneObject::Instantiate(context->Helpers().Templates().Disc, &shape->Object());
    auto& t = platform::Transform2D::Of(*marker);
    t.SetWorldPosition({point.x, point.y, 0});
    // The world position is set first, then the local depth is zeroed, so the disc lies in the
    // shape's own plane whatever depth the shape has.
    t.localPosition.z = 0;
    if (auto* disc = marker->GetComponent<DrawableDisc>()) {
        disc->SetHoverActive(false);
        if (auto* size = disc->MyConfigureSize.Get()) size->Configure(*disc, 10);
        if (platform::Renderer2D* r = disc->GetGenericRenderer()) {
            platform::Color c = shape->Polygon ? shape->Polygon->color : shape->RGBColor;
            c.a = 0.5f;
            r->color = c;
            r->sortingOrder = drawModule_ != nullptr ? drawModule_->StrokeCount(false) : 0;
        }
    }
    markers_.emplace_back(marker);
}

void ShapeCreator::OnUpdate() {
    DrawModule* canvas = drawModule_;
    DrawableShape* shape = drawElement_.Get();
    if (canvas == nullptr || shape == nullptr) return;
    DrawingContext* context = shape->Context();
    if (context == nullptr || context->Helpers().IsLineBlocked()) return;
    Vector2 q;
    if (!canvas->PointerOverSurface || !canvas->PointerOverSurface(q)) return;
    std::vector<Vector2> corners = Corners();
    if (corners.empty()) return;
    std::vector<Vector2> candidate = corners;
    candidate.back() = q;
    bool farEnough = true;
    // The last corner is left out because it is the one being moved. With fixed corners (0,0) and
    // (1,0), a pointer at (1.05,0) is 0.05 away, under the default 0.1, so the floating corner
    // stays at its last accepted place.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vector2 d = corners[i] - q;
        if (std::sqrt(d.x * d.x + d.y * d.y) < MinPointDistance) farEnough = false;
    }
    // The crossing test gets its own copy, so the candidate is stored as built whatever the test
    // does to its argument.
    std::vector<Vector2> closed = candidate;
    if (farEnough && !LineIntersection::LineIntersectsItself(closed)) {
        SetCorners(candidate);
        if (!markers_.empty())
            if (platform::SceneObject* last = markers_.back().Get()) {
                auto& t = platform::Transform2D::Of(*last);
                t.SetWorldPosition({q.x, q.y, 0});
                t.localPosition.z = 0;
            }
    }
    if (canvas->EnterPressedThisFrame()) {
        FinishShape();
        return;
    }
    if (!context->Input().GetPrimaryDown()) return;
    const double now = canvas->NowSeconds();
    // The first press finds no lastClick_ and adds a corner. Presses at 10.00, 10.40 and 10.60 s
    // add, add and finish, as the last gap is 0.20. The new floating corner starts 0.01 to the
    // left so that it does not coincide with a corner just fixed at the pointer.
    if (!lastClick_ || now - *lastClick_ > DOUBLE_PRESS_SECONDS) AddPoint(q + Vector2{-0.01f, 0});
    else
        FinishShape();
    lastClick_ = now;
}

void ShapeCreator::FinishShape() {
    // A second call would otherwise remove a corner that was already fixed.
    if (finished_) return;
    if (drawModule_ != nullptr) drawModule_->PlayToolSound(CanvasSound::ShapeFinalPoint);
    std::vector<Vector2> corners = Corners();
    // Drops the floating corner. Starting at A and double-pressing at B gives A, B and a floating
    // one; A and B remain, which is too few, so the shape is destroyed below.
    if (!corners.empty()) corners.pop_back();
    SetCorners(corners);
    finished_ = true;
    SetEnabled(false);
    // The markers were created under the shape, so a shape that is kept would carry them along if
    // they were not destroyed here.
    for (const auto& m : markers_)
        if (platform::SceneObject* marker = m.Get()) platform::SceneObject::Destroy(marker);
    markers_.clear();
    DrawableShape* shape = drawElement_.Get();
    if (shape == nullptr) return;
    if (corners.size() <= 2) {
        platform::SceneObject::Destroy(&shape->Object());
        return;
    }
    // Collider points and the finished flag are set first, so the canvas receives a complete
    // shape.
    shape->SetColliderPoints(corners);
    shape->IsFinished = true;
    if (drawModule_ != nullptr) drawModule_->FinishShapeElement(*shape);
}

}  // namespace scrivora
