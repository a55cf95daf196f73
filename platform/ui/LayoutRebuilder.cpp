#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

struct State {
    std::vector<Handle<RectTransform>> pending;
    int passDepth = 0;
};

State& GetState() {
    static State state;
    return state;
}

template <typename T>
bool HasLive(const SceneObject& object) {
    for (T* c : object.GetComponents<T>()) {
        const auto* component = dynamic_cast<const Component*>(c);
        if (!component || component->IsActiveAndEnabled()) return true;
    }
    return false;
}

bool IsLayoutNode(const SceneObject& object) {
    return HasLive<ILayoutGroup>(object) || HasLive<ILayoutSelfController>(object);
}

// Children's sizes are asked before the parent's, so a group sees its children's input.
void Calculate(SceneObject& object, bool horizontal) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Calculate(*object.Child(i), horizontal);
    for (ILayoutElement* e : object.GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(e);
        if (component && !component->IsActiveAndEnabled()) continue;
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

// Parents place before children; on one object the self controllers go first.
void Control(SceneObject& object, bool horizontal) {
    if (!object.ActiveInHierarchy()) return;
    auto controllers = object.GetComponents<ILayoutController>();
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](ILayoutController* c) { return dynamic_cast<ILayoutSelfController*>(c) != nullptr; });
    for (ILayoutController* c : controllers) {
        const auto* component = dynamic_cast<const Component*>(c);
        if (component && !component->IsActiveAndEnabled()) continue;
        if (horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Control(*object.Child(i), horizontal);
}

// The object whose rebuild covers a change at `rect`: climb while the parent is a group.
RectTransform* LayoutRoot(RectTransform& rect) {
    RectTransform* root = IsLayoutNode(rect.Object()) ? &rect : nullptr;
    RectTransform* current = &rect;
    while (RectTransform* parent = current->Parent()) {
        if (!HasLive<ILayoutGroup>(parent->Object())) break;
        root = parent;
        current = parent;
    }
    return root;
}

}  // namespace

bool LayoutRebuilder::InLayoutPass() { return GetState().passDepth > 0; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    State& st = GetState();
    if (st.passDepth > 0) return;
    RectTransform* root = LayoutRoot(rect);
    if (!root) return;
    std::erase_if(st.pending, [](const Handle<RectTransform>& h) { return !h; });
    for (const auto& p : st.pending)
        if (p.Get() == root) return;
    st.pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    State& st = GetState();
    ++st.passDepth;
    SceneObject& object = rect.Object();
    Calculate(object, true);
    Control(object, true);
    Calculate(object, false);
    Control(object, false);
    --st.passDepth;
}

std::size_t LayoutRebuilder::FlushPending() {
    State& st = GetState();
    if (st.pending.empty() || st.passDepth > 0) return 0;
    auto batch = std::move(st.pending);
    st.pending.clear();
    // A root inside another pending root is covered by the outer rebuild.
    std::size_t rebuilt = 0;
    for (const auto& handle : batch) {
        RectTransform* rect = handle.Get();
        if (!rect || !rect->Object().ActiveInHierarchy()) continue;
        bool covered = false;
        for (const auto& other : batch) {
            RectTransform* o = other.Get();
            if (o && o != rect && rect->Object().IsChildOf(o->Object())) covered = true;
        }
        if (covered) continue;
        ForceRebuildLayoutImmediate(*rect);
        ++rebuilt;
    }
    return rebuilt;
}

std::size_t LayoutRebuilder::PendingCount() {
    auto& pending = GetState().pending;
    std::erase_if(pending, [](const Handle<RectTransform>& h) { return !h; });
    return pending.size();
}

}  // namespace scrivora::platform
