#pragma once
// An orthographic camera in the scene: it draws the world renderers and the canvases
// bound to it (screen-space-camera canvases whose world camera is View()) onto the screen
// or into a render target. Cameras draw in ascending depth; the first screen camera
// clears with its background colour. The view follows the object's Transform2D position
// when the object has one.
#include <memory>
#include <vector>

#include "platform/render/RenderTarget.h"
#include "platform/runtime/Component.h"
#include "platform/ui/UiCamera.h"

namespace scrivora::platform {

class Camera2D final : public Component {
public:
    Color backgroundColor{0, 0, 0, 1};
    bool clearBackground = true;
    float depth = 0;
    // None: the screen.
    std::shared_ptr<RenderTarget> targetTexture;

    float OrthographicSize() const { return view_.orthographicSize; }
    void SetOrthographicSize(float halfHeightUnits) { view_.orthographicSize = halfHeightUnits; }
    // Screen <-> world conversions; the scene renderer keeps its position and screen size
    // current before each draw (call SyncView() to do it by hand).
    const UiCamera& View() const { return view_; }
    UiCamera& EditView() { return view_; }
    void SyncView(int widthPixels, int heightPixels);

    // Enabled cameras on active objects, in ascending depth (stable).
    static std::vector<Camera2D*> ActiveCameras();
    // The first enabled camera that draws to the screen (the engine's main camera).
    static Camera2D* Main();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    UiCamera view_;
};

}  // namespace scrivora::platform
