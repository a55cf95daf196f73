// The moderation panel's edit handles: drag the panel within its limits and resize it.
#include "match/moderation/ContentModerationPanelHandles.h"

#include <algorithm>

#include "match/moderation/ConModElementEvader.h"
#include "match/moderation/ContentModerationManager.h"

namespace scrivora {

namespace {
// Turns pointer drags on the edit handles into a new position or size for the target panel. Both
// handles follow the same path: the begin event switches the evader on through SetEvader and
// prepares the start state, the drag events change the panel, and the end event has the manager
// save the placement before the evader goes off again. Moving works from the current pointer
// position, while resizing works from the values captured at the start, so its begin event must
// come before its drag events.
void SetEvader(const platform::Handle<ConModElementEvader>& evader, bool on) {
    if (auto* e = evader.Get()) e->SetEnabled(on);
}
}  // namespace

// Takes the anchored position as the panel's centre, with y growing upwards. Lying exactly on a
// limit still counts as inside. With a right limit of 640, a panel 200 wide centred at x = 600
// reaches 700 and is beyond. Without a panel the answer is false.
bool DragConModPanel::BeyondLimits() const {
    const auto* panel = TargetTransform.Get();
    if (panel == nullptr) return false;
    const platform::Vector2 c = panel->AnchoredPosition();
    const platform::Vector2 size = panel->SizeDelta();
    const float left = c.x - size.x / 2, top = c.y + size.y / 2;
    const float right = c.x + size.x / 2, bottom = c.y - size.y / 2;
    return left < LeftUpperBoundary.x || top > LeftUpperBoundary.y || right > RightLowerBoundary.x ||
           bottom < RightLowerBoundary.y;
}

void DragConModPanel::OnBeginDrag(platform::PointerEventData& e) {
    Dragged = true;
    SetEvader(ElementEvader, true);
    // Follow undoes a move that ends outside the limits, so a panel that starts outside, for
    // instance after a resize, could hardly be moved. Recentring gives it a valid place to fall
    // back to.
    if (auto* panel = TargetTransform.Get(); panel && BeyondLimits()) panel->SetAnchoredPosition({0, 0});
    Follow(e.position);
}

void DragConModPanel::OnDrag(platform::PointerEventData& e) { Follow(e.position); }

void DragConModPanel::Follow(platform::Vector2 pointer) {
    auto* panel = TargetTransform.Get();
    if (panel == nullptr) return;
    const platform::Vector2 old = panel->AnchoredPosition();
    panel->SetPosition({pointer.x, pointer.y, 10});
    const platform::Vector3 local = panel->LocalPosition();
    // The offset is added in local space, after the pointer has been applied in world space. The
    // depth is replaced here too.
    panel->SetLocalPosition({local.x + OffSet.x, local.y + OffSet.y, OffSet.z + 10});
    // The whole step is undone, not clamped per axis: a diagonal move over one edge leaves the
    // panel where it was.
    if (BeyondLimits()) panel->SetAnchoredPosition(old);
}

void DragConModPanel::OnEndDrag(platform::PointerEventData&) {
    Dragged = false;
    if (auto* manager = ContentModManager.Get()) manager->SavePanelRect();
    SetEvader(ElementEvader, false);
}

void ScaleConModPanel::OnBeginDrag(platform::PointerEventData& e) {
    Dragged = true;
    SetEvader(ElementEvader, true);
    mouseAtStart_ = e.position;
    if (auto* panel = TargetTransform.Get()) {
        scaleAtStart_ = panel->SizeDelta();
        // The ratio is height over width; a zero width would divide by zero, so 1 stands in.
        aspectRatio_ = scaleAtStart_.x != 0 ? scaleAtStart_.y / scaleAtStart_.x : 1;
    }
}

void ScaleConModPanel::OnDrag(platform::PointerEventData& e) {
    auto* panel = TargetTransform.Get();
    if (panel == nullptr) return;
    // The larger of the two movements counts, so the panel shrinks only when the pointer has moved
    // both left and down.
    float d = Factor * std::max(e.position.x - mouseAtStart_.x, e.position.y - mouseAtStart_.y);
    const float width = std::clamp(scaleAtStart_.x + d, MinXSize, MaxXSize);
    // Recomputed from the clamped width so that the height stops together with it. From 400 x 200
    // with a maximum of 640, a drag of 300 gives d = 240 and a size of 640 x 320.
    d = width - scaleAtStart_.x;
    panel->SetSizeDelta({scaleAtStart_.x + d, scaleAtStart_.y + d * aspectRatio_});
}

void ScaleConModPanel::OnEndDrag(platform::PointerEventData&) {
    Dragged = false;
    if (auto* manager = ContentModManager.Get()) manager->SavePanelRect();
    SetEvader(ElementEvader, false);
}

}  // namespace scrivora
