#pragma once
// The main menu of one client: registers the menu scene (in place of the start-up's
// placeholder) built by the menus' screen builder, with its readiness checks read from the
// login, the version check and the relay list, its play buttons on the lobby connection,
// the lobby browser on the lobby service and the settings menu inside the scene.
//
//   MainMenuRoot menu({runtime, app, startup, online, lobby, keyboard, accounts});   // after the lobby flow
//
// Main thread of the client only.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ClientApp.h"
#include "app/startup/ClientStartup.h"
#include "client/AccountScreensRoot.h"
#include "client/LobbyFlow.h"
#include "client/OnlineServices.h"
#include "menus/keyboard/KeyboardConfiguration.h"
#include "menus/mainmenu/MainMenuServices.h"
#include "menus/settings/MenuSettingsServices.h"
#include "platform/runtime/CrashReporter.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DisplaySettings.h"

namespace scrivora {

class CodesRoot;
struct FormsContext;
class AccountEconomy;
class AssetSprites;
class ClientCharacters;
class IGiftConnector;
class MatchContext;
class Shop;
class ShopContext;
struct ShopServices;
class ProfileRoot;
class SceneTablePictures;
class ICharacterViews;
struct SceneLookupTables;
struct MainMenuScreenServices;
struct LobbyBrowserServices;
struct LobbyFilterServices;
struct RoomCodePromptServices;
struct UiKitContext;

struct MainMenuRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    ClientStartup& startup;
    OnlineServices& online;
    LobbyFlow& lobby;
    KeyboardConfiguration* keyboard = nullptr;
    AccountScreensRoot* accounts = nullptr;        // the sign-up panel; none: no prompt
    platform::DisplaySettings* display = nullptr;  // the window's; none (headless): no display options
    // The creator code, coupon and feature vote panels; none: the menu offers none.
    CodesRoot* codes = nullptr;
    // The notice of the last disconnect, when the menu is created; empty: none.
    std::function<void()> showDisconnectReason = {};
    // The shop's economy, catalogue, pictures and tabs; without an economy: no shop button.
    AccountEconomy* economy = nullptr;
    ClientCharacters* characters = nullptr;
    std::filesystem::path assets = {};
    UiKitContext* kit = nullptr;
    // Gifting by nickname from the shop's preview; none: its gift button does nothing.
    IGiftConnector* gifts = nullptr;
    // The lobby rows' mode names and language flags.
    std::shared_ptr<const SceneLookupTables> tables = {};
    const SceneTablePictures* pictures = nullptr;
    // The characters' views (the profile page's last used character); none: not shown.
    ICharacterViews* views = nullptr;
    // The client's match framework state: the settings menu's safety options are its.
    MatchContext* match = nullptr;
};

class MainMenuRoot {
public:
    explicit MainMenuRoot(MainMenuRootDependencies dependencies);
    ~MainMenuRoot();
    MainMenuRoot(const MainMenuRoot&) = delete;
    MainMenuRoot& operator=(const MainMenuRoot&) = delete;

    const platform::CrashReporter& CrashReporter() const { return crashReporter_; }
    // Whether this client's menu was last ready to play (it stays so in the lobby).
    const bool& MenuUnlocked() const { return menuUnlocked_; }
    // The event button of every menu built from now on: its click and the link of its
    // configuration (the quest manager's).
    // The sketchbook button of every menu built from now on.
    void SetSketchbook(std::function<void()> open) { openSketchbook_ = std::move(open); }
    // The word-list button of every menu built from now on.
    void SetWordEditor(std::function<void()> open) { openWordEditor_ = std::move(open); }
    void SetEventButton(std::function<void()> open, std::function<void(std::function<void(bool, bool)>)> link) {
        openEvents_ = std::move(open);
        linkEventButton_ = std::move(link);
    }

    // The shop's per-client state (the shop is made when missing); none without an economy.
    ShopContext* ShopState() {
        EnsureShop();
        return shop_.get();
    }
    // Runs at the end of every menu scene build (the gift presenter).
    void SetSceneExtension(std::function<void()> build) { extendScene_ = std::move(build); }
    // Runs in every menu scene build before the menu is made, with its services (the
    // player's panels: the wardrobe and the badge picker).
    void SetServicesExtension(std::function<void(MainMenuScreenServices&)> extend) {
        extendServices_ = std::move(extend);
    }

    // The settings menu's seams the root connects (the classifier's check).
    void ConnectSettings(MenuSettingsServices& settings) const;
    // Everything the settings menu reaches: the one in the menu scene and the one the pause
    // menu opens (the dialog manager's settings box) are built from these.
    MenuSettingsServices SettingsServices();
    // The required ones of them that are empty. The bags are filled as the menu fills them,
    // with lambdas over this root, so the root is not const here.
    void ListWiring(WiringGaps& gaps);

private:
    void BuildScene();
    void ConnectMenu(MainMenuServices& menu);
    void ConnectBrowser(LobbyBrowserServices& browser, LobbyFilterServices& filters);
    void ConnectRoomCode(RoomCodePromptServices& roomCode);
    // The settings box of the dialog manager builds the same menu as the menu scene.
    void InstallSettingsBox();
    void EnsureShop();
    // The shop's services over this client (the context is made on first use).
    ShopServices ShopSeams() const;
    // Asks the trust service for the own rank once per run (TrustManager.OwnRank is 3 until then).
    void FetchOwnTrustRank();
    std::function<void()> extendScene_;
    std::function<void(MainMenuScreenServices&)> extendServices_;

    MainMenuRootDependencies d_;
    // The crash report's entries of this client (a stand-in reporter: the report only).
    platform::CrashReporter crashReporter_;
    // The login's end as an event the menu subscribes to.
    platform::Event<> loginEnd_;
    bool menuUnlocked_ = false;
    NetworkInit::Subscription loginSubscription_ = 0;
    std::function<void()> openEvents_;
    std::function<void()> openSketchbook_;
    std::function<void()> openWordEditor_;
    std::function<void(std::function<void(bool, bool)>)> linkEventButton_;
    // The shop of this client (it lives across the menu and the lobby) and its pictures.
    std::unique_ptr<AssetSprites> shopSprites_;
    std::unique_ptr<ShopContext> shop_;
    // The nickname area and the profile page of every menu build.
    std::unique_ptr<ProfileRoot> profile_;
    // The shop object built last: it registers with its context only once it starts, and
    // one built in a frame that never ran must still go before the context.
    platform::Handle<Shop> builtShop_;
    // The volume sliders' forms state, and what the settings box's template checks so it
    // builds nothing once this root is gone.
    std::unique_ptr<FormsContext> settingsForms_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
