// The slider's clamped, optionally whole value set by press and drag, with fill and handle
// following through their anchors.
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

// Index into the Vector2 values used below: 0 for x, 1 for y.
int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // std::clamp hands NaN back, and NaN equals nothing, so it would get past the equality test in
    // Set and be stored.
    if (std::isnan(v)) v = min_;
    // Taking the smaller and the larger bound lets min_ lie above max_, as std::clamp needs its
    // bounds in order.
    float c = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Needed even though Set updates the visuals: Set returns early when the value stays the same,
    // yet a new bound moves its normalized position. With value 5, changing the minimum from 0 to
    // 4 under a maximum of 10 takes it from 0.5 to about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal bounds would make the division below 0 / 0.
    if (min_ == max_) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // An unchanged value raises no event, so a drag that stays on the same whole number notifies
    // once.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    // Runs last, so a listener that reads Value() or the rects sees the new state.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1 and the handle
        // sits at 0.75. Anchors on the other axis are kept.
        if (Reversed()) {
            min[axis] = 1 - n;
            max[axis] = 1;
        } else {
            min[axis] = 0;
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value maps to: the handle's container, else the fill's, else our own.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->Parent();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->Parent();
    if (!area) area = &RectTransform::Of(Object());
    Vector2 local;
    if (!area->ScreenPointToLocalPoint(e.position, e.PressEventCamera(), local)) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float length = r.Size()[axis];
    // A collapsed area has no position to map, and the division below needs a positive length.
    if (length <= 0) return;
    float n = Clamp01((local[axis] - r.Min()[axis]) / length);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class gets the press before the checks, so it also hears of presses that leave the
    // value alone.
    Selectable::OnPointerDown(e);
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

}  // namespace scrivora::platform
