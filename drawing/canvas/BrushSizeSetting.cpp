// The shared brush size setting with its per-platform default.
#include "drawing/canvas/BrushSizeSetting.h"

#include <algorithm>

#include "core/GlobalVars.h"

namespace scrivora {

BrushSizeSetting::BrushSizeSetting()
    : setting_(kKey, GlobalVars::IsMobile() ? 5 : 10, PersistentInt::Sanitizer([](std::int32_t size) {
                   return std::clamp(size, MIN_BRUSH_SIZE,
                                     GlobalVars::IsMobile() ? MAX_BRUSH_SIZE_MOBILE : MAX_BRUSH_SIZE);
               })) {}

}  // namespace scrivora
