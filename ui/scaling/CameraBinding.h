#pragma once
// Binds canvases to the scene's main camera, also again after every scene load (a new
// scene brings a new camera).
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "ui/scaling/ConfigureCanvas.h"

namespace scrivora {

class CameraHelper {
public:
    enum class TalvenCameraType { MainCamera = 0 };
    // Far clip plane of the scene cameras; a bound canvas sits just in front of it.
    static constexpr float kFarClipPlane = 1000.0f;

    static std::string CamTypeToTag(TalvenCameraType) { return "MainCamera"; }
    // The first active camera whose object has `tag`, else the main camera (maybe none).
    static const platform::UiCamera* GetCamera(const std::string& tag);
    static void SetCamera(platform::Canvas& canvas, const platform::UiCamera& camera);
};

class ReAssignCamera : public platform::Component {
public:
    // `scenes` is the runtime's scene manager; it outlives this component.
    explicit ReAssignCamera(platform::SceneManager& scenes) : scenes_(scenes) {}

    CameraHelper::TalvenCameraType renderMode = CameraHelper::TalvenCameraType::MainCamera;
    bool AdjustLayer = false;
    int LayerToSet = 0;
    bool AdjustSortingLayer = false;
    int SortingLayer = 0;
    bool ConfigureCanvasScaler = true;
    CanvasScalerSettings Scaler;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override { sceneLoaded_.Reset(); }

private:
    void Bind();

    platform::SceneManager& scenes_;
    platform::Event<platform::Scene&, platform::LoadSceneMode>::Scoped sceneLoaded_;
    platform::Handle<platform::Canvas> myRootCanvas_;
};

class ReAssignCameras : public platform::Component {
public:
    std::vector<platform::Handle<platform::Canvas>> Canvasses;

    // Binds each listed canvas that exists to the current main camera, when there is one.
    void ReassignCamera();
    void FetchCanvasses();

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
