#pragma once
// The UI's live objects of one client: its enabled canvases, event systems
// and graphics, its layout rebuild queue, and the cameras and world renderers it draws. The client's runtime owns them,
// so the UI of one client in a process is never seen by another. A component reaches them through its own runtime (one
// pointer); the static accessors (`Canvas::ActiveCanvases()`, `EventSystem::Current()`,
// `LayoutRebuilder::FlushPending()`) through Runtime::Current(). Main thread of the client only.
#include <cstdint>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"

namespace scrivora::platform {

class Camera2D;
class Canvas;
class EventSystem;
class Graphic;
class RectTransform;
class Renderer2D;

class UiRegistry {
public:
    std::vector<Canvas*> canvases;
    // The enabled canvases drawn through a camera: the raycast key reads their cameras.
    std::vector<Canvas*> cameraCanvases;
    std::vector<EventSystem*> eventSystems;  // the last enabled one is current
    std::vector<Graphic*> graphics;
    // Layout roots waiting for a rebuild, and how deep the running rebuild is.
    std::vector<Handle<RectTransform>> pendingLayouts;
    int layoutPassDepth = 0;
    // The enabled cameras in the order they were enabled, and the enabled world renderers
    // in creation order with a count of their changes other than appends (see Renderer2D).
    std::vector<Camera2D*> cameras;
    std::vector<Renderer2D*> renderers;
    std::uint64_t rendererReorders = 0;

    // The runtime's registries, attached on first use.
    static UiRegistry& Of(Runtime& runtime) {
        if (UiRegistry* ui = runtime.Ui()) return *ui;
        return Attach(runtime);
    }
    // Those of the current runtime; nullptr when there is no runtime.
    static UiRegistry* Current() {
        Runtime* runtime = Runtime::Current();
        return runtime ? &Of(*runtime) : nullptr;
    }

private:
    static UiRegistry& Attach(Runtime& runtime);
};

}  // namespace scrivora::platform
