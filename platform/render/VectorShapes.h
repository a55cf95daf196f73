#pragma once
// The vector-shape renderers strokes are drawn with: a polyline with a thickness per point,
// a disc and a filled polygon (non-zero rule). Setters mark the mesh for one
// re-tessellation at the next draw; reading never re-tessellates. Units are the object's
// local units (world units for strokes).
#include <span>
#include <vector>

#include "platform/render/Renderer2D.h"
#include "platform/render/ShapeTessellator.h"

namespace scrivora::platform {

// The tessellation settings every shape renderer uses.
class ShapeQuality {
public:
    static const ShapeTessellator& Tessellator();
    static void Configure(ShapeTessellationConfig config);
};

class PolylineShape final : public Renderer2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    std::size_t PointCount() const { return points_.size(); }
    void SetPoints(std::vector<Vector2> points);
    void AddPoint(Vector2 point, float thickness = -1);  // < 0: the base thickness
    void SetPoint(std::size_t index, Vector2 point);

    // Width of every point without its own thickness.
    float Thickness() const { return thickness_; }
    void SetThickness(float thickness);
    // Per-point widths (empty: all use Thickness()). Missing trailing entries use it too.
    const std::vector<float>& PointThickness() const { return pointThickness_; }
    void SetPointThickness(std::vector<float> widths);

    LineJoin Join() const { return join_; }
    void SetJoin(LineJoin join);
    LineCap Cap() const { return cap_; }
    void SetCap(LineCap cap);
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);

protected:
    void BuildMesh(Mesh& mesh) const override;

private:
    std::vector<Vector2> points_;
    std::vector<float> pointThickness_;
    float thickness_ = 0.1f;
    LineJoin join_ = LineJoin::Round;
    LineCap cap_ = LineCap::Round;
    bool closed_ = false;
};

class DiscShape final : public Renderer2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildMesh(Mesh& mesh) const override;

private:
    float radius_ = 0.05f;
};

class PolygonShape final : public Renderer2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildMesh(Mesh& mesh) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace scrivora::platform
