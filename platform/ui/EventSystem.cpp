// Dispatches pointer, drag, drop and scroll events from raycasts; objects are re-read through
// handles after each dispatch, since a handler may destroy them.
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {

// Turns each frame's mouse and touch state into UI events. Every pointer keeps its own
// PointerEventData in pointers_ between frames, with the mouse buttons under negative ids and
// touches under their finger ids. A frame raycasts a pointer, then runs press and release, hover,
// and drag in that order, so later steps rely on the objects the press recorded. Only the most
// recently enabled system does this work, and the selected object gets its update after the
// pointers.
constexpr int kMouseLeftId = -1, kMouseRightId = -2, kMouseMiddleId = -3;

// Calls one interface method on the object's handlers. Callers may pass null, for instance when
// nothing was selected.
template <typename T, typename E, typename Method>
void Send(SceneObject* object, E& data, Method method) {
    ExecuteEvents::Execute<T>(object, [&](T& h) { (h.*method)(data); });
}

}  // namespace

// The list works as a stack: disabling the newest system hands control back to the one enabled
// before it.
EventSystem* EventSystem::Current() {
    UiRegistry* ui = UiRegistry::Current();
    return ui && !ui->eventSystems.empty() ? ui->eventSystems.back() : nullptr;
}

void EventSystem::OnEnabled() { UiRegistry::Of(GetRuntime()).eventSystems.push_back(this); }

void EventSystem::OnDisabled() {
    // Removed first, so handlers receiving the exits below no longer find this system through
    // Current().
    std::erase(UiRegistry::Of(GetRuntime()).eventSystems, this);
    for (auto& [id, data] : pointers_) HandleEnterExit(data, nullptr);
}

void EventSystem::OnUpdate() {
    if (Current() != this) return;
    Process();
}

