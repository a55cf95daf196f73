#pragma once
// The main menu of one client: registers the menu scene (in place of the start-up's
// placeholder) built by the menus' screen builder, with its readiness checks read from the
// login, the version check and the relay list, its play buttons on the lobby connection,
// the lobby browser on the lobby service and the settings menu inside the scene.
//
//   MainMenuRoot menu({runtime, app, startup, online, lobby, keyboard, accounts});   // after the lobby flow
//
// Main thread of the client only.
#include <functional>

#include "app/ClientApp.h"
#include "app/startup/ClientStartup.h"
#include "client/AccountScreensRoot.h"
#include "client/LobbyFlow.h"
#include "client/OnlineServices.h"
#include "menus/keyboard/KeyboardConfiguration.h"
#include "platform/runtime/CrashReporter.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DisplaySettings.h"

namespace scrivora {

struct MainMenuRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    ClientStartup& startup;
    OnlineServices& online;
    LobbyFlow& lobby;
    KeyboardConfiguration* keyboard = nullptr;
    AccountScreensRoot* accounts = nullptr;        // the sign-up panel; none: no prompt
    platform::DisplaySettings* display = nullptr;  // the window's; none (headless): no display options
    // The notice of the last disconnect, when the menu is created; empty: none.
    std::function<void()> showDisconnectReason = {};
};

class MainMenuRoot {
public:
    explicit MainMenuRoot(MainMenuRootDependencies dependencies);
    ~MainMenuRoot();
    MainMenuRoot(const MainMenuRoot&) = delete;
    MainMenuRoot& operator=(const MainMenuRoot&) = delete;

    const platform::CrashReporter& CrashReporter() const { return crashReporter_; }

private:
    void BuildScene();

    MainMenuRootDependencies d_;
    // The crash report's entries of this client (a stand-in reporter: the report only).
    platform::CrashReporter crashReporter_;
    // The login's end as an event the menu subscribes to.
    platform::Event<> loginEnd_;
    NetworkInit::Subscription loginSubscription_ = 0;
};

}  // namespace scrivora
