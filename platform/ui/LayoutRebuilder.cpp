// Rebuilds pending layout roots, visiting only rects marked since the last rebuild or whose size
// changed.
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {

// A rebuild only visits what may have changed: rects marked since the last rebuild (a
// mark also marks the ancestors up to the layout root) and rects whose size changed.
// Everything else keeps the sizes it gave last time.
bool NeedsVisit(const RectTransform& rt, bool force) {
    return force || rt.LayoutMarked() || rt.SizeChangedSinceLayout();
}

// Children's sizes are asked before the parent's, so a group sees its children's input.
void Calculate(RectTransform& rt, bool horizontal, bool force) {
    if (!rt.Object().ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < rt.Object().ChildCount(); ++i) {
        RectTransform* child = rt.ChildRect(i);
        if (child && NeedsVisit(*child, force)) Calculate(*child, horizontal, force);
    }
    // By index: a callback may enable or disable participants.
    const auto& participants = rt.LayoutParticipants();
    for (std::size_t k = 0; k < participants.size(); ++k) {
        ILayoutElement* e = participants[k].element;
        if (!e) continue;
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents place before children; on one object the self controllers go first.
void Control(RectTransform& rt, bool horizontal, bool force) {
    if (!rt.Object().ActiveInHierarchy()) return;
    const auto& participants = rt.LayoutParticipants();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < participants.size(); ++k) {
            const LayoutParticipant& p = participants[k];
            if (!p.controller || p.selfController != (pass == 0)) continue;
            ILayoutController* controller = p.controller;
            if (horizontal) controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    for (std::size_t i = 0; i < rt.Object().ChildCount(); ++i) {
        RectTransform* child = rt.ChildRect(i);
        if (child && NeedsVisit(*child, force)) Control(*child, horizontal, force);
    }
    if (!horizontal) {
        // Done with this rect for this rebuild.
        rt.SetLayoutMarked(false);
        rt.RememberLayoutSize();
    }
}

// The object whose rebuild covers a change at `rect`: climb while the parent is a group.
RectTransform* LayoutRoot(RectTransform& rect) {
    RectTransform* root = rect.IsLayoutNode() ? &rect : nullptr;
    RectTransform* current = &rect;
    while (RectTransform* parent = current->Parent()) {
        if (!parent->HasLayoutGroup()) break;
        root = parent;
        current = parent;
    }
    return root;
}

}  // namespace

bool LayoutRebuilder::InLayoutPass() {
    UiRegistry* ui = UiRegistry::Current();
    return ui && ui->layoutPassDepth > 0;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiRegistry& ui = UiRegistry::Of(rect.GetRuntime());
    if (ui.layoutPassDepth > 0) return;
    RectTransform* root = LayoutRoot(rect);
    if (!root) return;
    for (RectTransform* r = &rect; r != nullptr; r = r->Parent()) {
        r->SetLayoutMarked(true);
        if (r == root) break;
    }
    std::erase_if(ui.pendingLayouts, [](const Handle<RectTransform>& h) { return !h; });
    for (const auto& p : ui.pendingLayouts)
        if (p.Get() == root) return;
    ui.pendingLayouts.emplace_back(root);
}

namespace {
void Rebuild(RectTransform& rect, bool force) {
    UiRegistry& ui = UiRegistry::Of(rect.GetRuntime());
    ++ui.layoutPassDepth;
    Calculate(rect, true, force);
    Control(rect, true, force);
    Calculate(rect, false, force);
    Control(rect, false, force);
    --ui.layoutPassDepth;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect, true); }

std::size_t LayoutRebuilder::FlushPending() {
    UiRegistry* ui = UiRegistry::Current();
    if (!ui || ui->pendingLayouts.empty() || ui->layoutPassDepth > 0) return 0;
    auto batch = std::move(ui->pendingLayouts);
    ui->pendingLayouts.clear();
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
        Rebuild(*rect, false);
        ++rebuilt;
    }
    return rebuilt;
}

std::size_t LayoutRebuilder::PendingCount() {
    UiRegistry* ui = UiRegistry::Current();
    if (!ui) return 0;
    auto& pending = ui->pendingLayouts;
    std::erase_if(pending, [](const Handle<RectTransform>& h) { return !h; });
    return pending.size();
}

}  // namespace scrivora::platform
