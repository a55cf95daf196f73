// Binds canvases to the scene's main camera, again after every scene load.
#include "ui/scaling/CameraBinding.h"

#include <string>
#include <utility>

#include "platform/render/Camera2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasScaler.h"

namespace scrivora {

using namespace platform;

// The result points at the camera's own view, so it is tied to that camera's life. It is null only
// when no active camera has the tag and there is no main camera either.
const UiCamera* CameraHelper::GetCamera(const std::string& tag) {
    for (auto* camera : Camera2D::ActiveCameras()) {
        if (camera->Object().HasTag(tag)) return &camera->View();
    }
    auto* main = Camera2D::Main();
    return main != nullptr ? &main->View() : nullptr;
}

void CameraHelper::SetCamera(Canvas& canvas, const UiCamera& camera) {
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    // Gives 999.99, just inside the far plane at 1000, so the canvas lies behind nearer scene
    // content without being clipped.
    canvas.SetPlaneDistance(kFarClipPlane - 0.01f);
}

void ReAssignCamera::OnCreated() {
    myRootCanvas_ = Handle<Canvas>(Object().GetComponent<Canvas>());
    if (ConfigureCanvasScaler) {
        if (auto* scaler = Object().GetComponent<CanvasScaler>()) Scaler.ApplyTo(*scaler);
    }
}

// Binds at once for the scene that is already there, then subscribes for later ones. The scoped
// subscription holds this object and is ended in OnDestroyed.
void ReAssignCamera::OnStarted() {
    Bind();
    sceneLoaded_ = Event<Scene&, LoadSceneMode>::Scoped(scenes_.SceneLoaded, [this](Scene&, LoadSceneMode) { Bind(); });
}

void ReAssignCamera::Bind() {
    const UiCamera* camera = CameraHelper::GetCamera(CameraHelper::CamTypeToTag(renderMode));
    // Without a camera nothing is changed, the sorting order and layer included; the next scene
    // load tries again.
    if (camera == nullptr) return;
    // Passing true takes in inactive canvases, so they are already bound when they are switched
    // on. The order and layer below go to the canvas on this object alone.
    for (auto* canvas : Object().GetComponentsInChildren<Canvas>(true)) CameraHelper::SetCamera(*canvas, *camera);
    if (auto* canvas = myRootCanvas_.Get()) {
        if (AdjustLayer) canvas->SetSortingOrder(LayerToSet);
        if (AdjustSortingLayer) {
            std::string name = SortingLayers::IDToName(SortingLayer);
            canvas->SetSortingLayerName(name.empty() ? "Default" : std::move(name));
        }
    }
}

void ReAssignCameras::FetchCanvasses() {
    Canvasses.clear();
    for (auto* canvas : Object().GetComponentsInChildren<Canvas>(true)) Canvasses.emplace_back(canvas);
}

void ReAssignCameras::OnEnabled() {
    // The list is filled only when empty, so one that was set beforehand is kept. Canvases added
    // later are not picked up until FetchCanvasses is called.
    if (Canvasses.empty()) {
        FetchCanvasses();
        ReassignCamera();
    }
    ReassignCamera();
}

void ReAssignCameras::ReassignCamera() {
    auto* main = Camera2D::Main();
    if (main == nullptr) return;
    for (const auto& handle : Canvasses) {
        // Handles whose canvas has been destroyed yield null and are skipped.
        if (auto* canvas = handle.Get()) CameraHelper::SetCamera(*canvas, main->View());
    }
}

}  // namespace scrivora
