// Registers and builds the main menu scene with its readiness checks; the shop it makes lives
// across the menu and the lobby.
#include "client/MainMenuRoot.h"

#include <cstdlib>
#include <utility>

#include "account/AccountEconomy.h"
#include "app/audio/BGMProvider.h"
#include "app/audio/ZoAudioSourceManager.h"
#include "client/BattleRoyaleLobbyRoot.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "catalogue/ClientCharacters.h"
#include "cosmetics/codes/CreatorSupport.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/shop/ShopContext.h"
#include "cosmetics/shop/Shop.h"
#include "cosmetics/shop/ShopScreen.h"
#include "lobby/state/LobbyManager.h"
#include "match/MatchContext.h"
#include "menus/screens/MainMenuScreen.h"
#include "client/CodesRoot.h"
#include "client/LobbyRegionWiring.h"
#include "client/LobbyRowWiring.h"
#include "client/MenuReadinessWiring.h"
#include "client/MLClassifierRoot.h"
#include "client/ProfileRoot.h"
#include "client/StorePlatformPages.h"
#include "menus/screens/SettingsMenuScreen.h"
#include "app/audio/MenuSounds.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "ui/forms/FormsContext.h"
#include "cosmetics/ZoPersistLocalUnlocks.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// The menu's settings button shows the settings menu of the menu scene, once it is built.
std::function<void()> SettingsMenuOpener(std::shared_ptr<platform::Handle<MenuGameSettings_D>> settingsMenu) {
    // The handle is shared because this closure is made before the menu exists: BuildScene hands
    // it to the main menu first and fills the handle after the page is built. While the handle
    // gives null, a press does nothing.
    return [settingsMenu = std::move(settingsMenu)] {
        if (auto* menu = settingsMenu->Get()) menu->Object().SetActive(true);
    };
}

}  // namespace

// Sets up what outlasts a single menu scene: the login subscription, the scene's registration and
// the profile. The menu itself is built later, by the registered callback.
MainMenuRoot::MainMenuRoot(MainMenuRootDependencies dependencies) : d_(dependencies) {
    // The rank is requested before loginEnd_ tells its listeners. The callback holds `this`, so
    // the returned subscription is kept for the destructor to remove.
    loginSubscription_ = d_.online.network.SubscribeLoginEnd([this] {
        FetchOwnTrustRank();
        loginEnd_.Invoke();
    });
    // On mobile platforms the name carries a postfix, so the scene is registered under a different
    // name there.
    const std::string scene = std::string(ClientStartup::kMenuScene) + GlobalVars::MobilePostfixIfMobilePlatform();
    d_.runtime.Scenes().RegisterScene(scene, [this](platform::Scene&) { BuildScene(); });
    InstallSettingsBox();
    ProfileRootDependencies profile{d_.app, d_.online, [this] { d_.runtime.RequestQuit(); }};
    // Without characters the profile gets a null dictionary.
    profile.characters = d_.characters != nullptr ? &d_.characters->Dictionary() : nullptr;
    profile.views = d_.views;
    profile_ = std::make_unique<ProfileRoot>(profile);
}

MainMenuRoot::~MainMenuRoot() {
    // The shop object may outlive the menu scene (the lobby keeps it); it goes before its context.
    if (shop_) {
        if (Shop* shop = shop_->ShopInstance.Get()) platform::SceneObject::DestroyImmediate(&shop->Object());
        // builtShop_ is asked as well, after the first destroy, to catch a shop that ShopInstance
        // does not name.
        if (Shop* shop = builtShop_.Get()) platform::SceneObject::DestroyImmediate(&shop->Object());
    }
    // Needed because the login callback captures `this` and would otherwise be called on a
    // destroyed object.
    d_.online.network.UnsubscribeLoginEnd(loginSubscription_);
}

