#pragma once
// Turns vector shapes into triangles: polylines with a thickness per point (round or
// simple joins, round or flat caps), discs, and filled polygons under the non-zero rule
// (self-intersecting outlines included). Shapes are tessellated once per change and the
// meshes cached by their renderers. Coordinates are the shape's local units; circles get
// as many segments as keep the chord error below `maxChordErrorUnits`.
//
// Points come from drawings of other players, so nothing here trusts them: points or
// thicknesses that are not finite or beyond 1e7 units are skipped, and polygons above `maxPolygonPoints` are
// refused with a warning rather than tessellated at quadratic cost.
#include <cstddef>
#include <span>
#include <string>

#include "platform/render/Mesh.h"

namespace scrivora::platform {

enum class LineJoin { Round, Simple };
enum class LineCap { Round, Flat };

struct ShapeTessellationConfig {
    // About a fifth of a pixel at 1080 lines over 10 world units (the match camera).
    float maxChordErrorUnits = 0.002f;
    int minCircleSegments = 8;
    int maxCircleSegments = 128;
    // A fill outline traced from a 4096-wide raster stays well below this.
    std::size_t maxPolygonPoints = 16384;
    // Empty when usable, else what is wrong (platform/runtime/ConfigCheck.h).
    std::string Validate() const {
        if (!(maxChordErrorUnits > 0)) return "maxChordErrorUnits must be above 0";
        if (minCircleSegments < 3) return "minCircleSegments must be at least 3";
        if (maxCircleSegments < minCircleSegments) return "maxCircleSegments must be at least minCircleSegments";
        if (maxPolygonPoints < 3) return "maxPolygonPoints must be at least 3";
        return {};
    }
};

class ShapeTessellator {
public:
    explicit ShapeTessellator(ShapeTessellationConfig config = {});

    // `thickness` holds full widths: one per point, or a single value for all points.
    // One point alone becomes a dot (with round caps) of that width.
    void AppendPolyline(std::span<const Vector2> points, std::span<const float> thickness, LineJoin join, LineCap cap,
                        Color color, Mesh& out) const;
    void AppendDisc(Vector2 center, float radius, Color color, Mesh& out) const;
    // Fills the non-zero region of the closed outline `points`.
    void AppendPolygon(std::span<const Vector2> points, Color color, Mesh& out) const;

    int CircleSegments(float radius) const;
    const ShapeTessellationConfig& Config() const { return config_; }

private:
    struct SegmentBody {
        bool valid = false;
        Vector2 left, right;  // unit normals of the body's sides
    };
    SegmentBody AppendSegmentBody(Vector2 c0, float r0, Vector2 c1, float r1, bool roundEnds, Color color,
                                  Mesh& out) const;
    void AppendArc(Vector2 center, float radius, Vector2 from, float sweep, Color color, Mesh& out) const;

    ShapeTessellationConfig config_;
};

}  // namespace scrivora::platform
