#pragma once
// Forwards the pointer and selection events of its object to events that other code
// subscribes to, without writing a component (the engine's event trigger). Like any
// handler it takes the events it lists from objects further up.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/EventHandlers.h"

namespace scrivora::platform {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    Event<PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    Event<PointerEventData&> onBeginDrag, onDrag, onEndDrag, onScroll;
    Event<BaseEventData&> onSelect, onDeselect;

    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnScroll(PointerEventData& e) override { onScroll.Invoke(e); }
    void OnSelect(BaseEventData& e) override { onSelect.Invoke(e); }
    void OnDeselect(BaseEventData& e) override { onDeselect.Invoke(e); }
};

}  // namespace scrivora::platform