// Collects what the shop calls outside itself. It dereferences the economy and the characters
// without a test, so a caller must check both first, as EnsureShop and ListWiring do.
ShopServices MainMenuRoot::ShopSeams() const {
    ClientApp& app = d_.app;
    NetworkInit& network = d_.online.network;
    // The closures below copy this small local struct, so they do not depend on it after the
    // function returns; the audio object it points to must live on.
    MenuWidgetServices sounds;
    sounds.audio = &app.Audio();
    ShopServices s;
    s.backend = &d_.online.backend;
    s.inventory = &d_.economy->Inventory();
    s.prices = &d_.economy->Prices();
    s.characters = &d_.characters->Dictionary();
    s.unlocks = &d_.characters->Unlocks();
    s.loc = &app.Loc();
    s.languageChanged = &app.Loc().OnLanguageChanged;
    s.boxes = &app.Boxes();
    // Both flags are needed, and both are read at each call, so the answer turns true without
    // reconnecting.
    s.dataInitDone = [&network] { return network.DataInitDone && network.Initialized(); };
    ClientContext& client = app.Client();
    s.preferences = &client.Preferences();
    s.lastUsedCharacterId = [&client] { return LobbyManager::LastUsedCharacterId(client.Preferences()); };
    s.resetPersistedChar = [&client] { client.Preferences().DeleteKey(LobbyManager::kLastUsedCharacterKey); };
    s.inMenuOrLobby = [&app] { return app.Scenes().IsInMainMenuScene() || app.Scenes().IsInLobbyScene(); };
    // The sprites are looked up at the call, so ShopSeams may run while shopSprites_ is still
    // null, as it can from ListWiring. Calling this seam needs EnsureShop to have made them.
    s.sprite = [this](const std::string& path) { return shopSprites_->Get(path); };
    s.isMobile = [] { return GlobalVars::IsMobile(); };
    s.design = &app.Client().Design();
    s.clickSound = [sounds] { sounds.ClickSound(); };
    s.backSound = [sounds] { sounds.BackSound(); };
    s.hoverSound = [sounds] {
        // With no menu sounds available the hover stays silent.
        if (const MenuSounds* menu = sounds.Sounds()) menu->ButtonMouseoverCharSkinSound();
    };
    return s;
}

// Runs at each menu build and makes only what is absent: the sprites and the context once, the
// shop again whenever neither handle gives one. Without an economy or characters there is no shop,
// and shop_ stays null for the callers to test.
void MainMenuRoot::EnsureShop() {
    if (d_.economy == nullptr || d_.characters == nullptr) return;
    ClientApp& app = d_.app;
    if (!shop_) {
        // Made before the context, because the context's sprite seam reads from it.
        shopSprites_ = std::make_unique<AssetSprites>(d_.assets);
        shop_ = std::make_unique<ShopContext>(ShopSeams(), app.TimedSteps());
    }
    // Either handle is enough to stop here; without this test, coming back to the menu would build
    // a second shop over the same context.
    if (shop_->ShopInstance.Get() != nullptr || builtShop_.Get() != nullptr) return;
    ShopScreenSettings settings;
    settings.kit = d_.kit;
    // The sales page offers what is new or ends soon, in catalogue order.
    for (const CharacterObject* base : d_.characters->Dictionary().Catalogue().BaseCharacterObjectsList()) {
        // Each base character comes before its own skins, and an entry that is both new and
        // expiring is added once. With base A unmarked, its skin A1 new, and base B expiring, the
        // page gets A1, then B.
        if (base->WasRecentlyAdded || base->HasExpirationDate) settings.salesPageIds.push_back(base->PlayfabCatalogID);
        for (const CharacterObject* skin : base->AvailableSkins)
            if (skin && (skin->WasRecentlyAdded || skin->HasExpirationDate))
                settings.salesPageIds.push_back(skin->PlayfabCatalogID);
    }
    settings.hasSetCreator = [] { return CreatorSupport::HasSetCreator(); };
    settings.gifts = d_.gifts;
    builtShop_ = platform::Handle<Shop>(BuildShop(d_.runtime, *shop_, std::move(settings)).shop);
}

