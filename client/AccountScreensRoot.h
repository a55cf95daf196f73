#pragma once
// One client's account screens over its online services and dialog manager: the account
// panel, opened whenever login ends without an account for this device; the nickname
// dialogs' templates; and the browser login (Steam through the auth proxy, answered on the
// loopback return channel; the browser is opened with xdg-open). With the local services,
// the Google buttons run the fake Google sign-in, which asks for an account name.
//
//   AccountScreensRoot accounts(online, app.Boxes(), app.Settings(), app.TimedSteps(), settings);
//   online.Start();
//
// Built after the online services and torn down before them. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "account/PlayfabUsernameReg.h"
#include "account/browser/AuthProxyBridge.h"
#include "account/browser/BrowserLogin.h"
#include "account/screens/AccountScreens.h"
#include "account/screens/GoogleSignIn.h"
#include "client/OnlineServices.h"
#include "platform/netio/ProcessRunner.h"

namespace scrivora {

class BoxManager;
class MenuSettings;

struct AccountScreensSettings {
    std::string assetFolder;  // the app's read-only assets (AuthProxyHosting)
    // The auth proxy's Steam start address (a setting); empty: the local services' fake
    // proxy when SCRIVORA_SERVICES_URL names them, else no Steam button.
    std::string steamStartUrl;
    std::string localServicesUrl;
    // The log upload a refused nickname registration asks for (LoggingClient). Both are
    // handed on to the nickname registration and the account panel, whose copies the census
    // lists (ListWiring).
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"AccountScreensSettings", "markShouldSendLogs"};
    // Whether a lobby or a match scene is active (ModeScenes): a rename then needs a restart.
    RequiredHook<bool()> inLobbyOrMatch{"AccountScreensSettings", "inLobbyOrMatch"};
};

class AccountScreensRoot {
public:
    AccountScreensRoot(OnlineServices& online, BoxManager& boxes, MenuSettings& settings,
                       platform::Component& persistentOwner, AccountScreensSettings accountSettings);
    ~AccountScreensRoot();
    AccountScreensRoot(const AccountScreensRoot&) = delete;
    AccountScreensRoot& operator=(const AccountScreensRoot&) = delete;

    AccountPanelHost& Panels() { return *panels_; }
    PlayfabUsernameReg& Nicknames() { return nicknames_; }
    // The required seams of the nickname registration and the account panel, for the census.
    void ListWiring(WiringGaps& gaps) const;

private:
    PlayfabUsernameReg nicknames_;
    platform::ProcessRunner browserOpener_;
    AuthProxyBridge bridge_;
    platform::Handle<BrowserLogin> browserLogin_;
    std::unique_ptr<FakeGoogleSignIn> google_;
    std::unique_ptr<AccountPanelHost> panels_;
    AccountScreenServices seams_;  // the services the panels got, for the census
};

}  // namespace scrivora
