// Copies sizes and positions between rect transforms while enabled, only when the value changed.
#include "ui/layout/SizeFollowers.h"

#include <algorithm>

#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

using namespace platform;

namespace {
// Copies sizes and positions through handles, and a target whose handle is empty is skipped. Three
// of the components remember the last source value they copied and write again only when the
// source has moved away from it, while SyncPositions writes on every update. The remaining two
// write configured values on enable, on disable or on request.
constexpr float kChangeThreshold = 1e-10f;
}

bool UiValueChanged(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares avoids a root; the threshold equals a distance of about 0.00001. A change
    // of 0.001 gives 1e-6 and counts, one of 0.000001 gives 1e-12 and does not.
    return dx * dx + dy * dy >= kChangeThreshold;
}

bool UiValueChanged(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz >= kChangeThreshold;
}

void SetSizeToOthers::OnUpdate() {
    auto* source = SourceTransform.Get();
    if (DuringUpdate && source != nullptr && UiValueChanged(source->Size(), last_)) SetSize();
}

void SetSizeToOthers::SetSize() {
    auto* source = SourceTransform.Get();
    if (source == nullptr) return;
    const Vector2 size = source->Size();
    // The source's size is stored without padding or minimum, because OnUpdate compares it with
    // the plain source size.
    last_ = size;
    for (const auto& handle : TargetTransforms) {
        auto* target = handle.Get();
        if (target == nullptr) continue;
        const Vector2 current = target->SizeDelta();
        // SetSizeDelta writes both axes, so an axis that is not affected gets its current value
        // back. Source width 120 with padding 20 and MinWidth 200 gives max(140, 200) = 200.
        const float w = AffectWidth ? std::max(size.x + WidthPadding, MinWidth) : current.x;
        const float h = AffectHeight ? std::max(size.y + HeightPadding, MinHeight) : current.y;
        target->SetSizeDelta({w, h});
    }
    // Runs after all targets have their new size, so the refreshed groups lay out from final
    // values.
    for (const auto& refresher : LayoutRefreshers) {
        if (auto* r = refresher.Get()) r->RefreshDelayed();
    }
}

void SetPositionToOthers::OnUpdate() {
    auto* source = SourceTransform.Get();
    if (source != nullptr && UiValueChanged(source->Position(), lastPos_)) AdjustPosition();
}

void SetPositionToOthers::AdjustPosition() {
    auto* source = SourceTransform.Get();
    if (source == nullptr) return;
    const Vector3 p = source->Position();
    lastPos_ = p;
    for (const auto& handle : TargetTransforms) {
        auto* target = handle.Get();
        if (target == nullptr) continue;
        // Starting from the target's own position keeps the axes that are not flagged.
        Vector3 q = target->Position();
        if (Axis.x) q.x = p.x;
        if (Axis.y) q.y = p.y;
        if (Axis.z) q.z = p.z;
        target->SetPosition(q);
    }
}

void SyncPositions::OnUpdate() {
    auto* target = Target.Get();
    auto* host = Host.Get();
    if (target == nullptr || host == nullptr) return;
    target->SetPosition(host->Position() + offset);
}

void ApplyTransformToTarget::OnUpdate() {
    auto* host = Host.Get();
    // Leaving before last_ is touched keeps a change pending until there are targets to receive
    // it.
    if (host == nullptr || Targets.empty()) return;
    const Vector2 size = host->SizeDelta();
    if (!UiValueChanged(size, last_)) return;
    for (const auto& handle : Targets) {
        if (auto* target = handle.Get()) target->SetSizeDelta(size);
    }
    last_ = size;
}

void ApplySizeToTargetOnDisable::OnEnabled() {
    if (auto* target = Target.Get()) target->SetSizeDelta(SizeOnEnable);
}

void ApplySizeToTargetOnDisable::OnDisabled() {
    if (auto* target = Target.Get()) target->SetSizeDelta(SizeOnDisable);
}

void FixGlobalPosition::SetPositionNow() {
    RectTransform& rt = RectTransform::Of(Object());
    const Vector3 world = rt.Position();
    const float x = FixX ? Position.x : world.x;
    const float y = FixY ? Position.y : world.y;
    if (FixAnchoredPosition) {
        rt.SetAnchoredPosition({x, y});
    } else {
        rt.SetPosition({x, y, 0});
        // A world z of 0 can still be a non-zero local z under a parent at another depth, so the
        // local z is cleared after the world position is written.
        Vector3 local = rt.LocalPosition();
        local.z = 0;
        rt.SetLocalPosition(local);
    }
}

}  // namespace scrivora
