// Spawns presentation strokes as live elements in a container over the client's drawing state.
#include "modes/chain/presentation/PresentationLineSpawner.h"

#include "canvas/display/VectorDrawingContainerExtensions.h"

namespace scrivora {

std::function<void(platform::SceneObject&, const LineInformation&)> PresentationLineSpawner(DrawingContext& drawing) {
    return [&drawing](platform::SceneObject& container, const LineInformation& line) {
        // The round-end screens' use case: the pictures of the curation that follows.
        VectorDrawingContainerExtensions::SpawnShownLine(drawing, container, line,
                                                         CurateablePic_Abstract::UseCase::ChainCurate);
    };
}

}  // namespace scrivora
