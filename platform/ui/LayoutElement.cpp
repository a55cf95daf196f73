#include "platform/ui/LayoutElement.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

void LayoutElement::SetDirty() {
    if (auto* rt = Object().GetComponent<RectTransform>()) {
        rt->MarkLayoutDirty();
        if (auto* parent = rt->Parent()) parent->MarkLayoutDirty();
    }
}

}  // namespace scrivora::platform
