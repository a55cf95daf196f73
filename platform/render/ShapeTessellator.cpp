// Tessellates polylines, discs and non-zero filled polygons; coordinates past a bound are refused
// so the fill's products cannot overflow a float.
#include "platform/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/runtime/ConfigCheck.h"
#include "platform/runtime/RuntimeLog.h"

namespace scrivora::platform {
namespace {

// Coordinates and widths beyond this are not drawing data; past it the crossing and area
// products of the fill could overflow a float.
constexpr float kMaxMagnitude = 1e7f;
bool Usable(Vector2 p) { return std::fabs(p.x) <= kMaxMagnitude && std::fabs(p.y) <= kMaxMagnitude; }  // false for NaN
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }

// One non-horizontal outline edge, stored bottom to top, with its winding direction.
struct Edge {
    Vector2 low, high;
    int winding = 0;  // +1 when the outline goes upwards along it
    float XAt(float y) const {
        const float t = (y - low.y) / (high.y - low.y);
        return low.x + (high.x - low.x) * t;
    }
};

}  // namespace

ShapeTessellator::ShapeTessellator(ShapeTessellationConfig config)
    : config_(RequireValid(config, "ShapeTessellationConfig")) {}

int ShapeTessellator::CircleSegments(float radius) const {
    if (!(radius > 0)) return config_.minCircleSegments;
    // The chord of an arc of angle a deviates r * (1 - cos(a / 2)) from the circle.
    const float ratio = std::clamp(1.0f - config_.maxChordErrorUnits / radius, -1.0f, 1.0f);
    const float arc = 2.0f * std::acos(ratio);
    const float segments =
        arc > 0 ? std::ceil(2.0f * std::numbers::pi_v<float> / arc) : float(config_.maxCircleSegments);
    return std::clamp(int(segments), config_.minCircleSegments, config_.maxCircleSegments);
}

