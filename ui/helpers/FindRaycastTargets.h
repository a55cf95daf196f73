#pragma once
// Lists the UI elements under the pointer (used by the hold-to-confirm button and the
// confetti) and logs them for diagnosis.
#include <string>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

struct FindRaycastTargets {
    // Empty without an event system or without a pointer.
    static std::vector<platform::RaycastResult> FindRaycastTargetsUnderMouse(const UiKitContext& kit);
    static std::vector<platform::RaycastResult> At(platform::Vector2 screen);
    // "Raycasttargets at pos: N" and one bracketed entry per hit with its path.
    static std::string Describe(const std::vector<platform::RaycastResult>& results);
};

}  // namespace scrivora
