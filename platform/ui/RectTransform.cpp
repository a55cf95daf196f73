#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace scrivora::platform {

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Parent() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Changed() { MarkLayoutDirty(); }

void RectTransform::MarkLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::OnEnabled() { MarkLayoutDirty(); }
void RectTransform::OnDisabled() {
    // The parent's group must close the gap.
    if (auto* parent = Parent()) parent->MarkLayoutDirty();
}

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
    const Vector2 offset = v - OffsetMin();
    const Vector2 sizeDelta = sizeDelta_ - offset;
    const Vector2 position = anchoredPosition_ + offset.Scaled(Vector2{1, 1} - pivot_);
    if (sizeDelta == sizeDelta_ && position == anchoredPosition_) return;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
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
    sizeDelta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::GetRect() const {
    const RectTransform* parent = Parent();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{};
    const Vector2 size = (anchorMax_ - anchorMin_).Scaled(parentSize) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const {
    const RectTransform* parent = Parent();
    Vector2 reference;
    if (parent) {
        const Rect pr = parent->GetRect();
        const Vector2 anchor{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
        reference = pr.Min() + pr.Size().Scaled(anchor);
    }
    const Vector2 p = reference + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 current = LocalPosition();
    SetAnchoredPosition3D({anchoredPosition_.x + (p.x - current.x), anchoredPosition_.y + (p.y - current.y), p.z});
}

Affine3 RectTransform::LocalToParent() const { return Affine3::FromTrs(LocalPosition(), localEuler_, localScale_); }

Affine3 RectTransform::LocalToWorld() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector3 RectTransform::Position() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalToWorld().Apply(LocalPosition()) : LocalPosition();
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* parent = Parent();
    Vector3 local = world;
    if (parent && !parent->InverseTransformPoint(world, local)) return;
    SetLocalPosition(local);
}

Vector3 RectTransform::LossyScale() const {
    const RectTransform* parent = Parent();
    if (!parent) return localScale_;
    const Vector3 p = parent->LossyScale();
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
    if (!LocalToWorld().Inverse(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

bool RectTransform::ScreenPointToWorldPoint(Vector2 screen, const UiCamera* camera, Vector3& world) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screen, camera, local)) return false;
    world = LocalToWorld().Apply({local.x, local.y, 0});
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const UiCamera* camera, Vector2& local) const {
    // The pointer ray runs along +z through the screen point's world position.
    const Vector3 origin = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    Affine3 inverse;
    if (!LocalToWorld().Inverse(inverse)) return false;
    const Vector3 o = inverse.Apply(origin);
    const Vector3 d = inverse.ApplyVector({0, 0, 1});
    if (std::fabs(d.z) < 1e-6f) return false;
    const float t = -o.z / d.z;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const UiCamera* camera) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && GetRect().Contains(local);
}

}  // namespace scrivora::platform