void ShapeTessellator::AppendDisc(Vector2 center, float radius, Color color, Mesh& out) const {
    if (!Usable(center) || !(radius > 0 && radius <= kMaxMagnitude)) return;
    const int segments = CircleSegments(radius);
    const std::uint32_t hub = out.AddVertex(center, color);
    const std::uint32_t first = std::uint32_t(out.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(segments);
        out.AddVertex({center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, color);
    }
    for (int i = 0; i < segments; ++i) {
        out.AddTriangle(hub, first + std::uint32_t(i), first + std::uint32_t((i + 1) % segments));
    }
}

// A fan around `center` from the unit direction `from`, turning `sweep` radians (either way).
void ShapeTessellator::AppendArc(Vector2 center, float radius, Vector2 from, float sweep, Color color,
                                 Mesh& out) const {
    const float fullTurn = 2.0f * std::numbers::pi_v<float>;
    const int steps = std::max(1, int(std::ceil(float(CircleSegments(radius)) * std::fabs(sweep) / fullTurn)));
    const std::uint32_t hub = out.AddVertex(center, color);
    // Rotate the radius vector step by step rather than calling cos and sin per point.
    const float step = sweep / float(steps);
    const float cs = std::cos(step), sn = std::sin(step);
    Vector2 spoke = from * radius;
    std::uint32_t previous = out.AddVertex(center + spoke, color);
    for (int i = 1; i <= steps; ++i) {
        spoke = {spoke.x * cs - spoke.y * sn, spoke.x * sn + spoke.y * cs};
        const std::uint32_t v = out.AddVertex(center + spoke, color);
        out.AddTriangle(hub, previous, v);
        previous = v;
    }
}

namespace {

// The signed turn from unit vector a to unit vector b the short way, in [-pi, pi].
float ShortSweep(Vector2 a, Vector2 b) { return std::atan2(Cross(a, b), a.x * b.x + a.y * b.y); }

// The counter-clockwise turn from a to b, in [0, 2 pi).
float CcwSweep(Vector2 a, Vector2 b) {
    const float d = ShortSweep(a, b);
    return d < 0 ? d + 2.0f * std::numbers::pi_v<float> : d;
}

}  // namespace

// The body of one segment between its ends, with its side normals. With discs at both
// ends the body follows the two outer tangents of the end circles, so joins and caps fit
// it even where the thickness changes; otherwise it is square to the segment, so flat
// ends end at the point. A segment inside one of its end circles has no body.
ShapeTessellator::SegmentBody ShapeTessellator::AppendSegmentBody(Vector2 c0, float r0, Vector2 c1, float r1,
                                                                  bool roundEnds, Color color, Mesh& out) const {
    SegmentBody body;
    const Vector2 delta = c1 - c0;
    const float d = Length(delta);
    if (d <= 0 || (roundEnds && d <= std::fabs(r0 - r1))) return body;
    const Vector2 u = delta / d;
    const float k = roundEnds ? (r0 - r1) / d : 0.0f;
    const float h = std::sqrt(std::max(0.0f, 1.0f - k * k));
    body.left = u * k + Perp(u) * h;
    body.right = u * k - Perp(u) * h;
    body.valid = true;
    const std::uint32_t a = out.AddVertex(c0 + body.left * r0, color);
    const std::uint32_t b = out.AddVertex(c1 + body.left * r1, color);
    const std::uint32_t c = out.AddVertex(c1 + body.right * r1, color);
    const std::uint32_t e = out.AddVertex(c0 + body.right * r0, color);
    out.AddTriangle(a, b, c);
    out.AddTriangle(a, c, e);
    return body;
}

void ShapeTessellator::AppendPolyline(std::span<const Vector2> points, std::span<const float> thickness, LineJoin join,
                                      LineCap cap, Color color, Mesh& out) const {
    if (thickness.empty()) return;
    // Clean copy: finite points with a finite, positive radius; repeated points merge.
    std::vector<Vector2> p;
    std::vector<float> r;
    p.reserve(points.size());
    r.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float width =
            thickness.size() == 1 ? thickness[0] : (i < thickness.size() ? thickness[i] : thickness.back());
        if (!Usable(points[i]) || !(width > 0 && width <= kMaxMagnitude)) continue;
        if (!p.empty() && p.back() == points[i]) {
            r.back() = std::max(r.back(), width * 0.5f);
            continue;
        }
        p.push_back(points[i]);
        r.push_back(width * 0.5f);
    }
    if (p.empty()) return;
    if (p.size() == 1) {
        if (cap == LineCap::Round) AppendDisc(p[0], r[0], color, out);
        return;
    }
    std::vector<SegmentBody> bodies;
    bodies.reserve(p.size() - 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const bool roundStart = i == 0 ? cap == LineCap::Round : join == LineJoin::Round;
        const bool roundEnd = i + 2 == p.size() ? cap == LineCap::Round : join == LineJoin::Round;
        bodies.push_back(AppendSegmentBody(p[i], r[i], p[i + 1], r[i + 1], roundStart && roundEnd, color, out));
    }
    // Joins fill the wedges between neighbouring bodies on both sides (on the inner side
    // the wedge lies inside the bodies); next to a segment without a body, a whole disc.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const SegmentBody& in = bodies[i - 1];
        const SegmentBody& next = bodies[i];
        if (!in.valid || !next.valid) {
            if (join == LineJoin::Round) AppendDisc(p[i], r[i], color, out);
            continue;
        }
        for (const auto& [from, to] : {std::pair{in.left, next.left}, std::pair{in.right, next.right}}) {
            if (join == LineJoin::Round) {
                const float sweep = ShortSweep(from, to);
                if (sweep != 0) AppendArc(p[i], r[i], from, sweep, color, out);
            } else if (Cross(from, to) != 0) {
                // Simple join: a bevel triangle across the wedge.
                out.AddTriangle(out.AddVertex(p[i], color), out.AddVertex(p[i] + from * r[i], color),
                                out.AddVertex(p[i] + to * r[i], color));
            }
        }
    }
    if (cap == LineCap::Round) {
        const SegmentBody& first = bodies.front();
        const SegmentBody& last = bodies.back();
        // Start cap: from the left normal round the back to the right one; end cap the other way.
        if (first.valid) AppendArc(p.front(), r.front(), first.left, CcwSweep(first.left, first.right), color, out);
        else
            AppendDisc(p.front(), r.front(), color, out);
        if (last.valid) AppendArc(p.back(), r.back(), last.right, CcwSweep(last.right, last.left), color, out);
        else
            AppendDisc(p.back(), r.back(), color, out);
    }
}

