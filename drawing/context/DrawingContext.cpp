#include "drawing/context/DrawingContext.h"

#include "core/SharedSettings.h"
#include "drawing/factory/DrawHelpers.h"

namespace scrivora {

DrawingContext::DrawingContext(const DrawInputDevices& devices, DrawingFrameHooks& frameHooks)
    : devices_(&devices),
      input_(devices, frameHooks),
      usePenPressure_(SharedSettings::UsePenPressure()),
      highLineQuality_(SharedSettings::HighLineQuality()),
      helpers_(std::make_unique<DrawHelpers>(*this)) {}

DrawingContext::~DrawingContext() = default;

void DrawingContext::Reset() { strokeIds_.ResetLastIdentifier(); }

}  // namespace scrivora
