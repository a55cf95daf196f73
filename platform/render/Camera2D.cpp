// The orthographic camera and the registry of live cameras the renderer draws with.
#include "platform/render/Camera2D.h"

#include <algorithm>

#include "platform/render/Transform2D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {
std::vector<Camera2D*>& Registry() {
    static std::vector<Camera2D*> cameras;
    return cameras;
}
}  // namespace

void Camera2D::SyncView(int widthPixels, int heightPixels) {
    view_.screenSizePixels = {float(widthPixels), float(heightPixels)};
    if (const auto* t = Object().GetComponent<Transform2D>()) {
        const Vector3 p = t->WorldPosition();
        view_.position = {p.x, p.y, view_.position.z};
    }
}

std::vector<Camera2D*> Camera2D::ActiveCameras() {
    std::vector<Camera2D*> cameras = Registry();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera2D* a, const Camera2D* b) { return a->depth < b->depth; });
    return cameras;
}

Camera2D* Camera2D::Main() {
    for (Camera2D* camera : ActiveCameras())
        if (!camera->targetTexture) return camera;
    return nullptr;
}

void Camera2D::OnEnabled() { Registry().push_back(this); }
void Camera2D::OnDisabled() { std::erase(Registry(), this); }

}  // namespace scrivora::platform
