#pragma once
// The ground of a match canvas in the gravity mode: switches the ground object and line
// on with the mode, and swaps the normal drawing area for the gravity one, which leaves
// room for the ground. All parts come with the scene and may be missing.
#include "drawing/elements/DrawableSurface.h"
#include "platform/render/VectorShapes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class GroundLine final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> GroundLineObj;
    platform::Handle<DrawableSurface> NormalDrawingArea;
    platform::Handle<DrawableSurface> GravityDrawingArea;
    platform::Handle<platform::PolylineShape> Line;

    // False (surface none) when neither drawing area is set; otherwise the area to use.
    bool SetGravity(bool active, DrawableSurface*& surface);
    // The player submitted: the ground line hides.
    void DisableTemp();
};

}  // namespace scrivora
