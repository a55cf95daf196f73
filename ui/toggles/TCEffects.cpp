// TC: toggle click. The hover tint a ToggleClick drives on its own object.
#include "ui/toggles/TCEffects.h"

#include "ui/hover/OnHover.h"

namespace scrivora {

void TCHoverTint::Toggle(bool active) {
    auto* tint = Target.Get();
    if (tint == nullptr) return;
    tint->Origin = active ? B : A;
    tint->Target = active ? A : B;
}

}  // namespace scrivora
