#pragma once
// The lobby browser's filter bar built in code: the eight lobby filters in one row (game
// mode, modifier, word list, draw time, host, players, lobby name, minimum trust), each a
// header; the text filters keep their field under the header, the others open a panel
// below it. Object names and sibling order are stable: the filters store their values
// under them.
#include "app/text/Localisation.h"
#include "lobby/browse/LobbyRegionSetting.h"
#include "lobby/browse/LobbySorting.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "ui/kit/UiKitContext.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the controls under `bar` and hands them to `filters`; they keep their states in
// `preferences`, the client's store.
void BuildLobbyFilterBar(platform::SceneObject& bar, LobbyFilterManager& filters, Localisation* loc,
                         platform::KeyValueStore& preferences);

// The three sort headers (minimum trust, players, draw time) in a row under `row`, over the
// browser `list`; a header's click sorts by it, a second click turns the order (with a kit:
// its switch sound). Players sort first. Returns the manager the filters hand their result.
// The region button at the top left of `browser` and its panel of region toggles, each with
// the average ping to the region's relays. Returns the setting whose region the filters keep.
LobbyRegionSetting* BuildLobbyRegionPanel(platform::SceneObject& browser, LobbyList& list,
                                          LobbyRegionServices services);

LobbySortingManager* BuildLobbySortHeaders(platform::SceneObject& row, LobbyList& list, Localisation* loc,
                                           const UiKitContext* kit);

}  // namespace scrivora