void EventSystem::Process() {
    if (source_) input_->Update(*source_);
    // Brings the canvases up to date before the raycasts that depend on them.
    Canvas::ForceUpdateCanvases();
    ProcessMouse();
    ProcessTouches();
    // Read after the pointers, so an object selected by this frame's press is updated in the same
    // frame.
    if (SceneObject* selected = selected_.Get()) {
        BaseEventData data;
        data.eventSystem = this;
        Send<IUpdateSelectedHandler>(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

PointerEventData& EventSystem::Pointer(int id, MouseButton button) {
    // The button is fixed when the pointer is created; later calls return the existing record with
    // its press and hover state.
    auto [it, inserted] = pointers_.try_emplace(id);
    if (inserted) {
        it->second.pointerId = id;
        it->second.button = button;
        it->second.eventSystem = this;
    }
    return it->second;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (selecting_) return;  // a select handler selecting again would recurse
    if (object == selected_.Get()) return;
    selecting_ = true;
    BaseEventData data;
    data.eventSystem = this;
    // The old object hears OnDeselect while it is still the selected one; OnSelect comes after the
    // switch. Passing null just clears the selection.
    Send<IDeselectHandler>(selected_.Get(), data, &IDeselectHandler::OnDeselect);
    selected_ = Handle<SceneObject>(object);
    Send<ISelectHandler>(object, data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const {
    UiRaycaster::RaycastAll(pointer.position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, data] : pointers_)
        if (data.pointerEnter) return true;
    return false;
}

const PointerEventData* EventSystem::MousePointer() const {
    auto it = pointers_.find(kMouseLeftId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// The left pointer carries the position, hover and scroll for the whole mouse; the other buttons
// copy from it and add only their own press and drag.
void EventSystem::ProcessMouse() {
    const Input& in = *input_;
    PointerEventData& left = Pointer(kMouseLeftId, MouseButton::Left);
    const Vector2 position = in.MousePosition();
    // Must come before the position is overwritten, as it needs last frame's value.
    left.delta = position - left.position;
    left.position = position;
    left.scrollDelta = in.MouseScrollDelta();
    const bool present = in.MousePresent();
    bool buttonChanged = false;
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        buttonChanged = buttonChanged || in.GetMouseButtonDown(button) || in.GetMouseButtonUp(button);
    // The previous raycast is reused while the mouse rests and nothing that feeds the raycast has
    // changed. A change of position, button, scroll, presence or inputs key forces a new one.
    MouseRaycast& last = lastMouseRaycast_;
    // A hit object that went away is looked for again, whatever the key says.
    const bool stillStanding = last.valid && !buttonChanged && last.present == present && last.position == position &&
                               left.scrollDelta == Vector2{} &&
                               last.hitObject == static_cast<bool>(left.pointerCurrentRaycast.object);
    const std::uint64_t inputs = RaycastInputsKey();
    if (!stillStanding || inputs != last.inputs) {
        // An absent mouse gets an empty hit, which makes ProcessMove send the exits.
        left.pointerCurrentRaycast = present ? UiRaycaster::RaycastTop(position) : RaycastResult{};
        last = {true, present, static_cast<bool>(left.pointerCurrentRaycast.object), position, inputs};
    }

    ProcessPress(left, in.GetMouseButtonDown(MouseButton::Left), in.GetMouseButtonUp(MouseButton::Left));
    ProcessMove(left);
    ProcessDrag(left);

    const std::pair<int, MouseButton> others[] = {{kMouseRightId, MouseButton::Right},
                                                  {kMouseMiddleId, MouseButton::Middle}};
    for (auto [id, button] : others) {
        PointerEventData& data = Pointer(id, button);
        data.delta = left.delta;
        data.position = left.position;
        data.scrollDelta = {};
        data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        // With the hover copied over, a right or middle press does not send the enter events a
        // second time.
        data.pointerEnter = left.pointerEnter;
        ProcessPress(data, in.GetMouseButtonDown(button), in.GetMouseButtonUp(button));
        ProcessDrag(data);
    }

    if (left.scrollDelta.x != 0 || left.scrollDelta.y != 0) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.pointerCurrentRaycast.object.Get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(left); });
    }
}

void EventSystem::ProcessTouches() {
    for (const TouchState& touch : input_->Touches()) {
        PointerEventData& data = Pointer(touch.fingerId, MouseButton::Left);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A new touch has no earlier position to measure from, so its first delta is zero.
        data.delta = pressed ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.pointerCurrentRaycast = UiRaycaster::RaycastTop(touch.position);
        ProcessPress(data, pressed, released);
        if (released) {
            // A lifted finger hovers over nothing, so it exits everything and its record goes.
            // data refers to the erased record from then on, hence the continue.
            HandleEnterExit(data, nullptr);
            pointers_.erase(touch.fingerId);
            continue;
        }
        ProcessMove(data);
        ProcessDrag(data);
    }
}

// Pressing a child of the selected object keeps the selection, since the search climbs to the
// nearest select handler. This only clears; selecting something new is left to others.
void EventSystem::DeselectIfSelectionChanged(SceneObject* current) {
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(current) != selected_.Get()) SetSelectedGameObject(nullptr);
}

// Press and release are separate blocks rather than alternatives, so a tap that starts and ends
// within one frame still gets its down, up and click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    // Re-read through the handle after each dispatch: a handler may destroy the object.
    const Handle<SceneObject> hit = data.pointerCurrentRaycast.object;
    SceneObject* current = hit.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before OnPointerDown, otherwise a selection made by that handler would be cleared
        // again.
        DeselectIfSelectionChanged(current);
        current = hit.Get();
        // Entering happens before the press when the pointer arrived this very frame.
        if (data.pointerEnter.Get() != current) HandleEnterExit(data, current);
        current = hit.Get();

        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        current = hit.Get();
        // An object that handles only clicks still becomes the pressed object, so the release can
        // match it.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const double now = GetRuntime().UnscaledTime();
        // The gap is measured from the preceding press on the same object. With a limit of 0.3
        // seconds, presses at 1.0, 1.2 and 1.4 count 1, 2 and 3, and one at 1.8 starts again at 1.
        if (newPressed && newPressed == data.lastPress.Get() && now - data.clickTime < config.doubleClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = Handle<SceneObject>(newPressed);
        data.lastPress = Handle<SceneObject>(newPressed);
        data.rawPointerPress = Handle<SceneObject>(current);
        // The drag target is chosen at press time and stays the same wherever the pointer goes.
        SceneObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        data.pointerDrag = Handle<SceneObject>(drag);
        // The handler may turn useDragThreshold off here, as ColorPicker does; the next press
        // turns it on again.
        Send<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        Send<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        current = hit.Get();
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        SceneObject* press = data.pointerPress.Get();
        // A click needs the release to land on the same handler that took the press. A drop is
        // considered only when there was no click.
        if (press && press == clickHandler && data.eligibleForClick) {
            Send<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        // Comes after the drop, with the press already cleared but dragging still true.
        if (data.pointerDrag && data.dragging)
            Send<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag.Reset();
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandleEnterExit(data, data.pointerCurrentRaycast.object.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const Vector2 d = data.position - data.pressPosition;
        const float threshold = config.dragThresholdPixels;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag. OnDrag then follows OnBeginDrag in the same frame.
        if (!data.useDragThreshold || d.x * d.x + d.y * d.y >= threshold * threshold) {
            Send<IBeginDragHandler>(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Dragging something else than what took the press cancels that press (no click).
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        Send<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    Send<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Sends exits and enters for the whole ancestor chain, so a parent stays hovered while the pointer
// moves among its children. Going from A/B/C to A/D exits C and B and enters D, while A hears
// nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    std::erase_if(data.hovered, [](const Handle<SceneObject>& h) { return !h; });
    if (newEnter == nullptr) {
        // Iterates a copy, because a handler may change the hovered list while the exits go out.
        for (auto& h : std::vector<Handle<SceneObject>>(data.hovered))
            Send<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        data.pointerEnter.Reset();
        return;
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Exit what is no longer an ancestor-or-self of the new object, enter what is new.
    std::vector<SceneObject*> chain;
    for (SceneObject* o = newEnter; o != nullptr; o = o->Parent()) chain.push_back(o);
    auto inChain = [&](SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    for (auto& h : std::vector<Handle<SceneObject>>(data.hovered)) {
        if (SceneObject* o = h.Get(); o && !inChain(o))
            Send<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    }
    std::vector<Handle<SceneObject>> previous = std::move(data.hovered);
    data.hovered.clear();
    data.pointerEnter = Handle<SceneObject>(newEnter);
    // Runs from the innermost object to the root, and hovered is rebuilt in that order.
    for (SceneObject* o : chain) {
        const bool wasHovered =
            std::any_of(previous.begin(), previous.end(), [&](const Handle<SceneObject>& h) { return h.Get() == o; });
        if (!wasHovered) Send<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
}

const UiCamera* PointerEventData::EnterEventCamera() const {
    Canvas* c = pointerCurrentRaycast.canvas.Get();
    return c ? c->EventCamera() : nullptr;
}

// Tied to the canvas that was pressed, so a drag keeps converting positions with the same canvas's
// camera even over another canvas.
const UiCamera* PointerEventData::PressEventCamera() const {
    Canvas* c = pointerPressRaycast.canvas.Get();
    return c ? c->EventCamera() : nullptr;
}

}  // namespace scrivora::platform
