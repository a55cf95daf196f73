#include "client/LobbyWordlistButtons.h"

#include "client/StreamingRoot.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

WordlistButtonDisabler& PlaceWordlistButtonDisabler(LobbyScreen& screen, LobbyPartyContext& party,
                                                    MatchSettingsState& state) {
    WordlistButtonDisablerServices services;
    services.state = &state;
    ConnectStreaming(services);
    auto* disabler = screen.Object().AddComponent<WordlistButtonDisabler>(std::move(services));
    disabler->BindLobby(&party);
    if (screen.WordlistButton) disabler->WordlistButtons.emplace_back(screen.WordlistButton);
    if (screen.Settings.modes)
        if (platform::Button* chooser = screen.Settings.modes->WordlistButton.Get())
            disabler->WordlistButtons.emplace_back(chooser);
    return *disabler;
}

}  // namespace scrivora
