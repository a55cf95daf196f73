// Scrolls one fixed step per frame of wheel movement, whatever the wheel's magnitude.
#include "ui/scaling/BetterScrollRect.h"

#include <limits>

#include "platform/ui/EventSystem.h"

namespace scrivora {

using namespace platform;

// Without an input the wheel counts as still, so OnScroll then lets the event system's events
// through.
bool BetterScrollRect::WheelMoving() const {
    if (input_ == nullptr) return false;
    const Vector2 wheel = input_->MouseScrollDelta();
    return wheel.x != 0 || wheel.y != 0;
}

void BetterScrollRect::OnUpdate() {
    if (!isMouseOver_ || !WheelMoving()) return;
    PointerEventData e;
    e.eventSystem = EventSystem::Current();
    e.scrollDelta = {0, input_->MouseScrollDelta().y};
    // Lifted only around this call. The wheel is moving at this point, so with the flag still set
    // OnScroll would drop this event as well.
    swallowMouseWheelScrolls_ = false;
    OnScroll(e);
    swallowMouseWheelScrolls_ = true;
}

void BetterScrollRect::OnScroll(PointerEventData& e) {
    if (WheelMoving() && swallowMouseWheelScrolls_) return;
    // Only the sign of the delta matters: 1 and 120 both become one scrollSensitivity. A vertical
    // delta of zero is passed on unchanged.
    const float tiny = std::numeric_limits<float>::denorm_min();
    if (e.scrollDelta.y < -tiny) {
        e.scrollDelta = {0, -scrollSensitivity};
    } else if (e.scrollDelta.y > tiny) {
        e.scrollDelta = {0, scrollSensitivity};
    }
    ScrollRect::OnScroll(e);
}

}  // namespace scrivora
