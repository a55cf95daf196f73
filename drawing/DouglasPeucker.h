#pragma once
// Polyline reductions: the toolkit's Douglas-Peucker variant and the standard
// Ramer-Douglas-Peucker simplification that the fill uses for its corners.
#include <span>
#include <vector>

#include "drawing/SerializableV2.h"

namespace scrivora {

class DouglasPeucker {
public:
    // Keeps the first and last index and every farthest point above the tolerance
    // (distance to the line through the range's ends). Repeated end points are
    // trimmed before reducing; the last index is always kept.
    static std::vector<Vector2> DouglasPeuckerReduction(std::span<const Vector2> points, double tolerance);
};

// Standard Ramer-Douglas-Peucker over distances to segments; iterative.
std::vector<Vector2> RamerDouglasPeucker(std::span<const Vector2> points, float tolerance);

}  // namespace scrivora
