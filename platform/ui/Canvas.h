#pragma once
// The root of a drawn and raycast UI tree. A root canvas keeps its RectTransform matched
// to the screen: in overlay mode one UI unit is one pixel divided by the scale factor and
// world coordinates are screen pixels; in screen-space-camera mode the canvas sits
// `planeDistance` in front of its camera and spans the camera's view. A nested canvas
// draws with its parent unless it overrides sorting. Higher sorting orders draw on top and
// receive pointer hits first; overlay canvases are above camera canvases.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"

namespace scrivora::platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera or world-space canvas; none falls back to overlay behaviour.
    const UiCamera* WorldCamera() const { return camera_; }
    void SetWorldCamera(const UiCamera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    // Whether pointer raycasts consider this canvas (the engine's graphic raycaster).
    bool RaycastEnabled() const { return raycastEnabled_; }
    void SetRaycastEnabled(bool on);

    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    // The canvas whose sorting order applies here: self if root or overriding, else the
    // parent canvas's.
    Canvas& SortingCanvas();
    // The camera raycasts and conversions through this canvas use (none for overlay).
    const UiCamera* EventCamera();

    // Matches a root canvas's RectTransform to the screen size and camera.
    void UpdateRootRect();
    // Updates every root canvas's rect and flushes pending layout: what happens before a
    // frame is drawn. Also the "force update canvases" call.
    static void ForceUpdateCanvases();
    static const std::vector<Canvas*>& ActiveCanvases();
    // The enabled canvases that raycast through a camera (not overlay, a camera set): the
    // raycast key reads their cameras, whose fields change unseen.
    static const std::vector<Canvas*>& CameraCanvases();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    // Lists or unlists this canvas among the camera canvases and notes the change.
    void CameraChanged();

    bool enabled_ = false;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    const UiCamera* camera_ = nullptr;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayer_ = "Default";
    bool raycastEnabled_ = true;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace scrivora::platform
