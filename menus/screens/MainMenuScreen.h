#pragma once
// The main menu built in code: the title, the play buttons under the menu's ReadOnlyHub
// (host a public match, host a friends match, browse lobbies, join by room code), the
// settings, shop, sketchbook and word-editor buttons (each only when its hook exists),
// quit, the footer (community link, poll), the connecting indicator, and the lobby browser panel with its filter
// controls (game mode, lobby name, owner) and rows. Object names are stable for the tests.
#include <functional>

#include "menus/frontdoor/RoomCodePrompt.h"
#include <optional>

#include "core/RequiredHook.h"
#include "lobby/browse/LobbyRegionSetting.h"
#include "menus/lobbies/LobbyFilterManager.h"
#include "menus/lobbies/LobbyList.h"
#include "menus/mainmenu/FooterButtonsManagement.h"
#include "menus/mainmenu/MainMenu.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

struct LinkServices;
struct UiKitContext;

struct MainMenuScreenServices {
    MainMenuServices menu;
    LobbyBrowserServices browser;  // createRow and clickFriendsMatch are filled by the builder
    LobbyFilterServices filters;
    LobbyRowServices rows;
    RoomCodePromptServices roomCode;
    // Required: the menu's settings button opens the settings menu (BoxManager.ShowSettings).
    RequiredHook<void()> openSettings{"MainMenuScreenServices", "openSettings"};
    // Required: the event button (QuestManager.ShowEventInfoBox); linkEventButton gets the
    // button's configuration (lit with a mark and a shake while there is news, usable or
    // not). Empty: no event button.
    RequiredHook<void()> openEvents{"MainMenuScreenServices", "openEvents"};
    RequiredHook<void(std::function<void(bool highlight, bool interactable)>)> linkEventButton{"MainMenuScreenServices",
                                                                                               "linkEventButton"};
    // Optional: only a client with the battle royale's lobby root puts its card on the
    // lobby browser's panel; empty: no card.
    OptionalHook<void(platform::SceneObject& browser)> buildBattleRoyaleCard;
    // Optional: the wardrobe and the badge picker (shown over the menu's page, which it is
    // given) exist only with the account economy's pickers; empty: no buttons.
    OptionalHook<void()> openWardrobe;
    OptionalHook<void(platform::SceneObject& page)> openBadgePicker;
    // The UI kit of the client (the sort headers' switch sound); none: sort headers only
    // sort ascending.
    const UiKitContext* kit = nullptr;
    // The server region button and panel of the browser (the stored region, the relays and
    // their pings); none: no region choice, every region listed.
    std::optional<LobbyRegionServices> region;
    // The footer's community links (the makers' Discord server and QQ group); the button of
    // an empty one shows but is unusable.
    std::string discordLink, qqLink;
    // The client's link services, which open them; none: the buttons open nothing (logged).
    const LinkServices* links = nullptr;
    // A poll is configured (the client has a PollManager): the footer offers its box.
    bool offerPoll = false;
};

struct MainMenuScreen {
    MainMenu* menu = nullptr;
    LobbyList* browser = nullptr;
    LobbyFilterManager* filters = nullptr;
    std::shared_ptr<RoomCodePrompt> roomCode;
    // The shop's entry button (its bubble is the shop's); null without a shop hook.
    platform::SceneObject* shopButton = nullptr;
    platform::SceneObject* wardrobeButton = nullptr;
    platform::SceneObject* badgeButton = nullptr;
    // The footer: the community button of the UI language, and the poll's (null without a poll).
    FooterButtonsManagement* footer = nullptr;
    platform::SceneObject* pollButton = nullptr;
};

// Builds the menu in the scene being built (a canvas of its own, and an event system when
// the scene has none).
MainMenuScreen BuildMainMenu(platform::Runtime& runtime, MainMenuScreenServices services);

}  // namespace scrivora
