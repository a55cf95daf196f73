// Builds the gravity mode's ground and walls along the canvas's world box.
#include "canvas/physics/CanvasGround.h"

#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Builds a hidden ground object that holds a static body, a visible line and a CanvasGroundFit,
// and returns the GroundLine that switches it. Activating the object enables the fit, which asks
// for the world box and lays out the floor, two walls and the line from it. Each later activation
// takes the box again, so the shapes follow a changed canvas.
constexpr platform::Color kGroundColour{0.35f, 0.30f, 0.25f, 1};
constexpr float kLineThickness = 0.05f;  // world units
constexpr int kLineOrder = 32766;        // above the strokes, under the cut line

// With x0 < x1 and y0 < y1 the corners run counter-clockwise from the lower left.
std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

}  // namespace

void CanvasGroundFit::Fit() {
    Vector2 centre, size;
    // While the box is unknown nothing is touched, so shapes from an earlier fit stay as they are.
    if (!WorldBox(centre, size)) return;
    // The shapes below are worked out in world coordinates, so the object must sit at the world
    // origin, wherever its parent is.
    platform::Transform2D::Of(Object()).SetWorldPosition({0, 0, 0});
    const float left = centre.x - size.x / 2, right = centre.x + size.x / 2;
    const float bottom = centre.y - size.y / 2, top = centre.y + size.y / 2;
    // A box 10 high centred on y = 0 has its bottom at -5, so the ground's top lies at -5 + 10 *
    // 0.02 = -4.8.
    const float ground = bottom + size.y * kGroundShare;
    const float thick = size.y;  // deep enough that no stroke tunnels through
    // The floor reaches under both walls, so no gap opens at the corners. The walls rise four box
    // heights above the top, to y = 45 for that box, which also holds strokes that leave the
    // canvas upwards.
    if (RigidBody2D* body = Body.Get())
        body->SetPolygons({Box(left - thick, ground - thick, right + thick, ground),
                           Box(left - thick, ground - thick, left, top + 4 * size.y),
                           Box(right, ground - thick, right + thick, top + 4 * size.y)});
    if (platform::PolylineShape* line = Line.Get()) line->SetPoints({{left, ground}, {right, ground}});
}

GroundLine& BuildCanvasGround(platform::SceneObject& parent, PhysicsWorld2D& physics,
                              std::function<bool(Vector2&, Vector2&)> worldBox) {
    platform::Runtime& runtime = parent.GetRuntime();
    auto* ground = platform::SceneObject::Create(runtime, "GroundLine", &parent)->AddComponent<GroundLine>();
    platform::SceneObject* object = platform::SceneObject::Create(runtime, "Ground", &ground->Object());
    platform::Transform2D::Of(*object).SetWorldPosition({0, 0, 0});
    auto* line = object->AddComponent<platform::PolylineShape>();
    line->SetThickness(kLineThickness);
    line->color = kGroundColour;
    line->sortingLayerID = DrawHelpers::GetSortingLayer(DrawingSortingLayers::kHighestLayer, false, true);
    line->sortingOrder = kLineOrder;
    // Body and Line are still empty when the fit is added, and the null checks in Fit allow a run
    // at that moment. The run that lays out the shapes comes with a later activation.
    auto* fit = object->AddComponent<CanvasGroundFit>(std::move(worldBox));
    fit->Body = object->AddComponent<RigidBody2D>(physics, BodyType2D::Static);
    fit->Line = line;
    ground->GroundLineObj = object;
    ground->Line = line;
    object->SetActive(false);
    return *ground;
}

}  // namespace scrivora