// Non-zero fill by horizontal bands: the bands break at every vertex and at every edge
// crossing, so inside a band no two edges cross and the winding number between
// neighbouring edges is constant. Each span of non-zero winding becomes a trapezoid;
// neighbouring bands share exact edge coordinates, so the rasteriser leaves no seams.
void ShapeTessellator::AppendPolygon(std::span<const Vector2> points, Color color, Mesh& out) const {
    if (points.size() > config_.maxPolygonPoints) {
        RuntimeLog::Warn("ShapeTessellator: polygon with " + std::to_string(points.size()) + " points refused (limit " +
                         std::to_string(config_.maxPolygonPoints) + ")");
        return;
    }
    std::vector<Vector2> p;
    p.reserve(points.size());
    for (Vector2 q : points) {
        if (Usable(q) && (p.empty() || !(p.back() == q))) p.push_back(q);
    }
    while (p.size() > 1 && p.front() == p.back()) p.pop_back();
    if (p.size() < 3) return;

    std::vector<Edge> edges;
    edges.reserve(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        if (a.y == b.y) continue;
        edges.push_back(a.y < b.y ? Edge{a, b, +1} : Edge{b, a, -1});
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low.y < b.low.y; });

    std::vector<float> breaks;
    breaks.reserve(p.size() * 2);
    for (Vector2 q : p) breaks.push_back(q.y);
    // Crossings: only pairs whose vertical ranges overlap (edges are sorted by low end).
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        for (std::size_t j = i + 1; j < edges.size() && edges[j].low.y < e.high.y; ++j) {
            const Edge& f = edges[j];
            const Vector2 r = e.high - e.low, s = f.high - f.low;
            const float denom = Cross(r, s);
            if (denom == 0) continue;
            const float t = Cross(f.low - e.low, s) / denom;
            const float u = Cross(f.low - e.low, r) / denom;
            if (t > 0 && t < 1 && u > 0 && u < 1) breaks.push_back(e.low.y + r.y * t);
        }
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    struct Crossing {
        float xMid, x0, x1;
        int winding;
    };
    std::vector<const Edge*> active;
    std::vector<Crossing> row;
    std::size_t next = 0;
    for (std::size_t b = 0; b + 1 < breaks.size(); ++b) {
        const float y0 = breaks[b], y1 = breaks[b + 1];
        const float mid = (y0 + y1) * 0.5f;
        if (!(mid > y0 && mid < y1)) continue;  // bands thinner than float precision
        while (next < edges.size() && edges[next].low.y <= y0) active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Edge* e) { return e->high.y <= y0; });
        row.clear();
        for (const Edge* e : active) {
            if (e->low.y <= y0 && e->high.y >= y1) row.push_back({e->XAt(mid), e->XAt(y0), e->XAt(y1), e->winding});
        }
        std::sort(row.begin(), row.end(), [](const Crossing& a, const Crossing& c) { return a.xMid < c.xMid; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            winding += row[i].winding;
            if (winding == 0) continue;
            const Crossing& l = row[i];
            const Crossing& r = row[i + 1];
            const std::uint32_t v0 = out.AddVertex({l.x0, y0}, color);
            const std::uint32_t v1 = out.AddVertex({r.x0, y0}, color);
            const std::uint32_t v2 = out.AddVertex({r.x1, y1}, color);
            const std::uint32_t v3 = out.AddVertex({l.x1, y1}, color);
            out.AddTriangle(v0, v1, v2);
            out.AddTriangle(v0, v2, v3);
        }
    }
}

}  // namespace scrivora::platform
