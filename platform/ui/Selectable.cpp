// The controls' base: interactable state combined with canvas groups, selection state and its
// colour tint.
#include "platform/ui/Selectable.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace scrivora::platform {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    // Stored before the selection is cleared, so a transition run by the deselect already sees the
    // disabled state.
    interactable_ = on;
    if (!on && hasSelection_) {
        // Clears the selection only if the event system still holds this object, so another
        // control's selection is left alone.
        if (auto* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &Object())
            es->SetSelectedGameObject(nullptr);
    }
    DoStateTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(Object()); }

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    DoStateTransition();
}

// The order sets the priority: a pressed control looks pressed even when selected, and a selected
// one does not show the hover colour. Disabled beats them all.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors_.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    const float m = colors_.colorMultiplier;
    // The multiplier also scales alpha, and nothing is clamped here: alpha 0.5 with a multiplier
    // of 2 gives 1.
    g->tint = {c.r * m, c.g * m, c.b * m, c.a * m};
    g->SetVerticesDirty();
}

void Selectable::Select() {
    // Skipped while a selection change is already running, so a select callback cannot start
    // another one inside it.
    if (auto* es = EventSystem::Current(); es && !es->AlreadySelecting()) es->SetSelectedGameObject(&Object());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // The pointer flags are recorded even when the control is not interactable;
    // CurrentSelectionState hides them until it is again.
    pointerInside_ = true;
    DoStateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    DoStateTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // Select does not set hasSelection_ itself; that flag follows OnSelect and OnDeselect.
    if (IsInteractable()) Select();
    pointerDown_ = true;
    DoStateTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // Not tied to IsInteractable, so a control disabled while held does not stay pressed.
    pointerDown_ = false;
    DoStateTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    DoStateTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    DoStateTransition();
}

// Applies the tint for whatever changed while the control was off.
void Selectable::OnEnabled() { DoStateTransition(); }

void Selectable::OnDisabled() {
    // Hover and press are dropped so they cannot show again on re-enabling if the matching exit or
    // release never arrives. hasSelection_ is left as it is.
    pointerInside_ = pointerDown_ = false;
    DoStateTransition();
}

}  // namespace scrivora::platform
