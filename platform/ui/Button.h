#pragma once
// A clickable control. onClick listeners are added and removed by subscription id;
// SetOnlyListener replaces all of them.
#include <functional>

#include "platform/runtime/Event.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    SubscriptionId SetOnlyListener(std::function<void()> handler) {
        onClick.Clear();
        return onClick.Subscribe(std::move(handler));
    }
    // Clicks as the player would: nothing happens when inactive or not interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace scrivora::platform
