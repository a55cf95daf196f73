// Switches the gravity mode's ground on and off with its drawing area.
#include "canvas/physics/GroundLine.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Shows or hides the ground and swaps the two drawing areas with the mode. Every call enables the
// line again, which undoes an earlier DisableTemp. With just one area set the result is true, yet
// surface is null when the mode asks for the other.
bool GroundLine::SetGravity(bool active, DrawableSurface*& surface) {
    if (auto* line = Line.Get()) line->SetEnabled(true);
    if (auto* ground = GroundLineObj.Get()) ground->SetActive(active);
    surface = nullptr;
    DrawableSurface* normal = NormalDrawingArea.Get();
    DrawableSurface* gravity = GravityDrawingArea.Get();
    if (normal == nullptr && gravity == nullptr) return false;
    if (gravity) gravity->Object().SetActive(active);
    if (normal) normal->Object().SetActive(!active);
    surface = active ? gravity : normal;
    return true;
}

// The ground object stays active, so its body still holds the strokes.
void GroundLine::DisableTemp() {
    if (auto* line = Line.Get()) line->SetEnabled(false);
}

}  // namespace scrivora
