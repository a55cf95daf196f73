#pragma once
// What the account panel and the nickname dialogs work with: one client's dialog manager
// (texts, sounds, boxes), its login objects and settings, and the hooks for subsystems
// above the accounts layer (the main menu, the browser login box).
#include <chrono>
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "account/PlayfabData.h"

namespace scrivora {

class BoxManager;
class MenuSettings;
class NetworkInit;
class PlayfabHasAgeChecker;
class PlayfabMailRegistration;
class PlayfabUsernameReg;
class ZoPlayfabLogin;
class BrowserLogin;
class GoogleSignIn;
class ReferralService;
enum class OAuthProvider : int;

struct AccountScreenServices {
    BoxManager* boxes = nullptr;  // required
    ZoPlayfabLogin* login = nullptr;
    NetworkInit* network = nullptr;
    PlayfabMailRegistration* registration = nullptr;
    PlayfabHasAgeChecker* ageChecker = nullptr;
    PlayfabUsernameReg* nicknames = nullptr;
    // The referral client (the phone's first-nickname dialog); none until its issue fills it.
    ReferralService* referrals = nullptr;
    MenuSettings* settings = nullptr;  // the data-collection setting
    // The platform's Google sign-in and the app's web client id (a setting); none: the
    // Google buttons are hidden.
    GoogleSignIn* google = nullptr;
    std::string googleWebClientId;
    // The browser login whose results the panel turns into a login, and the context the
    // identity record is read with (the login's); none: no browser road.
    BrowserLogin* browserLogin = nullptr;
    PlayfabData::Context recordContext;
    // Optional: opens the browser login box for Steam or Apple; a client without a Steam
    // start address or the local services has no browser road, and its buttons are hidden.
    OptionalHook<void(OAuthProvider provider, bool allowAccountCreation)> showBrowserLogin;
    // Whether the player is in a lobby or a match (ModeScenes): a nickname change then
    // needs a restart.
    RequiredHook<bool()> inLobbyOrMatch{"AccountScreenServices", "inLobbyOrMatch"};
    // Whether the nickname may change now (MenuUsername.CanChangeNickname: not rate limited).
    RequiredHook<bool()> canChangeNickname{"AccountScreenServices", "canChangeNickname"};
    // Optional: told when the panel closed; the main menu hears of the login through
    // NetworkInit and needs no word of the panel.
    OptionalHook<void()> onPanelClosed;
    // Optional: tests fix the date; unset reads the system clock.
    OptionalHook<std::chrono::system_clock::time_point()> now;

    std::chrono::system_clock::time_point Now() const { return now ? now() : std::chrono::system_clock::now(); }
};

}  // namespace scrivora
