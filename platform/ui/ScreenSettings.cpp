// The screen settings object the window backend applies.
#include "platform/ui/ScreenSettings.h"

namespace scrivora::platform {

ScreenSettings& ScreenSettings::Main() {
    static ScreenSettings settings;
    return settings;
}

void ScreenSettings::SetSizePixels(Vector2 size) { Change(size_, size); }

}  // namespace scrivora::platform
