// Collects the enabled graphics of active canvases in draw order, with world transform, final
// colour and clip.
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

// Walks the tree of each active root canvas depth first, turns live graphics into draw items, then
// sorts them for painting. Visit takes its Context by value, so a canvas, group or mask affects
// its own subtree and leaves siblings alone. Build updates the canvases before the walk, which
// reads their rects and transforms. The items hold raw pointers into the scene, so they are usable
// only while those objects live.
struct Context {
    Canvas* sortingCanvas = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

struct Entry {
    bool overlay = false;
    int sortingOrder = 0;
    UiDrawItem item;
};

// Boxes the four transformed corners, so a rotated rect gives a larger upright box: a 10 by 10
// square turned 45 degrees about z becomes about 14.1 by 14.1.
Rect WorldBounds(const Affine3& world, const Rect& r) {
    const Vector3 corners[4] = {world.Apply({r.x, r.y, 0}), world.Apply({r.x + r.width, r.y, 0}),
                                world.Apply({r.x, r.y + r.height, 0}), world.Apply({r.x + r.width, r.y + r.height, 0})};
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        minY = std::min(minY, c.y);
        maxX = std::max(maxX, c.x);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Disjoint rects give a zero size instead of a negative one: x spans 0..10 and 20..30 give x 20
// and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(RectTransform& rt, const Rect& rect, const Affine3& world, Context ctx, const UiCamera* camera,
           std::vector<Entry>& out) {
    if (Canvas* canvas = rt.LiveCanvas()) {
        // A nested canvas that does not override sorting stays in the order of the canvas above
        // it; the first canvas met is taken regardless.
        if (ctx.sortingCanvas == nullptr || canvas->OverrideSorting()) ctx.sortingCanvas = canvas;
    }
    if (CanvasGroup* g = rt.LiveCanvasGroup()) ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    if (Graphic* g = rt.LiveGraphic()) {
        Entry e;
        e.overlay = camera == nullptr;
        e.sortingOrder = ctx.sortingCanvas ? ctx.sortingCanvas->SortingOrder() : 0;
        e.item.graphic = g;
        e.item.rectTransform = &rt;
        e.item.localToWorld = world;
        e.item.localRect = rect;
        Color c = g->color * g->tint;
        c.a *= ctx.alpha;
        e.item.color = c;
        e.item.clipped = ctx.clipped && g->maskable;
        e.item.clipWorld = ctx.clip;
        e.item.sortingCanvas = ctx.sortingCanvas;
        e.item.sortingOrder = e.sortingOrder;
        e.item.camera = camera;
        out.push_back(e);
    }
    // Read after the object's own graphic is listed, so a mask clips its descendants and not
    // itself. Nested masks can only narrow the clip.
    if (RectMask* mask = rt.LiveRectMask()) {
        const Rect bounds = WorldBounds(world, mask->ClipRect());
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
    }
    for (std::size_t i = 0; i < rt.Object().ChildCount(); ++i) {
        RectTransform* child = rt.ChildRect(i);
        if (!child || !child->Object().ActiveInHierarchy()) continue;
        Visit(*child, child->RectForParent(rect), world * child->LocalToParentForParent(rect), ctx, camera, out);
    }
}

}  // namespace

void UiDrawList::Build(std::vector<UiDrawItem>& out) {
    out.clear();
    Canvas::ForceUpdateCanvases();
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> roots;
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsRootCanvas()) roots.emplace_back(c->Object().SiblingPath(), c);
    // Paths compare index by index, so {0, 2} comes before {1}.
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> entries;
    for (auto& [path, canvas] : roots) {
        RectTransform& rt = RectTransform::Of(canvas->Object());
        Visit(rt, rt.GetRect(), rt.LocalToWorld(), Context{}, canvas->EventCamera(), entries);
    }
    // Must be stable: items with equal keys keep the order of the walk, which is what puts parents
    // behind their children.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        return a.sortingOrder < b.sortingOrder;
    });
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.item);
}

}  // namespace scrivora::platform
