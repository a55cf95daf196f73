#pragma once
// Orthographic 2D camera of the UI model: maps screen pixels (origin bottom-left, y up)
// to world units and back. It looks along +z from `position`; `orthographicSize` is half
// the visible height in world units. Screen size and orientation come from the screen
// settings of the window backend (see ScreenSettings.h).
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class UiCamera {
public:
    Vector3 position{0, 0, -10};
    float orthographicSize = 5.0f;
    Vector2 screenSizePixels{1920, 1080};

    // World units per screen pixel.
    float UnitsPerPixel() const { return screenSizePixels.y > 0 ? 2.0f * orthographicSize / screenSizePixels.y : 0.0f; }
    float Aspect() const { return screenSizePixels.y > 0 ? screenSizePixels.x / screenSizePixels.y : 1.0f; }

    // `screen.z` is the distance in front of the camera, as the engine's convention has it.
    Vector3 ScreenToWorldPoint(Vector3 screen) const {
        const float k = UnitsPerPixel();
        return {position.x + (screen.x - screenSizePixels.x * 0.5f) * k,
                position.y + (screen.y - screenSizePixels.y * 0.5f) * k, position.z + screen.z};
    }
    Vector3 WorldToScreenPoint(Vector3 world) const {
        const float k = UnitsPerPixel();
        if (k <= 0) return {};
        return {(world.x - position.x) / k + screenSizePixels.x * 0.5f,
                (world.y - position.y) / k + screenSizePixels.y * 0.5f, world.z - position.z};
    }
    // Viewport: 0..1 over the screen.
    Vector2 ScreenToViewportPoint(Vector2 screen) const {
        return {screenSizePixels.x > 0 ? screen.x / screenSizePixels.x : 0,
                screenSizePixels.y > 0 ? screen.y / screenSizePixels.y : 0};
    }
    Vector2 ViewportToScreenPoint(Vector2 viewport) const { return viewport.Scaled(screenSizePixels); }
};

}  // namespace scrivora::platform
