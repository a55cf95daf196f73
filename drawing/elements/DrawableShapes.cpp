// The line, disc and shape elements, each drawing through its vector renderer and hovered through
// its collider.
#include "drawing/elements/DrawableShapes.h"

#include <algorithm>
#include <cmath>

#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/elements/ElementCompanions.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Implements what lines, discs and shapes do differently behind the common element interface.
// Lines and shapes keep their points in the renderer and copy them to the hover and gravity
// colliders; a disc has no point list and uses its object's position. The helpers here let each
// element work with a collider missing: updates are skipped and the pointer never hits.
// MoveElementWithBox rewrites points, colliders, object position and brush size together when a
// stroke box changes.
void SetPointsIfPresent(const platform::Handle<HoverCollider>& collider, const std::vector<Vector2>& points) {
    if (HoverCollider* c = collider.Get()) c->SetPoints(points);
}

void SetEnabledIfPresent(const platform::Handle<HoverCollider>& collider, bool enabled) {
    if (HoverCollider* c = collider.Get()) c->SetEnabled(enabled);
}

bool Overlaps(const platform::Handle<HoverCollider>& collider, Vector2 world) {
    const HoverCollider* c = collider.Get();
    return c != nullptr && c->OverlapsPoint(world);
}

}  // namespace

int DrawableLine::GetNumberOfPoints() const {
    const auto* line = MyPolyLine.Get();
    return line ? static_cast<int>(line->PointCount()) : 0;
}

void DrawableLine::SetColliderPoints(const std::vector<Vector2>& points) {
    SetPointsIfPresent(MyOnHoverTrigger, points);
    // Hover and gravity colliders get the same points here; SetGravityColliderPoints alone leaves
    // hovering as it was.
    SetGravityColliderPoints(points);
}

void DrawableLine::SetGravityColliderPoints(const std::vector<Vector2>& points) {
    SetPointsIfPresent(MyGravityCollider, points);
}

void DrawableLine::SetHoverActive(bool active) { SetEnabledIfPresent(MyOnHoverTrigger, active); }
void DrawableLine::SetGravityColliderActive(bool active) { SetEnabledIfPresent(MyGravityCollider, active); }
bool DrawableLine::OverlapsPoint(Vector2 world) const { return Overlaps(MyOnHoverTrigger, world); }

std::vector<Vector2> DrawableLine::GetRawPoints() const {
    const auto* line = MyPolyLine.Get();
    return line ? line->Points() : std::vector<Vector2>{};
}

void DrawableLine::SetColliderRadius(float radius) {
    if (HoverCollider* c = MyOnHoverTrigger.Get()) c->radius = radius;
}

std::vector<Vector2> DrawableLine::GetColliderPoints() const {
    // These are the collider's own points, which need not match those the renderer draws.
    const HoverCollider* c = MyOnHoverTrigger.Get();
    return c ? c->Points() : std::vector<Vector2>{};
}

void DrawableLine::AfterInit(DrawCanvas*) {
    auto* line = MyPolyLine.Get();
    if (line == nullptr) return;
    // An element without a context gets rounded joins, as if the high quality setting were on.
    const bool rounded = Context() ? Context()->HighLineQuality() : true;
    line->SetJoin(rounded ? platform::LineJoin::Round : platform::LineJoin::Simple);
}

void DrawableDisc::SetHoverActive(bool active) { SetEnabledIfPresent(MyOnHoverTrigger, active); }
void DrawableDisc::SetGravityColliderActive(bool active) { SetEnabledIfPresent(MyGravityCollider, active); }
bool DrawableDisc::OverlapsPoint(Vector2 world) const { return Overlaps(MyOnHoverTrigger, world); }

// The list is never empty, so a disc can be turned into a record at any time, and its point
// already includes any movement of the object.
std::vector<Vector2> DrawableDisc::GetRawPoints() const { return {platform::ObjectToWorld(Object()).t.XY()}; }

void DrawableDisc::SetColliderRadius(float radius) {
    if (HoverCollider* c = MyOnHoverTrigger.Get()) c->radius = radius;
}

