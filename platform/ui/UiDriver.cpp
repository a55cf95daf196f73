// Finds UI objects by name path and clicks or drags them through scripted input at their screen
// centre.
#include "platform/ui/UiDriver.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

// Resolves scene objects by name and turns points of a rect into screen pixels for scripted input.
// Click and DragBetween work out their positions at the moment they are called, so an object that
// moves before the script plays is not followed. Both go through ScreenCenter, which is
// ScreenPointAt for the middle of the rect.
SceneObject* UiDriver::Find(SceneObject& root, std::string_view path) {
    SceneObject* current = &root;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B/" finds the same object as "A/B", and an empty path
        // gives the root itself.
        if (name.empty()) continue;
        current = current->FindChild(name);
    }
    return current;
}

SceneObject* UiDriver::FindByName(SceneObject& root, std::string_view name, bool activeOnly) {
    if (activeOnly && !root.ActiveInHierarchy()) return nullptr;
    if (root.Name() == name) return &root;
    for (SceneObject* child : root.Children()) {
        if (SceneObject* found = FindByName(*child, name, activeOnly)) return found;
    }
    return nullptr;
}

Vector2 UiDriver::ScreenCenter(const RectTransform& rect) { return ScreenPointAt(rect, {0.5f, 0.5f}); }

Vector2 UiDriver::ScreenPointAt(const RectTransform& rect, Vector2 normalized) {
    const Rect r = rect.GetRect();
    // The fraction is measured from the rect's corner in local space: with x -50 and width 100,
    // 0.5 lands on 0.
    const Vector3 world = rect.TransformPoint({r.x + r.width * normalized.x, r.y + r.height * normalized.y, 0});
    Canvas* canvas = rect.Object().GetComponentInParent<Canvas>(true);
    // Without a camera, world units already are pixels and the point is returned unprojected.
    const UiCamera* camera = canvas ? canvas->EventCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

void UiDriver::Click(ScriptedInputSource& script, const RectTransform& target) { script.Click(ScreenCenter(target)); }

void UiDriver::DragBetween(ScriptedInputSource& script, const RectTransform& from, const RectTransform& to, int steps) {
    script.Drag(ScreenCenter(from), ScreenCenter(to), steps);
}

}  // namespace scrivora::platform
