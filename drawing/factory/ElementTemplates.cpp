// Builds the line, disc and shape element templates with their renderers and colliders.
#include "drawing/factory/ElementTemplates.h"

#include "drawing/context/DrawingContext.h"
#include "drawing/elements/ConfigureSize.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/elements/FadeOutDrawElement.h"
#include "drawing/elements/LinePressure.h"
#include "drawing/physics/GravityAffected.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "drawing/tools/SelectiveFillableLine.h"
#include "drawing/tools/ShapeCreator.h"
#include "drawing/tools/ShapeFillerComponent.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Hands the collider the client's own hover system, so strokes of one client are tested only by
// that client's hovering. This call is what separates it from the collider AddSolid makes.
HoverCollider* AddHover(SceneObject& o, DrawingContext& context, HoverCollider::Shape shape) {
    auto* hover = o.AddComponent<HoverCollider>();
    hover->shape = shape;
    hover->SetHoverSystem(&context.Hover());
    return hover;
}

// The solid shape of a falling stroke: a collider no hover system tests.
HoverCollider* AddSolid(SceneObject& o, HoverCollider::Shape shape) {
    auto* solid = o.AddComponent<HoverCollider>();
    solid->shape = shape;
    return solid;
}

// Adds the element with the companions common to the three kinds and stores most of them in its
// fields. The renderer and both colliders are left to the caller, because their types and shapes
// differ per kind. Element has to offer SetContext and the My... fields assigned here, or the
// template does not compile.
template <typename Element>
Element* AddElement(SceneObject& o, DrawingContext& context) {
    platform::Transform2D::Of(o);
    auto* element = o.AddComponent<Element>();
    element->SetContext(&context);
    element->MyConfigureSize = o.AddComponent<ConfigureSize>();
    element->MyFadeOutDrawElement = o.AddComponent<FadeOutDrawElement>();
    element->MyLineErase = o.AddComponent<SelectiveLineErase>();
    element->MyDropperableLine = o.AddComponent<SelectiveDropperableLine>();
    // The highlight is the one companion whose pointer is not stored in the element here.
    o.AddComponent<ShapeHighlight>();
    element->MyGravity = o.AddComponent<GravityAffected>(context);
    return element;
}

}  // namespace

// Adds no component itself: each template is a name and a function that equips whatever object it
// is given, so every instance gets its own renderer, colliders and companions.
ElementTemplates ElementTemplates::Make(DrawingContext& context) {
    // The functions keep this raw pointer, so neither the templates nor a copy of them may be run
    // after the context is gone.
    DrawingContext* ctx = &context;
    ElementTemplates t;
    t.Line = {"Line", [ctx](SceneObject& o) {
                  auto* line = o.AddComponent<platform::PolylineShape>();
                  line->SetCap(platform::LineCap::Round);
                  auto* element = AddElement<DrawableLine>(o, *ctx);
                  element->MyPolyLine = line;
                  // A line gets two different shapes: hovering is tested against an edge, while
                  // the falling stroke is solid as a polygon. For the disc and the filled shape
                  // both colliders use the same shape.
                  element->MyOnHoverTrigger = AddHover(o, *ctx, HoverCollider::Shape::Edge);
                  element->MyGravityCollider = AddSolid(o, HoverCollider::Shape::Polygon);
                  o.AddComponent<LinePressure>();
              }};
    t.Disc = {"Disc", [ctx](SceneObject& o) {
                  auto* disc = o.AddComponent<platform::DiscShape>();
                  auto* element = AddElement<DrawableDisc>(o, *ctx);
                  element->MyShapeRenderer = disc;
                  element->MyOnHoverTrigger = AddHover(o, *ctx, HoverCollider::Shape::Circle);
                  element->MyGravityCollider = AddSolid(o, HoverCollider::Shape::Circle);
              }};
    t.FilledShape = {"FilledShape", [ctx](SceneObject& o) {
                         auto* polygon = o.AddComponent<platform::PolygonShape>();
                         auto* element = AddElement<DrawableShape>(o, *ctx);
                         // DrawableShape has its own field names for renderer and colliders, so
                         // these assignments cannot simply be shared with the line and the disc.
                         element->Polygon = polygon;
                         element->OnHoverTrigger = AddHover(o, *ctx, HoverCollider::Shape::Polygon);
                         element->GravityCollider = AddSolid(o, HoverCollider::Shape::Polygon);
                         element->MyFillableLine = o.AddComponent<SelectiveFillableLine>();
                         element->ShapeCreator = o.AddComponent<ShapeCreator>();
                         element->ShapeFiller = o.AddComponent<ShapeFillerComponent>();
                         // The outline is a polyline on a child object, which keeps it apart from
                         // the polygon renderer on the element's own object. It is created in the
                         // same runtime as its parent.
                         SceneObject* outlineObject = SceneObject::Create(o.GetRuntime(), "Outline", &o);
                         platform::Transform2D::Of(*outlineObject);
                         auto* outline = outlineObject->AddComponent<platform::PolylineShape>();
                         // Closed, so the last point is joined to the first and the border has no
                         // gap.
                         outline->SetClosed(true);
                         outline->SetThickness(0.02f);
                         element->OutlinePolyLine = outline;
                     }};
    return t;
}

}  // namespace scrivora
