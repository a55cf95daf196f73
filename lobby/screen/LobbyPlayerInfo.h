#pragma once
// The desktop lobby slot: a polaroid whose button row (kick for the host, report, mute or
// unmute, gift, profile; the wardrobe on the own slot) opens under it. Main thread only.
#include "lobby/screen/LobbyPlayerInfo_Abstract.h"

namespace scrivora {

class LobbyPlayerInfo final : public LobbyPlayerInfo_Abstract {
public:
    using LobbyPlayerInfo_Abstract::LobbyPlayerInfo_Abstract;

    void UpdateVisualInfo() override;
    void ToggleMute() override;
    void Clicked() override;

protected:
    void OnCreated() override;
};

}  // namespace scrivora
