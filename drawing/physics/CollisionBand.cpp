// Builds a falling line's collision band around its points and cuts it into convex pieces for the
// physics.
#include "drawing/physics/CollisionBand.h"

#include <algorithm>
#include <cmath>

namespace scrivora {
namespace {

using platform::Vector2;

// Left-hand unit normal: (0,0) to (1,0) gives (0,1). Equal points give a zero vector instead of a
// division by zero, so CollisionBand then puts the corner on the point itself.
Vector2 Normal(Vector2 a, Vector2 b) {
    Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 0) d = {d.x / length, d.y / length};
    return {-d.y, d.x};
}

float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

// Yields 2m corners for m points. For (0,0), (1,0) and w 0.05 these are (0,-0.05), (0,0.05),
// (1,0.05), (1,-0.05), so a straight band runs clockwise.
std::vector<Vector2> CollisionBand(const std::vector<Vector2>& p, float w) {
    const std::size_t m = p.size();
    if (m < 2) return {};
    std::vector<Vector2> n(m - 1);
    for (std::size_t i = 0; i + 1 < m; ++i) n[i] = Normal(p[i], p[i + 1]);
    std::vector<Vector2> out;
    out.reserve(2 * m);
    out.push_back(p[0] - n[0] * w);
    for (std::size_t i = 0; i + 1 < m; ++i) out.push_back(p[i] + n[i] * w);
    out.push_back(p[m - 1] + n[m - 2] * w);
    for (std::size_t i = m - 1; i >= 2; --i) out.push_back(p[i] - n[i - 1] * w);
    out.push_back(m >= 3 ? p[1] - n[1] * w : p[1] - n[0] * w);
    return out;
}

std::vector<std::vector<Vector2>> CollisionBandPieces(const std::vector<Vector2>& p, float w) {
    std::vector<std::vector<Vector2>> pieces;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // A repeated point would give a quad with no area.
        if (p[i] == p[i + 1]) continue;
        const Vector2 n = Normal(p[i], p[i + 1]) * w;
        pieces.push_back({p[i] - n, p[i + 1] - n, p[i + 1] + n, p[i] + n});
    }
    return pieces;
}

std::vector<std::vector<Vector2>> Triangulate(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> v = polygon;
    std::vector<std::vector<Vector2>> out;
    if (v.size() < 3) return out;
    float area = 0;
    // Sums to twice the signed area; only the sign is used, since the ear test below needs
    // counter-clockwise corners.
    for (std::size_t i = 0; i < v.size(); ++i) area += Cross({0, 0}, v[i], v[(i + 1) % v.size()]);
    if (area < 0) std::reverse(v.begin(), v.end());  // counter-clockwise from here on
    std::size_t guard = v.size() * v.size();
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector2 a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            // Points on the triangle's border count as inside and block the cut. Corners are
            // compared by value, so a repeated corner point does not block its own ear.
            for (const Vector2& q : v)
                if (q != a && q != b && q != c && InTriangle(q, a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The erase shifted the indices, so the search starts again from the first corner.
            break;
        }
        if (!clipped) break;  // not simple: keep what was cut
    }
    if (v.size() == 3 && Cross(v[0], v[1], v[2]) > 0) out.push_back(v);
    return out;
}

}  // namespace scrivora
