#pragma once
// Lets the Sync scene's menu buttons reach the leave prompt of its match's local player
// object. Without a local player the buttons do nothing. Main thread only.
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class RoundManager;

class ProxyMenuToLocalPlayer final : public platform::Component {
public:
    // The round manager of the scene the buttons belong to.
    explicit ProxyMenuToLocalPlayer(RoundManager& roundManager);
    // Opens or closes the leave-match prompt.
    void ToggleMenu();
    // Closes it.
    void CancelMenu();

private:
    platform::Handle<RoundManager> roundManager_;
};

}  // namespace scrivora
