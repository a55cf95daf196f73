// Marks the layout dirty when a layout element's overrides change or it comes and goes.
#include "platform/ui/LayoutElement.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

void LayoutElement::OnEnabled() {
    LayoutParticipant p;
    p.component = this;
    p.element = this;
    p.ignorer = this;
    RectTransform::RegisterLayout(Object(), p);
    SetDirty();
}

void LayoutElement::OnDisabled() {
    RectTransform::UnregisterLayout(Object(), this);
    SetDirty();
}

void LayoutElement::SetDirty() {
    if (auto* rt = Object().GetComponent<RectTransform>()) {
        rt->MarkLayoutDirty();
        if (auto* parent = rt->Parent()) parent->MarkLayoutDirty();
    }
}

}  // namespace scrivora::platform
