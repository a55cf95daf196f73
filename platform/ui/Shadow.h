#pragma once
// A soft drop shadow the renderer draws behind the graphic on the same object: offset
// in UI units (x right, y up), colour, and blur radius.
#include "platform/runtime/Component.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class Shadow final : public Component {
public:
    Vector2 effectDistance{1, -1};
    Color effectColor{0, 0, 0, 0.5f};
    float softnessRadius = 0;
};

}  // namespace scrivora::platform
