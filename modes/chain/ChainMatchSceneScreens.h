#pragma once
// The local player's match screen of the Chain scene: a screen canvas holding the Chain
// turn screens (header, word prompts, drawing and guessing, get-ready), the round-end
// presentation (intro, replay, vote box, curation) and the client's reconnect prompt over
// them, over the client's drawing context,
// with the main camera the strokes are drawn by. Their shared context answers for the
// local ChainZoPlayer at each call: the player is spawned after the scene is built.
//
//   config.playerScreens = [&](ChainRoundManager& rm) { return BuildChainSceneScreens(runtime, sources, rm); };
//
// The screens and what they share live on the screen canvas, so as long as the scene.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "core/RequiredHook.h"

#include "match/round/ModeSceneSources.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/presentation/ChainPresentationServices.h"

namespace scrivora::platform {
class HttpClient;
class Runtime;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class ChainRoundManager;
class ICharacterViews;

struct ChainSceneScreenSources : ModeSceneScreenSources {
    // The presentation's texts and sounds, set on top of the running match's answers.
    RequiredHook<void(ChainPresentationServices&)> extendPresentation{"ChainSceneScreenSources", "extendPresentation"};
    // The low-priority prompt box (an empty guess's confirmation).
    RequiredHook<void(const std::string& text, std::function<void()> accept, std::function<void()> cancel)>
        showPromptBox{"ChainSceneScreenSources", "showPromptBox"};
    // The image archive's HTTP client (null: nothing is archived) and the lobby's colour
    // per player (null: colours fixed per player index).
    platform::HttpClient* archiveHttp = nullptr;
    RequiredHook<const PlayerColorTracker*()> colours{"ChainSceneScreenSources", "colours"};
    // Required: each archived drawing is filed under the installed archive address and the
    // player's interface language (without it, as English).
    RequiredHook<std::string()> archiveBaseUrl{"ChainSceneScreenSources", "archiveBaseUrl"};
    RequiredHook<std::uint8_t()> archiveLanguage{"ChainSceneScreenSources", "archiveLanguage"};
    // Builds the client's reconnect prompt on the screen canvas, over the turn screens and
    // the presentation, and whether it is shown (the canvas takes no strokes then).
    RequiredHook<void(platform::SceneObject& canvas)> buildReconnectPrompt{"ChainSceneScreenSources",
                                                                           "buildReconnectPrompt"};
    RequiredHook<bool()> reconnectPromptShown{"ChainSceneScreenSources", "reconnectPromptShown"};
    // The players' heads of the row of those still choosing (null: the row shows none).
    ICharacterViews* characters = nullptr;
};

// Builds the match screen into the runtime's active scene and returns the screens the
// local Chain player drives (all null when `sources.drawing` is null).
ChainPlayerScreens BuildChainSceneScreens(platform::Runtime& runtime, const ChainSceneScreenSources& sources,
                                          ChainRoundManager& roundManager);

// The required seams the screens built from `sources` share (their context's and the
// presentation's) left empty, as a match would connect them: for the root's census.
void ListChainSceneScreensWiring(const ChainSceneScreenSources& sources, WiringGaps& gaps);

}  // namespace scrivora
