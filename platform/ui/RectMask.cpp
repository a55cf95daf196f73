// The mask's clip rectangle and the hit test against every mask above an object.
#include "platform/ui/RectMask.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

void RectMask::OnEnabled() { RectTransform::Register(Object(), this); }
void RectMask::OnDisabled() { RectTransform::Unregister(Object(), this); }

Rect RectMask::ClipRect() const {
    const auto* rt = Object().GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->GetRect();
    return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
            r.height - padding.bottom - padding.top};
}

bool RectMask::ContainsScreenPoint(Vector2 screen, const UiCamera* camera) const {
    const auto* rt = Object().GetComponent<RectTransform>();
    Vector2 local;
    return rt && rt->ScreenPointToLocalPoint(screen, camera, local) && ClipRect().Contains(local);
}

bool RectMask::PassesMasks(const SceneObject& object, Vector2 screen, const UiCamera* camera) {
    // A mask clips what is below it, not the graphic on its own object.
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        for (RectMask* m : o->GetComponents<RectMask>()) {
            if (m->IsActiveAndEnabled() && !m->ContainsScreenPoint(screen, camera)) return false;
        }
    }
    return true;
}

}  // namespace scrivora::platform
