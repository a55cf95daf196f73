#pragma once
// What the composition root builds for its client above the application frame, and the
// hooks of the lower layers it fills: the match framework's context (handed to what the
// root builds, for the client's life), the keyboard configuration, the characters and the economy,
// gifts and the post-login queue, the account screens, the online services (login, lobby
// services) and the lobby flow (relay client, lobby connection, lobby scene). The online parts go to the Bootstrap,
// which destroys them after the quit routine and before the application; the hooks given out reach them only while they
// live.
//
//   ClientComposition composition(assets);          // before the Bootstrap
//   Bootstrap root(options);
//   composition.PrepareStartup(startupConfig, root.Client());  // before StartApp
//   root.StartApp(appConfig, startupConfig);
//   composition.Build(root, pingFacility, transport, OnlineSettings::FromEnvironment());
//
// Main thread of the client only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "account/AccountEconomy.h"
#include "account/AccountGifting.h"
#include "account/DataInitManager.h"
#include "account/PlayfabLookups.h"
#include "client/AccountScreensRoot.h"
#include "client/BattleRoyaleRoot.h"
#include "client/ChallengeRoot.h"
#include "client/CodesRoot.h"
#include "client/ClientDrawingMatchHooks.h"
#include "client/CatalogueCharacterViews.h"
#include "client/ClientDrawingToolHooks.h"
#include "client/LobbyFlow.h"
#include "client/MatchArchiveRoot.h"
#include "client/ClientFonts.h"
#include "client/EscapeWiring.h"
#include "client/MainMenuRoot.h"
#include "client/WordEditorRoot.h"
#include "client/LoginAfterVersionGate.h"
#include "client/MatchFlowWiring.h"
#include "app/reports/LogMatchState.h"
#include "client/MatchRoundSeams.h"
#include "client/ModerationRoot.h"
#include "catalogue/ClientCharacters.h"
#include "client/OnlineServices.h"
#include "client/PickersRoot.h"
#include "client/ReconnectionRoot.h"
#include "client/SceneTablePictures.h"
#include "client/StreamingRoot.h"
#include "client/RewardsRoot.h"
#include "client/SketchbookRoot.h"
#include "client/TraceRouteWiring.h"
#include "client/WordlistRoot.h"
#include "core/RequiredHook.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "match/MatchContext.h"
#include "menus/keyboard/KeyboardConfiguration.h"
#include "menus/keyboard/KeyboardDialogKeys.h"
#include "net/diagnostics/TraceRouteRegistry.h"
#include "transport/SystemTransportRuntime.h"
#include "ui/kit/UiKitContext.h"
#include "ui/text/TextChangeRouter.h"

namespace scrivora {

// Once per process, before MessageDispatcher::InitTypes: every library's party messages.
void DeclareAllPartyMessages();

// The services' addresses of the client from SCRIVORA_SERVICES_URL (the others of
// OnlineSettings set apart win); nothing when it is not set. `lookup` none: the process
// environment.
void InstallServiceEndpoints(ClientServices& core, const OnlineSettings::EnvironmentLookup& lookup);

class ClientComposition {
public:
    explicit ClientComposition(const std::filesystem::path& assets);
    ~ClientComposition();
    ClientComposition(const ClientComposition&) = delete;
    ClientComposition& operator=(const ClientComposition&) = delete;

    // The client's match framework context, then the start-up's hooks into the layers above
    // it: the version gate's request and the quit steps (leave the lobby, leave the relay
    // match, stop the traceroutes).
    void PrepareStartup(ClientStartupConfig& config, ClientContext& client);
    // Builds the online services and the lobby flow over the started application, starts
    // the login, and joins `invitation` once the version gate passes.
    void Build(Bootstrap& root, PingService& pingFacility, std::shared_ptr<SystemTransportRuntime> transport,
               OnlineSettings settings, const std::optional<std::string>& invitation);

    // The window's display settings for the settings menu (none headless); before Build.
    void SetDisplaySettings(platform::DisplaySettings* display) { display_ = display; }

    MatchContext& Match() { return *match_; }
    // The client's traceroute results, for a scene's TraceRouteTest; null before Build.
    TraceRouteRegistry* TraceRoutes() { return traceRoutes_.get(); }
    // The UI kit's context of this client: the match's pause and tab menu reach it.
    UiKitContext& UiKit() { return uiKit_; }
    KeyboardConfiguration* Keyboard() { return keyboard_.get(); }
    // None before Build and after the root's StopApp.
    OnlineServices* Online();
    LobbyFlow* Lobby();
    BattleRoyaleRoot* Royale();
    // The client's streaming hub and sign-ins (none before Build).
    StreamingRoot* Streaming();
    ClientCharacters* Characters();
    // The GIF export the sketchbook's matches tab starts (none before Build).
    ChainGifExport* GifExport();
    AccountEconomy* Economy();