// Works in three stages: fill the services, let BuildMainMenu consume them, then attach the parts
// that need the finished page. A service set after the move into BuildMainMenu would not reach the
// menu.
void MainMenuRoot::BuildScene() {
    ClientApp& app = d_.app;
    MainMenuScreenServices services;
    services.links = &app.Client().Core().Links();

    // Without a royale lobby the hook stays empty.
    if (BattleRoyaleLobbyRoot* royale = d_.lobby.RoyaleLobby())
        services.buildBattleRoyaleCard = [royale](platform::SceneObject& browser) {
            royale->BuildBrowserCard(browser);
        };
    ConnectMenu(services.menu);
    // The shop lives across the menu and the lobby.
    EnsureShop();
    // Comes after EnsureShop, which makes the context the opener refers to. With no shop, openShop
    // is left empty.
    if (shop_) services.menu.openShop = ShopOpener(*shop_);

    ConnectBrowser(services.browser, services.filters);
    // Asked here as well as at the login's end, because an earlier request may have left no rank
    // in the cache.
    FetchOwnTrustRank();
    services.browser.loc = &app.Loc();
    ConnectLobbyRows(services.rows, app, d_.tables, d_.pictures);
    services.browser.instantRobotRequest = &d_.lobby.InstantRobotRequest();
    services.kit = d_.kit;
    LobbyRegionServices region;
    ConnectLobbyRegions(region, app, d_.online);
    services.region = std::move(region);
    ConnectRoomCode(services.roomCode);

    // The settings menu lives in the menu scene, hidden until its button opens it.
    MenuSettingsServices settings = SettingsServices();
    auto settingsMenu = std::make_shared<platform::Handle<MenuGameSettings_D>>();
    services.openSettings = SettingsMenuOpener(settingsMenu);
    services.openEvents = openEvents_;
    services.menu.openSketchbook = openSketchbook_;
    services.menu.openWordEditor = openWordEditor_;
    services.linkEventButton = linkEventButton_;
    // The community links are deployment settings; the poll button only when a poll runs.
    for (auto [link, name] :
         {std::pair{&services.discordLink, "SCRIVORA_DISCORD_URL"}, std::pair{&services.qqLink, "SCRIVORA_QQ_URL"}})
        if (const char* value = std::getenv(name)) *link = value;
    services.offerPoll = d_.codes != nullptr && d_.codes->Poll() != nullptr;
    // Runs last before the services are moved away, so an extension sees what was filled above and
    // can replace it.
    if (extendServices_) extendServices_(services);
    MainMenuScreen screen = BuildMainMenu(d_.runtime, std::move(services));
    if (shop_ && screen.shopButton) AttachShopEntryBubble(*shop_, *screen.shopButton);
    // The profile, the settings menu and the feature vote are built on the menu's parent. Without
    // a parent none of them is made, and the settings button made above has nothing to open.
    if (platform::SceneObject* page = screen.menu->Object().Parent()) {
        profile_->Build(*page);
        *settingsMenu = BuildDesktopSettingsMenu(*page, std::move(settings));
        if (d_.codes != nullptr) {
            // The codes go into the settings menu, so this must follow the line that fills the
            // handle.
            if (MenuGameSettings_D* menu = settingsMenu->Get()) d_.codes->AttachToSettingsMenu(menu->Object());
            d_.codes->AttachFeatureVote(*page);
        }
    }
    // The characters this device's games unlocked reach the backend at each menu start.
    if (d_.economy != nullptr && d_.characters != nullptr)
        platform::SceneObject::Create(d_.runtime, "ZoPersistLocalUnlocks")
            ->AddComponent<ZoPersistLocalUnlocks>()
            ->Setup(d_.characters->Unlocks(), d_.economy->PersistLocalUnlocks());
    // Called once the page and its attachments are done, so an extension can rely on them being
    // there.
    if (extendScene_) extendScene_();
    LogHelper::Debug("Loaded the main menu");
}

