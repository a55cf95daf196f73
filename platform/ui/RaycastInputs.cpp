// The raycast key: one process-wide change counter the UI classes bump (their raycast
// switches through RaycastFlag and the canvas setters), folded with the camera canvases'
// cameras.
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
    // A camera moves by its plain fields: the few canvases that raycast through one read it.
    for (Canvas* c : Canvas::CameraCanvases()) {
        if (!c->IsRootCanvas()) continue;
        const UiCamera* camera = c->WorldCamera();
        key.Add(reinterpret_cast<std::uintptr_t>(camera));
        key.Add(camera->position);
        key.Add(camera->orthographicSize);
        key.Add(Vector3{camera->screenSizePixels.x, camera->screenSizePixels.y, 0});
    }
    return key.value;
}

}  // namespace scrivora::platform
