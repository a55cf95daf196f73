#pragma once
// What the composition root gives the Chain and Sync match scenes beyond the lobby flow's
// basics: the accolade parsers of the client's match context behind the modes' accolade
// hooks, and the Sync stage's services (characters, stage sounds, the chat log, the drawer
// check). Kept apart from the lobby flow so each part of the wiring stays in one place.
// Main thread only.
#include <filesystem>
#include <functional>
#include <memory>

#include "match/ending/EndingHooks.h"
#include "modes/sync/stage/SyncStageServices.h"

#include "platform/runtime/TimedStep.h"

namespace scrivora {

class AudioContext;
class CharacterDictionary;
class ICharacterViews;
class MatchContext;
struct ChainMatchSceneConfig;
struct SyncMatchSceneConfig;

// The Sync round manager's accolade hooks: each client report merges into the client's
// SyncAccoladeParser under the reporter's drawing id, and the host's match end evaluates it.
void ConnectSyncAccolades(MatchContext& match, SyncMatchSceneConfig& sync);
// The same for Chain over the client's ChainAccoladeParser.
void ConnectChainAccolades(MatchContext& match, ChainMatchSceneConfig& chain);

struct SyncStageSources {
    AudioContext* audio = nullptr;       // the stage sounds; none: silent
    std::filesystem::path assetsFolder;  // where "audio/sync/<clip>.wav" lie
    // The client's heads and placed characters; none: the stage's own figure, no heads.
    ICharacterViews* views = nullptr;
    // Free characters and names; none: ids only.
    CharacterDictionary* characters = nullptr;
    MatchContext* match = nullptr;  // the chat log the phone's bubbles read
};

// The stage's services over the client's parts: characters placed by the client's views,
// the stage's clips, the phone curtain. Without the views an area keeps the stage's own
// figure.
SyncStageServices MakeSyncStageServices(const SyncStageSources& sources);

// The ending ceremony's curtain (EndingHooks::buildCurtain): the stage's big curtain with
// the stage's clips, which leaves a running stage's own curtain the published one.
std::function<std::function<platform::TimedStep()>(platform::SceneObject& parent)> EndingBigCurtain(
    std::shared_ptr<const SyncStageServices> stage);
// The phone ceremony's curtain (EndingHooks::buildPhoneCurtain): the phone stage's curtain
// halves and their mover, closed over the ceremony.
EndingHooks::PhoneCurtain EndingPhoneCurtain(platform::SceneObject& parent);

}  // namespace scrivora
