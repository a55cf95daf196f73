#pragma once
// What the event system hands to event handlers about one pointer (the mouse, one of its
// buttons, or a touch): positions, the objects it is over, pressed and dragging, and the
// raycast hits at press time and now.
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/ui/KeyCode.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class SceneObject;
class Graphic;
class Canvas;
class EventSystem;
class UiCamera;

struct RaycastResult {
    Handle<SceneObject> object;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // the canvas that sorts this hit
    int sortingOrder = 0;
    int depth = 0;         // draw order inside its canvas (higher is on top)
    int index = 0;         // position in the sorted result list
    int displayIndex = 0;  // the display the canvas is on (one display here)
    float distance = 0;    // from the camera (0 for overlay canvases)
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool IsValid() const { return static_cast<bool>(object); }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = -1;  // -1/-2/-3 mouse buttons, >= 0 touches
    MouseButton button = MouseButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<SceneObject> pointerEnter;     // object the pointer is over (the hit object)
    Handle<SceneObject> pointerPress;     // object that took the press
    Handle<SceneObject> rawPointerPress;  // hit object at press time
    Handle<SceneObject> pointerDrag;      // object receiving drag events
    Handle<SceneObject> lastPress;
    std::vector<Handle<SceneObject>> hovered;  // the hit object and its ancestors
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // The camera to convert this pointer's position for the current hit.
    const UiCamera* EnterEventCamera() const;
    const UiCamera* PressEventCamera() const;
};

}  // namespace scrivora::platform
