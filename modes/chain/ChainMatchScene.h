#pragma once
// The Chain match scene: the round manager on a scene object of its own, over the relay
// match the lobby started, and the local player's screens as the config hands them over.
//
//   ChainMatchSceneConfig config;
//   config.link = [&] { return std::make_shared<SkiffMatchLink>(match, localId); };
//   RegisterChainMatchScene(runtime, matchContext, std::move(config));
//
// Registered under the Chain mode's scene name before the lobby's stand-ins, which then
// skip it. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "match/ending/EndingHooks.h"
#include "modes/chain/ChainModeHooks.h"
#include "modes/chain/player/ChainPlayerHooks.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "net/sync/ISkiffMatchLink.h"

namespace scrivora::platform {
class Runtime;
class SceneObject;
}  // namespace scrivora::platform

namespace scrivora {

class ChainRoundManager;
class MatchContext;

// Its required hooks are connected by the lobby flow; a headless test peer leaves them
// empty (reported once): no screens, and the stand-in values of the hooks.
struct ChainMatchSceneConfig {
    // The relay match of the running lobby, as the match networking reaches it.
    RequiredHook<std::shared_ptr<ISkiffMatchLink>()> link{"ChainMatchSceneConfig", "link"};
    // The Chain host's hooks of this client.
    RequiredHook<ChainModeHooks()> hooks{"ChainMatchSceneConfig", "hooks"};
    // The local player's screens (null pointers until the screens are built: skipped) and
    // the services above the match it uses, for the scene's round manager.
    RequiredHook<ChainPlayerScreens(ChainRoundManager&)> playerScreens{"ChainMatchSceneConfig", "playerScreens"};
    RequiredHook<ChainPlayerHooks()> playerHooks{"ChainMatchSceneConfig", "playerHooks"};
    // Called with the new round manager once the scene is built (the root's wiring, tests).
    // Optional: only roots with wiring after the build set it (the archive, tests).
    OptionalHook<void(ChainRoundManager&)> onBuilt;
    // The ending's services of this client (empty: the match's own and the stand-ins).
    RequiredHook<EndingHooks()> endingHooks{"ChainMatchSceneConfig", "endingHooks"};
    // UI texts by key (without "UIKey."); empty: the keys themselves.
    const TextLookup* uiTexts = nullptr;
    // Optional, phones only: the slider menu (players button, leave prompt) on the chat and
    // player lists' canvas. Empty: the menu button, and the Tab key opens the player list.
    OptionalHook<void(platform::SceneObject& canvas)> buildSliderMenu;

    void ListWiring(WiringGaps& gaps) const { gaps.Check(link, hooks, playerScreens, playerHooks, endingHooks); }
};

// Registers the scene with the runtime's scene manager; the round manager is made in it.
void RegisterChainMatchScene(platform::Runtime& runtime, MatchContext& match, ChainMatchSceneConfig config);

}  // namespace scrivora
