// Polyline reductions with an explicit stack in place of recursion, testing interior points only so
// a range never splits without end.
#include "drawing/DouglasPeucker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace scrivora {
namespace {

// The height of the triangle over the base p1-p2, as twice its area divided by the base. For
// (0,0), (4,0) and p = (2,3) the area is 6 and the base 4, so the distance is 6 / 4 * 2 = 3. The
// base is the divisor, so p1 and p2 have to differ.
double PerpendicularDistance(Vector2 p1, Vector2 p2, Vector2 p) {
    const float doubledArea = p1.x * p2.y + p2.x * p.y + p.x * p1.y - p2.x * p1.y - p.x * p2.y - p1.x * p.y;
    const float area = std::abs(doubledArea * 0.5f);
    const double dx = static_cast<double>(p1.x) - p2.x;
    const double dy = static_cast<double>(p1.y) - p2.y;
    const double bottom = std::sqrt(dx * dx + dy * dy);
    return area / bottom * 2.0;
}

float SegmentDistance(Vector2 a, Vector2 b, Vector2 p) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    float t = lengthSq > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq : 0.0f;
    // Clamping makes this the distance to the segment and not to its line. For a = (0,0), b =
    // (4,0) and p = (7,4), t drops from 1.75 to 1 and the result is 5, where the line would give
    // 4. Equal ends give t = 0, the distance to a.
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x;
    const float ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

std::vector<Vector2> DouglasPeucker::DouglasPeuckerReduction(std::span<const Vector2> points, double tolerance) {
    std::vector<Vector2> input(points.begin(), points.end());
    if (points.size() < 3) return input;
    std::size_t last = points.size() - 1;
    // A closed path has no base line between its two equal ends, so last steps back to a point
    // that differs from the first. If too few points remain, the input is returned unreduced.
    while (points[0].x == points[last].x && points[0].y == points[last].y) {
        --last;
        if (last < 3) return input;
    }
    // This is the original last index and not the trimmed one, so a closed path still ends on its
    // starting point.
    std::vector<std::size_t> keep = {0, points.size() - 1};
    // Explicit stack in place of recursion; the kept set does not depend on the order.
    std::vector<std::pair<std::size_t, std::size_t>> ranges = {{0, last}};
    while (!ranges.empty()) {
        const auto [first, end] = ranges.back();
        ranges.pop_back();
        double maxDistance = 0.0;
        std::size_t farthest = 0;
        // Interior points only: the range's own first point can show a rounding error above a
        // tiny tolerance, which split the same range again without end.
        for (std::size_t i = first + 1; i < end; ++i) {
            const double distance = PerpendicularDistance(points[first], points[end], points[i]);
            if (distance > maxDistance) {
                maxDistance = distance;
                farthest = i;
            }
        }
        // The farthest point lies strictly inside the range, so both halves are shorter than the
        // range and the loop must end.
        if (maxDistance > tolerance && farthest != 0) {
            keep.push_back(farthest);
            ranges.emplace_back(farthest, end);
            ranges.emplace_back(first, farthest);
        }
    }
    // Indices were found in stack order; sorting brings them back into path order.
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    std::vector<Vector2> result;
    result.reserve(keep.size());
    for (std::size_t index : keep) result.push_back(points[index]);
    return result;
}

std::vector<Vector2> RamerDouglasPeucker(std::span<const Vector2> points, float tolerance) {
    if (points.size() < 3) return {points.begin(), points.end()};
    // Flags by index keep the path order by themselves, so no sort is needed at the end.
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> ranges = {{0, points.size() - 1}};
    while (!ranges.empty()) {
        const auto [first, end] = ranges.back();
        ranges.pop_back();
        float maxDistance = 0.0f;
        std::size_t farthest = first;
        for (std::size_t i = first + 1; i < end; ++i) {
            // Distance to the segment also works when a range starts and ends on the same
            // position, so closed outlines need no trimming here.
            const float distance = SegmentDistance(points[first], points[end], points[i]);
            if (distance > maxDistance) {
                maxDistance = distance;
                farthest = i;
            }
        }
        // With a tolerance of zero or more, passing this test means that an interior point was
        // found, so neither half is as long as the range.
        if (maxDistance > tolerance) {
            keep[farthest] = true;
            ranges.emplace_back(farthest, end);
            ranges.emplace_back(first, farthest);
        }
    }
    std::vector<Vector2> result;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (keep[i]) result.push_back(points[i]);
    return result;
}

}  // namespace scrivora
