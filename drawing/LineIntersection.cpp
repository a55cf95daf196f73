// The shape tool's segment tests in single precision.
#include "drawing/LineIntersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scrivora {
namespace {

// Decides whether two segments cross away from their ends, and builds on that to tell whether a
// closed polygon crosses itself. The segment test reduces both segments to unit directions, drops
// parallel pairs, solves for the point where the endless lines meet and then checks that this
// point lies inside both segments.
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
float SqrLength(Vector2 a) { return Dot(a, a); }

Vector2 Normalise(Vector2 v) {
    const float length = std::sqrt(SqrLength(v));
    // Written as a negation so that NaN also gives the zero vector. IsParallel counts that as
    // parallel to everything, so a segment without length crosses nothing.
    if (!(length > 1e-5f)) return {0.0f, 0.0f};
    return {v.x / length, v.y / length};
}

bool ApproxFloat(float a, float b) {
    // The tolerance grows with the values, about 1e-5 at 10. The tiny floor is needed at zero,
    // where the strict 0 < 0 would call equal values different.
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

bool LineIntersection::ApproximatelyTheSame(Vector2 a, Vector2 b) {
    return ApproxFloat(a.x, b.x) && ApproxFloat(a.y, b.y);
}

// Does not test that c is on the line through a and b; the caller must ensure it.
bool LineIntersection::IsBetween(Vector2 a, Vector2 b, Vector2 c) {
    if (ApproximatelyTheSame(c, a) || ApproximatelyTheSame(c, b)) return false;
    const Vector2 ab = Sub(b, a);
    const Vector2 ac = Sub(c, a);
    return Dot(ab, ac) > 0.0f && SqrLength(ab) >= SqrLength(ac);
}

bool LineIntersection::IsParallel(Vector2 a, Vector2 b) {
    const float product = SqrLength(a) * SqrLength(b);
    if (product < 1e-30f) return true;
    // Rounding can push the ratio just past 1, where acos returns NaN and parallel vectors would
    // pass as crossing.
    const float cosine = std::clamp(Dot(a, b) / std::sqrt(product), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 57.29578f;
    return degrees == 0.0f || degrees == 180.0f;
}

bool LineIntersection::IsOrthogonal(Vector2 a, Vector2 b) { return std::abs(Dot(a, b)) < 1e-6f; }

bool LineIntersection::IsIntersecting(Vector2 l1Start, Vector2 l1End, Vector2 l2Start, Vector2 l2End) {
    const Vector2 d = Normalise(Sub(l1End, l1Start));
    const Vector2 e = Normalise(Sub(l2End, l2Start));
    if (IsParallel({-d.y, d.x}, {-e.y, e.x})) return false;
    // With d of unit length this is the distance of l2Start from the first line.
    if (std::abs((l1Start.y - l2Start.y) * d.x - (l1Start.x - l2Start.x) * d.y) < 1e-6f) return false;
    const float c1 = l1Start.y * d.x - l1Start.x * d.y;
    const float c2 = l2Start.y * e.x - l2Start.x * e.y;
    const float den = d.x * e.y - d.y * e.x;
    // For (0,0)-(4,0) and (2,-1)-(2,1): c1 = 0, c2 = -2, den = 1, so the crossing is (2,0).
    const Vector2 crossing{(c1 * e.x - d.x * c2) / den, (c1 * e.y - d.y * c2) / den};
    return IsBetween(l1Start, l1End, crossing) && IsBetween(l2Start, l2End, crossing);
}

bool LineIntersection::LineIntersectsItself(std::vector<Vector2>& points) {
    if (points.size() < 3) return false;
    points.push_back(points.front());
    const std::size_t m = points.size();
    for (std::size_t i = 0; i + 3 <= m; ++i) {
        for (std::size_t j = i + 1; j + 2 <= m; ++j) {
            if (IsIntersecting(points[i], points[i + 1], points[j], points[j + 1])) return true;
        }
    }
    return false;
}

}  // namespace scrivora
