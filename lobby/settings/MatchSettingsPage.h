#pragma once
// The match settings page built in code: the mode row with its description card, the word
// source and lobby topic, the modifier toggles, the grid size and anonymous voting, OK and
// Cancel, under one read-only hub. The lobby screen builds it once per lobby scene (hidden)
// and opens it for the host. The time and tool sections plug into the page's
// TimeSettings/ToolSettings slots when they exist.
#include "lobby/settings/GameModeSwitcher.h"
#include "lobby/settings/GameModifierSettings.h"
#include "lobby/settings/LobbyLockAndLimit.h"
#include "lobby/settings/MatchOptions.h"

namespace scrivora {

struct MatchSettingsPage {
    MatchOptions* options = nullptr;
    GameModeSwitcher* modes = nullptr;
    GameModifierSettings* modifiers = nullptr;
    GameModeDescMover* card = nullptr;
    platform::Button* ok = nullptr;
    platform::Button* cancel = nullptr;
    // The player-limit control a page extension adds; none: the page has none.
    platform::Handle<LobbyPlayerLimit_Abstract> limit;
};

// `holder` keeps the page's controller (active while the window is hidden); `parent` is
// the canvas the window goes on. `services` must outlive the page.
MatchSettingsPage BuildMatchSettingsPage(platform::SceneObject& holder, platform::SceneObject& parent,
                                         const MatchSettingsServices& services, LobbyPartyContext& party);

}  // namespace scrivora
