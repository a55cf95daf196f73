#pragma once
// What an element and the factory ask of the canvas a stroke belongs to. The canvas
// controller implements it; screens that show drawings outside a canvas pass none.
#include "drawing/GameSpecialMode.h"

namespace scrivora {

class DrawableSurface;

class DrawCanvas {
public:
    virtual ~DrawCanvas() = default;
    virtual GameSpecialMode SpecialMode() const = 0;
    // The canvas's drawing area; none while it has no surface.
    virtual DrawableSurface* Surface() const = 0;
    // Ramer-Douglas-Peucker tolerance for the colliders of finished lines (world units).
    virtual float LineRenderSimplify() const = 0;
};

}  // namespace scrivora
