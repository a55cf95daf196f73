#pragma once
// A scroll view: moves its content inside a viewport by dragging and the scroll wheel,
// keeps it in bounds (elastic rubber-band or hard clamp, or not at all), glides on with
// inertia after a drag, and drives optional scrollbars. Normalised positions run 0..1:
// 0 is the left / bottom end, 1 the right / top end.
#include "platform/runtime/Event.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace scrivora::platform {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticitySeconds = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 1.0f;   // UI units per wheel notch
    Event<Vector2> onValueChanged;

    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return GetNormalized(0); }
    float VerticalNormalizedPosition() const { return GetNormalized(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Overridable: a subclass may route the wheel elsewhere.
    void OnScroll(PointerEventData& e) override;

    // Bounds of the content and the view, in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Runs one step of the movement (OnLateUpdate calls it with the unscaled delta).
    void Step(float deltaSeconds);

protected:
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    RectTransform& View() const;
    float GetNormalized(int axis) const;
    void SetNormalized(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void UpdateScrollbars();

    Handle<Scrollbar> hBar_, vBar_;
    SubscriptionId hBarSub_ = 0, vBarSub_ = 0;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    Rect previousContentBounds_, previousViewBounds_;
    bool firstStep_ = true;
};

}  // namespace scrivora::platform
