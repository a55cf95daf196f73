// The raycast key: one process-wide change counter the UI classes bump, folded with the
// plain raycast flags of the active graphics, canvases and groups.
#include "platform/ui/RaycastInputs.h"

#include <atomic>
#include <cstring>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace scrivora::platform {
namespace {

// Atomic: a graphic may take a new version off the main thread.
std::atomic<std::uint64_t>& ChangeCount() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

// FNV-1a over the words fed in.
struct KeyHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t word) {
        value ^= word;
        value *= 1099511628211ull;
    }
    void Add(float f) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof f);
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

}  // namespace

void NoteRaycastInputsChange() { ChangeCount().fetch_add(1, std::memory_order_relaxed); }

std::uint64_t RaycastInputsKey() {
    KeyHash key;
    key.Add(ChangeCount().load(std::memory_order_relaxed));
    key.Add(SceneObject::StructureVersion());
    const auto& graphics = Graphic::ActiveGraphics();
    key.Add(static_cast<std::uint64_t>(graphics.size()));
    for (const Graphic* g : graphics) key.Add(static_cast<std::uint64_t>(g->raycastTarget));
    for (Canvas* c : Canvas::ActiveCanvases()) {
        key.Add(static_cast<std::uint64_t>(c->SortingOrder()));
        key.Add(static_cast<std::uint64_t>(c->OverrideSorting()) << 1 |
                static_cast<std::uint64_t>(c->RaycastEnabled()));
        if (!c->IsRootCanvas()) continue;
        const UiCamera* camera = c->EventCamera();
        key.Add(reinterpret_cast<std::uintptr_t>(camera));
        if (camera != nullptr) {
            key.Add(camera->position);
            key.Add(camera->orthographicSize);
            key.Add(Vector3{camera->screenSizePixels.x, camera->screenSizePixels.y, 0});
        }
        const Affine3 world = RectTransform::Of(c->Object()).LocalToWorld();
        for (int row = 0; row < 3; ++row) key.Add(Vector3{world.m[row][0], world.m[row][1], world.m[row][2]});
        key.Add(world.t);
    }
    for (const CanvasGroup* g : ActiveCanvasGroups())
        key.Add(static_cast<std::uint64_t>(g->blocksRaycasts) << 1 | static_cast<std::uint64_t>(g->ignoreParentGroups));
    return key.value;
}

}  // namespace scrivora::platform
