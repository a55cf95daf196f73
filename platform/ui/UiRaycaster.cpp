#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {
namespace {

struct Hit {
    RaycastResult result;
    bool overlay = false;
    std::vector<std::size_t> drawPath;  // sibling indices from the scene root
};

std::vector<std::size_t> DrawPath(const SceneObject& object) {
    std::vector<std::size_t> path;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// True when `a` is drawn above `b`.
bool Above(const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    if (a.result.distance != b.result.distance) return a.result.distance < b.result.distance;
    // A parent draws before its children; later siblings draw after earlier ones.
    return std::lexicographical_compare(b.drawPath.begin(), b.drawPath.end(), a.drawPath.begin(), a.drawPath.end());
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    std::vector<Hit> hits;
    for (Graphic* g : Graphic::ActiveGraphics()) {
        if (!g->raycastTarget) continue;
        Canvas* canvas = g->GetCanvas();
        if (canvas == nullptr || !canvas->RaycastEnabled()) continue;
        const UiCamera* camera = canvas->EventCamera();
        const RectTransform& rt = g->GetRectTransform();
        Vector2 local;
        if (!rt.ScreenPointToLocalPoint(screen, camera, local) || !g->HitTest(local)) continue;
        const SceneObject& object = g->Object();
        if (!CanvasGroup::AllowsRaycasts(object)) continue;
        if (g->maskable && !RectMask::PassesMasks(object, screen, camera)) continue;

        Hit hit;
        Canvas& sorting = canvas->SortingCanvas();
        hit.overlay = camera == nullptr;
        hit.result.object = Handle<SceneObject>(&g->Object());
        hit.result.graphic = Handle<Graphic>(g);
        hit.result.canvas = Handle<Canvas>(&sorting);
        hit.result.sortingOrder = sorting.SortingOrder();
        hit.result.screenPosition = screen;
        hit.result.worldPosition = rt.TransformPoint({local.x, local.y, 0});
        hit.result.distance = camera ? hit.result.worldPosition.z - camera->position.z : 0.0f;
        hit.drawPath = DrawPath(object);
        hits.push_back(std::move(hit));
    }
    std::stable_sort(hits.begin(), hits.end(), Above);
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].result.index = int(i);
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
