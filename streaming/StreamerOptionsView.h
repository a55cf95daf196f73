#pragma once
// The streamer options' section built in code on the match settings window: the side
// buttons that switch between the normal settings and the streaming page of the Chain or
// Sync mode, the two streaming pages (the audience toggles, the interaction-time picker and,
// for Sync, the maximum of correct audience guesses) and the area for the chat sign-in
// panels. The section follows the mode the page shows and the page's read-only state.
// Main thread only.
#include "lobby/settings/MatchSettingsPage.h"
#include "lobby/settings/MatchSettingsServices.h"
#include "streaming/LobbyStreamGamemodeSettings.h"

namespace scrivora {

// `services` and the client's `hub` and `options` must outlive the section. The section is
// put into the page's slot.
LobbyStreamGamemodeSettings& BuildStreamerOptionsSection(MatchSettingsPage& page, platform::SceneObject& window,
                                                         const MatchSettingsServices& services, StreamingBridge& hub,
                                                         StreamerOptions& options);

}  // namespace scrivora
