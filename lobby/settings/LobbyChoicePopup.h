#pragma once
// The phone pages' popup selector as the lobby's controls use it: the chosen entries, a
// programmatic choice that announces itself, and how many entries are offered. The menus'
// popup selector sits above the lobby, so the lobby screen adapts it to this class; on its
// own it keeps the choice in memory (headless clients and tests).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class LobbyChoicePopup : public platform::Component {
public:
    platform::Event<> OnValueChanged;

    // The first chosen entry; an empty choice counts as entry 0.
    virtual std::int32_t SingleItem() const {
        return SelectedItems && !SelectedItems->empty() ? SelectedItems->front() : 0;
    }
    // Chooses one entry and raises OnValueChanged (also for the entry already chosen).
    virtual void SetValue(std::int32_t index) {
        SelectedItems = std::vector<std::int32_t>{index};
        OnValueChanged.Invoke();
    }
    // The dialogue offers the entries 0 .. count-1 only.
    virtual void SetAvailableUntil(std::int32_t count) { AvailableUntil = count; }

    std::optional<std::vector<std::int32_t>> SelectedItems;
    std::int32_t AvailableUntil = -1;  // -1: every entry
};

}  // namespace scrivora
