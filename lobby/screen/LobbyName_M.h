#pragma once
// The phone's lobby name: the host confirms a new name with Ok (which publishes it at once)
// or drops it with Cancel, since the on-screen keyboard has no end of editing of its own;
// a second label shows the host's default name to everyone. Main thread only.
#include "lobby/screen/LobbyName.h"

namespace scrivora {

class LobbyName_M final : public LobbyName {
public:
    using LobbyName::LobbyName;

    platform::Handle<platform::Label> AdditionalLobbyName;

    void Ok();
    void Cancel();

protected:
    void OnUpdate() override;
};

}  // namespace scrivora
