#pragma once
// Base of the controls: the interactable flag (combined with canvas groups above), the
// selection state that pointer and selection events drive, and the colour tint of the
// target graphic for each state.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace scrivora::platform {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;

    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;
    // Re-applies the tint (after a canvas group above changed).
    void RefreshState() { DoStateTransition(); }

    // Makes this the event system's selected object.
    void Select();
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasSelection() const { return hasSelection_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void DoStateTransition();

private:
    bool interactable_ = true;
    ColorBlock colors_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace scrivora::platform
