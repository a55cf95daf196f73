// One client's drawing state, with its physics world made on demand and a reset for each match.
#include "drawing/context/DrawingContext.h"

#include "core/persistence/SharedSettings.h"
#include "drawing/elements/DrawCanvas.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/physics/PhysicsWorld2D.h"
#include "drawing/tools/SelectiveFillableLine.h"
#include "platform/runtime/RuntimeObject.h"

namespace scrivora {

DrawingContext::DrawingContext(platform::KeyValueStore& preferences, const DrawInputDevices& devices,
                               DrawingFrameHooks& frameHooks)
    : preferences_(&preferences),
      devices_(&devices),
      input_(devices, frameHooks),
      usePenPressure_(SharedSettings::UsePenPressure(preferences)),
      highLineQuality_(SharedSettings::HighLineQuality(preferences)),
      helpers_(std::make_unique<DrawHelpers>(*this)),
      fillables_(std::make_unique<FillableRegistry>()) {}

DrawingContext::~DrawingContext() = default;

PhysicsWorld2D& DrawingContext::Physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld2D>();
    return *physics_;
}

void DrawingContext::SetDrawModuleInstance(DrawCanvas* canvas) {
    drawModuleInstance_ = canvas;
    // A canvas component dies with its scene while the context lives on: the screens that
    // show drawings after it must not reach a destroyed canvas.
    const auto* object = dynamic_cast<const platform::RuntimeObject*>(canvas);
    instanceLife_ = object != nullptr ? std::weak_ptr<const void>(object->LifeToken()) : std::weak_ptr<const void>();
    instanceTracked_ = object != nullptr;
}

void DrawingContext::Reset() {
    strokeIds_.ResetLastIdentifier();
    lobbyCache_.Clear();
}

}  // namespace scrivora
