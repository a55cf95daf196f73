// Wheel and touch scrolling of sliders, stacked per client so the most recently enabled one takes
// the wheel.
#include "ui/forms/sliders/SliderMouseWheel.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/ScrollRect.h"

namespace scrivora {

// Turns wheel and touch movement into slider changes, limited to an optional area of the screen.
// Components push themselves on a stack in the shared FormsContext when enabled and leave it when
// disabled, with separate stacks for wheel and drag. Every OnUpdate first checks that its
// component is on top, so the others stay idle until those above them leave.
bool PointerInArea(const platform::RectTransform& area, platform::Vector2 screen, const platform::UiCamera* camera) {
    platform::Vector2 local;
    if (!area.ScreenPointToLocalPoint(screen, camera, local)) return false;
    const platform::Rect rect = area.GetRect();
    return rect.x <= local.x && local.x < rect.x + rect.width && rect.y <= local.y && local.y < rect.y + rect.height;
}

namespace {

// Drops destroyed entries; gives whether `self` is the most recently enabled one.
template <typename T>
bool IsTopOfStack(std::vector<platform::Handle<T>>& stack, const T* self) {
    // Without this, a destroyed component left at the back would match no live one, and nothing
    // below it would get input.
    stack.erase(std::remove_if(stack.begin(), stack.end(), [](const auto& h) { return !h; }), stack.end());
    return !stack.empty() && stack.back().Get() == self;
}

template <typename T>
void Leave(std::vector<platform::Handle<T>>& stack, const T* self) {
    // Removes the entry wherever it stands, since a component may be disabled while others are
    // still above it.
    stack.erase(std::remove_if(stack.begin(), stack.end(), [&](const auto& h) { return !h || h.Get() == self; }),
                stack.end());
}

}  // namespace

void SliderMouseWheel::OnEnabled() { context_.wheelStack.emplace_back(this); }
void SliderMouseWheel::OnDisabled() { Leave(context_.wheelStack, this); }

void SliderMouseWheel::OnUpdate() {
    if (!IsTopOfStack(context_.wheelStack, this) || !input_.MousePresent()) return;
    auto* slider = Object().GetComponent<platform::Slider>();
    if (slider == nullptr) return;
    if (auto* area = EffectiveArea.Get(); area != nullptr && !PointerInArea(*area, input_.MousePosition(), camera_)) {
        return;
    }
    const float scroll = input_.MouseScrollDelta().y;
    if (scroll != 0) slider->SetValue(slider->Value() + scroll * Coefficient);
}

void SliderDrag::OnStarted() {
    // Entries that are already set win; otherwise the content of the scroll view around the area
    // is used.
    if (Entries || !EffectiveArea) return;
    if (auto* scroll = EffectiveArea->Object().GetComponentInParent<platform::ScrollRect>(true))
        Entries = scroll->content;
}

void SliderDrag::OnEnabled() { context_.dragStack.emplace_back(this); }
void SliderDrag::OnDisabled() { Leave(context_.dragStack, this); }

void SliderDrag::OnUpdate() {
    if (!IsTopOfStack(context_.dragStack, this) || input_.TouchCount() == 0) return;
    auto* slider = Object().GetComponent<platform::Slider>();
    if (slider == nullptr) return;
    const auto& touch = input_.Touches().front();
    if (auto* area = EffectiveArea.Get(); area != nullptr && !PointerInArea(*area, touch.position, camera_)) return;
    // Dividing by the content height turns pixels into a share of the content. A 50 pixel move
    // over entries 1000 high with Coff -1.1 changes the value by 50 * 0.001 * -1.1 = -0.055.
    // Without Entries the pixels count in full.
    const float k = Entries ? 1.0f / Entries->Height() : 1.0f;
    if (touch.deltaPosition.y != 0) slider->SetValue(slider->Value() + touch.deltaPosition.y * k * Coff);
}

}  // namespace scrivora
