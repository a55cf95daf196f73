#pragma once
// What an element and the factory ask of the canvas a stroke belongs to. The canvas
// controller implements it; screens that show drawings outside a canvas pass none.
#include <cstdint>

#include "drawing/GameSpecialMode.h"

namespace scrivora {

class DrawableSurface;
class LineInformation;

class DrawCanvas {
public:
    virtual ~DrawCanvas() = default;
    virtual GameSpecialMode SpecialMode() const = 0;
    // The canvas's drawing area; none while it has no surface.
    virtual DrawableSurface* Surface() const = 0;
    // Ramer-Douglas-Peucker tolerance for the colliders of finished lines (world units).
    virtual float LineRenderSimplify() const = 0;
    // Send hook: a fallen own stroke's final position (the match canvases send it to every
    // player); a canvas without peers sends nothing.
    virtual void OnSendUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) {
        (void)lineId, (void)drawId, (void)line;
    }
};

}  // namespace scrivora