// The browser's calls on the lobby connection and the trust client; the scene build and
// the census both use it.
void MainMenuRoot::ConnectBrowser(LobbyBrowserServices& browser, LobbyFilterServices& filters) {
    // The closures keep this handler by reference, so it must outlive the browser they are given
    // to.
    LobbyConnectionHandler& handler = d_.lobby.Handler();
    MenuWidgetServices sounds;
    sounds.audio = &d_.app.Audio();
    browser.clickSound = [sounds] { sounds.ClickSound(); };
    browser.backSound = [sounds] { sounds.BackSound(); };
    // The two callbacks are generic parameters, which lets the lambda fit the seam's own callback
    // types. Each is copied into a wrapper, so an answer that arrives after this call has returned
    // can still reach it.
    browser.getLobbies = [&handler](const std::vector<Language>& languages, auto ok, auto failed) {
        handler.GetLobbies(
            languages, [ok](const std::vector<TrackedLobby>& lobbies) { ok(lobbies); },
            [failed](AuthError error) { failed(error); });
    };
    browser.joinLobby = [&handler](const TrackedLobby& lobby) {
        handler.JoinLobby(lobby, PartyJoinContext::JoinLobbyAsClient());
    };
    browser.isKickedFrom = [&handler](const std::string& ip, std::int32_t id) {
        return handler.IsMatchWeWereKickedFrom(ip, id);
    };
    // The browser hides lobbies that ask for more than the own rank (fetched at login).
    TrustManager& trust = d_.online.trust;
    // The rank is read at each call, not when connecting, so one that arrives after the scene is
    // built still counts. The browser and the filters read the same field and therefore agree.
    browser.ownTrustRank = [&trust] { return trust.OwnRank; };
    filters.ownTrustRank = [&trust] { return trust.OwnRank; };
}

void MainMenuRoot::ConnectRoomCode(RoomCodePromptServices& roomCode) {
    ClientApp& app = d_.app;
    LobbyConnectionHandler& handler = d_.lobby.Handler();
    roomCode.boxes = &app.Boxes();
    roomCode.loc = &app.Loc();
    MenuWidgetServices sounds;
    sounds.audio = &app.Audio();
    roomCode.clickSound = [sounds] { sounds.ClickSound(); };
    roomCode.joinByRoomCode = [&handler](const std::string& code) { handler.TryJoinByRoomCodeWWaitBox(code); };
}

// Called at the login's end and at each menu build, whichever comes first. It does nothing before
// the network is initialized with a user, for an empty id, or once the rank is cached, so repeated
// calls then send no new request.
void MainMenuRoot::FetchOwnTrustRank() {
    const NetworkInit& network = d_.online.network;
    if (!network.Initialized() || !network.PlayfabUser) return;
    const std::string& id = network.PlayfabUser->PlayfabTitleUserId;
    std::uint8_t cached = 0;
    // `cached` only receives the value the lookup needs to write; just the yes or no matters here.
    // The empty callback means that nothing here waits for the answer.
    if (!id.empty() && !d_.online.trust.HasRankCached(id, cached)) d_.online.trust.GetRank(id, {});
}

