#pragma once
// The host's editable lobby name, which the heartbeat publishes with the lobby record.
// The editor follows the host role every frame, so a promoted host can rename the lobby
// and other players cannot; a blank name becomes the default name ("LobbyDefaultName"
// with the host's user name). The name survives the matches of one lobby and is forgotten
// when the lobby is left (LobbyNameState::Forget).
// Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

// One client's lobby name: what the heartbeat publishes, and the name kept across matches.
struct LobbyNameState {
    std::string Name;
    std::string LastUsedLobbyName;
    void Forget() { LastUsedLobbyName.clear(); }
};

class LobbyName : public LobbyPartyBehaviour {
public:
    // defaultName: the smart text "LobbyDefaultName" with the own user name.
    LobbyName(LobbyNameState& state, std::function<std::string()> defaultName)
        : state_(state), defaultName_(std::move(defaultName)) {}

    platform::Handle<platform::InputField> NameInput;
    // What the host role switches: the editor; others see the name as text.
    platform::Handle<platform::SceneObject> DisableTarget;
    // What the others see instead: the host's default name ("LobbyDefaultName" with the
    // host's shown name), since the lobby name travels only to the lobby service.
    platform::Handle<platform::Label> ReadOnlyView;
    RequiredHook<std::string()> hostDefaultName{"LobbyName", "hostDefaultName"};

    void Set(const std::string& lobbyName);
    void SetDefaultName();
    void OnEditDone();
    const std::string& CurrentName() const { return state_.Name; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    LobbyNameState& state_;
    Callback<std::string()> defaultName_;
    platform::SubscriptionId editDone_ = 0;
};

}  // namespace scrivora
