// The scroll view: drag and wheel, elastic or clamped bounds, inertia with a smooth-damp spring,
// and scrollbar sync.
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

// How far an over-stretched content follows the pointer: less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // A view of no size returns early because viewSize divides below.
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but never reaches it, and keeps the sign of the stretch. A
    // pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the caller passes a zero or negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step landed past the target, seen from the side it started on. The output then
    // snaps to the target and the velocity comes out as zero, so the spring does not swing back
    // and forth.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return *v;
    return RectTransform::Of(Object());
}

Rect ScrollRect::ViewBounds() const { return View().GetRect(); }

// Takes the box around the content's corners in view space, so rotated or scaled content still
// gets an axis-aligned rect. Without content, or when the view cannot map a corner back, the rect
// is empty.
Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    const RectTransform& view = View();
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Vector3& corner : c->WorldCorners()) {
        Vector3 local;
        if (!view.InverseTransformPoint(corner, local)) return {};
        minX = std::min(minX, local.x);
        minY = std::min(minY, local.y);
        maxX = std::max(maxX, local.x);
        maxY = std::max(maxY, local.y);
    }
    Rect bounds{minX, minY, maxX - minX, maxY - minY};
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Rect viewBounds = ViewBounds();
    const Vector2 pivot = c->Pivot();
    if (bounds.width < viewBounds.width) {
        // The pivot splits the missing width between both sides. Content 60 wide in a view of 100
        // with pivot 0.5 has an excess of 40, so x moves left by 20 and the width becomes 100.
        const float excess = viewBounds.width - bounds.width;
        bounds.x -= excess * pivot.x;
        bounds.width = viewBounds.width;
    }
    if (bounds.height < viewBounds.height) {
        const float excess = viewBounds.height - bounds.height;
        bounds.y -= excess * pivot.y;
        bounds.height = viewBounds.height;
    }
    return bounds;
}

// Share of the hidden length lying before the view's min edge. With a view of 0..100 and content
// of -60..340, 300 is hidden and the result is 60 / 300 = 0.2. When nothing is hidden, the answer
// is just one end or the other. Overstretched content gives values outside 0..1.
float ScrollRect::GetNormalized(int axis) const {
    const Rect cb = ContentBounds(), vb = ViewBounds();
    const float hidden = cb.Size()[axis] - vb.Size()[axis];
    if (hidden <= 0) return vb.Min()[axis] > cb.Min()[axis] ? 1.0f : 0.0f;
    return (vb.Min()[axis] - cb.Min()[axis]) / hidden;
}

// Inverse of GetNormalized: for the same view and content, 0.2 puts the content's min edge at 0 -
// 0.2 * 300 = -60. The value is not clamped, so one outside 0..1 places the content past its
// bounds.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || std::isnan(value)) return;
    const Rect cb = ContentBounds(), vb = ViewBounds();
    const float hidden = cb.Size()[axis] - vb.Size()[axis];
    const float targetMin = vb.Min()[axis] - value * hidden;
    const float shift = targetMin - cb.Min()[axis];
    // Shifts this small leave both position and velocity alone.
    if (std::fabs(shift) <= 0.01f) return;
    Vector2 p = c->AnchoredPosition();
    p[axis] += shift;
    c->SetAnchoredPosition(p);
    // Otherwise the next Step would glide on from the position just set.
    velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

// Returns the correction that brings the content back in bounds if it were first moved by delta;
// zero means that move is fine. With a view of 0..100 and content of 0..400, a delta of 30 gives
// -30, and a delta of -320 leaves the max edge at 80 and gives 20. Axes that don't scroll stay
// zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Rect cb = ContentBounds(), vb = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // ContentBounds is padded to at least the view's size, so the two edges cannot both be
        // inside the view and one correction per axis is enough.
        const float min = cb.Min()[axis] + delta[axis], max = cb.Max()[axis] + delta[axis];
        if (min > vb.Min()[axis] + 0.001f) offset[axis] = vb.Min()[axis] - min;
        else if (max < vb.Max()[axis] - 0.001f)
            offset[axis] = vb.Max()[axis] - max;
    }
    return offset;
}

// Dragging, the wheel and Step all write through here, which keeps a locked axis where it is
// whatever they computed.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    c->SetAnchoredPosition(p);
}

// Stops a running glide before any drag has begun; dragging_ stays unset until OnBeginDrag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == MouseButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (e.button != MouseButton::Left || !IsActiveAndEnabled() || !c) return;
    pointerStartLocal_ = {};
    View().ScreenPointToLocalPoint(e.position, e.PressEventCamera(), pointerStartLocal_);
    // OnDrag works from this fixed start instead of adding up moves, so rubber-banding in one
    // event does not feed into the next.
    contentStartPosition_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || e.button != MouseButton::Left || !IsActiveAndEnabled() || !c) return;
    Vector2 local;
    if (!View().ScreenPointToLocalPoint(e.position, e.PressEventCamera(), local)) return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    // The offset first puts the content exactly at the edge. Elastic movement then gives part of
    // the pull back: dragged 100 too far in a view of 200, the offset is -100, RubberDelta about
    // -43, and the content ends 43 past the edge.
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const Rect vb = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], vb.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, so Step can glide on with it when inertia is on.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == MouseButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!IsActiveAndEnabled() || !c) return;
    // Wheel up (positive) moves the content down, showing what is above.
    Vector2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // With one scrolling axis, the larger wheel component drives it, so a plain vertical wheel
    // also moves a horizontal-only view.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; Step springs it back.
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

