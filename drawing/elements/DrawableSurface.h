#pragma once
// The world-space rectangle of a canvas's drawing area, into which strokes are
// normalised for the wire. Sits on the drawing area's RectTransform object.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class DrawableSurface final : public platform::Component {
public:
    bool IsInitialised = false;
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

    float Width() const;
    float Heigth() const;
    float AspectRatio() const;

    // Computes the boundaries once; ForceInit recomputes them (the layout may have moved).
    void Init();
    void ForceInit();
    // Sets the boundaries directly (surfaces that are not laid out by the UI).
    void SetBounds(float minX, float maxX, float minY, float maxY);

    // The screen point lies in the rectangle, half-open on the right and top edges.
    bool ContainsPoint(platform::Vector2 screenPoint, const platform::UiCamera* camera) const;
    std::string GetBoundaries() const;

protected:
    void OnStarted() override { Init(); }
};

}  // namespace scrivora
