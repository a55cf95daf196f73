#pragma once
// Lets the Sync scene's menu buttons reach the leave prompt of the local player object.
// Without a local player the buttons do nothing. Main thread only.
#include "platform/runtime/Component.h"

namespace scrivora {

class ProxyMenuToLocalPlayer final : public platform::Component {
public:
    // Opens or closes the leave-match prompt.
    void ToggleMenu();
    // Closes it.
    void CancelMenu();
};

}  // namespace scrivora
