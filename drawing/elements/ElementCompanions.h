#pragma once
// The companions that tools put beside an element (the erasers' and the dropper's hover
// components, the fill tool's recolouring, the shape tool's creator, the falling-stroke
// component). Elements call them through these bases; a missing companion is skipped.
#include "platform/runtime/Component.h"

namespace scrivora {

class DrawCanvas;
class DrawableElement;

// A selection companion: set up with its element, told when the pointer enters and
// leaves the element's hover collider (while hovering is switched on).
class ElementCompanion : public platform::Component {
public:
    virtual void Init(DrawCanvas* canvas, DrawableElement& element, bool invisible) {
        (void)canvas, (void)element, (void)invisible;
    }
    virtual void OnHoverEnter() {}
    virtual void OnHoverExit() {}
};

class ElementGravity : public platform::Component {
public:
    virtual void SetAssociatedElement(DrawableElement& element) = 0;
    // Switches falling on or off; returns the component's hit count.
    virtual int SetGravityEnabled(bool enabled) = 0;
    virtual void InitGravityEnabled(bool enabled, bool newlyCreatedByOwner) = 0;
};

}  // namespace scrivora
