#pragma once
// The collision band of a falling line: the polygon of half-width w around its points,
// one side out along the segments' left normals and back along the right ones. The
// physics engine takes convex pieces only, so the body gets one quad per segment.
#include <vector>

#include "platform/ui/UiMath.h"

namespace scrivora {

// The band polygon for two or more points (none for fewer).
std::vector<platform::Vector2> CollisionBand(const std::vector<platform::Vector2>& points, float w);
// One convex quad per segment of non-zero length: p(i) -/+ n(i)w, p(i+1) +/- n(i)w.
std::vector<std::vector<platform::Vector2>> CollisionBandPieces(const std::vector<platform::Vector2>& points, float w);
// A simple polygon cut into triangles (ear clipping) for the convex-only engine.
std::vector<std::vector<platform::Vector2>> Triangulate(const std::vector<platform::Vector2>& polygon);

}  // namespace scrivora
