#pragma once
// The presentation's replay spawner over the client's drawing state: each stroke is
// spawned as the curation and ending pictures spawn theirs, so a replayed drawing ends
// looking like the same drawing on those screens.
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
