#pragma once
// What the main menu reads and calls outside the menus. The login state lives in the
// accounts (above the menus), the version check in the application frame, the relay list
// in the lobby; the composition root fills these from them. An empty state function
// answers false (an empty list for the folders), an empty action does nothing, and a
// missing event is never subscribed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/StorePlatform.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class BoxManager;
class Localisation;

struct MenuReadinessSources {
    using Flag = std::function<bool()>;
    std::function<std::vector<std::string>()> dirsWithoutAccess;  // ZoIO.DirsWithoutAccess
    // NetworkInit
    Flag isBanned, requireRegistration, platformAvailable, platformAuthTicketAvailable, loginInProgress, initialized,
        initializedButNotFullyLoggedIn;
    std::function<std::optional<StorePlatform>()> localPlatformStore;  // none: no platform identity
    // The identity record (PlayfabData)
    Flag emailVerified, userNameAvailable, birthYearAvailable, acceptedToS;
    // VersionCheckHandler
    Flag versionCheckInProgress, hasVersionDataCached, clientHasMinVersion;
    // ZoLobbyRelaysHandler
    Flag isUpdatingRelayData, hasRelaysCached;
    platform::Event<>* onLoginEnd = nullptr;
    platform::Event<>* onVersionCheckChange = nullptr;
    platform::Event<>* onRelaysChanged = nullptr;
};

struct MainMenuServices {
    MenuReadinessSources state;
    BoxManager* boxes = nullptr;  // none: the rules show nothing
    Localisation* loc = nullptr;
    std::function<void(const std::string&)> designEvent;  // GameAnalyticsHandler.NewDesignEvent
    std::function<void()> clickSound, backSound;
    // Start-up: whether the splash's start-up ran, whether a scene change is under way.
    std::function<bool()> bootstrapInitialised, isChangingScene;
    std::function<void()> playMenuSong, logNetworkType, clearCachedGameSpec, showDisconnectReason;
    // On becoming ready: the crash-report entries, the platform integration.
    std::function<void()> configureCrashAnalytics, platformIntegrationInit;
    // The sign-up prompt (SignUpOrLogin), when the scene has one: show it, go to a page
    // ("AgeVerification", "AcceptTos") without animation.
    std::function<void()> showSignUpPrompt;
    std::function<void(const std::string& page)> signUpGoToPage;
    // The lobby connection (LobbyConnectionHandler).
    std::function<void()> tryCreatePublicMatch, requestPrivateMatch;
    // Scenes that may not exist yet: an empty hook hides its button.
    std::function<void()> openShop, openSketchbook, openWordEditor;
    std::function<void()> quit;  // Bootstrap.HandleAppQuitRequest
};

}  // namespace scrivora
