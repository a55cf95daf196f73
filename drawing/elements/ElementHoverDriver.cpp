// Feeds the element hover with the pointer's world position once a frame; without a mouse the
// pointer is gone.
#include "drawing/elements/ElementHoverDriver.h"

#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"

namespace scrivora {

void ElementHoverDriver::OnUpdate() {
    ElementHover& hover = context_->Hover();
    if (!hover.Enabled() || hover.ColliderCount() == 0) return;
    // Without a mouse the pointer is gone (no warning every frame).
    if (!context_->Devices().State().mouse) {
        hover.Update(nullptr);
        return;
    }
    bool error = false;
    const platform::Vector2 world = context_->Helpers().PointerPosition(error, true);
    hover.Update(error ? nullptr : &world);
}

}  // namespace scrivora
