#pragma once
// The in-match player lists' services of one client and the tab menu's way to the UI kit.
#include <functional>
#include <string>

#include "core/persistence/PersistentCollections.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class BoxManager;
class MatchContext;
class UiSounds;
class ICharacterViews;
class TextLookup;
struct UiKitContext;
class WiringGaps;

struct MatchPlayerListSources {
    BoxManager* boxes = nullptr;  // the kick and report boxes; none: no boxes
    UiSounds* sounds = nullptr;
    ICharacterViews* characters = nullptr;  // the cards' heads
    bool isMobile = false;
    // UI texts by key (without "UIKey.").
    const TextLookup* uiTexts = nullptr;
    // The own title user id.
    std::function<std::string()> localPlayerId;
    // The active scene's name (the report's context).
    std::function<std::string()> activeSceneName;
    // A system line in the chat log (a sent report's text).
    std::function<void(const std::string& text)> systemChat;
    // The slider menu's players button on or off (phones).
    std::function<void(bool active)> setPlayersButtonActive;
    // The client's muted account ids; none: mutes are not kept.
    PersistentHashSet<std::string>* mutedPlayers = nullptr;
};

// Fills the services of `match`'s player lists; FillMatchPlayerListServices(match, {})
// empties them again.
void FillMatchPlayerListServices(MatchContext& match, MatchPlayerListSources sources);

// Raises the UI kit's tabMenuChanged whenever a tab-menu list of `match`'s client opens or
// closes, for as long as the returned subscription lives.
platform::Event<bool>::Scoped ForwardTabMenuChanges(MatchContext& match, UiKitContext& kit);

// The required seams of the cards that `sources` would fill, for the wiring census.
void ListPlayerCardWiring(MatchPlayerListSources sources, WiringGaps& gaps);

}  // namespace scrivora
