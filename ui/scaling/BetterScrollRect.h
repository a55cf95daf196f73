#pragma once
// A scroll view that scrolls one fixed step (its scroll sensitivity) per frame of mouse
// wheel movement over it, whatever the wheel's magnitude: it builds its own wheel event
// each frame and drops the event system's wheel events while the wheel moves.
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScrollRect.h"

namespace scrivora {

class BetterScrollRect : public platform::ScrollRect,
                         public platform::IPointerEnterHandler,
                         public platform::IPointerExitHandler {
public:
    // The input the wheel is read from (the event system's); outlives this view.
    void SetInput(platform::Input* input) { input_ = input; }

    void OnPointerEnter(platform::PointerEventData&) override { isMouseOver_ = true; }
    void OnPointerExit(platform::PointerEventData&) override { isMouseOver_ = false; }
    void OnScroll(platform::PointerEventData& e) override;

protected:
    void OnUpdate() override;

private:
    bool WheelMoving() const;

    platform::Input* input_ = nullptr;
    bool isMouseOver_ = false;
    bool swallowMouseWheelScrolls_ = true;
};

}  // namespace scrivora
