// One client's drawing state, with its physics world made on demand and a reset for each match.
#include "drawing/context/DrawingContext.h"

#include "core/SharedSettings.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/physics/PhysicsWorld2D.h"
#include "drawing/tools/SelectiveFillableLine.h"

namespace scrivora {

DrawingContext::DrawingContext(const DrawInputDevices& devices, DrawingFrameHooks& frameHooks)
    : devices_(&devices),
      input_(devices, frameHooks),
      usePenPressure_(SharedSettings::UsePenPressure()),
      highLineQuality_(SharedSettings::HighLineQuality()),
      helpers_(std::make_unique<DrawHelpers>(*this)),
      fillables_(std::make_unique<FillableRegistry>()) {}

DrawingContext::~DrawingContext() = default;

PhysicsWorld2D& DrawingContext::Physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld2D>();
    return *physics_;
}

void DrawingContext::Reset() {
    strokeIds_.ResetLastIdentifier();
    lobbyCache_.Clear();
}

}  // namespace scrivora
