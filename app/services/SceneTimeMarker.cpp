// Adds the frame's game time to the session counter of the scene this component lives in.
#include "app/services/SceneTimeMarker.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

void SceneTimeMarker::OnUpdate() {
    const platform::Scene* scene = Object().GetScene();
    if (scene == nullptr) return;
    stats_.AddFloat(scene->Name(), static_cast<float>(GetRuntime().DeltaTime()));
}

}  // namespace scrivora
