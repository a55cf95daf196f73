// Keeps root canvases matched to the screen and lists the live canvases for drawing and raycasts.
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {
// Lists enabled canvases in their runtime's UiRegistry, fits root canvases to the screen and finds
// which canvas supplies the sorting order and the camera. CameraChanged keeps the second list, of
// canvases that raycast through a camera, in step with the enabled state, render mode and camera.
// The late update fits the root before it flushes pending layout, so layout works from the current
// screen size. This empty list stands in when there is no current registry, so callers can loop
// without a check.
const std::vector<Canvas*> kNoCanvases;

// Whether `field` took a new value: the raycast key hears only of real changes.
template <typename T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    UiRegistry* ui = UiRegistry::Current();
    return ui ? ui->canvases : kNoCanvases;
}
const std::vector<Canvas*>& Canvas::CameraCanvases() {
    UiRegistry* ui = UiRegistry::Current();
    return ui ? ui->cameraCanvases : kNoCanvases;
}

void Canvas::OnEnabled() {
    UiRegistry::Of(GetRuntime()).canvases.push_back(this);
    // Must be set before CameraChanged, which lists only enabled canvases.
    enabled_ = true;
    CameraChanged();
    RectTransform::Register(Object(), this);
    UpdateRootRect();
}

void Canvas::OnDisabled() {
    std::erase(UiRegistry::Of(GetRuntime()).canvases, this);
    // Cleared first, so that CameraChanged takes the canvas off the camera list and does not add
    // it back.
    enabled_ = false;
    CameraChanged();
    RectTransform::Unregister(Object(), this);
}

void Canvas::CameraChanged() {
    auto& listed = UiRegistry::Of(GetRuntime()).cameraCanvases;
    // Removing before adding keeps a canvas from being listed twice, but a relisted canvas moves
    // to the end.
    std::erase(listed, this);
    if (enabled_ && renderMode_ != RenderMode::ScreenSpaceOverlay && camera_ != nullptr) listed.push_back(this);
    NoteRaycastInputsChange();
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (Assign(renderMode_, mode)) CameraChanged();
}
void Canvas::SetWorldCamera(const UiCamera* camera) {
    if (Assign(camera_, camera)) CameraChanged();
}
void Canvas::SetSortingOrder(int order) {
    if (Assign(sortingOrder_, order)) NoteRaycastInputsChange();
}
void Canvas::SetOverrideSorting(bool on) {
    if (Assign(overrideSorting_, on)) NoteRaycastInputsChange();
}
void Canvas::SetRaycastEnabled(bool on) {
    if (Assign(raycastEnabled_, on)) NoteRaycastInputsChange();
}

void Canvas::OnLateUpdate() {
    UpdateRootRect();
    LayoutRebuilder::FlushPending();
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors are ignored and the old one stays, because UpdateRootRect
    // divides by it. The rect itself changes only at the next UpdateRootRect.
    if (factor > 0) scaleFactor_ = factor;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Object().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        // Keeps overwriting root up to the top of the tree, so the outermost active canvas wins.
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) root = c;
    }
    return *root;
}

Canvas& Canvas::SortingCanvas() {
    if (overrideSorting_ || IsRootCanvas()) return *this;
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        auto* c = o->GetComponent<Canvas>();
        // Unlike RootCanvas, this stops at the nearest match: below an overriding canvas, its
        // order applies and not the root's.
        if (c && c->IsActiveAndEnabled() && (c->overrideSorting_ || c->IsRootCanvas())) return *c;
    }
    return *this;
}

const UiCamera* Canvas::EventCamera() {
    // The root's mode and camera decide; those set on a nested canvas are not consulted.
    Canvas& root = RootCanvas();
    return root.renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : root.camera_;
}

void Canvas::UpdateRootRect() {
    if (!IsRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform& rt = RectTransform::Of(Object());
    const Vector2 screen = ScreenSettings::Main().SizePixels();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    // Size and scale cancel out: a 1920 x 1080 screen at factor 2 gives 960 x 540 units, and the
    // local scale of 2 in overlay mode brings them back to 1920 x 1080 pixels.
    rt.SetSizeDelta(screen / scaleFactor_);
    rt.SetLocalEulerAngles({});
    if (renderMode_ == RenderMode::ScreenSpaceCamera && camera_ != nullptr) {
        const float scale = camera_->UnitsPerPixel() * scaleFactor_;
        const Vector3 p = camera_->position;
        rt.SetAnchoredPosition3D({p.x, p.y, p.z + planeDistance_});
        rt.SetLocalScale({scale, scale, scale});
    } else {
        rt.SetAnchoredPosition3D({screen.x * 0.5f, screen.y * 0.5f, 0});
        rt.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    }
}

void Canvas::ForceUpdateCanvases() {
    // Loops over a copy, so a change to the registry's list during the updates cannot invalidate
    // the iteration.
    for (Canvas* c : std::vector<Canvas*>(ActiveCanvases())) c->UpdateRootRect();
    LayoutRebuilder::FlushPending();
}

}  // namespace scrivora::platform
