#pragma once
// Turns input into UI events each frame: raycasts the mouse and each touch, sends pointer
// enter/exit, down/up/click, drag begin/drag/end, drop and scroll to handler interfaces
// (EventHandlers.h), keeps the selected object (select/deselect, and update-selected every
// frame so text inputs can read the keyboard). The last enabled event system is Current().
//
// Input: with an input source set, the event system updates its Input at the start of its
// own update; otherwise the window backend updates Input::Main() before each frame.
#include <cstdint>
#include <map>

#include "platform/runtime/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Input.h"

namespace scrivora::platform {

struct EventSystemConfig {
    float dragThresholdPixels = 10.0f;
    double doubleClickSeconds = 0.3;
};

class EventSystem final : public Component {
public:
    static EventSystem* Current();

    EventSystemConfig config;

    void SetInput(Input* input) { input_ = input ? input : &Input::Main(); }
    Input& GetInput() const { return *input_; }
    // Pull events from `source` each frame (tests use a ScriptedInputSource).
    void SetInputSource(InputSource* source) { source_ = source; }

    SceneObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(SceneObject* object);
    bool AlreadySelecting() const { return selecting_; }

    // Every UI graphic under the pointer, topmost first.
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;

    // The mouse (or a touch) is over a UI graphic.
    bool IsPointerOverGameObject() const;
    const PointerEventData* MousePointer() const;

    // One step of event processing (OnUpdate calls it; tests may call it directly).
    void Process();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    PointerEventData& Pointer(int id, MouseButton button);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void DeselectIfSelectionChanged(SceneObject* current);

    Input* input_ = &Input::Main();
    InputSource* source_ = nullptr;
    Handle<SceneObject> selected_;
    bool selecting_ = false;
    std::map<int, PointerEventData> pointers_;
    // The mouse's last raycast, kept while the pointer stands still, no button or wheel
    // moves and nothing the raycast reads changes (RaycastInputs.h).
    struct MouseRaycast {
        bool valid = false;
        bool present = false;
        bool hitObject = false;
        Vector2 position;
        std::uint64_t inputs = 0;
    };
    MouseRaycast lastMouseRaycast_;
};

}  // namespace scrivora::platform