int DrawableShape::GetNumberOfPoints() const {
    const auto* polygon = Polygon.Get();
    return polygon ? static_cast<int>(polygon->Points().size()) : 0;
}

void DrawableShape::SetColor(Color color) {
    // The base call stores the colour and tints the polygon. InitDrawable reaches this override
    // too, so a new shape's outline is coloured during set-up; once finished, the outline keeps
    // its last colour.
    DrawableElement::SetColor(color);
    if (!IsFinished)
        if (auto* outline = OutlinePolyLine.Get()) outline->color = color;
}

void DrawableShape::SetColliderPoints(const std::vector<Vector2>& points) {
    SetPointsIfPresent(OnHoverTrigger, points);
    SetGravityColliderPoints(points);
}

void DrawableShape::SetGravityColliderPoints(const std::vector<Vector2>& points) {
    SetPointsIfPresent(GravityCollider, points);
}

void DrawableShape::SetHoverActive(bool active) { SetEnabledIfPresent(OnHoverTrigger, active); }
void DrawableShape::SetGravityColliderActive(bool active) { SetEnabledIfPresent(GravityCollider, active); }
bool DrawableShape::OverlapsPoint(Vector2 world) const { return Overlaps(OnHoverTrigger, world); }

std::vector<Vector2> DrawableShape::GetRawPoints() const {
    const auto* polygon = Polygon.Get();
    return polygon ? polygon->Points() : std::vector<Vector2>{};
}

void DrawableShape::AfterInit(DrawCanvas* drawModule) {
    const bool invisible = drawModule != nullptr && drawModule->SpecialMode() == GameSpecialMode::Invisible;
    // Both tool companions start after the common set-up, so they can already read the shape's
    // colour, owner and sorting order.
    if (ElementCompanion* creator = ShapeCreator.Get()) creator->Init(drawModule, *this, invisible);
    if (ElementCompanion* filler = ShapeFiller.Get()) filler->Init(drawModule, *this, invisible);
}

void MoveElementWithBox(DrawableElement& element, const std::function<Vector2(Vector2)>& map, float scale) {
    auto& t = platform::Transform2D::Of(element.Object());
    // Depth is remembered because the position is rewritten below and only x and y should change.
    const float z = t.WorldPosition().z;
    // Takes the list by value, so the renderer's own points stay untouched until SetPoints
    // replaces them.
    const auto mapped = [&map](std::vector<Vector2> points) {
        for (Vector2& p : points) p = map(p);
        return points;
    };
    if (auto* line = dynamic_cast<DrawableLine*>(&element)) {
        if (platform::PolylineShape* polyline = line->MyPolyLine.Get()) {
            std::vector<Vector2> points = mapped(polyline->Points());
            // The colliders are filled before the list is moved into the renderer; after the move
            // it no longer holds the points.
            line->SetColliderPoints(points);
            polyline->SetPoints(std::move(points));
        }
        // The mapped points now carry the placement, so an offset left on the object would be
        // added on top of them.
        t.SetWorldPosition({0, 0, z});
    } else if (auto* shape = dynamic_cast<DrawableShape*>(&element)) {
        if (platform::PolygonShape* polygon = shape->Polygon.Get()) {
            std::vector<Vector2> points = mapped(polygon->Points());
            shape->SetColliderPoints(points);
            // The outline gets a copy, so that border and filling keep the same corners.
            if (platform::PolylineShape* outline = shape->OutlinePolyLine.Get()) outline->SetPoints(points);
            polygon->SetPoints(std::move(points));
        }
        t.SetWorldPosition({0, 0, z});
    } else {
        // Neither a line nor a shape, so the object's position is what gets mapped.
        const Vector2 centre = map(t.WorldPosition().XY());
        t.SetWorldPosition({centre.x, centre.y, z});
    }
    const float size = std::round(static_cast<float>(element.BrushSize) * scale);
    // Size 10 at scale 1.26 becomes 13. The clamp stops a strong shrink from rounding to 0 and
    // keeps the value within a byte: 200 at scale 2 gives 255. SetBrushSize then resizes renderer
    // and collider.
    element.SetBrushSize(static_cast<std::uint8_t>(std::clamp(size, 1.0f, 255.0f)));
}

}  // namespace scrivora
