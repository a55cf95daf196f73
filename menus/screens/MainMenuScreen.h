#pragma once
// The main menu built in code: the title, the play buttons under the menu's ReadOnlyHub
// (host a public match, host a friends match, browse lobbies, join by room code), the
// settings, shop, sketchbook and word-editor buttons (each only when its hook exists),
// quit, the connecting indicator, and the lobby browser panel with its filter controls
// (game mode, lobby name, owner) and rows. Object names are stable for the tests.
#include <functional>

#include "menus/frontdoor/RoomCodePrompt.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "menus/mainmenu/MainMenu.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

struct MainMenuScreenServices {
    MainMenuServices menu;
    LobbyBrowserServices browser;  // createRow and clickFriendsMatch are filled by the builder
    LobbyFilterServices filters;
    LobbyRowServices rows;
    RoomCodePromptServices roomCode;
    std::function<void()> openSettings;  // BoxManager.ShowSettings; empty: no settings button
};

struct MainMenuScreen {
    MainMenu* menu = nullptr;
    LobbyList* browser = nullptr;
    LobbyFilterManager* filters = nullptr;
    std::shared_ptr<RoomCodePrompt> roomCode;
};

// Builds the menu in the scene being built (a canvas of its own, and an event system when
// the scene has none).
MainMenuScreen BuildMainMenu(platform::Runtime& runtime, MainMenuScreenServices services);

}  // namespace scrivora
