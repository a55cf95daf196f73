#pragma once
// The Sync match screen's own bar: the room code (hidden while the safety option masks it,
// still copied by its button) and the menu button, which opens and closes the local
// player's leave prompt.
#include <functional>
#include <string>
#include "core/TextLookup.h"

namespace scrivora {

class LobbyPartyContext;
struct SyncMatchSceneConfig;

struct SyncMatchWidgetSources {
    LobbyPartyContext& party;
    std::function<void()> copySound;
    const TextLookup* uiTexts = nullptr;
};

// Builds the bar in every Sync match scene once its round manager is built.
void PlaceSyncMatchWidgets(SyncMatchSceneConfig& sync, SyncMatchWidgetSources sources);

}  // namespace scrivora
