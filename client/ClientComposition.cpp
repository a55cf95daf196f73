// The composition root above the application frame: builds the match context and the roots in
// dependency order and fills the lower layers' hooks.
#include "client/ClientComposition.h"

#include <cstdlib>

#include "account/screens/UsernameRegistrationDialog.h"
#include "app/startup/LocalContentService.h"
#include "client/AccountLoginWiring.h"
#include "client/DialogHooksWiring.h"
#include "client/InvitationAfterLogin.h"
#include "client/MatchFlowWiring.h"
#include "client/WordlistWindowServices.h"
#include "client/MatchPanelSounds.h"
#include "client/MatchPlayerListServices.h"
#include "client/PhoneLanguagePicker.h"
#include "client/PreferencesSetAsideNotice.h"
#include "client/MatchStateLogWiring.h"
#include "client/ReportsWiring.h"
#include "client/WiringCensus.h"
#include "client/SafetyWiring.h"
#include "client/WordLoaderWiring.h"
#include "client/StreamingIcons.h"
#include "client/UiKitInputWiring.h"
#include "client/LinkOpenerWiring.h"
#include "app/audio/MenuSounds.h"
#include "streaming/StreamingPrompt.h"
#include "cosmetics/codes/ClaimCode.h"
#include "core/GlobalVars.h"
#include "core/ServiceEndpoints.h"
#include "core/UrlOpener.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "app/text/SmartFormatter.h"
#include "core/log/LogHelper.h"
#include "lobby/sync/LobbyReadyMessages.h"
#include "match/MatchMessageCatalog.h"
#include "match/trackers/MatchTrackers.h"
#include "menus/keyboard/ClientKeyboard.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "match/chatui/IngameChat.h"
#include "match/ending/EndingHooks.h"
#include "menus/settings/MenuGameSettingValues.h"
#include "drawing/canvas/DrawModule.h"
#include "lobby/trust/TrustRatingTransfer.h"
#include "match/round/RoundManager.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/sync/SyncMessageCatalog.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the client's long-lived parts in two phases and connects them. PrepareStartup makes the
// match context and fills the startup configuration with callbacks before the application exists;
// Build then creates the upper parts inside one AboveApp, links their hooks and hands that object
// to the bootstrap. Only a weak reference stays here, so the accessors give null before Build
// publishes the object and after its last owner drops it, and many callbacks look a part up when
// they run instead of holding it. ListWiring walks the same hooks afterwards for the census.
// Declaring the party messages is a separate entry point that Build does not call.
void DeclareAllPartyMessages() {
    DeclareNetPartyMessages();
    DeclareSyncPartyMessages();
    DeclareLobbyPartyMessages();
    DeclareMatchPartyMessages();
    DeclareChainPartyMessages();
    DeclareSyncModePartyMessages();
    DeclareMLModePartyMessages();
}

ClientComposition::ClientComposition(const std::filesystem::path& assets)
    : assets_(assets),
      catalogue_(LoadCatalogueFile(DefaultCatalogueFile(assets))),
      tables_(LoadSceneTables(DefaultSceneTablesFile(assets))) {
    // A missing catalogue is logged but does not stop construction. Build then makes no characters
    // and no character views, and so no economy, lookups, gifting, queue or pickers either; the
    // parts that take a character dictionary get null.
    if (!catalogue_) LogHelper::Error("The character catalogue did not load from " + assets.string());
    uiKit_.texts = &textChanges_;
}

ClientComposition::~ClientComposition() = default;

// The lock holds the AboveApp only while this function runs, and the pointer returned is still
// owned by it. Use the result at once and ask again next time instead of storing it.
OnlineServices* ClientComposition::Online() {
    const auto above = above_.lock();
    return above ? above->online.get() : nullptr;
}

LobbyFlow* ClientComposition::Lobby() {
    const auto above = above_.lock();
    return above ? above->lobby.get() : nullptr;
}

BattleRoyaleRoot* ClientComposition::Royale() {
    const auto above = above_.lock();
    return above ? above->royale.get() : nullptr;
}

StreamingRoot* ClientComposition::Streaming() {
    const auto above = above_.lock();
    return above ? above->streaming.get() : nullptr;
}

ClientCharacters* ClientComposition::Characters() {
    const auto above = above_.lock();
    return above ? above->characters.get() : nullptr;
}

// Two steps can be missing here: the AboveApp itself, and the GIF root inside it, which Build
// makes only after several other parts. The result points into that root and lives no longer than
// it.
ChainGifExport* ClientComposition::GifExport() {
    const auto above = above_.lock();
    return above && above->gif ? &above->gif->Export() : nullptr;
}

AccountEconomy* ClientComposition::Economy() {
    const auto above = above_.lock();
    return above ? above->economy.get() : nullptr;
}