// Moves the content first, then measures drag velocity against previousPosition_, then reports
// changes and stores the new state. That order matters, since the velocity needs the position from
// the last report. A zero delta skips the movement but still syncs the scrollbars.
void ScrollRect::Step(float dt) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 position = c->AnchoredPosition();
    if (dt > 0) {
        const Vector2 offset = CalculateOffset({});
        if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
            for (int axis = 0; axis < 2; ++axis) {
                // The spring runs out of bounds even with inertia off, and starts from the glide's
                // current velocity.
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float v = velocity_[axis];
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticitySeconds, dt);
                    if (std::fabs(v) < 1) v = 0;
                    velocity_[axis] = v;
                } else if (inertia) {
                    // The power makes the decay independent of frame rate: at 0.135, a speed of
                    // 1000 falls to 135 after one second in any number of steps. Speeds below 1
                    // are cut to zero, or the glide would creep on.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position = position + CalculateOffset(position - c->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia) {
            const Vector2 now = c->AnchoredPosition();
            const Vector2 v = (now - previousPosition_) / dt;
            // Blends towards the measured speed, so one jerky frame does not decide the glide. A
            // step of 0.016 s takes 16% of the new value; from 0.1 s on it is taken whole.
            velocity_ = {Lerp(velocity_.x, v.x, std::min(1.0f, dt * 10)),
                         Lerp(velocity_.y, v.y, std::min(1.0f, dt * 10))};
        }
    }
    const Rect cb = ContentBounds(), vb = ViewBounds();
    const Vector2 now = c->AnchoredPosition();
    // firstStep_ forces one sync and one event even if nothing has moved.
    if (firstStep_ || cb != previousContentBounds_ || vb != previousViewBounds_ || now != previousPosition_) {
        UpdateScrollbars();
        // The bars are already up to date when listeners run. The values stored below were read
        // before the call, so a listener that moves the content causes another report in the next
        // Step.
        onValueChanged.Invoke(NormalizedPosition());
        previousContentBounds_ = cb;
        previousViewBounds_ = vb;
        previousPosition_ = now;
        firstStep_ = false;
    }
}

void ScrollRect::OnLateUpdate() { Step(float(GetRuntime().UnscaledDeltaTime())); }

// With dragging_ cleared, a drag cut off by disabling needs a new OnBeginDrag to go on.
void ScrollRect::OnDisabled() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateScrollbars() {
    const Rect cb = ContentBounds(), vb = ViewBounds();
    const Vector2 offset = CalculateOffset({});
    Scrollbar* bars[2] = {hBar_.Get(), vBar_.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const float contentSize = cb.Size()[axis];
        // The handle shrinks while the content is overstretched: content of 400 in a view of 100
        // gives 0.25, and pulled 40 past the edge it gives 60 / 400 = 0.15.
        bar->SetSize(contentSize > 0 ? Clamp01((vb.Size()[axis] - std::fabs(offset[axis])) / contentSize) : 1.0f);
        // A notifying set would come back through the subscription into SetNormalized, clearing
        // the velocity and snapping the content to a stepped bar's value.
        bar->SetValueWithoutNotify(GetNormalized(axis));
    }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    // Must run before hBar_ is replaced, as hBarSub_ belongs to the old bar. Passing null just
    // detaches.
    if (Scrollbar* old = hBar_.Get()) old->onValueChanged.Unsubscribe(hBarSub_);
    hBar_ = Handle<Scrollbar>(bar);
    if (bar) {
        // The handle drops the call once this scroll view is gone.
        hBarSub_ = bar->onValueChanged.Subscribe([self = Handle<ScrollRect>(this)](float v) {
            if (ScrollRect* s = self.Get()) s->SetNormalized(v, 0);
        });
    }
    UpdateScrollbars();
}

// Same as the horizontal bar, with its own subscription and axis 1.
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    if (Scrollbar* old = vBar_.Get()) old->onValueChanged.Unsubscribe(vBarSub_);
    vBar_ = Handle<Scrollbar>(bar);
    if (bar) {
        // The handle drops the call once this scroll view is gone.
        vBarSub_ = bar->onValueChanged.Subscribe([self = Handle<ScrollRect>(this)](float v) {
            if (ScrollRect* s = self.Get()) s->SetNormalized(v, 1);
        });
    }
    UpdateScrollbars();
}

}  // namespace scrivora::platform
