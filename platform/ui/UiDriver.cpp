#include "platform/ui/UiDriver.h"

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

SceneObject* UiDriver::Find(SceneObject& root, std::string_view path) {
    SceneObject* current = &root;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        current = current->FindChild(name);
    }
    return current;
}

Vector2 UiDriver::ScreenCenter(const RectTransform& rect) {
    const Vector3 world = rect.TransformPoint({rect.GetRect().Center().x, rect.GetRect().Center().y, 0});
    Canvas* canvas = rect.Object().GetComponentInParent<Canvas>(true);
    const UiCamera* camera = canvas ? canvas->EventCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

void UiDriver::Click(ScriptedInputSource& script, const RectTransform& target) { script.Click(ScreenCenter(target)); }

void UiDriver::DragBetween(ScriptedInputSource& script, const RectTransform& from, const RectTransform& to, int steps) {
    script.Drag(ScreenCenter(from), ScreenCenter(to), steps);
}

}  // namespace scrivora::platform
