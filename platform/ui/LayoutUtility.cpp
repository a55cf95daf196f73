#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"

namespace scrivora::platform {
namespace {

template <typename Getter>
float Property(const RectTransform& rect, Getter get, float fallback) {
    float value = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (ILayoutElement* e : rect.Object().GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(e);
        if (component && !component->IsActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0) continue;
        const int priority = e->LayoutPriority();
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (ILayoutIgnorer* ig : rect.Object().GetComponents<ILayoutIgnorer>()) {
        const auto* component = dynamic_cast<const Component*>(ig);
        if (component && !component->IsActiveAndEnabled()) continue;
        if (ig->IgnoreLayout()) return true;
    }
    return false;
}

}  // namespace scrivora::platform
