#pragma once
// The ML match scene: the round manager on a scene object of its own, over the relay
// match the lobby started, the local player's match screen and the ending screen.
//
//   RegisterMLMatchScene(runtime, matchContext, {.link = [&] { return std::make_shared<SkiffMatchLink>(match, localId);
//   }});
//
// Registered under the ML mode's scene name before the lobby's stand-ins, which then skip
// it. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "match/ending/EndingHooks.h"
#include "match/round/ModeSceneSources.h"
#include "modes/ai/ml/MLModeHooks.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "net/sync/ISkiffMatchLink.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class HttpClient;
class Runtime;
}  // namespace scrivora::platform

namespace scrivora {

class ICharacterViews;
class MatchContext;
class MLRoundManager;

struct MLSceneScreenSources : ModeSceneScreenSources {
    // LabelDictionary: a label's text with or without its prefix, and its prefix.
    RequiredHook<std::string(std::int16_t label, bool withPrefix)> labelText{"MLSceneScreenSources", "labelText"};
    RequiredHook<std::string(std::int16_t label)> labelPrefix{"MLSceneScreenSources", "labelPrefix"};
    RequiredHook<std::optional<platform::Color>(const std::string& playerId)> playerColor{"MLSceneScreenSources",
                                                                                          "playerColor"};
    // Optional: empty, the screens' own ArchiveImage sends over archiveHttp.
    OptionalHook<void(const std::string& word, std::vector<LineInformation> lines)> offerToArchive;
    platform::HttpClient* archiveHttp = nullptr;
    // The interface language by number, which the archived drawings are filed under.
    // Required: a drawing archived without it is filed as English.
    RequiredHook<std::uint8_t()> archiveLanguage{"MLSceneScreenSources", "archiveLanguage"};
    // The image archive's base address (the client's endpoints). Required: without it
    // nothing is archived.
    RequiredHook<std::string()> archiveBaseUrl{"MLSceneScreenSources", "archiveBaseUrl"};
    // The heads of the players still choosing (null: blank heads).
    ICharacterViews* characters = nullptr;
};

struct MLMatchSceneConfig {
    RequiredHook<std::shared_ptr<ISkiffMatchLink>()> link{"MLMatchSceneConfig", "link"};
    RequiredHook<MLModeHooks()> hooks{"MLMatchSceneConfig", "hooks"};
    // The local player's screens (empty: a headless scene).
    // Optional: empty, a headless client builds no screens.
    OptionalHook<MLSceneScreenSources()> screenSources;
    RequiredHook<MLPlayerHooks()> playerHooks{"MLMatchSceneConfig", "playerHooks"};
    // Optional: a notice that the scene is built; the match runs without a listener.
    OptionalHook<void(MLRoundManager&)> onBuilt;
    RequiredHook<EndingHooks()> endingHooks{"MLMatchSceneConfig", "endingHooks"};
};

// Builds the match screen into the runtime's active scene and returns the screens the
// local ML player drives (all null when `sources.drawing` is null), for the match of
// `roundManager` (null: none, as in a screen test), with the shortcuts of `match`'s client.
MLPlayerScreens BuildMLSceneScreens(platform::Runtime& runtime, const MLSceneScreenSources& sources,
                                    MatchContext& match, MLRoundManager* roundManager);

void RegisterMLMatchScene(platform::Runtime& runtime, MatchContext& match, MLMatchSceneConfig config);

}  // namespace scrivora