    // Every required seam of this client's hook bags that is empty (client::WiringCensus).
    void ListWiring(WiringGaps& gaps);
    // The required interfaces the root installs over a named null that still hold the null
    // ("DrawingContext.pixelArt"), for the census.
    std::vector<std::string> InterfacesLeftNull() const;

private:
    // The reports' reporter, the report forms' identity and trust ratings, and the log
    // upload's match id and dumps, from the login, the lobby and the match framework.
    void ConnectReports(ClientApp& app);
    // The chat log's hooks (login, scenes, texts) and the relay client's clear of it.
    void ConnectChatLog(ClientApp& app, OnlineServices& online, ClientContext& client);
    // The match pause's runtime and music, and the relay client's question whether it holds.
    void ConnectMatchPause(ClientApp& app, platform::Runtime& runtime, ClientContext& client);
    // Torn down from the bottom up: each part may use the ones above it.
    struct AboveApp {
        // The saved matches; first, so it outlives everything that records rounds.
        std::unique_ptr<MatchDAO> archive;
        // The player's sketch files and their numbering, listed at start-up.
        std::unique_ptr<SketchLibrary> sketches;
        std::unique_ptr<ClientCharacters> characters;
        // Heads and placed characters of every screen, over the characters (none without them).
        std::unique_ptr<CatalogueCharacterViews> characterViews;
        // Flags, key glyphs and chat line styles of the scene tables.
        std::unique_ptr<SceneTablePictures> scenePictures;
        std::unique_ptr<ChainGifRoot> gif;  // GIF export of a saved chain, over the characters
        std::unique_ptr<OnlineServices> online;
        // Starts again a login that a failed version check stopped.
        std::unique_ptr<LoginAfterVersionGate> loginAfterGate;
        std::unique_ptr<AccountScreensRoot> accounts;  // the sign-up panel when login ends without account
        std::unique_ptr<AccountEconomy> economy;
        // Gifts, events and the post-login queue (economy, starter characters, gifts).
        std::unique_ptr<PlayfabLookups> lookups;
        std::unique_ptr<AccountGifting> gifting;
        std::unique_ptr<DataInitManager> queue;
        std::unique_ptr<BattleRoyaleRoot> royale;  // the battle-royale service client, under the lobby flow
        std::unique_ptr<StreamingRoot> streaming;  // the streaming hub's texts, before the scenes that use it
        std::unique_ptr<WordlistRoot> wordlists;   // the loader's and the lobby's word lists
        std::unique_ptr<LobbyFlow> lobby;
        std::unique_ptr<ReconnectionRoot> reconnection;  // over the lobby flow and the match framework
        std::unique_ptr<MatchFlowWiring> matchFlow;      // leaving and the way back, over the lobby flow
        std::unique_ptr<MatchRoundSeams> roundSeams;     // streaming, character names, test client
        std::unique_ptr<ChallengeRoot> challenge;        // the connectivity test, once after login
        std::unique_ptr<CodesRoot> codes;                // creator codes, coupons and surveys
        std::unique_ptr<MainMenuRoot> menu;              // the menu scene, over the lobby flow
        std::unique_ptr<ModerationRoot> moderation;      // the content moderation panel
        std::unique_ptr<SketchbookRoot> sketchbook;      // the sketchbook scene
        std::unique_ptr<WordEditorRoot> wordEditor;      // the word-editor scene
        std::unique_ptr<ClientFonts> fonts;              // the text engine's fonts, installed at start-up
        std::unique_ptr<RewardsRoot> rewards;            // quests, reward boxes, review prompt, ads
        std::unique_ptr<PickersRoot> pickers;            // gift presentation, wardrobe and gifting picker
    };

    const std::filesystem::path assets_;
    // Read-only, shared by every client of the process.
    std::shared_ptr<const CharacterCatalogue> catalogue_;
    std::shared_ptr<const SceneLookupTables> tables_;  // the scene tables (mode names in file names)
    // Over the client's match state and preferences, from PrepareStartup on.
    std::optional<MatchContext> match_;
    // The keyboard configuration and the dialog manager's keys over it: the manager is the
    // application's, so they outlive it.
    std::shared_ptr<KeyboardConfiguration> keyboard_;
    std::unique_ptr<KeyboardDialogKeys> dialogKeys_;
    std::weak_ptr<AboveApp> above_;
    platform::DisplaySettings* display_ = nullptr;
    std::unique_ptr<TraceRouteRegistry> traceRoutes_;    // the quit routine stops its traceroutes
    std::unique_ptr<TraceRouteWiring> traceRouteScene_;  // the splash scene's TraceRouteTest
    std::unique_ptr<ContentService> content_;            // phones: the content check's catalogue
    // The text changes the client's text-fitting layouts follow; before the kit that lends it.
    TextChangeRouter textChanges_;
    UiKitContext uiKit_;
    platform::Event<bool>::Scoped tabMenuChanged_;
    // The Escape key on the kit's escape handling; goes before the keyboard and the kit.
    std::unique_ptr<EscapeConnection> escape_;
    Bootstrap* root_ = nullptr;
    // The drawing context's match answers; outlives the application that holds the context.
    std::unique_ptr<ClientDrawingMatchHooks> drawingMatch_;
    std::unique_ptr<ClientDrawingToolHooks> drawingTools_;
    platform::Handle<LogMatchState> matchStateLog_;  // the per-frame match summary of the log
};

}  // namespace scrivora
