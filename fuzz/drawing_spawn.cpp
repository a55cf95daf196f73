// A drawing from a peer shown on screen: whatever decodes is spawned into a container,
// tessellated and turned back into records, with any points, sizes and aspect ratios.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "drawing/DrawingWire.h"
#include "drawing/VectorDrawingContainer.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/drawing/QuietCanvas.h"

using namespace scrivora;

namespace {

// Spawning runs no frame: the pen-pressure steps are dropped.
struct Client {
    // The clock comes before the runtime that is built on it, and preferences, devices and hooks
    // before the drawing context that takes them.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    Client() { DrawingSortingLayers::RegisterAll(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client client;
    DrawingDecodeResult result =
        DrawingWire::DecodeDrawing(std::span<const std::uint8_t>(data, size), DrawingKind::Vector);
    // A failed decode leaves no drawing to look at, so the result is tested before the cast. The
    // pointer belongs to result, which must outlive it.
    auto* vector = result ? dynamic_cast<VectorDrawingContainer*>(result.drawing.get()) : nullptr;
    if (vector == nullptr) return 0;
    std::vector<LineInformation> lines = vector->GetLines();
    // Runs once in a 16 by 9 container and once in a square one; the flag passed as !wide changes
    // along with the shape.
    for (bool wide : {true, false}) {
        platform::SceneObject* container = platform::SceneObject::Create(client.runtime, "Container");
        platform::RectTransform::Of(*container).SetSizeDelta(wide ? platform::Vector2{16, 9} : platform::Vector2{8, 8});
        // A fresh copy each round, so the second spawn starts from the decoded lines whatever the
        // first did to its list.
        auto copy = lines;
        for (DrawableElement* element :
             client.drawing.Helpers().SpawnDrawElements(nullptr, copy, *container, 0, !wide, false, true)) {
            // Asked for just to make the mesh get built; an element may have no renderer.
            if (auto* renderer = element->GetGenericRenderer()) (void)renderer->LocalMesh();
            (void)element->ToLineInformation(true, true);
        }
        // Comes after the loop, which still uses the elements spawned into the container. The
        // client lives across inputs, so containers left behind would pile up.
        platform::SceneObject::DestroyImmediate(container);
    }
    return 0;
}
