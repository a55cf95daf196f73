#pragma once
// Recolours a game dropdown's inactive look while read-only; it shows the next time the
// inactive look is applied.
#include "platform/runtime/Handle.h"
#include "ui/forms/pickers/ZoDropdown.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class ReadOnlyZoDropdown final : public ReadOnlyBehaviour {
public:
    platform::Color ReadOnlyColor = platform::Color::White();
    platform::Color NormalColor = platform::Color::White();
    platform::Handle<ZoDropdown> Dropdown;

    void SetReadOnly(bool readOnly) override {
        if (auto* dropdown = Dropdown.Get()) dropdown->InactiveColor = readOnly ? ReadOnlyColor : NormalColor;
    }
};

}  // namespace scrivora
