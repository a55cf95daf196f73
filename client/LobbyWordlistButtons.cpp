// Places the word-list button's disabler on the lobby screen, leaving the settings page's own
// button to its page.
#include "client/LobbyWordlistButtons.h"

#include "client/StreamingRoot.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

WordlistButtonDisabler& PlaceWordlistButtonDisabler(LobbyScreen& screen, LobbyPartyContext& party,
                                                    MatchSettingsState& state, StreamingBridge& hub,
                                                    const StreamerOptions& options) {
    WordlistButtonDisablerServices services;
    services.state = &state;
    ConnectStreaming(services, hub, options);
    auto* disabler = screen.Object().AddComponent<WordlistButtonDisabler>(std::move(services));
    disabler->BindLobby(&party);
    // The settings page's own word-list button follows the page's rule (usable while the
    // own words are off), set again whenever the page shows the record: two writers of one
    // button would undo each other.
    if (screen.WordlistButton) disabler->WordlistButtons.emplace_back(screen.WordlistButton);
    return *disabler;
}

}  // namespace scrivora
