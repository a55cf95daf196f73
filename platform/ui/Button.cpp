// Raises the button's click listeners on press and on a pointer click.
#include "platform/ui/Button.h"

namespace scrivora::platform {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    Press();
}

}  // namespace scrivora::platform
