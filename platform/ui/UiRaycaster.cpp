// Finds the graphics under a screen point in one walk per root canvas, honouring masks and canvas
// order.
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

// Gathers hits in one depth-first walk per root canvas and sorts them afterwards. A single Walk
// serves the whole raycast and holds the ray, the hit list and a running draw counter, while
// Context is copied into each call so that canvas and group settings reach only the subtree below.
// RaycastAll sets the camera and ray origin anew for each root before it calls Visit, since
// canvases can differ in camera. RaycastTop does the same full work and keeps the first hit.
struct Hit {
    RaycastResult result;
    bool overlay = false;
    long drawOrder = 0;
};

struct Walk {
    Vector2 screen;
    const UiCamera* camera = nullptr;
    Vector3 rayOrigin;
    long order = 0;
    std::vector<Hit>* hits = nullptr;
};

struct Context {
    Canvas* sortingCanvas = nullptr;
    bool canvasRaycasts = true;
    bool blocked = false;
};

void Visit(RectTransform& rt, const Rect& rect, const Affine3& world, Context ctx, Walk& walk) {
    // The local point needs a matrix inverse, so it is worked out at most once per object, and
    // only when the graphic test or the mask asks for it. A failure is remembered as well.
    bool haveLocal = false, localOk = false;
    Vector2 local;
    auto localPoint = [&]() {
        if (!haveLocal) {
            localOk = world.LocalPointAlongZ(walk.rayOrigin, local);
            haveLocal = true;
        }
        return localOk;
    };

    SceneObject& object = rt.Object();
    if (Canvas* canvas = rt.LiveCanvas()) {
        // A nested canvas replaces the inherited setting, so it can take raycasts even under a
        // canvas that does not.
        ctx.canvasRaycasts = canvas->RaycastEnabled();
        if (ctx.sortingCanvas == nullptr || canvas->OverrideSorting()) ctx.sortingCanvas = canvas;
    }
    // Blocking carries down from group to group. One that ignores its parents starts afresh and
    // can let hits through again below a blocking group.
    if (CanvasGroup* g = rt.LiveCanvasGroup())
        ctx.blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (ctx.blocked || !g->blocksRaycasts);
    // One graphic per object, as in the engine's model.
    if (Graphic* g = rt.LiveGraphic();
        g && g->raycastTarget && !ctx.blocked && ctx.canvasRaycasts && localPoint() && g->HitTest(local, rect)) {
        Hit hit;
        hit.overlay = walk.camera == nullptr;
        hit.drawOrder = walk.order++;
        hit.result.object = Handle<SceneObject>(&object);
        hit.result.graphic = Handle<Graphic>(g);
        hit.result.canvas = Handle<Canvas>(ctx.sortingCanvas);
        hit.result.sortingOrder = ctx.sortingCanvas ? ctx.sortingCanvas->SortingOrder() : 0;
        hit.result.screenPosition = walk.screen;
        hit.result.worldPosition = world.Apply({local.x, local.y, 0});
        // Measured along z only: a camera at z -10 and a hit at z 0 give 10. Overlay hits all get
        // 0, so distance never separates them.
        hit.result.distance = walk.camera ? hit.result.worldPosition.z - walk.camera->position.z : 0.0f;
        walk.hits->push_back(hit);
    }
    // Advances for objects without a hit too. Only the relative order counts: later visits get
    // higher numbers, across roots as well.
    ++walk.order;
    // A mask outside the point clips everything below it.
    if (RectMask* mask = rt.LiveRectMask()) {
        // Tested after the object's own graphic, so the mask limits its descendants and not
        // itself. A transform without a usable local point also ends the branch.
        if (!localPoint() || !mask->ClipRect().Contains(local)) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RectTransform* childRt = rt.ChildRect(i);
        if (!childRt || !childRt->Object().ActiveInHierarchy()) continue;
        const Rect childRect = childRt->RectForParent(rect);
        Visit(*childRt, childRect, world * childRt->LocalToParentForParent(rect), ctx, walk);
    }
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    // Root canvases in hierarchy order, so that equal sorting orders keep draw order.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> roots;
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsRootCanvas()) roots.emplace_back(c->Object().SiblingPath(), c);
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Hit> hits;
    Walk walk;
    walk.screen = screen;
    walk.hits = &hits;
    for (auto& [path, canvas] : roots) {
        walk.camera = canvas->EventCamera();
        // Depth 0 starts the ray in the camera's own plane; for an overlay canvas the screen pixel
        // is the world position.
        walk.rayOrigin =
            walk.camera ? walk.camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
        RectTransform& rt = RectTransform::Of(canvas->Object());
        Visit(rt, rt.GetRect(), rt.LocalToWorld(), Context{}, walk);
    }
    // An overlay hit with sorting order 0 still beats a camera hit with order 100. Draw order
    // compares in reverse, because what is drawn later covers what came before.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
        return a.drawOrder > b.drawOrder;
    });
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].result.index = int(i);
        // With three hits, index runs 0, 1, 2 and depth 3, 2, 1, so the topmost has the greatest
        // depth.
        hits[i].result.depth = int(hits.size() - i);
        results.push_back(hits[i].result);
    }
}

RaycastResult UiRaycaster::RaycastTop(Vector2 screen) {
    std::vector<RaycastResult> results;
    RaycastAll(screen, results);
    return results.empty() ? RaycastResult{} : results.front();
}

}  // namespace scrivora::platform
