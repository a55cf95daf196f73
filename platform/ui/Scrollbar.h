#pragma once
// A scroll position 0..1 with a handle whose length is `size` (the visible fraction);
// optionally stepped. Dragging the handle or pressing the track moves it.
#include "platform/runtime/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return size_; }
    void SetSize(float s);
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);
    ScrollbarDirection Direction() const { return direction_; }
    void SetDirection(ScrollbarDirection d);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void DragTo(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
    float grabOffset_ = 0;  // pointer offset from the handle centre at press
};

}  // namespace scrivora::platform
