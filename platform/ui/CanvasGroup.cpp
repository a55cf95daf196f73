// Combines the alpha and input switches of every canvas group above an object.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {

// Walks from an object up through its parents and hands each enabled group to a visitor, with
// which the three static queries combine alpha or the input switches. A group that ignores its
// parents ends the walk only after its own object, so other groups beside it still count. Without
// any group, alpha is 1 and input is allowed.
template <typename Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::OnEnabled() { RectTransform::Register(Object(), this); }
void CanvasGroup::OnDisabled() { RectTransform::Unregister(Object(), this); }

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Groups of 0.5 on a parent and on its child give 0.25.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable;
        // The first refusal ends the walk, so a group higher up cannot overwrite it with true.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

}  // namespace scrivora::platform
