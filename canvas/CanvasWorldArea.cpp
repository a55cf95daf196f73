// Fits a canvas's world area under its UI frame through the main camera; a control over the area
// takes the press.
#include "canvas/CanvasWorldArea.h"

#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableSurface.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/render/Camera2D.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {

// The mapping functions below fetch their view here, so each of them works with the current screen
// size even after a resize. The pointer refers to the camera's own view, so use it right away
// instead of keeping it.
const platform::UiCamera* SyncedMainView() {
    platform::Camera2D* camera = platform::Camera2D::Main();
    if (camera == nullptr) return nullptr;
    const platform::Vector2 size = platform::ScreenSettings::Main().SizePixels();
    camera->SyncView(static_cast<int>(size.x), static_cast<int>(size.y));
    return &camera->View();
}

// Maps two opposite corners, bottom left and top right, and takes their midpoint and difference:
// (-8, -4.5) and (8, 4.5) give centre (0, 0) and size 16 x 9. An area without width or height
// returns false, with the outputs already written.
bool WorldBoxOf(const platform::RectTransform& area, platform::Vector2& centre, platform::Vector2& size) {
    const platform::UiCamera* view = SyncedMainView();
    if (view == nullptr) return false;
    const auto corners = area.WorldCorners();
    const platform::Vector3 bl = view->ScreenToWorldPoint({corners[0].x, corners[0].y, 0});
    const platform::Vector3 tr = view->ScreenToWorldPoint({corners[2].x, corners[2].y, 0});
    centre = {(bl.x + tr.x) / 2, (bl.y + tr.y) / 2};
    size = {tr.x - bl.x, tr.y - bl.y};
    return size.x > 0 && size.y > 0;
}

// Created without a parent, so its position is not relative to another object.
platform::SceneObject& WorldArea(platform::Runtime& runtime, const std::string& name) {
    platform::SceneObject* object = platform::SceneObject::Create(runtime, name);
    platform::RectTransform::Of(*object).SetSizeDelta({16, 9});
    return *object;
}

bool FitToWorldBox(const platform::RectTransform* area, platform::SceneObject* object) {
    platform::Vector2 centre, size;
    // The null checks come first because WorldBoxOf takes a reference; nothing on the object
    // changes until the box is known.
    if (area == nullptr || object == nullptr || !WorldBoxOf(*area, centre, size)) return false;
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return true;
}

bool PointerOverSurface(DrawModule& canvas, const DrawableSurface* surface, platform::Vector2& world) {
    const platform::UiCamera* view = SyncedMainView();
    platform::Vector2 screen;
    if (surface == nullptr || view == nullptr || !canvas.GetContext().Input().PointerPositionScreen(screen))
        return false;
    // A control over the area (a prompt, a tool) takes the press, not the canvas.
    if (!surface->ContainsPoint(screen, view) || canvas.GetContext().Helpers().IsLineBlocked()) return false;
    // `world` is written only once every check has passed.
    const platform::Vector3 p = view->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {p.x, p.y};
    return true;
}

}  // namespace scrivora
