#pragma once
// Where a canvas's drawing lies in the world: the strokes are world objects drawn by the
// main camera, under the screen's UI area that frames them (a match screen's canvas area,
// the lobby's canvas panel). These helpers map that UI area (a screen-space rect) into
// world units through the main camera, synced to the screen size. Without a camera (a
// headless peer) nothing maps and the defaults stay.
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace scrivora {

class DrawModule;
class DrawableSurface;

// The main camera's view at the current screen size, or null.
const platform::UiCamera* SyncedMainView();
// The world box under `area`: false without a camera.
bool WorldBoxOf(const platform::RectTransform& area, platform::Vector2& centre, platform::Vector2& size);
// A world object for a drawing surface or the strokes framed by a screen area, sized (16 x
// 9 until then) when the area is known.
platform::SceneObject& WorldArea(platform::Runtime& runtime, const std::string& name);
// Sizes and places the world object `object` on the world box under `area`; false (and
// nothing changed) without a camera, an area or an object.
bool FitToWorldBox(const platform::RectTransform* area, platform::SceneObject* object);
// A canvas's pointer in world units through the main camera when it is over `surface` and
// no drawing tool or blocking control lies over it there (DrawModule::PointerOverSurface
// of a screen that frames the canvas).
bool PointerOverSurface(DrawModule& canvas, const DrawableSurface* surface, platform::Vector2& world);

}  // namespace scrivora