// The menu's calls outside the menus; the scene build and the census both use it.
void MainMenuRoot::ConnectMenu(MainMenuServices& menu) {
    ClientApp& app = d_.app;
    NetworkInit& network = d_.online.network;
    LobbyConnectionHandler& handler = d_.lobby.Handler();
    MenuWidgetServices sounds;
    sounds.audio = &app.Audio();
    menu.boxes = &app.Boxes();
    menu.loc = &app.Loc();
    // Hands over this root's own loginEnd_, which is invoked after the rank request, not the
    // network's event directly.
    ConnectMenuReadiness(menu.state, network, d_.startup.Version(), d_.online.lobby.relays, loginEnd_);
    // This entry and the next are set after ConnectMenuReadiness has worked on the same state;
    // placed before it, they could be overwritten.
    menu.state.dirsWithoutAccess = [] { return ZoIO::DirsWithoutAccess(); };
    // No platform data gives no store. The data is read at each call, so a store that becomes
    // known later is reported then.
    menu.state.localPlatformStore = [&network]() -> std::optional<StorePlatform> {
        if (!network.LocalPlatformData) return std::nullopt;
        return network.LocalPlatformData->Store;
    };
    menu.design = &app.Client().Design();
    menu.unlocked = &menuUnlocked_;
    menu.clickSound = [sounds] { sounds.ClickSound(); };
    menu.backSound = [sounds] { sounds.BackSound(); };
    menu.bootstrapInitialised = [this] { return d_.startup.State().Initialised; };
    menu.isChangingScene = [&app] { return app.Scenes().IsChangingScene(); };
    menu.clearCachedGameSpec = [&handler] { handler.ClearCachedGameSpec(); };
    menu.showDisconnectReason = d_.showDisconnectReason;
    menu.tryCreatePublicMatch = [&handler] { handler.TryCreatePublicMatch(); };
    menu.requestPrivateMatch = [&handler] { handler.RequestPrivateMatch(); };
    menu.quit = [this] { d_.runtime.RequestQuit(); };
    // The identity is gathered anew at each call, so it matches the login state of that moment.
    // The ids need only a user, but loggedIn also needs an initialized network: a user without one
    // gives filled ids and loggedIn false.
    menu.configureCrashAnalytics = [this, &network] {
        CrashIdentity identity;
        identity.loggedIn = network.Initialized() && network.PlayfabUser;
        if (network.PlayfabUser) {
            identity.titleUserId = network.PlayfabUser->PlayfabTitleUserId;
            identity.masterUserId = network.PlayfabUser->MasterPlayerUserId;
        }
        if (network.LocalPlatformData) identity.platformUserOrDeviceId = network.LocalPlatformData->UserOrDeviceId;
        // The player's data collection choice is passed along, not tested here, so this call is
        // made for either answer.
        MenuGameSettings::ConfigureCrashAnalytics(crashReporter_, MenuGameSettingValues().AllowDataCollection.Value(),
                                                  identity);
    };
    // Without account screens both sign-up entries stay empty, and ListWiring does not check them.
    if (AccountScreensRoot* accounts = d_.accounts) {
        menu.showSignUpPrompt = [accounts] { accounts->Panels().ShowSignUpOrLogin(); };
        menu.signUpGoToPage = [accounts](const std::string& page) {
            using Page = SignUpOrLogin::SignUpActivePage;
            // The panel is shown first and then turned to the page. Only the exact text
            // "AcceptTos" selects that page; any other text, a misspelt one included, leads to the
            // age verification.
            accounts->Panels().ShowSignUpOrLogin().GoToPage(
                page == "AcceptTos" ? Page::AcceptTos : Page::AgeVerification, false);
        };
    }
    menu.playMenuSong = [&app] {
        // Without a music provider the request is dropped.
        if (BGMProvider* music = app.Audio().Music()) music->PlayMenuSong();
    };
    menu.logNetworkType = [&app] { app.Logs().LogCurrentNetworkType(); };
    // The store platform's integration (profile pages, invites) once the menu is ready.
    menu.platformIntegrationInit = [&network, &core = app.Client().Core()] {
        // The store is read when the menu calls this, not when it is connected; with no platform
        // data yet, the integration is started with no store.
        InitStorePlatform(core.StoreIntegration(),
                          network.LocalPlatformData ? std::optional(network.LocalPlatformData->Store) : std::nullopt,
                          core.urlOpener);
    };
}

// The classifier is reached through the lobby flow at each call instead of being held. A manual
// check can load it and change the capability, so mlCapable may answer differently after
// performMLCheck.
void MainMenuRoot::ConnectSettings(MenuSettingsServices& settings) const {
    LobbyFlow& lobby = d_.lobby;
    settings.mlCapable = [&lobby] { return lobby.Classifier().Capable(); };
    settings.performMLCheck = [&lobby] { lobby.Classifier().PerformCheck(); };
    ZoLobbyRelaysHandler& relays = d_.online.lobby.relays;
    settings.updateRelayForNewGames = [&relays] { relays.UpdateRelayForNewGames(); };
    settings.writeDataAccepted = [&online = d_.online](bool accepted) {
        online.ageChecker.WriteDataAccepted(accepted);
    };
    AudioContext& audio = d_.app.Audio();
    settings.mixerVolumes = [&audio](float music, float sound) {
        // While there is no mixer the new volumes are not applied here.
        if (ZoAudioSourceManager* mixer = audio.Manager()) mixer->SettingsChanged(music, sound);
    };
}

