#pragma once
// The round-end screens' stroke spawner over the client's drawing state: each stroke
// becomes a live element in the given container, above everything else there.
#include <functional>

#include "drawing/LineInformation.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class DrawingContext;

// For ChainPresentationServices::spawnLine; `drawing` must outlive the screens.
std::function<void(platform::SceneObject&, const LineInformation&)> PresentationLineSpawner(DrawingContext& drawing);

}  // namespace scrivora
