// Drags an element inside a rectangle, stopping each axis on its own so it slides along an edge.
#include "ui/scroll/BetterDraggable.h"

namespace scrivora {

// Moves the target to the pointer when a drag begins and on each drag event after that, and
// colours the background for as long as the drag lasts. Move reads the pointer from the kit, not
// from the event data. The dragged flag changes before the listeners run, so they see the new
// state.
void BetterDraggable::Paint(platform::Color c) {
    if (auto* image = BackgroundImage.Get()) {
        image->color = c;
        image->SetVerticesDirty();
    }
}

void BetterDraggable::OnBeginDrag(platform::PointerEventData&) {
    dragged_ = true;
    OnBeginDragEvent.Invoke();
    Paint(DraggedColor);
    Move();
}

void BetterDraggable::OnDrag(platform::PointerEventData&) { Move(); }

void BetterDraggable::OnEndDrag(platform::PointerEventData&) {
    dragged_ = false;
    OnEndDragEvent.Invoke();
    Paint(NotDraggedColor);
}

void BetterDraggable::Move() {
    auto* target = TargetTransform.Get();
    if (target == nullptr) return;
    // Kept because the lines below place the target at the pointer before the boundary check can
    // reject an axis.
    const platform::Vector2 old = target->AnchoredPosition();
    const auto pointer = kit_->Pointer();
    if (!pointer) return;
    constexpr float kDepth = 10;
    const platform::Vector3 screen{pointer->x, pointer->y, kDepth};
    const platform::Vector3 world = MainCamera != nullptr ? MainCamera->ScreenToWorldPoint(screen) : screen;
    target->SetPosition(world);
    const platform::Vector3 local = target->LocalPosition();
    target->SetLocalPosition({local.x + OffSet.x, local.y + OffSet.y, OffSet.z + kDepth});
    const platform::Vector2 moved = target->AnchoredPosition();
    const bool xInside = moved.x >= LeftUpperBoundary.x && moved.x <= RightLowerBoundary.x;
    const bool yInside = moved.y <= LeftUpperBoundary.y && moved.y >= RightLowerBoundary.y;
    // With x limited to -100..100, a move from (90, 20) to (120, 30) ends at (90, 30).
    target->SetAnchoredPosition({xInside ? moved.x : old.x, yInside ? moved.y : old.y});
}

}  // namespace scrivora
