// The scrollbar's value and handle: grabbing keeps the grab point under the pointer, pressing the
// track jumps there.
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace scrivora::platform {

int Scrollbar::Axis() const {
    return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1;
}

// In these directions value 0 sits at the right or top end of the track, so positions are
// mirrored.
bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

float Scrollbar::Value() const {
    if (steps_ > 1) return std::round(value_ * float(steps_ - 1)) / float(steps_ - 1);
    return value_;
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float previous = Value();
    value_ = Clamp01(v);
    // Compares stepped values, so moving within one step stores the raw value but neither moves
    // the handle nor raises the event.
    if (previous == Value()) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(Value());
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = std::max(0, steps);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = Axis();
    // Anchors are fractions of the track. Value 0.5 with size 0.2 spans 0.4 to 0.6, and only the
    // scroll axis is changed.
    float start = Value() * (1 - size_);
    if (Reversed()) start = (1 - Value()) * (1 - size_);
    Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
    min[axis] = start;
    max[axis] = start + size_;
    handle->SetAnchors(min, max);
}

void Scrollbar::DragTo(const PointerEventData& e) {
    RectTransform* handle = handleRect.Get();
    RectTransform* track = handle ? handle->Parent() : nullptr;
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(e.position, e.PressEventCamera(), local)) return;
    const int axis = Axis();
    const Rect r = track->GetRect();
    const float length = r.Size()[axis];
    const float handleLength = length * size_;
    const float travel = length - handleLength;
    // A handle as long as the track has nowhere to go, and travel divides below.
    if (travel <= 0) return;
    const float centre = local[axis] - grabOffset_;
    // Maps the handle centre to a value. On a track of -100..100 with size 0.2, the handle is 40
    // long and travels 160, so a centre at 0 gives (0 + 100 - 20) / 160 = 0.5.
    float v = Clamp01((centre - r.Min()[axis] - handleLength / 2) / travel);
    if (Reversed()) v = 1 - v;
    Set(v, true);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A leftover offset from an earlier grab would shift the jump; at zero, the handle centres on
    // the pointer.
    grabOffset_ = 0;
    RectTransform* handle = handleRect.Get();
    if (e.button != MouseButton::Left || !IsInteractable() || !handle) return;
    // Grabbing the handle keeps the grab point under the pointer; the track jumps there.
    Vector2 local;
    if (handle->ContainsScreenPoint(e.position, e.PressEventCamera()) &&
        handle->ScreenPointToLocalPoint(e.position, e.PressEventCamera(), local)) {
        grabOffset_ = local[Axis()] - handle->GetRect().Center()[Axis()];
        return;
    }
    DragTo(e);
}

// Nothing to do, as OnPointerDown has already taken the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    // Checked on every move, since the bar may be disabled in the middle of a drag.
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    DragTo(e);
}

}  // namespace scrivora::platform
