#pragma once
// Segment tests of the shape tool. All in single precision.
#include <vector>

#include "drawing/SerializableV2.h"

namespace scrivora {

class LineIntersection {
public:
    static constexpr bool LOG_INTERSECTION_STATE = false;

    // True when the two segments cross at a point that is an end point of neither.
    static bool IsIntersecting(Vector2 l1Start, Vector2 l1End, Vector2 l2Start, Vector2 l2End);
    static bool IsParallel(Vector2 a, Vector2 b);
    static bool IsOrthogonal(Vector2 a, Vector2 b);
    // c lies strictly between a and b on the ray from a through b.
    static bool IsBetween(Vector2 a, Vector2 b, Vector2 c);
    static bool ApproximatelyTheSame(Vector2 a, Vector2 b);
    // Closes the polygon by appending the first point (the caller passes a copy) and
    // tests every pair of non-neighbouring sides.
    static bool LineIntersectsItself(std::vector<Vector2>& points);
};

}  // namespace scrivora