// Runs the connecting functions into throwaway bags and hands their entries to `gaps`, without
// building a scene. An entry is covered only when it is named here, so a new seam must be added to
// its list as well as to its connecting function.
void MainMenuRoot::ListWiring(WiringGaps& gaps) {
    MenuSettingsServices settings;
    ConnectSettings(settings);
    gaps.Check(settings.mlCapable, settings.performMLCheck, settings.updateRelayForNewGames, settings.writeDataAccepted,
               settings.mixerVolumes);
    MainMenuServices menu;
    ConnectMenu(menu);
    gaps.Check(menu.clickSound, menu.backSound, menu.bootstrapInitialised, menu.isChangingScene, menu.playMenuSong,
               menu.logNetworkType, menu.clearCachedGameSpec, menu.showDisconnectReason, menu.configureCrashAnalytics,
               menu.platformIntegrationInit, menu.tryCreatePublicMatch, menu.requestPrivateMatch, menu.quit);
    // The same condition as in EnsureShop, needed because ShopSeams dereferences both pointers.
    if (d_.economy != nullptr && d_.characters != nullptr) {
        const ShopServices shop = ShopSeams();
        gaps.Check(shop.dataInitDone, shop.lastUsedCharacterId, shop.resetPersistedChar, shop.inMenuOrLobby,
                   shop.sprite, shop.isMobile, shop.clickSound, shop.backSound, shop.hoverSound);
    }
    // Refers to the state inside `menu`, which ConnectMenu filled above, so this check has to come
    // after that call.
    const MenuReadinessSources& state = menu.state;
    gaps.Check(state.dirsWithoutAccess, state.localPlatformStore, state.isBanned, state.requireRegistration,
               state.platformAvailable, state.platformAuthTicketAvailable, state.loginInProgress, state.initialized,
               state.initializedButNotFullyLoggedIn, state.emailVerified, state.userNameAvailable,
               state.birthYearAvailable, state.acceptedToS, state.versionCheckInProgress, state.hasVersionDataCached,
               state.clientHasMinVersion, state.isUpdatingRelayData, state.hasRelaysCached);
    LobbyBrowserServices browser;
    LobbyFilterServices filters;
    ConnectBrowser(browser, filters);
    MainMenuScreenServices screen;
    screen.openEvents = openEvents_;
    screen.linkEventButton = linkEventButton_;
    // An empty handle is enough: the opener is a filled function whether or not a menu exists, and
    // it is not called here.
    screen.openSettings = SettingsMenuOpener(std::make_shared<platform::Handle<MenuGameSettings_D>>());
    gaps.Check(screen.openEvents, screen.linkEventButton, screen.openSettings);
    RoomCodePromptServices roomCode;
    ConnectRoomCode(roomCode);
    gaps.Check(roomCode.clickSound, roomCode.joinByRoomCode);
    gaps.Check(browser.getLobbies, browser.joinLobby, browser.isKickedFrom, browser.ownTrustRank, filters.ownTrustRank,
               browser.clickSound, browser.backSound);
    // A second bag, separate from the one ConnectSettings filled above: this one comes from
    // SettingsServices, as in the scene build, and is checked for its sounds.
    const MenuSettingsServices settingsMenu = SettingsServices();
    gaps.Check(settingsMenu.clickSound, settingsMenu.backSound, settingsMenu.toggleSound);
    LobbyRowServices rows;
    ConnectLobbyRows(rows, d_.app, d_.tables, d_.pictures);
    gaps.Check(rows.modeName, rows.flagFor);
    LobbyRegionServices region;
    ConnectLobbyRegions(region, d_.app, d_.online);
    gaps.Check(region.regionTable);
    if (profile_) {
        const ProfileServices profile = profile_->Services();
        gaps.Check(profile.lastUsedCharacterId, profile.showCharacter, profile.logoutAndQuit);
    }
}

}  // namespace scrivora
