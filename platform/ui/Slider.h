/*
 * Turns presses and drags into a bounded number and mirrors it in the anchors of two optional
 * rects. Both pointer handlers go through UpdateDrag to SetNormalizedValue and on to Set, where
 * values set from code arrive too, so clamping, visuals and event share one path. Changing a bound
 * or the whole-number flag sends the stored value through Set again, which can raise
 * onValueChanged.
 */
#pragma once
// A value between min and max (whole numbers optional) set by pressing or dragging along
// the slider; the fill rect and the handle rect follow the value through their anchors.
#include "platform/runtime/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    // With bounds 0 and 10, 0.25 becomes 2.5, or 3 with whole numbers, since std::round takes
    // halves away from zero.
    void SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, n)); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void OnEnabled() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
};

}  // namespace scrivora::platform
