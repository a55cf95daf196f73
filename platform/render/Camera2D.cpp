// The orthographic camera, and the live cameras of the current runtime the renderer draws with.
#include "platform/render/Camera2D.h"

#include <algorithm>

#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {

void Camera2D::SyncView(int widthPixels, int heightPixels) {
    view_.screenSizePixels = {float(widthPixels), float(heightPixels)};
    if (const auto* t = Object().GetComponent<Transform2D>()) {
        const Vector3 p = t->WorldPosition();
        // Only x and y follow the object. The z value stays as set through EditView(), and so does
        // the whole position when there is no Transform2D.
        view_.position = {p.x, p.y, view_.position.z};
    }
}

std::vector<Camera2D*> Camera2D::ActiveCameras() {
    UiRegistry* ui = UiRegistry::Current();
    if (ui == nullptr) return {};
    // Sorting a copy leaves the registry in the order the cameras were enabled, and the stable
    // sort falls back on that order for equal depths.
    std::vector<Camera2D*> cameras = ui->cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera2D* a, const Camera2D* b) { return a->depth < b->depth; });
    return cameras;
}

Camera2D* Camera2D::Main() {
    for (Camera2D* camera : ActiveCameras())
        if (!camera->targetTexture) return camera;
    return nullptr;
}

void Camera2D::OnEnabled() { UiRegistry::Of(GetRuntime()).cameras.push_back(this); }
// Pairs with the push_back in OnEnabled. The registry holds bare pointers, so an entry left behind
// could outlive its camera.
void Camera2D::OnDisabled() { std::erase(UiRegistry::Of(GetRuntime()).cameras, this); }

}  // namespace scrivora::platform
