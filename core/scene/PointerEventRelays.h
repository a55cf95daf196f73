#pragma once
// Components that pass one kind of pointer event of the UI element they sit on to the
// callbacks configured on them: first `Triggers` (no arguments), then `Forwards` (the
// event data, unchanged). They do not mark the event as used, filter nothing and keep no
// state; a disabled relay receives nothing (the event system skips it). Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {

class TalvenEventHandler : public platform::Component {
public:
    platform::Event<> Triggers;
    platform::Event<platform::PointerEventData&> Forwards;

protected:
    void Relay(platform::PointerEventData& e) {
        Triggers.Invoke();
        Forwards.Invoke(e);
    }
};

class PointerClickHandler final : public TalvenEventHandler, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& e) override { Relay(e); }
};

class PointerDownHandler final : public TalvenEventHandler, public platform::IPointerDownHandler {
public:
    void OnPointerDown(platform::PointerEventData& e) override { Relay(e); }
};

class PointerUpHandler final : public TalvenEventHandler, public platform::IPointerUpHandler {
public:
    void OnPointerUp(platform::PointerEventData& e) override { Relay(e); }
};

class PointerEnterHandler final : public TalvenEventHandler, public platform::IPointerEnterHandler {
public:
    void OnPointerEnter(platform::PointerEventData& e) override { Relay(e); }
};

class PointerExitHandler final : public TalvenEventHandler, public platform::IPointerExitHandler {
public:
    void OnPointerExit(platform::PointerEventData& e) override { Relay(e); }
};

class ScrollHandler final : public TalvenEventHandler, public platform::IScrollHandler {
public:
    void OnScroll(platform::PointerEventData& e) override { Relay(e); }
};

}  // namespace scrivora
