// Spawns presentation strokes as live elements in a container over the client's drawing state.
#include "modes/chain/presentation/PresentationLineSpawner.h"

#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"

namespace scrivora {

std::function<void(platform::SceneObject&, const LineInformation&)> PresentationLineSpawner(DrawingContext& drawing) {
    return [&drawing](platform::SceneObject& container, const LineInformation& line) {
        DrawableElement* element = nullptr;
        drawing.Helpers().SpawnDrawElement(element, nullptr, line, container, 0, true);
    };
}

}  // namespace scrivora
