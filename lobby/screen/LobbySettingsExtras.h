#pragma once
// The lobby screen's second tab of the match settings page: the time and tool sections,
// the host's player limit and lobby lock, the player's own server region and the host's
// minimum trust rank. The page's
// own rows (modes, word source, modifiers) stay on the first tab; two tab buttons beside
// the title switch between them, so nothing overlaps. It is what the lobby screen's
// `extendSettingsPage` hook builds; the widgets' logic lives in lobby/settings and
// lobby/browse. Main thread only.
#include <functional>

#include "lobby/settings/LobbyLockAndLimit.h"
#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/settings/TimeToolSectionsBuilder.h"
#include "lobby/trust/LobbyMinTrustScore.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/ui/Toggle.h"

namespace scrivora {

struct LobbySettingsExtrasServices {
    LobbyPartyContext* party = nullptr;              // required
    platform::KeyValueStore* preferences = nullptr;  // required: the limit and the region
    LobbyLimitState* limitState = nullptr;           // required
    UiSounds* sounds = nullptr;
    // The minimum trust of a public lobby; without preferences here: no control (the
    // record keeps its 1).
    MinTrustServices minTrust;
};

// The stored server region as two toggles (Global and Asia, the regions the setting keeps).
// The region is the player's own setting, not the lobby's record: every player may change
// it; it picks the relay region of the next lobby this player hosts and the browser's filter.
class LobbyServerRegionChoice final : public platform::Component {
public:
    explicit LobbyServerRegionChoice(platform::KeyValueStore& preferences) : preferences_(preferences) {}
    platform::Handle<platform::Toggle> Global, Asia;

protected:
    void OnStarted() override;
    void OnEnabled() override { Show(); }

private:
    void Show();
    platform::KeyValueStore& preferences_;
    std::vector<platform::Event<bool>::Scoped> listeners_;
};

struct LobbySettingsExtras {
    TimeToolSections timeTools;
    LobbyPlayerLimit* limit = nullptr;
    LockLobby* lock = nullptr;
    LobbyServerRegionChoice* region = nullptr;
    LobbyMinTrustScore* minTrust = nullptr;
    platform::Button* gameTab = nullptr;
    platform::Button* moreTab = nullptr;
    platform::SceneObject* morePage = nullptr;
};

// Builds the second tab on the page's window and the two tab buttons; the page opens on
// its first tab each time it is opened.
LobbySettingsExtras BuildLobbySettingsExtras(MatchSettingsPage& page, platform::SceneObject& window,
                                             const MatchSettingsServices& services,
                                             const LobbySettingsExtrasServices& extras);

// The lobby screen's `extendSettingsPage` hook over the screen's own context: the limit
// state of `context`, the client's preferences and sounds.
std::function<void(MatchSettingsPage&, platform::SceneObject&, const MatchSettingsServices&)> ExtendLobbySettingsPage(
    LobbyPartyContext& party, platform::KeyValueStore& preferences, LobbyLimitState& limitState,
    UiSounds* sounds = nullptr, MinTrustServices minTrust = {});

}  // namespace scrivora
