#pragma once
// Test seam: finds UI objects by name path and drives them through a scripted input as a
// player would (the pointer goes to the object's centre on screen), so screen tests need
// no coordinates. Also usable from a debug console.
#include <string_view>

#include "platform/ui/InputSource.h"

namespace scrivora::platform {

class SceneObject;
class RectTransform;

class UiDriver {
public:
    // "Panel/Buttons/OK": each part names a direct child, searched from `root`. Inactive
    // objects are found too. Null when a part is missing.
    static SceneObject* Find(SceneObject& root, std::string_view path);
    // The first object named `name` at any depth under `root` (root included), depth
    // first in child order. With `activeOnly`, inactive objects and everything under them
    // are skipped, so only what is shown is found. Null when there is none.
    static SceneObject* FindByName(SceneObject& root, std::string_view name, bool activeOnly = false);

    // The screen position (pixels) of a rect's centre, through its canvas's camera.
    static Vector2 ScreenCenter(const RectTransform& rect);
    // The screen position of a point of the rect given in its own 0..1 square (0,0 bottom left).
    static Vector2 ScreenPointAt(const RectTransform& rect, Vector2 normalized);

    // Appends a click (two frames) or a drag to `target`'s centre to the script.
    static void Click(ScriptedInputSource& script, const RectTransform& target);
    static void DragBetween(ScriptedInputSource& script, const RectTransform& from, const RectTransform& to, int steps);
};

}  // namespace scrivora::platform
