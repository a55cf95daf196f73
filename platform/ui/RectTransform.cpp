// Places UI rectangles by anchors, pivot and offsets, with parent and child lookups cached and
// revalidated when objects move.
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RaycastInputs.h"

namespace scrivora::platform {

// Works out a UI rectangle's geometry on demand. No rect or matrix is stored, so GetRect and
// LocalToWorld recurse through Parent() to the root on each call. Setters write their fields and
// end in MarkLayoutDirty, which bumps the raycast counter and then tells LayoutRebuilder. The
// components on the object put raw pointers to themselves here when enabled and must take them out
// when disabled, because tree walks read them directly. Parent and child lookups are cached in
// mutable members, so const queries may write too.
RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(const Component& component, Handle<RectTransform>& cache) {
    // The cached rect counts only while its handle resolves and it sits on the component's own
    // object; otherwise it is looked up, or added, and the cache refilled.
    if (RectTransform* rt = cache.Get(); rt && &rt->Object() == &component.Object()) return *rt;
    RectTransform& rt = Of(component.Object());
    cache = Handle<RectTransform>(&rt);
    return rt;
}

// Only the direct parent object is asked. If that has no RectTransform the result is null, and
// this rect is placed like a root even when an ancestor further up has one.
RectTransform* RectTransform::Parent() const {
    SceneObject* parent = Object().Parent();
    if (parent == nullptr) return nullptr;
    // Cached per parent object; a parent without one (yet) is asked again each time.
    if (parent != parentObject_ || !parentRect_) {
        parentObject_ = parent;
        parentRect_ = Handle<RectTransform>(parent->GetComponent<RectTransform>());
    }
    return parentRect_.Get();
}

void RectTransform::Changed() { MarkLayoutDirty(); }

RectTransform* RectTransform::ChildRect(std::size_t index) const {
    const SceneObject& object = Object();
    if (index >= object.ChildCount()) return nullptr;
    // Resizing keeps old entries at their indices. After a reorder they may name the wrong child,
    // which the comparison below catches.
    if (childCache_.size() != object.ChildCount()) childCache_.resize(object.ChildCount());
    SceneObject* child = object.Child(index);
    auto& entry = childCache_[index];
    // A child that moved, or one whose RectTransform came or went, is looked up again.
    if (entry.first != child || !entry.second) {
        entry.first = child;
        entry.second = Handle<RectTransform>(child->GetComponent<RectTransform>());
    }
    return entry.second.Get();
}

void RectTransform::Register(SceneObject& object, Graphic* g) {
    // There is one slot per kind, so a second enabled graphic on the same object replaces the
    // first. The RectTransform is added here if missing.
    Of(object).graphic_ = g;
    NoteRaycastInputsChange();
}
void RectTransform::Register(SceneObject& object, Canvas* c) {
    Of(object).canvas_ = c;
    NoteRaycastInputsChange();
}
void RectTransform::Register(SceneObject& object, CanvasGroup* g) {
    Of(object).group_ = g;
    NoteRaycastInputsChange();
}
void RectTransform::Register(SceneObject& object, RectMask* m) {
    Of(object).mask_ = m;
    NoteRaycastInputsChange();
}

void RectTransform::RegisterLayout(SceneObject& object, const LayoutParticipant& p) {
    RectTransform& rt = Of(object);
    // Dropping an earlier entry first keeps one entry per component and the two counters exact
    // when a component registers twice; it then moves to the end of the order.
    UnregisterLayout(object, p.component);
    rt.layout_.push_back(p);
    rt.layoutGroups_ += p.group ? 1 : 0;
    rt.layoutSelfControllers_ += p.selfController ? 1 : 0;
}

void RectTransform::UnregisterLayout(SceneObject& object, const Component* component) {
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return;
    for (auto it = rt->layout_.begin(); it != rt->layout_.end(); ++it) {
        if (it->component != component) continue;
        // The counters go down by the flags stored in the entry, the same ones that raised them,
        // so HasLayoutGroup and IsLayoutNode turn false with the last such participant.
        rt->layoutGroups_ -= it->group ? 1 : 0;
        rt->layoutSelfControllers_ -= it->selfController ? 1 : 0;
        rt->layout_.erase(it);
        return;
    }
}

void RectTransform::Unregister(SceneObject& object, const Component* c) {
    // No RectTransform is created here: this runs while objects are being destroyed.
    RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return;
    // The caller gives no kind, so each slot is compared as a Component pointer. A slot is cleared
    // only on a match, which spares one that another component has taken over since.
    auto same = [c](const auto* p) { return p != nullptr && static_cast<const Component*>(p) == c; };
    if (same(rt->graphic_)) rt->graphic_ = nullptr;
    if (same(rt->canvas_)) rt->canvas_ = nullptr;
    if (same(rt->group_)) rt->group_ = nullptr;
    if (same(rt->mask_)) rt->mask_ = nullptr;
    NoteRaycastInputsChange();
}

// Every geometry change comes through here: a still pointer's raycast is due again.
void RectTransform::MarkLayoutDirty() {
    NoteRaycastInputsChange();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnEnabled() { MarkLayoutDirty(); }
void RectTransform::OnDisabled() {
    // The parent's group must close the gap.
    if (auto* parent = Parent()) parent->MarkLayoutDirty();
}

// The return leaves the whole setter, not just the macro. Writing an equal value therefore neither
// marks layout nor makes a raycast due.
#define SCRIVORA_SET_FIELD(field, value) \
    do {                                 \
        if (field == value) return;      \
        field = value;                   \
        Changed();                       \
    } while (false)

void RectTransform::SetAnchorMin(Vector2 v) { SCRIVORA_SET_FIELD(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vector2 v) { SCRIVORA_SET_FIELD(anchorMax_, v); }
void RectTransform::SetPivot(Vector2 v) { SCRIVORA_SET_FIELD(pivot_, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { SCRIVORA_SET_FIELD(anchoredPosition_, v); }
void RectTransform::SetSizeDelta(Vector2 v) { SCRIVORA_SET_FIELD(sizeDelta_, v); }
void RectTransform::SetLocalEulerAngles(Vector3 v) { SCRIVORA_SET_FIELD(localEuler_, v); }
void RectTransform::SetLocalScale(Vector3 v) { SCRIVORA_SET_FIELD(localScale_, v); }
#undef SCRIVORA_SET_FIELD

// Both anchors are written before Changed() runs, so changing the pair marks layout once and the
// marking never sees half of the change.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    if (anchoredPosition_ == v.XY() && localZ_ == v.z) return;
    anchoredPosition_ = v.XY();
    localZ_ = v.z;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and
    // position 0, OffsetMin is -50; setting -30 gives offset 20, size 80 and position 10, so
    // OffsetMax stays 50.
    const Vector2 offset = v - OffsetMin();
    const Vector2 sizeDelta = sizeDelta_ - offset;
    const Vector2 position = anchoredPosition_ + offset.Scaled(Vector2{1, 1} - pivot_);
    if (sizeDelta == sizeDelta_ && position == anchoredPosition_) return;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case, with the lower-left corner kept. From the same start OffsetMax is 50;
    // setting 70 gives size 120 and position 10, so OffsetMin stays -50.
    const Vector2 offset = v - OffsetMax();
    const Vector2 sizeDelta = sizeDelta_ + offset;
    const Vector2 position = anchoredPosition_ + offset.Scaled(pivot_);
    if (sizeDelta == sizeDelta_ && position == anchoredPosition_) return;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = Parent();
    const float parentSize = parent ? parent->GetRect().Size()[a] : 0.0f;
    Vector2 sizeDelta = sizeDelta_;
    // Solves RectForParent for the size delta. With a parent 400 wide and anchors at 0.25 and 0.75
    // the span is 200, so a size of 250 needs a delta of 50. Without a parent the delta is the
    // size itself.
    sizeDelta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::RectForParent(const Rect& parentRect) const {
    // The size is not clamped: a delta below minus the anchor span gives a negative size. With
    // size 200 and pivot 0.25 the rect runs from -50 to 150.
    const Vector2 size = (anchorMax_ - anchorMin_).Scaled(parentRect.Size()) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPositionForParent(const Rect& pr) const {
    // The reference point lies between the anchors at the pivot's fraction. For a parent rect from
    // -200 to 200 and anchors 0 and 1, pivot 0.5 gives 0 and pivot 0 gives -200; the anchored
    // position is added to that.
    const Vector2 anchor{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    const Vector2 p = pr.Min() + pr.Size().Scaled(anchor) + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

Affine3 RectTransform::LocalToParentForParent(const Rect& parentRect) const {
    const Vector3 position = LocalPositionForParent(parentRect);
    if (localEuler_ == Vector3{}) {
        // No rotation: skip the trigonometry (the common case in UI trees).
        Affine3 a;
        a.m[0][0] = localScale_.x;
        a.m[1][1] = localScale_.y;
        a.m[2][2] = localScale_.z;
        a.t = position;
        return a;
    }
    return Affine3::FromTrs(position, localEuler_, localScale_);
}

Rect RectTransform::GetRect() const {
    const RectTransform* parent = Parent();
    // An empty parent rect makes the anchor span zero, so a root's size is just its size delta.
    return RectForParent(parent ? parent->GetRect() : Rect{});
}

Vector3 RectTransform::LocalPosition() const {
    const RectTransform* parent = Parent();
    if (!parent) return {anchoredPosition_.x, anchoredPosition_.y, localZ_};
    return LocalPositionForParent(parent->GetRect());
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = LocalPosition();
    // Shifts the anchored position by the distance to go, which avoids solving for the anchors: at
    // local x 30 with anchored x 10, a target of 50 gives anchored x 30. Depth has no anchor
    // offset and is set directly.
    SetAnchoredPosition3D({anchoredPosition_.x + (p.x - current.x), anchoredPosition_.y + (p.y - current.y), p.z});
}

Affine3 RectTransform::LocalToParent() const {
    const RectTransform* parent = Parent();
    return LocalToParentForParent(parent ? parent->GetRect() : Rect{});
}

Affine3 RectTransform::LocalToWorld() const {
    const RectTransform* parent = Parent();
    // The parent's matrix stands on the left so that a point passes through this rect's own
    // transform first. Each level also walks up for its parent's rect, so the cost grows with the
    // square of the depth; walks down a tree should pass rects to the ForParent variants instead.
    return parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector3 RectTransform::Position() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* parent = Parent();
    Vector3 local = world;
    // When the parent's transform cannot be inverted, the rect silently stays where it was.
    if (parent && !parent->InverseTransformPoint(world, local)) return;
    SetLocalPosition(local);
}

Vector3 RectTransform::LossyScale() const {
    const RectTransform* parent = Parent();
    if (!parent) return localScale_;
    const Vector3 p = parent->LossyScale();
    // Multiplies the scales per axis and leaves rotation out of account.
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Affine3 m = LocalToWorld();
    return {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y + r.height, 0}),
            m.Apply({r.x + r.width, r.y, 0})};
}

bool RectTransform::InverseTransformPoint(Vector3 world, Vector3& local) const {
    Affine3 inverse;
    // On failure `local` is left unwritten, so callers must test the result before using it.
    if (!LocalToWorld().Inverse(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, const UiCamera* camera, Vector3& world) const {
    Vector2 local;
    // Going through the local plane puts the result on this rect's own plane, whatever its depth
    // or tilt.
    if (!ScreenPointToLocalPoint(screen, camera, local)) return false;
    world = LocalToWorld().Apply({local.x, local.y, 0});
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const UiCamera* camera, Vector2& local) const {
    // The pointer ray runs along +z through the screen point's world position.
    const Vector3 origin =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    return LocalToWorld().LocalPointAlongZ(origin, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const UiCamera* camera) const {
    Vector2 local;
    // Tests the bare rectangle only; masks above it are checked separately by
    // RectMask::PassesMasks.
    return ScreenPointToLocalPoint(screen, camera, local) && GetRect().Contains(local);
}

}  // namespace scrivora::platform
