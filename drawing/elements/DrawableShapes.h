// The three kinds of drawable element: line, disc and filled shape.
#pragma once
#include <functional>
// The three kinds of drawable element. Each draws through one vector-shape renderer on
// its scene object and is found by one hover collider; the gravity collider, a shape
// for the falling strokes, is optional (no hover system tests it).
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/HoverCollider.h"
#include "platform/render/VectorShapes.h"

namespace scrivora {

class DrawableLine final : public DrawableElement {
public:
    platform::Handle<platform::PolylineShape> MyPolyLine;
    platform::Handle<HoverCollider> MyOnHoverTrigger;
    platform::Handle<HoverCollider> MyGravityCollider;

    platform::Renderer2D* GetGenericRenderer() const override { return MyPolyLine.Get(); }
    int GetNumberOfPoints() const override;
    void SetColliderPoints(const std::vector<platform::Vector2>& points) override;
    void SetGravityColliderPoints(const std::vector<platform::Vector2>& points) override;
    void SetHoverActive(bool active) override;
    void SetGravityColliderActive(bool active) override;
    bool OverlapsPoint(platform::Vector2 world) const override;
    std::vector<platform::Vector2> GetRawPoints() const override;
    HoverCollider* HoverTrigger() const override { return MyOnHoverTrigger.Get(); }

    void SetColliderRadius(float radius);
    std::vector<platform::Vector2> GetColliderPoints() const;
    platform::PolylineShape* PolylineRenderer() const { return MyPolyLine.Get(); }

protected:
    // Rounded joins with the high line quality setting, simple joins otherwise.
    void AfterInit(DrawCanvas* drawModule) override;
};

class DrawableDisc final : public DrawableElement {
public:
    platform::Handle<platform::DiscShape> MyShapeRenderer;
    platform::Handle<HoverCollider> MyOnHoverTrigger;
    platform::Handle<HoverCollider> MyGravityCollider;

    DrawableDisc() { MyDrawType = DrawElementT::Disc; }

    platform::Renderer2D* GetGenericRenderer() const override { return MyShapeRenderer.Get(); }
    int GetNumberOfPoints() const override { return 1; }
    void SetColliderPoints(const std::vector<platform::Vector2>&) override {}
    void SetGravityColliderPoints(const std::vector<platform::Vector2>&) override {}
    void SetHoverActive(bool active) override;
    void SetGravityColliderActive(bool active) override;
    bool OverlapsPoint(platform::Vector2 world) const override;
    // The disc's centre: its object's world position.
    std::vector<platform::Vector2> GetRawPoints() const override;
    HoverCollider* HoverTrigger() const override { return MyOnHoverTrigger.Get(); }

    void SetColliderRadius(float radius);
    platform::DiscShape* DiscRenderer() const { return MyShapeRenderer.Get(); }
};

class DrawableShape final : public DrawableElement {
public:
    platform::Handle<platform::PolygonShape> Polygon;
    platform::Handle<platform::PolylineShape> OutlinePolyLine;  // may be absent
    platform::Handle<ElementCompanion> ShapeCreator;            // the shape tool's, may be absent
    platform::Handle<ElementCompanion> ShapeFiller;             // the fill tool's, may be absent
    platform::Handle<HoverCollider> OnHoverTrigger;
    platform::Handle<HoverCollider> GravityCollider;

    DrawableShape() { MyDrawType = DrawElementT::Shape; }

    platform::Renderer2D* GetGenericRenderer() const override { return Polygon.Get(); }
    int GetNumberOfPoints() const override;
    // Also recolours the outline while the shape is unfinished.
    void SetColor(Color color) override;
    void SetColliderPoints(const std::vector<platform::Vector2>& points) override;
    void SetGravityColliderPoints(const std::vector<platform::Vector2>& points) override;
    void SetHoverActive(bool active) override;
    void SetGravityColliderActive(bool active) override;
    bool OverlapsPoint(platform::Vector2 world) const override;
    std::vector<platform::Vector2> GetRawPoints() const override;
    HoverCollider* HoverTrigger() const override { return OnHoverTrigger.Get(); }

    void SetTypeToFill() { MyDrawType = DrawElementT::Fill; }
    // A shape is finished once the shape tool closed it (fills are finished at once).
    bool IsFinished = false;

protected:
    void AfterInit(DrawCanvas* drawModule) override;
};

// Moves an element's points (the world positions they stand for) through `map` and scales
// its brush by `scale`, the element's object staying at the world origin (a disc: at its
// mapped centre): a canvas whose stroke box moved or changed size keeps its strokes in it.
void MoveElementWithBox(DrawableElement& element, const std::function<platform::Vector2(platform::Vector2)>& map,
                        float scale);

}  // namespace scrivora
