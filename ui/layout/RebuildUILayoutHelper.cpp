// Recalculates a subtree's layout groups and controllers depth first and rebuilds at once; an error
// of one is logged and the rest go on.
#include "ui/layout/RebuildUILayoutHelper.h"

#include <exception>

#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/LayoutRebuilder.h"

namespace scrivora {

using namespace platform;

void RebuildUILayoutHelper::OnEnabled() {
    if (DelayedExecute) {
        StartStep(MiscFunctions::WaitEndOfFrameThenDo([this] { RefreshContentFitters(); }));
    } else {
        RefreshContentFitters();
    }
}

void RebuildUILayoutHelper::RefreshContentFitters() { RefreshAllLayoutComponents(&RectTransform::Of(Object())); }

void RebuildUILayoutHelper::RefreshAllLayoutComponents(RectTransform* t) {
    // An inactive object ends the descent, so its whole subtree is left alone.
    if (t == nullptr || !t->Object().ActiveInHierarchy()) return;
    SceneObject& object = t->Object();
    // Children are finished before their parent, so a parent measures sizes that are already
    // settled: for A holding B holding C the order is C, B, A. A child without a RectTransform is
    // skipped with everything below it.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (auto* rect = child != nullptr ? child->GetComponent<RectTransform>() : nullptr) {
            RefreshAllLayoutComponents(rect);
        }
    }
    // Input and controllers have separate try blocks, so failed input still lets the controllers
    // and the rebuild run.
    try {
        if (auto* group = object.GetComponent<LayoutGroup>()) {
            group->CalculateLayoutInputHorizontal();
            group->CalculateLayoutInputVertical();
        }
    } catch (const std::exception& e) {
        LogHelper::Debug("Layout input of " + object.Name() + " failed: " + e.what());
    }
    try {
        // A throw ends this loop for the current object only; its rebuild and its ancestors still
        // follow.
        for (auto* controller : object.GetComponents<ILayoutController>()) {
            controller->SetLayoutHorizontal();
            controller->SetLayoutVertical();
        }
    } catch (const std::exception& e) {
        LogHelper::Debug("Layout controller of " + object.Name() + " failed: " + e.what());
    }
    // Runs once for every object visited, after its own controllers, not just for the root.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*t);
}

}  // namespace scrivora