// A null lookup means the process environment; a caller can pass its own function to supply other
// values. A variable that is set but empty counts as not set, and the early return then leaves the
// core's endpoints untouched.
void InstallServiceEndpoints(ClientServices& core, const OnlineSettings::EnvironmentLookup& lookup) {
    const char* services = lookup ? lookup("SCRIVORA_SERVICES_URL") : std::getenv("SCRIVORA_SERVICES_URL");
    if (services == nullptr || *services == '\0') return;  // none configured: the features say so
    // One base address for every service (scripts/play.sh); the ones set apart win.
    const OnlineSettings online = OnlineSettings::FromEnvironment(lookup);
    // AllAt has to come first because it fills the whole set from the one base address; the two
    // assignments after it replace only the trust and wordlist hub entries, with whatever the
    // online settings hold for them.
    ServiceEndpoints endpoints = ServiceEndpoints::AllAt(services);
    endpoints.TRUST_SERVER_ADDRESS = online.trustServiceAddress;
    endpoints.WORDLIST_HUB_ADDRESS = online.wordlistHubAddress;
    core.InstallEndpoints(std::move(endpoints));
}

void ClientComposition::PrepareStartup(ClientStartupConfig& config, ClientContext& client) {
    // The functions below dereference match_ without a test, so PrepareStartup must have run
    // before Build or any of the Connect functions.
    match_.emplace(client.Match(), client.Preferences(), client.Shortcuts());
    if (!match_->LoadAssets(assets_))
        LogHelper::Error("The match framework's assets did not load from " + assets_.string());
    InstallServiceEndpoints(client.Core(), nullptr);  // before the application reads its report addresses
    // The gate asks the lobby service client, which exists once the application does;
    // nothing asks before the first frame.
    config.versionFor = [this](ClientApp&) {
        VersionCheckServices services;
        services.getVersion = [this](std::string_view endpoint, VersionCheckServices::VersionCallback done) {
            // The callback is answered on both paths: it goes on to the online services when they
            // exist, and otherwise gets an empty result at once, so the asker is not left waiting
            // for a reply.
            if (OnlineServices* online = Online())
                return online->VersionServices().getVersion(endpoint, std::move(done));
            done(std::nullopt);
        };
        // The count never drops below one: no configured address still gives 1, three addresses
        // give 3.
        services.lobbyAddressCount =
            std::max<int>(1, static_cast<int>(OnlineSettings::FromEnvironment().lobby.addresses.size()));
        return services;
    };
    config.serverRegionForLanguage = &ServerRegionDictionary::RegionNameForLanguage;
    // The exit is noted before the lobby is left, so whatever leaving sets off in the moderation
    // part already finds the note. Both parts are looked up at the time of quitting, because the
    // player may quit before Build has made them.
    config.quit.leaveLobby = [this] {
        // The panel is left alone while the game exits.
        if (const auto above = above_.lock(); above && above->moderation) above->moderation->NoteGameExit();
        if (LobbyFlow* lobby = Lobby()) lobby->LeaveLobby();
    };
    config.quit.leaveRelayMatch = [this] {
        if (LobbyFlow* lobby = Lobby()) lobby->LeaveRelayMatch();
    };
    config.quit.stopTraceRoutes = [this] {
        // The registry is made in Build, after this callback is stored, so a quit during early
        // startup finds it null.
        if (traceRoutes_) traceRoutes_->TryStopAll();
    };
    // Phones: the content check over the stand-in of the platform's catalogue, the
    // folders of assets/content; what is downloaded is remembered in the profile.
    if (GlobalVars::IsMobile()) {
        auto content = std::make_unique<LocalContentService>(assets_ / "content", client.AppDataFolder() / "content",
                                                             4 * 1024 * 1024);
        // The raw pointer is taken before the unique_ptr is moved into content_. Moving the owner
        // does not move the object, so the pointer stays good for as long as content_ keeps this
        // service.
        config.contentFrame = [local = content.get()] { local->Advance(); };
        content_ = std::move(content);
        config.content = content_.get();
        // A first run asks for the UI language before the check goes on.
        config.chooseLanguage = [this](std::function<void()> done) {
            // root_ is set near the end of Build. A request that comes earlier has nothing to show
            // the picker on, so it calls done straight away and the content check can go on
            // instead of stalling.
            if (root_ == nullptr) return done();
            const std::shared_ptr<AboveApp> above = above_.lock();
            SceneTablePictures* pictures = above ? above->scenePictures.get() : nullptr;
            ChoosePhoneLanguage(*root_,
                                pictures ? LanguageFlagOf([pictures](Language l) { return pictures->LanguageFlag(l); })
                                         : LanguageFlagOf(),
                                std::move(done));
        };
    }
}

