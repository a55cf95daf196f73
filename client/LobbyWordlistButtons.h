#pragma once
// The lobby screen's word-list button ("ViewWordlist") under a WordlistButtonDisabler with
// this client's settings state and its streaming questions.
//
//   PlaceWordlistButtonDisabler(screen, party, context.state, hub, options);   // each lobby scene build
//
// Main thread of the client only.
#include "lobby/screen/LobbyScreen.h"
#include "menus/mainmenu/WordlistButtonDisabler.h"

namespace scrivora {

class StreamerOptions;
class StreamingBridge;

WordlistButtonDisabler& PlaceWordlistButtonDisabler(LobbyScreen& screen, LobbyPartyContext& party,
                                                    MatchSettingsState& state, StreamingBridge& hub,
                                                    const StreamerOptions& options);

}  // namespace scrivora
