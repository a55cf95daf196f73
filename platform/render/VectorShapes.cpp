// The polyline, disc and polygon renderers; setters mark the mesh for one re-tessellation on the
// shared tessellator.
#include "platform/render/VectorShapes.h"

namespace scrivora::platform {
namespace {
// Stores the geometry of three shapes and turns it into white meshes in local units. Setters only
// store a value and mark the mesh dirty; BuildMesh later passes the stored values to one
// tessellator shared by all shapes. ShapeQuality::Configure replaces that tessellator, which
// affects meshes built after the call.
ShapeTessellator& SharedTessellator() {
    static ShapeTessellator tessellator;
    return tessellator;
}
}  // namespace

const ShapeTessellator& ShapeQuality::Tessellator() { return SharedTessellator(); }
void ShapeQuality::Configure(ShapeTessellationConfig config) { SharedTessellator() = ShapeTessellator(config); }

void PolylineShape::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkMeshDirty();
}

void PolylineShape::AddPoint(Vector2 point, float thickness) {
    points_.push_back(point);
    if (thickness >= 0) {
        // Gives earlier points without a width the current base thickness, so the new width lands
        // at its point's index: three points without widths, then one at 0.3, gives three base
        // widths and 0.3. Those filled in no longer follow SetThickness.
        pointThickness_.resize(points_.size() - 1, thickness_);
        pointThickness_.push_back(thickness);
    }
    MarkMeshDirty();
}

void PolylineShape::SetPoint(std::size_t index, Vector2 point) {
    if (index >= points_.size()) return;
    points_[index] = point;
    MarkMeshDirty();
}

void PolylineShape::SetThickness(float thickness) {
    thickness_ = thickness;
    MarkMeshDirty();
}

void PolylineShape::SetPointThickness(std::vector<float> widths) {
    pointThickness_ = std::move(widths);
    MarkMeshDirty();
}

void PolylineShape::SetJoin(LineJoin join) {
    join_ = join;
    MarkMeshDirty();
}

void PolylineShape::SetCap(LineCap cap) {
    cap_ = cap;
    MarkMeshDirty();
}

void PolylineShape::SetClosed(bool closed) {
    closed_ = closed;
    MarkMeshDirty();
}

void PolylineShape::BuildMesh(Mesh& mesh) const {
    std::vector<Vector2> points = points_;
    std::vector<float> widths(points.size(), thickness_);
    // Points beyond the width list keep the base thickness; surplus widths are ignored.
    for (std::size_t i = 0; i < widths.size() && i < pointThickness_.size(); ++i) widths[i] = pointThickness_[i];
    // Closing repeats the first point and its width at the end; with fewer than three points the
    // line stays open.
    if (closed_ && points.size() > 2) {
        points.push_back(points.front());
        widths.push_back(widths.front());
    }
    ShapeQuality::Tessellator().AppendPolyline(points, widths, join_, closed_ ? LineCap::Round : cap_, Color::White(),
                                               mesh);
}

void DiscShape::SetRadius(float radius) {
    radius_ = radius;
    MarkMeshDirty();
}

void DiscShape::BuildMesh(Mesh& mesh) const {
    ShapeQuality::Tessellator().AppendDisc({0, 0}, radius_, Color::White(), mesh);
}

void PolygonShape::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkMeshDirty();
}

void PolygonShape::BuildMesh(Mesh& mesh) const {
    ShapeQuality::Tessellator().AppendPolygon(points_, Color::White(), mesh);
}

}  // namespace scrivora::platform