void ClientComposition::ConnectChatLog(ClientApp& app, OnlineServices& online, ClientContext& client) {
    ChatManagerHooks& chat = match_->Chat().Hooks();
    chat.localPlayerId = [&online] {
        // Before the login there is no user, and an empty string then stands for the missing id.
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    chat.activeScene = [&app] {
        ModeScenes& scenes = app.Scenes();
        // The order decides when more than one test holds: the sync match is asked before the
        // general match, so a scene that answers yes to both is logged as a sync match. Anything
        // unmatched, such as the main menu, becomes Other.
        if (scenes.IsInLobbyScene()) return ChatScene::Lobby;
        if (scenes.IsInSyncMatchScene()) return ChatScene::SyncMatch;
        if (scenes.IsInMatchScene()) return ChatScene::Match;
        return ChatScene::Other;
    };
    chat.uiTexts = &client.Text();
    // System lines name smart texts ("UILeftLobby", or "Smart.UIReturnedToLobby").
    chat.formatSystemLine = [&app](const std::string& textKey, const std::string& nick) {
        // The patterns name the player "{0}" or "{nick}"; the nick is copied literally.
        const std::string pattern = app.Loc().GetSmartPattern(textKey);
        SmartFormatResult line = SmartFormatter::Format(pattern, SmartArgs{{"0", nick}, {"nick", nick}});
        if (line.ok) return std::move(line.text);
        // A pattern that cannot be filled is logged and shown as it stands, placeholders included,
        // so the chat line is not lost.
        LogHelper::Warn("System line '" + textKey + "' could not be filled: " + line.error);
        return pattern;
    };
    // The lobby's senders (lobbySenderAvatar) and colours (senderColor) come with the lobby
    // flow's chat log (LobbyChatLogAdapter::ConnectLobbySenders).
    if (ClientRelayHooks* relay = client.OwnRelayHooks()) relay->ConnectChatLog([this] { match_->Chat().ClearLog(); });
}

void ClientComposition::ConnectMatchPause(ClientApp& app, platform::Runtime& runtime, ClientContext& client) {
    GamePause& pause = match_->Pause();
    pause.AttachRuntime(&runtime);
    pause.Hooks().pauseAllBgm = [&app] { app.Audio().PauseAllBGM(); };
    pause.Hooks().unpauseAllBgm = [&app] { app.Audio().UnpauseAllBGM(); };
    ConnectPauseSounds(app.Audio(), pause.Hooks());
    // Only a client with relay hooks of its own passes its pause state on. The callback reads
    // Paused() at each call, so no copy of the flag can go stale.
    if (ClientRelayHooks* relay = client.OwnRelayHooks())
        relay->ConnectMatchPause([this] { return match_->Pause().Paused(); });
}

void ClientComposition::ConnectReports(ClientApp& app) {
    // Through the accessors: the online services and the lobby flow go before the
    // application, and a report at that point files what it still knows.
    app.Jira().Services().identity = [this] {
        // The identity is filled as far as the parts allow, from the top down: without online
        // services it keeps its defaults, without a login it lacks the user ids, and without a
        // lobby flow or an earlier relay connection it lacks the relay name. A report can
        // therefore be filed at any stage.
        JiraReporterIdentity who;
        OnlineServices* online = Online();
        if (online == nullptr) return who;
        const NetworkInit& network = online->network;
        who.NetworkInitialized = network.Initialized();
        if (network.PlayfabUser) {
            who.MasterPlayerUserId = network.PlayfabUser->MasterPlayerUserId;
            who.PlayfabTitleUserId = network.PlayfabUser->PlayfabTitleUserId;
        }
        // The flag and the data must both be present. That combined value is what permits the next
        // line to dereference LocalPlatformData.
        who.PlatformAvailable = network.PlatformAvailable && network.LocalPlatformData.has_value();
        if (who.PlatformAvailable) who.UserOrDeviceId = network.LocalPlatformData->UserOrDeviceId;
        if (LobbyFlow* lobby = Lobby()) {
            if (const auto& relay = lobby->Handler().LastConnectedRelayServer) who.LastConnectedRelayName = relay->Name;
        }
        return who;
    };
    DialogServices& forms = app.Boxes().Services();
    forms.ownIdentity = [this] {
        OnlineServices* online = Online();
        // Not logged in gives a pair of empty strings. The type is spelled out because both
        // returns of the lambda must deduce to the same pair type.
        if (online == nullptr || !online->network.PlayfabUser) return std::pair<std::string, std::string>{};
        const PlayfabData& own = *online->network.PlayfabUser;
        return std::pair{own.PlayfabTitleUserId, own.PlayfabUserName};
    };
    forms.rankTrust = [this](const std::string& playerId, PlayerReportType type) {
        // When the online services are gone the rating is dropped without a message; there is
        // nothing to send it through.
        if (OnlineServices* online = Online()) online->trust.Rank(playerId, TrustRatingTransfer::FromReportType(type));
    };
    LoggingClientServices& logs = app.Logs().Services();
    logs.relayMatchId = [this]() -> std::int32_t {
        LobbyFlow* lobby = Lobby();
        // Without a lobby flow the answer is -1; otherwise it is whatever id the flow's match
        // holds at that moment.
        return lobby != nullptr ? lobby->Match().MatchId() : -1;
    };
    logs.dumpMatchState = [this] {
        RoundManager* round = match_->Round().activeRoundManager;
        // The active round manager is looked up for each dump, and false tells the caller that no
        // round was there to write out.
        if (round == nullptr) return false;
        round->DumpMatchState();
        return true;
    };
    logs.dumpDrawing = [&app] { DrawModule::TryDumpToConsole(app.Drawing()); };
    logs.battleRoyaleMatchId = [this] {
        BattleRoyaleRoot* royale = Royale();
        // An empty string covers both cases, no battle royale root and a root that has not joined
        // a match, so the caller need not tell them apart.
        if (royale == nullptr || !royale->State().JoinedMatch) return std::string();
        return royale->State().JoinedMatch->MatchID;
    };
    ConnectReportSources(app, *match_, [this] { return Online(); });
    // The component's handle is kept so that ListWiring can include its hooks later.
    matchStateLog_ = &PlaceMatchStateLog(app, *match_, [this] { return Lobby(); });
}

void ClientComposition::ListWiring(WiringGaps& gaps) {
    // Until Build has set both above_ and root_ this returns without listing anything, and an
    // empty result then does not mean that all hooks are connected. Build therefore takes its
    // census as its last step.
    const auto above = above_.lock();
    ClientApp* app = root_ != nullptr ? root_->App() : nullptr;
    if (!above || app == nullptr) return;
    const JiraBridgeServices& jira = app->Jira().Services();
    // Check sees only the hooks passed to it by name. A hook added to one of these structures
    // stays out of the census until it is added to the matching call here as well.
    gaps.Check(jira.identity, jira.uiLanguageIsEnglish, jira.logData, jira.playerChatLines);
    const DialogServices& forms = app->Boxes().Services();
    gaps.Check(forms.ownIdentity, forms.rankTrust, forms.sendIssue, forms.freeCharacterSprite,
               forms.resendConfirmationMail, forms.logoutAndQuit, forms.makeCharacterDisplay);
    gaps.Check(forms.sounds.click, forms.sounds.back, forms.sounds.toggle);
    const LoggingClientServices& logs = app->Logs().Services();
    gaps.Check(logs.relayMatchId, logs.dumpMatchState, logs.isInBattleRoyaleScene, logs.identityText, logs.dumpDrawing,
               logs.battleRoyaleMatchId, logs.dumpPerformance);
    const MatchRoundHooks& round = match_->Round().hooks;
    gaps.Check(round.boxes.showInfoBox, round.loadLobbyScene, round.setGameSpecToLoadOnLoad, round.startReconnection,
               round.addEscapeListener);
    gaps.Check(round.boxes.showWaitBox, round.boxes.showLeaveBox, round.boxes.showLeaveReturnLobbyBox,
               round.boxes.showPromptBox, round.boxes.showConfirmLeaveBox, round.logCurrentNetworkType,
               round.isChangingScene, round.lowPlayerStartAllowed, round.setLastLobbyId, round.leaveLobby,
               round.relayMatchId, round.clearLobbyDrawingCache, round.clearChatLog, round.streamingConnected,
               round.disconnectStreaming, round.hostIsStreaming, round.hostStartWaitForOthersReconnect,
               round.updateReconnectPrompt, round.closeReconnectPrompt, round.notifyHostPromo, round.resetGlobals,
               round.characterName, round.isTestClient);
    const GamePauseHooks& pause = match_->Pause().Hooks();
    gaps.Check(pause.playButtonClick, pause.playBack, pause.pauseAllBgm, pause.unpauseAllBgm,
               pause.closeReconnectPrompt);
    {
        const ChatPanelServices& chat = match_->Panels().services;
        gaps.Check(chat.chatSendSound, chat.chatReceivedSound, chat.headSprite);
        // The key pictures are reached through a pointer that stays null until Build assigns the
        // scene pictures, so the pointer is tested before its member is listed.
        if (chat.keySprites != nullptr) gaps.Check(chat.keySprites->spriteFor);
    }
    ListLinkOpenerWiring(gaps, root_->Client().Core());
    const WordLoaderHooks& words = match_->Words().Hooks();
    gaps.Check(words.uiLanguage, words.markShouldSendLogs, words.localPlayerIsHost, words.findLocalList,
               words.fetchFromHub);
    gaps.Check(match_->Safety().isCapableOfOnnx);
    match_->Chat().Hooks().ListWiring(gaps);
    gaps.Check(uiKit_.endpoints, uiKit_.openUrl, uiKit_.shortcutHeld, uiKit_.gamePaused, uiKit_.pointerScreen,
               uiKit_.primaryHeld, uiKit_.primaryUp, uiKit_.markShouldSendLogs, uiKit_.shuttingDown,
               uiKit_.showPromptBox);
    // These tests mirror the conditions in Build: a part that was not made, for example the
    // pickers when there is no catalogue, is passed over, so its hooks do not appear as gaps.
    if (above->royale) {
        above->royale->ListWiring(gaps);
        const BattleRoyaleScenerySources royale = above->royale->ScenerySources();
        if (const auto& scenery = royale.scenery)
            gaps.Check(scenery->smallAvatar, scenery->placeCharacter, scenery->animationSeconds);
    }
    if (above->lobby) above->lobby->ListWiring(gaps);
    if (above->reconnection) above->reconnection->ListWiring(gaps);
    if (above->moderation) above->moderation->ListWiring(gaps);
    if (above->streaming)
        if (const StreamingSignIns* signIns = above->streaming->SignIns()) signIns->ListWiring(gaps);
    if (above->menu) above->menu->ListWiring(gaps);
    if (above->codes) above->codes->ListWiring(gaps);
    if (above->accounts) above->accounts->ListWiring(gaps);
    if (above->rewards) above->rewards->ListWiring(gaps);
    if (above->pickers) above->pickers->ListWiring(gaps);
    if (above->sketchbook) above->sketchbook->ListWiring(gaps);
    ListArchiveWiring(above->archive.get(), above->gif.get(), gaps);
    ListMatchStateLogWiring(matchStateLog_.Get(), gaps);
    if (const ClientStartup* startup = root_->Startup()) startup->ListWiring(gaps);
    const LocalisationHooks& loc = app->Loc().Hooks();
    gaps.Check(loc.markShouldSendLogs, loc.setTextLocale, loc.systemLocale);
    // The window's services are put together here just for the listing. They are built from
    // references to both parts, hence the double test.
    if (above->wordlists && above->online)
        ListWordlistWiring(WordlistWindowServicesOf(*app, *above->online, *above->wordlists, assets_), gaps);
    if (above->online) client::ListAccountWiring(*above->online, gaps);
    if (above->online) above->online->ListWiring(gaps);
    if (above->lookups) above->lookups->ListWiring(gaps);
    if (above->gifting) above->gifting->ListWiring(gaps);
    if (above->economy) above->economy->InitCharacters().ListWiring(gaps);
}

std::vector<std::string> ClientComposition::InterfacesLeftNull() const {
    ClientApp* app = root_ != nullptr ? root_->App() : nullptr;
    if (app == nullptr) return {};
    std::vector<std::string> names;
    DrawingContext& drawing = app->Drawing();
    // These two are held as references and cannot be null, so an unfilled one is recognised by its
    // address: it is still the shared object that None() returns. Comparing contents would not
    // tell a quiet implementation from a missing one.
    if (&drawing.PixelArt() == &PixelArtHooks::None()) names.emplace_back("DrawingContext.pixelArt");
    if (&drawing.LayerSounds() == &LayerButtonSounds::None()) names.emplace_back("DrawingContext.layerSounds");
    return names;
}

void ClientComposition::Build(Bootstrap& root, PingService& pingFacility,
                              std::shared_ptr<SystemTransportRuntime> transport, OnlineSettings settings,
                              const std::optional<std::string>& invitation) {
    // Both pointers are dereferenced untested, so the bootstrap must already have its application
    // and its startup when Build is called.
    ClientApp& app = *root.App();
    ClientStartup& startup = *root.Startup();
    platform::Runtime& runtime = root.Runtime();
    traceRoutes_ = std::make_unique<TraceRouteRegistry>(runtime.Queue());
    traceRouteScene_ = std::make_unique<TraceRouteWiring>(runtime, *traceRoutes_, TraceRouteSettingsFromEnvironment());
    auto above = std::make_shared<AboveApp>();
    // Callbacks stored inside the AboveApp capture this raw pointer. A shared_ptr captured there
    // would make the object own itself, and it would never be destroyed. The pointer stays valid
    // when the shared_ptr is moved away at the end, because the object itself does not move.
    AboveApp* parts = above.get();
    above->fonts = std::make_unique<ClientFonts>(assets_, runtime.Queue());
    platform::KeyValueStore& preferences = root.Client().Preferences();
    // Start-up checks the archive before the online services start.
    above->archive = MakeMatchArchive(
        runtime, app, startup,
        [this] {
            // The archive is made before the online services, so the user id is asked for through
            // the accessor at each use. It is empty until Build has published the AboveApp and the
            // login has brought a user.
            OnlineServices* online = Online();
            return online != nullptr && online->network.PlayfabUser ? online->network.PlayfabUser->PlayfabTitleUserId
                                                                    : std::string();
        },
        tables_);
    above->sketches = std::make_unique<SketchLibrary>(root.Client().Files());
    above->sketches->Initialise();
    if (catalogue_) {
        above->characters =
            std::make_unique<ClientCharacters>(catalogue_, assets_, runtime.Queue(), app.GamesPlayed(), preferences);
        // The shadows follow the "Character shadows" setting of the settings menu.
        above->characterViews =
            std::make_unique<CatalogueCharacterViews>(above->characters->Dictionary(), assets_, [&preferences] {
                // The setting object is built anew at each call, so a change made in the settings
                // menu is seen the next time a character is placed.
                return PersistentBool(preferences, MenuGameSettingKeys::CharacterShadows, false).Value();
            });
    }
    above->gif = std::make_unique<ChainGifRoot>(runtime, app, above->characters.get(), assets_, tables_);
    above->online = std::make_unique<OnlineServices>(
        OnlineDependencies{app.Http(), root.Client().Preferences(), app.TimedSteps(), pingFacility, *startup.Pings(),
                           &app.Client().Clock(), [&startup] { return startup.Version().VersionCheckInProgress(); },
                           [&startup] { return startup.Version().ClientHasMinVersion(); },
                           [parts](const RelayServer& relay) {
                               // The lobby flow and the reconnection root are both made further
                               // down, so either can still be null when a relay is chosen. Both
                               // need to hear of it, so that joining and reconnecting use the same
                               // relay.
                               if (parts->lobby) parts->lobby->SetPreferredRelay(relay);
                               if (parts->reconnection) parts->reconnection->SetPreferredRelay(relay);
                           },
                           &app.Client().Design(), GlobalVars::IsMobile()},
        std::move(settings));
    above->loginAfterGate = std::make_unique<LoginAfterVersionGate>(startup.Version(), above->online->network);
    const char* servicesUrl = std::getenv("SCRIVORA_SERVICES_URL");
    AccountScreensSettings accountSettings;
    accountSettings.assetFolder = assets_.string();
    // getenv returns null for a variable that is not set, and a std::string must not be made from
    // null; the empty string takes its place.
    accountSettings.localServicesUrl = servicesUrl ? servicesUrl : "";
    accountSettings.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    accountSettings.inLobbyOrMatch = [&app] { return app.Scenes().IsInLobbyScene() || app.Scenes().IsInMatchScene(); };
    above->accounts = std::make_unique<AccountScreensRoot>(*above->online, app.Boxes(), app.Settings(),
                                                           app.TimedSteps(), std::move(accountSettings));
    if (above->characters) {
        // Capturing this local reference by reference is sound after the block ends, because the
        // lambda then refers to the object it names, which the AboveApp owns, and not to the local
        // name.
        OnlineServices& online = *above->online;
        above->economy = std::make_unique<AccountEconomy>(
            online.backend, *above->characters, preferences, app.TimedSteps(), app.Client().Clock(),
            [&online]() -> const PlayfabData* {
                // Turns the held user into a plain pointer, null until the login. It is evaluated
                // at each call, so the economy sees a login that happens after its construction.
                return online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
            });
    }
    // The order inside this block matters: gifting takes the lookups and the economy, and the
    // queue's tasks come from the economy and gifting. The characters are dereferenced without a
    // test because an economy is made only when they exist.
    if (above->economy) {
        OnlineServices& online = *above->online;
        const auto own = [&online]() -> const PlayfabData* {
            return online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
        };
        above->lookups = std::make_unique<PlayfabLookups>(online.backend, own);
        above->gifting = std::make_unique<AccountGifting>(AccountGifting::Dependencies{
            online.backend, *above->lookups, *above->economy, above->characters->Dictionary(), preferences,
            app.TimedSteps(), app.Client().Clock(), [&online] { return online.network.Initialized(); }});
        above->queue =
            std::make_unique<DataInitManager>(AccountGifting::PostLoginTasks(*above->economy, *above->gifting));
        AccountGifting::RegisterPriceFetch(*above->queue, *above->economy);
        // Both callbacks are set before the online services are started at the end of Build, and
        // after the price fetch is registered, so the first fetch after a login finds the queue
        // complete. Passing done along lets the queue report when the base data is in.
        online.fetchBaseData = [parts](PlayfabData&, std::function<void()> done) {
            parts->queue->FetchBaseData(std::move(done));
        };
        online.checkUserdataForNewGifts = [parts](const platform::Json& userData) {
            parts->gifting->history.CheckUserdataForNewGifts(userData);
        };
    }
    {
        OnlineServices& online = *above->online;
        above->wordlists = std::make_unique<WordlistRoot>(WordlistRootDependencies{
            app.Http(), online.settings.wordlistHubAddress,
            [&online] {
                // Without a login the hub gets a default identity, asked for again at each use, so
                // a later login needs no new connection.
                if (!online.network.PlayfabUser) return WordlistHubIdentity{};
                const PlayfabData& own = *online.network.PlayfabUser;
                return WordlistHubIdentity{own.PlayfabTitleUserId, own.SessionTicket, own.PlayfabUserName};
            },
            *app.Persistent(), match_->Words(), root.Client().Files()});
        // The word loader's hooks are filled in two places: here by the wordlist root, and near
        // the end of Build one field at a time. Assigning a whole new hooks object there would
        // wipe out what is installed here.
        above->wordlists->InstallLoaderHooks(match_->Words().Hooks());
    }
    above->streaming = std::make_unique<StreamingRoot>(app);
    AddStreamingServices(*app.Persistent(), assets_);
    ConnectStreamingIcons(match_->Chat().Hooks());
    above->royale = std::make_unique<BattleRoyaleRoot>(
        BattleRoyaleRootDependencies{app, [&online = *above->online] { return online.network.Initialized(); },
                                     [&online = *above->online]() -> const PlayfabData* {
                                         return online.network.PlayfabUser ? &*online.network.PlayfabUser : nullptr;
                                     },
                                     preferences, above->characters ? &above->characters->Dictionary() : nullptr});
    // Without a catalogue there is no economy and this call is left out. The character views on
    // the next line are handed over even when they are null.
    if (above->economy) above->royale->UseInventory(&above->economy->Inventory());
    above->royale->UseCharacterViews(above->characterViews.get());
    // The values are matched to the structure's fields by position, so a field added there needs
    // its value at the same place here. The flow takes references to the online and streaming
    // parts and pointers to the archive, wordlists and battle royale root, which is why all of
    // these are made above.
    above->lobby = std::make_unique<LobbyFlow>(LobbyFlowDependencies{
        runtime, root.Client(), *match_, app, startup, *above->online, transport, assets_, above->wordlists.get(),
        &match_->Words(), above->archive.get(), above->characters ? &above->characters->Dictionary() : nullptr,
        above->royale.get(), above->sketches.get(), above->characterViews.get(), *above->streaming});

    above->reconnection = std::make_unique<ReconnectionRoot>(
        ReconnectionRootDependencies{runtime, app, *match_, *above->lobby, pingFacility, preferences, uiKit_});
    above->reconnection->Install();
    above->matchFlow = std::make_unique<MatchFlowWiring>(app, *match_, *above->lobby, above->streaming->Hub());
    above->roundSeams = std::make_unique<MatchRoundSeams>(
        *match_, above->characters ? &above->characters->Dictionary() : nullptr, startup, above->streaming->Hub());
    // The lobby flow and the reconnection root need each other. The root takes the flow in its
    // constructor, so the flow gets its half afterwards through these two callbacks; they test for
    // the root because the flow existed first.
    above->lobby->SetReconnectPrompt(
        [parts](platform::SceneObject& canvas) {
            if (parts->reconnection) parts->reconnection->BuildScenePrompt(canvas);
        },
        [parts] { return parts->reconnection && parts->reconnection->PromptShown(); });
    // The root is made in any case and starts nothing when no servers are set. It shares ownership
    // of the transport with the lobby flow.
    above->challenge =
        std::make_unique<ChallengeRoot>(ChallengeRootDependencies{runtime, app, startup, *above->online, transport});

    uiKit_.uiTexts = &app.Client().Text();
    uiKit_.endpoints = [&core = app.Client().Core()] { return core.Endpoints(); };
    // The opener is copied out of the core at this moment, so replacing the core's member later
    // does not reach the kit. The endpoints above behave differently: they are read from the core
    // at each call.
    uiKit_.openUrl = [opener = app.Client().Core().urlOpener](const std::string& url) {
        UrlOpener::OpenUrl(*opener, url);
    };
    KeyboardConfigurationServices keys;
    keys.store = &preferences;
    keys.loc = &app.Loc();
    keys.audio = &app.Audio();
    // The dialog keys, the Escape connection, the scene pictures and the main menu all take this
    // keyboard, so it has to be installed before them.
    keyboard_ = InstallKeyboardConfiguration(*app.Persistent(), keys, root.Client().Shortcuts());
    dialogKeys_ = std::make_unique<KeyboardDialogKeys>(keyboard_);
    uiKit_.shortcutHeld = [keyboard = keyboard_.get()](int shortcut) {
        // The kit passes a bare number, and this test keeps the cast within the known shortcuts:
        // -1 and kShortcutTypeCount itself both answer false, while kShortcutTypeCount - 1 is the
        // last one accepted.
        if (shortcut < 0 || shortcut >= kShortcutTypeCount) return false;
        return keyboard->IsInputTriggered(static_cast<ShortcutType>(shortcut), true);
    };
    ConnectUiKitInput(uiKit_, app, startup);
    app.Boxes().UseKeys(*dialogKeys_);
    escape_ = std::make_unique<EscapeConnection>(*keyboard_, *dialogKeys_, uiKit_);
    above->scenePictures = std::make_unique<SceneTablePictures>(tables_, assets_, keyboard_);
    match_->Panels().services.keySprites = above->scenePictures->KeySprites();
    match_->Panels().services.lineLook = above->scenePictures->LineLook();
    // The lobby flow was made before the keyboard and the pictures, so it receives them here
    // through setters rather than in its dependencies.
    above->lobby->UseScenePictures(above->scenePictures.get());
    above->lobby->UseUiKit(uiKit_);
    above->codes =
        std::make_unique<CodesRoot>(CodesRootDependencies{app, ClaimCodeServices::UserOf(above->online->network),
                                                          [&startup] { return startup.State().InvitePending; }},
                                    CodesSettings::FromEnvironment());
    MainMenuRootDependencies menu{runtime,
                                  app,
                                  startup,
                                  *above->online,
                                  *above->lobby,
                                  keyboard_.get(),
                                  above->accounts.get(),
                                  display_,
                                  above->codes.get(),
                                  [parts] { parts->reconnection->ShowDisconnectReason(); }};
    // The remaining fields are set by name. Economy, characters and views are null when the
    // catalogue did not load, and the gift connector is set only when gifting exists.
    menu.economy = above->economy.get();
    menu.characters = above->characters.get();
    menu.assets = assets_;
    menu.kit = &uiKit_;
    menu.tables = tables_;
    menu.pictures = above->scenePictures.get();
    menu.views = above->characterViews.get();
    menu.match = &*match_;
    if (above->gifting) menu.gifts = &above->gifting->connector;
    above->menu = std::make_unique<MainMenuRoot>(menu);
    // Without a match archive there is no sketchbook root, and the menu is given no action for it.
    // The GIF export goes in as a callback, so it is looked up when it is needed.
    if (above->archive && above->sketches) {
        above->sketchbook = std::make_unique<SketchbookRoot>(
            SketchbookRootDependencies{runtime, app, *above->archive, *above->sketches, [this] { return GifExport(); },
                                       assets_, above->characterViews.get()});
        above->sketchbook->Register();
        above->menu->SetSketchbook([&app] { app.Scenes().LoadSketchbook(); });
    }
    above->wordEditor = std::make_unique<WordEditorRoot>(
        WordEditorRootDependencies{runtime, app, *above->online, *above->wordlists, assets_});
    above->wordEditor->Register();
    above->menu->SetWordEditor([&app] { app.Scenes().LoadWordEditor(); });

    above->moderation = std::make_unique<ModerationRoot>(runtime, app, *match_, above->streaming->Hub());
    // This takes the address of the menu's MenuUnlocked, so the menu must be made first and must
    // not be replaced while the rewards exist.
    above->rewards = std::make_unique<RewardsRoot>(
        RewardsRootDependencies{runtime, app, *above->online, preferences, above->economy.get(), above->queue.get(),
                                above->characters.get(), catalogue_, assets_, &above->menu->MenuUnlocked()});
    // Gifting exists only together with the economy, so testing it alone is enough to dereference
    // the economy's inventory below.
    if (above->gifting)
        above->pickers = std::make_unique<PickersRoot>(PickersRootDependencies{
            runtime, app, *above->gifting, above->economy->Inventory(), *above->menu, *above->lobby,
            [parts] { return parts->rewards ? parts->rewards->Rewards() : nullptr; },
            [parts] { return parts->rewards ? &parts->rewards->Badges() : nullptr; }, assets_,
            above->characters ? &above->characters->Dictionary() : nullptr, &*match_});
    // The lobby flow is older than the rewards, so it gets this extension afterwards. The rewards
    // are read when the hooks are filled, not when the extension is set.
    above->lobby->SetEndingHooksExtension([parts](EndingHooks& hooks) {
        if (parts->rewards) parts->rewards->FillEndingHooks(hooks);
    });
    above->menu->SetEventButton(
        [parts] {
            if (parts->rewards) parts->rewards->Quests()->ShowEventInfoBox();
        },
        [parts](std::function<void(bool, bool)> configure) {
            if (parts->rewards) parts->rewards->Quests()->LinkSerializedFieldsOnSceneChange(std::move(configure));
        });
    uiKit_.gamePaused = [this] { return match_->Pause().Paused(); };
    tabMenuChanged_ = ForwardTabMenuChanges(*match_, uiKit_);

    WordLoaderHooks& words = match_->Words().Hooks();
    words.uiLanguage = [&app] { return app.Loc().ActiveLanguage(); };
    words.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    // Both parts are looked up at each question and either can be null, for example while the
    // client is shutting down.
    words.localPlayerIsHost = [this] { return LocalPlayerHostsMatch(Lobby(), Online()); };
    ConnectSafety(*match_, app, [this]() -> MLClassifierRoot* {
        // The classifier belongs to the lobby flow and goes with it, so it is fetched for each use
        // and comes back null once the flow is gone.
        LobbyFlow* lobby = Lobby();
        return lobby != nullptr ? &lobby->Classifier() : nullptr;
    });
    auto* focus = app.Persistent()->AddComponent<GameFocusListener>();
    // The listener is given the match context's own counter, so there is one number and nothing to
    // copy between them.
    focus->counter = &match_->FocusLosses();
    ConnectChatLog(app, *parts->online, root.Client());
    ConnectMatchPause(app, runtime, root.Client());
    drawingMatch_ = ClientDrawingMatchHooks::Install(app, *match_, assets_);
    drawingTools_ = ClientDrawingToolHooks::Install(app, *match_);
    ConnectReports(app);
    ConnectLinkOpener(
        app.Client().Core(),
        [&audio = app.Audio()] {
            if (const MenuSounds* menu = audio.Menu()) menu->ButtonClickSound();
        },
        app.Client().Design());
    ConnectAccountDialogs(
        app.Boxes().Services(), [this] { return Online(); }, runtime);
    ConnectGiftCharacterDisplay(app.Boxes().Services(), parts->characterViews.get());
    ConnectReportCharacter(app.Boxes().Services(), parts->characters ? &parts->characters->Dictionary() : nullptr,
                           parts->characterViews.get());
    // From here on the language picker finds a root to draw on; ListWiring also needs above_,
    // which is set below.
    root_ = &root;

    if (const auto& aside = root.Client().PreferencesSetAside()) {
        // Only the file's name is kept, without its folder, and it is copied into the callback
        // because the notice may be shown long after this block ends.
        const std::string file = aside->filename().string();
        app.Persistent()->AddComponent<PreferencesSetAsideNotice>(
            [&app] { return app.Scenes().IsInMainMenuScene(); },
            [&app, file] {
                const std::string pattern = app.Loc().GetSmartPattern("PreferencesSetAside");
                const SmartArgs args{{"file", file}};
                const SmartFormatResult filled = SmartFormatter::Format(pattern, args);
                // If the pattern cannot be filled the player still gets the box, with the unfilled
                // text instead of the file name.
                app.Boxes().ShowInfoBox(filled.ok ? filled.text : pattern, true);
                LogHelper::Debug("Told the player that the preference file was set aside as " + file);
            });
    }

    // The weak reference must be taken before the move. After it, above is empty, and above_ would
    // then make every accessor return null for good.
    above_ = above;
    root.KeepAboveApp(std::move(above));
    // The starts come after publication, so callbacks that go through Online() or Lobby() find
    // their parts from the first one on. From here the parts are reached through the raw pointer,
    // since the shared_ptr has been given away.
    if (parts->characters) parts->characters->Start(app.TimedSteps());
    parts->online->Start();
    // The start-up invitation asks the lobby services, which need the login's ticket: it
    // waits for a successful login (on a new device the account panel's sign-up comes
    // first) and a new account's nickname, then, in the lobby flow, for the version gate.
    if (invitation) {
        // These references are captured by a component on the persistent object and point at parts
        // owned elsewhere: the network and the lobby flow by the AboveApp, the boxes by the
        // application.
        NetworkInit& network = parts->online->network;
        BoxManager& boxes = app.Boxes();
        LobbyFlow& lobby = *parts->lobby;
        app.Persistent()->AddComponent<InvitationAfterLogin>(
            *invitation,
            InvitationAfterLogin::Hooks{
                [&network] { return network.Initialized(); },
                [&network] { return network.PlayfabUser && network.PlayfabUser->PlayfabUserNameAvailable; },
                [&boxes] { return UsernameRegistrationDialog::Instance(boxes) != nullptr; },
                [&lobby](const std::string& code) { lobby.JoinInvitation(code); }});
    }
    // What is still unconnected shows in Player.log from the first line on.
    client::LogWiringCensus(client::WiringCensus(*this));
}

}  // namespace scrivora
