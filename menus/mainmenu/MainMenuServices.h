#pragma once
// What the main menu reads and calls outside the menus. The login state lives in the
// accounts (above the menus), the version check in the application frame, the relay list
// in the lobby; the composition root fills these from them. A required state function left
// empty logs its gap and answers false (an empty list for the folders), a required action
// left empty logs its gap and does nothing, and a missing event is never subscribed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include "core/StorePlatform.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class BoxManager;
class Localisation;

struct MenuReadinessSources {
    // Required, all of them: the menu decides from them whether the player may play, and an
    // empty one would read as false (logged as a wiring gap).
    using Flag = RequiredHook<bool()>;
    // Required: the menu stops with a notice when a data folder cannot be written.
    RequiredHook<std::vector<std::string>()> dirsWithoutAccess{"MenuReadinessSources", "dirsWithoutAccess"};
    // NetworkInit
    Flag isBanned{"MenuReadinessSources", "isBanned"};
    Flag requireRegistration{"MenuReadinessSources", "requireRegistration"};
    Flag platformAvailable{"MenuReadinessSources", "platformAvailable"};
    Flag platformAuthTicketAvailable{"MenuReadinessSources", "platformAuthTicketAvailable"};
    Flag loginInProgress{"MenuReadinessSources", "loginInProgress"};
    Flag initialized{"MenuReadinessSources", "initialized"};
    Flag initializedButNotFullyLoggedIn{"MenuReadinessSources", "initializedButNotFullyLoggedIn"};
    // Required: the store of the player's platform identity (none: no identity yet).
    RequiredHook<std::optional<StorePlatform>()> localPlatformStore{"MenuReadinessSources", "localPlatformStore"};
    // The identity record (PlayfabData)
    Flag emailVerified{"MenuReadinessSources", "emailVerified"};
    Flag userNameAvailable{"MenuReadinessSources", "userNameAvailable"};
    Flag birthYearAvailable{"MenuReadinessSources", "birthYearAvailable"};
    Flag acceptedToS{"MenuReadinessSources", "acceptedToS"};
    // VersionCheckHandler
    Flag versionCheckInProgress{"MenuReadinessSources", "versionCheckInProgress"};
    Flag hasVersionDataCached{"MenuReadinessSources", "hasVersionDataCached"};
    Flag clientHasMinVersion{"MenuReadinessSources", "clientHasMinVersion"};
    // ZoLobbyRelaysHandler
    Flag isUpdatingRelayData{"MenuReadinessSources", "isUpdatingRelayData"};
    Flag hasRelaysCached{"MenuReadinessSources", "hasRelaysCached"};
    platform::Event<>* onLoginEnd = nullptr;
    platform::Event<>* onVersionCheckChange = nullptr;
    platform::Event<>* onRelaysChanged = nullptr;
};

struct MainMenuServices {
    MenuReadinessSources state;
    BoxManager* boxes = nullptr;  // none: the rules show nothing
    Localisation* loc = nullptr;
    // The client's analytics; none: nothing is sent.
    DesignEvents* design = nullptr;
    // Where the menu leaves whether it is ready to play, for the client's other screens
    // (the quests read it in the lobby too); none: only the menu knows.
    bool* unlocked = nullptr;
    RequiredHook<void()> clickSound{"MainMenuServices", "clickSound"};
    RequiredHook<void()> backSound{"MainMenuServices", "backSound"};
    // Start-up: whether the splash's start-up ran, whether a scene change is under way.
    RequiredHook<bool()> bootstrapInitialised{"MainMenuServices", "bootstrapInitialised"};
    RequiredHook<bool()> isChangingScene{"MainMenuServices", "isChangingScene"};
    RequiredHook<void()> playMenuSong{"MainMenuServices", "playMenuSong"};
    RequiredHook<void()> logNetworkType{"MainMenuServices", "logNetworkType"};
    RequiredHook<void()> clearCachedGameSpec{"MainMenuServices", "clearCachedGameSpec"};
    RequiredHook<void()> showDisconnectReason{"MainMenuServices", "showDisconnectReason"};
    // On becoming ready: the crash-report entries, the platform integration.
    RequiredHook<void()> configureCrashAnalytics{"MainMenuServices", "configureCrashAnalytics"};
    RequiredHook<void()> platformIntegrationInit{"MainMenuServices", "platformIntegrationInit"};
    // Optional: the sign-up prompt (SignUpOrLogin) exists only when the client has the
    // account screens: show it, go to a page ("AgeVerification", "AcceptTos") without
    // animation.
    OptionalHook<void()> showSignUpPrompt;
    OptionalHook<void(const std::string& page)> signUpGoToPage;
    // The lobby connection (LobbyConnectionHandler).
    RequiredHook<void()> tryCreatePublicMatch{"MainMenuServices", "tryCreatePublicMatch"};
    RequiredHook<void()> requestPrivateMatch{"MainMenuServices", "requestPrivateMatch"};
    // Optional: scenes that may not exist yet; an empty hook hides its button.
    OptionalHook<void()> openShop, openSketchbook, openWordEditor;
    RequiredHook<void()> quit{"MainMenuServices", "quit"};  // Bootstrap.HandleAppQuitRequest
};

}  // namespace scrivora
