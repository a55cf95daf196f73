// One client's way into lobbies and matches: the relay client, the lobby connection and its
// dialogs, the host heartbeat and the match scene hand-over.
#include "client/LobbyFlow.h"

#include "app/audio/AudioAssets.h"
#include "app/audio/BGMProvider.h"
#include "client/AudienceCharacterWiring.h"
#include "client/ChainArchiveWiring.h"
#include "client/LobbyContributorWiring.h"
#include "client/LobbySlotCharacters.h"
#include "client/SceneTablePictures.h"

#include "cosmetics/badges/BadgeSelectorState.h"

#include "client/LobbySlotWiring.h"
#include "client/SyncMatchWidgets.h"
#include "client/SyncPlayerWiring.h"
#include "client/WordLoaderWiring.h"
#include "client/WordlistRoot.h"
#include "client/WordlistWindowServices.h"
#include "sketchbook/wordlists/WordlistManager.h"

#include "account/MakersService.h"
#include "app/audio/MenuSounds.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/SmartFormatter.h"
#include "client/BattleRoyaleLobbyRoot.h"
#include "modes/ai/royale/screens/BattleRoyaleLobbyJoinCard.h"
#include "client/BattleRoyaleRoot.h"
#include "client/EndingSoundsWiring.h"
#include "client/MatchPanelSounds.h"
#include "client/EndingTextsWiring.h"
#include "client/MatchArchiveRoot.h"
#include "client/MatchPlayerListServices.h"
#include "client/MatchSliderMenuWiring.h"
#include "client/StreamingIcons.h"
#include "client/StreamingRoot.h"
#include "client/SyncMatchRoot.h"
#include "core/GlobalVars.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "platform/ui/Input.h"
#include "lobby/screen/LobbySettingsExtras.h"
#include "client/EndingMenuWiring.h"
#include "client/EndingPictureWiring.h"
#include "client/EndingPraise.h"
#include "client/LobbyModeHides.h"
#include "client/LobbyWordlistButtons.h"
#include "menus/lobbies/LobbyList.h"
#include "lobby/screen/LobbySlotCards.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/sync/LobbyPlayerLimit.h"
#include "match/MatchContext.h"
#include "match/chatui/IngameChat.h"
#include "match/round/RoundManager.h"
#include "match/widgets/RoomCodeLabels.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "app/services/TimedStepHelper.h"
#include "client/MLClassifierRoot.h"
#include "client/MLImageArchiveWiring.h"
#include "client/MatchAudio.h"
#include "client/MatchFlowWiring.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "modes/sync/SyncModeHooks.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "net/sync/SkiffMatchLink.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

namespace {

// Steps the host's heartbeat once a frame on the unscaled clock.
class HeartbeatDriver final : public platform::Component {
public:
    // The reference is not owned. The component sits on keep_, which ~LobbyFlow destroys at once
    // in its body, so the driver is gone before the heartbeat_ member is released and no frame can
    // step a dead heartbeat.
    explicit HeartbeatDriver(LobbyHeartbeat& heartbeat) : heartbeat_(heartbeat) {}
    // Unscaled time keeps the beat at its real rate when the game's time scale changes, for
    // instance to zero in a pause.
    void OnUpdate() override { heartbeat_.Step(GetRuntime().UnscaledDeltaTime(), GetRuntime().UnscaledTime()); }

private:
    LobbyHeartbeat& heartbeat_;
};

// The smart text of "Smart." + key filled from the values; the pattern itself when it
// does not fill.
std::function<std::string(const std::string&, const std::map<std::string, std::string>&)> SmartText(ClientApp& app) {
    // The returned function holds the app by reference, so it must not outlive the ClientApp. The
    // pattern is looked up at each call and not when the function is made, so a text asked for
    // after a language change uses the tables active then.
    return [&app](const std::string& key, const std::map<std::string, std::string>& values) {
        const SmartArgs args(values.begin(), values.end());
        const std::string pattern = app.Loc().GetSmartPattern(key);
        const SmartFormatResult filled = SmartFormatter::Format(pattern, args);
        // A pattern that fails to fill comes back raw, with its placeholders still in it. The
        // caller therefore gets something to show and needs no error path of its own.
        return filled.ok ? filled.text : pattern;
    };
}

}  // namespace

// The lobby's boxes through the client's dialog manager, texts by their UI keys.
class LobbyFlow::Dialogs final : public ILobbyDialogs {
public:
    explicit Dialogs(ClientApp& app) : app_(app) {}
    // The key comes in without its prefix: "Foo" is looked up as "UIKey.Foo". A caller that passes
    // the full key would ask for "UIKey.UIKey.Foo".
    void ShowInfoBox(std::string_view uiKey, bool forced) override {
        app_.Boxes().ShowInfoBox(app_.Loc().GetLocFromUIKeys(std::string("UIKey.") + std::string(uiKey)), forced);
    }
    // The key is handed over as it is, without the "UIKey." prefix the other boxes add. As in
    // SmartText, a pattern that does not fill is shown raw, so the box still opens.
    void ShowSmartInfoBox(std::string_view smartKey, const std::map<std::string, std::string>& args) override {
        const SmartArgs model(args.begin(), args.end());
        const std::string pattern = app_.Loc().GetSmartPattern(smartKey);
        const SmartFormatResult filled = SmartFormatter::Format(pattern, model);
        app_.Boxes().ShowInfoBox(filled.ok ? filled.text : pattern);
    }
    // The returned CloseBox belongs to the caller, and this class keeps no copy of it. Whoever
    // opened the wait box has to hold on to it to close the box from code.
    CloseBox ShowWaitBox(std::function<void()> onCancel) override {
        return app_.Boxes().ShowWaitBox(std::move(onCancel));
    }
    CloseBox ShowPromptBox(std::string_view uiKey, std::function<void()> onAccept) override {
        return app_.Boxes().ShowPromptBox(app_.Loc().GetLocFromUIKeys(std::string("UIKey.") + std::string(uiKey)),
                                          std::move(onAccept));
    }

private:
    ClientApp& app_;
};

// The argument is moved into d_ first, so all later initialisers read d_ and not d. *chatLog_ and
// *sounds_ are dereferenced while other members are being built, and members initialise in
// declaration order, so both must be declared before screen_ and sliderMenus_. views_ falls back
// to blankViews_, which lets the code here use it without a null check; where it matters whether
// real views exist, d_.views is tested instead.
LobbyFlow::LobbyFlow(LobbyFlowDependencies d)
    : d_(std::move(d)),
      dialogs_(std::make_unique<Dialogs>(d_.app)),
      relays_(d_.client.Preferences()),
      chatLog_(std::make_unique<LobbyChatLogAdapter>(d_.match)),
      screen_(std::make_unique<LobbyScreenContext>(d_.client.Preferences(), *chatLog_, d_.client.Shortcuts())),
      sounds_(std::make_unique<AudioContextUiSounds>(d_.app.Audio())),
      sliderMenus_(std::make_unique<MatchSliderMenuRoot>(d_.app, d_.match, *sounds_)),
      views_(d_.views != nullptr ? *d_.views : blankViews_) {
    chatLog_->ConnectLobbySenders(party_, screen_->colours);
    OnlineServices& online = d_.online;
    // The identity is a function and not a value: the connection and the match ask for it when
    // they need it, so a login that completes after this constructor is still picked up.
    const auto identity = [&online] { return online.RelayIdentity(); };
    connection_ =
        SkiffConnectionHandler::Create(d_.runtime, d_.transport, relays_, identity, {}, d_.client.RelayHooks(),
                                       RelayClientLogs{d_.client.RelayLogger(), d_.client.RelayStats()});
    // The match is created over connection_, so the connection has to exist first. The destructor
    // lets go of them in the reverse order.
    match_ = SkiffMatch::Create(d_.runtime, connection_, identity);
    // The link comes before the panel, which is built on a reference to it. Both draw on the
    // client's one Drawing, and the link also gets the relay match so that it can follow players
    // leaving.
    canvasLink_ = std::make_unique<LobbyCanvasLink>(d_.app.Drawing(), party_);
    canvasLink_->WatchPlayersLeaving(*match_);
    canvasPanel_ = std::make_unique<LobbyCanvasPanel>(d_.app.Drawing(), *canvasLink_, party_, d_.client.Shortcuts());
    if (d_.royale) {
        // The palette is passed by address while it is still unfilled. WireCanvasPanel fills that
        // same object a few lines on, so this must stay a pointer to the panel's own palette and
        // not to a copy.
        d_.royale->UsePalette(&canvasPanel_->palette);
        royaleLobby_ =
            std::make_unique<BattleRoyaleLobbyRoot>(*d_.royale, d_.app, views_, d_.client.Preferences(), d_.dictionary);
    }
    // Both calls hand out things made above: the canvas panel, the sounds, the character views
    // and, for the player list, the players button switch of sliderMenus_. They cannot move up
    // before those members exist.
    WireCanvasPanel();
    WireMatchPanels();
    // Kept as one function because two places run it: the lobby's settings services when a lobby
    // screen is built, and ListWiring on a throwaway struct. battleRoyaleAvailable stays empty
    // when the client has no battle royale root.
    settingsFill_ = [this, royale = d_.royale](MatchSettingsServices& services) {
        services.words = &d_.match.WordSelection();
        ConnectStreaming(services, d_.streaming.Hub());
        if (royale != nullptr) services.battleRoyaleAvailable = [royale] { return royale->Available(); };
        // ml_ does not exist yet at this point; RegisterMLScene makes it at the end of the
        // constructor. Testing it inside the call gives false until then, where capturing the
        // pointer here would keep a null for good.
        services.mlCapable = [this] { return ml_ != nullptr && ml_->Capable(); };
        // The game-mode choice asks before a mode the streaming audience cannot play.
        services.showPrompt = [&app = d_.app](const std::string& text, std::function<void()> ok) {
            return app.Boxes().ShowPromptBox(text, std::move(ok));
        };
    };

    // The connection handler and the heartbeat driver both live on this object. It stays through
    // scene loads because the way from menu to lobby to match replaces the scenes, while the relay
    // match and the host's registration have to carry on.
    keep_ = platform::SceneObject::Create(d_.runtime, "Lobby connection");
    keep_->KeepAcrossSceneLoads();
    LobbyConnectionDependencies connection{
        match_, relays_, online.lobby.client, online.lobby.relays, d_.client.Preferences(), dialogs_.get(), Hooks()};
    // The id is read from the login at each call and is an empty string while nobody is logged in,
    // so users of this hook have to treat empty as "no local player".
    connection.localPlayerId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : "";
    };
    handler_ = keep_->AddComponent<LobbyConnectionHandler>(std::move(connection));

    // Each hook reads its value when the heartbeat asks, so a new relay, name or player limit
    // shows up in the next post without anyone telling the heartbeat. The hooks dereference
    // handler_ and screen_, which are both set by now.
    LobbyHeartbeatHooks beat;
    beat.sync = [this]() -> SyncController* { return party_.LobbyOrMatchSync(); };
    beat.lastRelay = [this] { return handler_->LastConnectedRelayServer; };
    beat.matchId = [this] { return match_->MatchId(); };
    beat.localPlayerPresent = [this] { return match_->LocalPlayer().has_value(); };
    beat.lobbyPlayerLimit = [this] { return LobbyPlayerLimitSetting::Read(d_.client.Preferences()); };
    beat.lobbyName = [this] { return screen_->name.Name; };
    beat.nickname = [&online] { return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : ""; };
    beat.post = [&online](Language language, const UpsertLobbyRequest& request,
                          std::function<void(const TrackedLobby&)> ok, std::function<void(AuthError)> failed) {
        online.lobby.client.HeartbeatLobby(language, request, std::move(ok), std::move(failed));
    };
    // The heartbeat has to exist before the two users below it: the force hook calls through
    // heartbeat_, and the driver component takes a reference to the object itself.
    heartbeat_ = std::make_unique<LobbyHeartbeat>(std::move(beat));
    party_.forceHeartbeat = [this] { heartbeat_->Force(); };
    // While the match scene runs there is no lobby controller: the heartbeat (and the room
    // code labels) read the match's, so the host keeps its lobby registered during play.
    party_.matchSync = [this]() -> SyncController* { return d_.client.Match().running; };
    keep_->AddComponent<HeartbeatDriver>(*heartbeat_);
    // A lobby name lasts for the matches of one lobby: leaving ends in the menu.
    forgetLobbyName_ = d_.app.Scenes().OnEnterMenu.Subscribe([this] { screen_->name.Forget(); });
    // This comes last because the scene set-up takes values from members made above, such as the
    // slider menus, the palette and sounds_. The scene builders themselves run later, when a scene
    // loads.
    RegisterScenes();
}

// Called after construction; until then kit_ is null, and the lobby scene is built without its
// mode hides and without refreshModeObjects. The kit is kept by address and read again in the
// destructor, so it has to outlive this flow.
void LobbyFlow::UseUiKit(UiKitContext& kit) {
    kit_ = &kit;
    modeHides_ = std::make_unique<LobbyModeHideContext>(party_, screen_->state, [this] {
        // The screen is fetched from its handle at each call because the lobby scene comes and
        // goes while this context stays. The answer is yes only when a screen exists and already
        // has its manager, so the gap during a scene build counts as no lobby.
        LobbyScreen* screen = lobbyScreen_.Get();
        return screen != nullptr && screen->Manager != nullptr;
    });
    kit.lobby = modeHides_.get();
}

// The body undoes things in a set order: first what others hold of this flow (kit, lobby scene,
// menu event, match panels), then the object that carries the handler and the driver, then the
// match and the connection. The remaining members go after the body, so closures that point at
// them must be dropped here.
LobbyFlow::~LobbyFlow() {
    // The kit's lobby pointer is cleared only if it is still this flow's context. If another one
    // has been put in since, it stays in place.
    if (kit_ != nullptr && kit_->lobby == modeHides_.get()) kit_->lobby = nullptr;
    // A lobby scene still loaded at shutdown (a quit during its load) holds this flow's
    // party and handler: its screen and controller go first, while both still exist.
    if (LobbyScreen* screen = lobbyScreen_.Get()) {
        if (screen->Manager != nullptr) platform::SceneObject::DestroyImmediate(&screen->Manager->Object());
        platform::SceneObject::DestroyImmediate(&screen->Object());
    }
    // The subscribed function captures this flow. The scene director belongs to the app, so
    // without this line the next menu load would call into a destroyed object.
    d_.app.Scenes().OnEnterMenu.Unsubscribe(forgetLobbyName_);
    // The match context is borrowed and goes on after this flow. The chat panel's services hold
    // references to views_ and to the client's texts, so they are emptied here; the next line does
    // the same for the player list's sources.
    d_.match.Panels().services = {};
    FillMatchPlayerListServices(d_.match, {});
    party_.SetLobbySync(nullptr);
    canvasPanel_.reset();
    // The handler holds the relay match, whose teardown needs the runtime still running.
    if (keep_ != nullptr) platform::SceneObject::DestroyImmediate(keep_);
    // The match goes before the connection it was created over. keep_ was destroyed just above, so
    // the handler has given up its own share of the match by now.
    match_.reset();
    connection_.reset();
}

// Runs inside the constructor while the handler's dependencies are being put together. The
// functions may capture this flow, but none of them may be called before the constructor has
// finished the members they read.
LobbyFlowHooks LobbyFlow::Hooks() {
    ClientApp& app = d_.app;
    LobbyFlowHooks h;
    h.loadLobbyScene = [&app] { return app.Scenes().LoadLobbyAsync(); };
    h.loadMainMenu = [&app] { app.Scenes().LoadMenu(); };
    h.inMainMenu = [&app] { return app.Scenes().IsInMainMenuScene(); };
    h.inLobbyScene = [&app] { return app.Scenes().IsInLobbyScene(); };
    h.design = &app.Client().Design();
    // The match scene's send controller takes its settings from the client's match state:
    // kept only here, the match would start with nobody in it.
    h.storeStartMessage = [this](std::shared_ptr<CommonMessages::StartMatchMsg> message) {
        // The order counts: the client's match state gets a copy of the pointer first, and the
        // next line moves the message into lastStart_. The other way round, the match would start
        // from a null message. lastStart_ is what the way back to the lobby reads later.
        d_.client.Match().startMessageToLoadOnStart = message;
        lastStart_ = std::move(message);
    };
    h.loadMatchScene = [&app](const GameSpec& spec) { app.Scenes().LoadForSpec(spec); };
    ConnectStreaming(h, d_.streaming.Hub());
    if (BattleRoyaleRoot* royale = d_.royale)
        h.joinBattleRoyale = [royale](std::function<void()> leave) { royale->JoinFromLobby(std::move(leave)); };
    // Two logs are kept, the lobby screen's and the match's, and both are cleared together.
    // Clearing one alone would let lines from an earlier lobby turn up in the other.
    h.clearChatLog = [this] {
        screen_->chat.Clear();
        d_.match.Chat().ClearLog();
    };
    return h;
}

// Nothing is built here. Each scene gets a builder or a config of functions that run when the
// scene loads, so values that may change between matches are read inside those functions and not
// captured now. For ListWiring, copies of the configs' functions are kept in members before each
// config is moved away.
void LobbyFlow::RegisterScenes() {
    platform::SceneManager& scenes = d_.runtime.Scenes();
    if (d_.royale != nullptr) d_.royale->RegisterScene(d_.runtime);
    const std::string lobby = GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY();
    scenes.RegisterScene(lobby, [this](platform::Scene&) {
        // The dependencies are made anew for each lobby load, so a UI kit or an extension set
        // since the last load is taken up by the next one. lobbyScreen_ is set straight after,
        // because the mode hides and the extension's manager lookup find the screen through it.
        LobbyScreen& screen = BuildLobbyScene(LobbyScreenDeps());
        lobbyScreen_ = &screen;
        PlaceWordlistButtonDisabler(screen, party_, screen_->state, d_.streaming.Hub(), d_.streaming.Options());
        if (kit_ != nullptr) PlaceLobbyModeHides(screen, *kit_);
        if (royaleLobby_ != nullptr) {
            // The mode is asked for when needed, since the host may change it while the card is
            // shown. A party without a game spec counts as Chain.
            auto selectedMode = [this] {
                const auto spec = party_.GameSpec();
                return spec ? spec->Mode : GameMode::Chain;
            };
            screen.PlaceUnderWindows(royaleLobby_->BuildJoinCard({screen, screen_->chat, selectedMode}).Object());
        }
    });
    // The Chain match runs on the relay match the lobby started; the stand-in stays for
    // the modes without a scene of their own.
    ChainMatchSceneConfig chain;
    // Has to be set before the mobile slider menu further down, which takes chain.uiTexts as an
    // argument at that moment.
    chain.uiTexts = &d_.app.Client().Text();
    // Shared by the Chain, Sync and ML scenes. Each call makes a new link, while all links share
    // the one relay match, so ending one match's link does not take the connection's match with
    // it. The local id is again empty without a login.
    auto matchLink = [this]() -> std::shared_ptr<ISkiffMatchLink> {
        OnlineServices& online = d_.online;
        return std::make_shared<SkiffMatchLink>(match_, [&online] {
            return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
        });
    };
    chain.link = matchLink;
    // The settings come from the last start message. If no match has been started, or the message
    // carries no spec, the call does nothing and the player stays where they are.
    auto backToLobby = [this] {
        if (lastStart_ && lastStart_->Spec) handler_->ReturnToLobbyFromMatch(*lastStart_->Spec);
    };
    // The local player's turn screens and round-end presentation over the client's drawing.
    chain.playerScreens = [this](ChainRoundManager& rm) {
        return BuildChainSceneScreens(d_.runtime, ChainScreenSources(), rm);
    };
    // Phones get the slider menu here. Its builder comes from sliderMenus_, the same root whose
    // players button switch the match's player list uses.
    if (GlobalVars::IsMobile()) chain.buildSliderMenu = sliderMenus_->Builder(chain.uiTexts, platform::Input::Main());
    // Every mode's ending: trust ratings go to the trust service through the lobby's client;
    // back to the lobby of this match, the relay hears the match is over and the lobby
    // scene loads with the match's settings.
    // The ceremony's big curtain, with the stage's clips.
    auto curtainStage = std::make_shared<const SyncStageServices>(
        MakeSyncStageServices({&d_.app.Audio(), d_.assetsFolder, nullptr, nullptr, nullptr}));
    // One recipe for the endings of all three modes. It runs for each ending and returns fresh
    // hooks, while the curtain stage is made once and shared through the captured pointer. That
    // stage needs no views, dictionary or match, so those are passed as null, unlike the Sync
    // match's own stage below.
    const auto endingHooks = [this, backToLobby, curtainStage] {
        EndingHooks hooks;
        hooks.buildCurtain = EndingBigCurtain(curtainStage);
        hooks.buildPhoneCurtain = EndingPhoneCurtain;
        hooks.rank = [&trust = d_.online.trust](const std::string& id, RatingType type) { trust.Rank(id, type); };
        // The round manager passes its game spec on to the lobby first, while it is still the
        // active one, and then the way back starts. With no active round manager that step is
        // skipped and the return still happens.
        hooks.returnLobby = [backToLobby, &match = d_.match] {
            if (RoundManager* rm = match.Round().activeRoundManager) rm->ForwardGameSpecToLobby();
            backToLobby();
        };
        // A winner gets the win animation, which starts and then loops; anyone else stands idle.
        hooks.showCharacter = [&views = views_](platform::SceneObject& area, const std::string& id, bool win) {
            views.PlaceCharacter(area, id, win ? CharacterAnim::Win_StartThenLoop : CharacterAnim::Idle);
        };
        hooks.characterHead = [&views = views_](const std::string& id) { return views.HeadSprite(id); };
        ConnectStreamingIcons(hooks);
        // The praise builder, like the ending menu further down, is left out on phones. ListWiring
        // makes the same test, so a change of the condition here has to be made there too, or it
        // will report gaps that are meant or miss real ones.
        if (!GlobalVars::IsMobile()) hooks.buildPraiser = EndingPraiseBuilder(d_.online.trust, sounds_.get());
        ConnectEndingTexts(d_.app, d_.match, hooks);
        ConnectEndingSounds(d_.app.Audio(), hooks);
        ConnectEndingPictures(hooks, d_.app.Drawing(), d_.match, d_.client.Drawings(), {},
                              [&widgets = d_.match.Widgets()] { return widgets.lastCanvasColour; });
        if (!GlobalVars::IsMobile()) ConnectEndingMenu(hooks, ClientMenuButtons(d_.app, sounds_.get()), d_.match);
        // The extension runs last, so it sees the filled hooks and may replace any of them. It is
        // tested at each call, which lets it be set after the scenes are registered.
        if (extendEndingHooks_) extendEndingHooks_(hooks);
        return hooks;
    };
    // The local player's word-choice and guessing songs and the music stop.
    chain.playerHooks = [&app = d_.app, words = d_.words, dictionary = d_.dictionary] {
        // Fresh hooks for each call. The function captures pointers and the app, not this flow,
        // and words and dictionary may be null since the client can run without them.
        ChainPlayerHooks hooks;
        ConnectChainPlayerAudio(app.Audio(), hooks);
        ConnectRandomWord(hooks.randomWord, words);
        hooks.characterFromName = AudienceCharacterOf(dictionary);
        hooks.countFinishedChainMatch = [&app] { app.GamesPlayed().AddOne("GamesFinished_Chain"); };
        return hooks;
    };
    endingHooks_ = endingHooks;
    chain.endingHooks = endingHooks;
    if (d_.archive != nullptr)
        ConnectChainArchive(*d_.archive, d_.match, d_.client.Drawings(), d_.client.Preferences(), chain);
    ConnectChainAccolades(d_.match, chain);
    ConnectStreaming(chain, d_.streaming.Hub(), d_.streaming.Options(), d_.match, AudienceDisplays());
    ConnectChainMatchFlow(d_.app, d_.match, d_.client.SessionStats(), chain);
    // The copies for ListWiring are taken here, after the Connect calls above, so that they hold
    // what those calls put in, and before the config is moved into the registration, which leaves
    // chain in an unspecified state. A new Connect call for Chain belongs above this line.
    chainPlayerHooks_ = chain.playerHooks.Target();
    chainModeHooks_ = chain.hooks.Target();
    chainScene_ = chain;
    RegisterChainMatchScene(d_.runtime, d_.match, std::move(chain));
    // The Sync match: the stage and the local player's screens over the client's drawing.
    SyncMatchSceneConfig sync;
    sync.link = matchLink;
    // Runs for each match and reads the client's state then. It is also kept in syncScreenSources_
    // so that ListWiring can check the very same set-up.
    sync.screenSources = [this] {
        ClientApp& app = d_.app;
        SyncSceneScreenSources sources;
        sources.drawing = &app.Drawing();
        sources.clock = &app.Client().Clock();
        sources.services.uiTexts = &app.Client().Text();
        sources.services.localiseSmart = SmartText(app);
        sources.services.buttonClick = [sounds = sounds_.get()] { sounds->ButtonClick(); };
        // The word choice is the Chain screens' prompt and plays their clip; the pen stroke
        // is the shared one.
        ConnectMatchScreenAudio(app.Audio(), d_.assetsFolder, "chain", sources.services);
        ConnectStreaming(sources.services, d_.streaming.Hub());
        // This stage gets the views, the dictionary and the match, where the curtain's got nulls.
        // d_.views is passed and not views_, so the stage can tell that a client has no character
        // views.
        sources.stage = MakeSyncStageServices({&app.Audio(), d_.assetsFolder, d_.views, d_.dictionary, &d_.match});
        // The match canvases share the client's palette answers with the lobby canvas.
        sources.palette = canvasPanel_ ? &canvasPanel_->palette : nullptr;
        return sources;
    };
    sync.endingHooks = endingHooks;
    // Wraps the hooks already in the config instead of replacing them. The capture takes the old
    // function before the assignment overwrites it; then its result is the base and the client's
    // own hooks are laid over it. An empty old function gives empty hooks.
    sync.playerHooks = [this, previous = sync.playerHooks] {
        ClientApp& app = d_.app;
        SyncPlayerHooks hooks = previous ? previous() : SyncPlayerHooks{};
        hooks.countFinishedSyncMatch = [&app] { app.GamesPlayed().AddOne("GamesFinished_Sync"); };
        hooks.characterFromName = AudienceCharacterOf(d_.dictionary);
        // The draw cursor ends with the drawing turn.
        hooks.setDefaultCursor = [&app] { app.Cursors().SetCursor(ZoCursor::Default); };
        ConnectSyncPlayer(hooks,
                          {app.Audio(), d_.streaming.Hub(), d_.assetsFolder, d_.words,
                           [this]() -> const PlayerColorTracker* { return screen_ ? &screen_->colours : nullptr; }});
        return hooks;
    };
    if (d_.archive != nullptr) ConnectSyncArchive(*d_.archive, sync);
    // Language and base address are passed as functions, so each is read when a request is made
    // and a language switch during the session is followed.
    ConnectSyncImageArchive(
        d_.app.Http(), d_.client.Preferences(),
        [&app = d_.app] { return static_cast<std::uint8_t>(app.Loc().ActiveLanguage()); },
        [&core = d_.app.Client().Core()] { return core.Endpoints().IMAGE_ARCHIVE_BASE_URL; }, sync);
    ConnectSyncAccolades(d_.match, sync);
    // The copy sound is looked up on the click. Without menu sounds the code is still copied and
    // nothing plays.
    PlaceSyncMatchWidgets(sync, {party_,
                                 [&app = d_.app] {
                                     if (const MenuSounds* menu = app.Audio().Menu()) menu->CopyLobbyCodeSound();
                                 },
                                 &d_.app.Client().Text()});
    ConnectStreaming(sync, d_.streaming.Hub(), d_.streaming.Options(), d_.match, AudienceDisplays());
    // A drawer's own drawing back after a reconnect: its next strokes take ids above it.
    sync.hooks = [&app = d_.app, previous = sync.hooks] {
        // The same wrapping as for the player hooks. The previous function runs first, so the
        // hooks set by the calls above survive, and only the two named here are replaced.
        SyncModeHooks hooks = previous ? previous() : SyncModeHooks{};
        hooks.raiseOwnStrokeIds = [&drawing = app.Drawing()](std::int32_t highest) {
            drawing.StrokeIds().IncreaseIfHigher(highest);
        };
        // A Sync match that goes wrong sends the client's logs, as a Chain match does.
        hooks.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
        return hooks;
    };
    // Taken after the last change to sync and before it is moved away below, for the same reason
    // as the Chain copies.
    syncModeHooks_ = sync.hooks.Target();
    syncPlayerHooks_ = sync.playerHooks.Target();
    syncScreenSources_ = sync.screenSources;
    RegisterSyncMatchScene(d_.runtime, d_.match, std::move(sync));
    // Both functions are used by the earlier modes as well. They are passed as copies, which is
    // why the Chain and Sync configs can keep theirs.
    RegisterMLScene(matchLink, endingHooks);
}

// The ML match: the client's one classifier and label list, the local player's screens
// over the client's drawing, the finished-matches counter and the archive.
void LobbyFlow::RegisterMLScene(std::function<std::shared_ptr<ISkiffMatchLink>()> link,
                                std::function<EndingHooks()> endingHooks) {
    // Runs once, from the end of the constructor. It makes ml_, so anything asking ml_ earlier has
    // to cope with null.
    ClientApp& app = d_.app;
    ml_ = std::make_unique<MLClassifierRoot>(d_.assetsFolder, d_.client.Preferences(), app.Texts(),
                                             app.Client().Design());
    // The functions below capture this raw pointer. It stays valid because ml_ keeps the same
    // object until the flow goes, so replacing ml_ later would leave the registered scene with a
    // dead judge.
    MLClassifierRoot* judge = ml_.get();
    if (d_.royale != nullptr) d_.royale->UseClassifier(judge, d_.assetsFolder);
    // Every label's text and prefix once the text tables are there: a missing one warns.
    app.TimedSteps().DoTimedStep(judge->labels.ValidateLabelsWhenReady());
    MLMatchSceneConfig ml;
    ml.link = std::move(link);
    ml.hooks = [judge] { return judge->Hooks(); };
    ml.screenSources = [this, judge] {
        ClientApp& a = d_.app;
        MLSceneScreenSources sources;
        sources.drawing = &a.Drawing();
        sources.services.uiTexts = &a.Client().Text();
        sources.services.localiseSmart = SmartText(a);
        sources.services.buttonClick = [sounds = sounds_.get()] { sounds->ButtonClick(); };
        sources.labelText = [judge](std::int16_t label, bool withPrefix) {
            return judge->LabelText(label, withPrefix);
        };
        sources.labelPrefix = [judge](std::int16_t label) { return judge->LabelPrefix(label); };
        // Gives nothing when the screen context is absent or no colour is found for the player,
        // and the scene has to bring its own colour for that case. Otherwise the four channels are
        // copied over one by one, since the tracker and the platform use different colour types.
        sources.playerColor = [this](const std::string& id) -> std::optional<platform::Color> {
            PlayerColour colour;
            if (!screen_ || !screen_->colours.TryGetColorForUser(id, true, colour)) return std::nullopt;
            return platform::Color{colour.r, colour.g, colour.b, colour.a};
        };
        ConnectMLImageArchive(a, sources);
        sources.clock = &a.Client().Clock();
        sources.characters = &views_;
        sources.palette = canvasPanel_ ? &canvasPanel_->palette : nullptr;
        // The robot's, judge's and verdicts' clips from "audio/ml/", the drawing song.
        ConnectMatchScreenAudio(a.Audio(), d_.assetsFolder, "ml", sources.services);
        return sources;
    };
    ml.playerHooks = [&app] {
        MLPlayerHooks hooks;
        hooks.countFinishedMLMatch = [&app] { app.GamesPlayed().AddOne("GamesFinished_ML"); };
        ConnectMLPlayerAudio(app.Audio(), hooks);
        return hooks;
    };
    ml.endingHooks = std::move(endingHooks);
    if (d_.archive != nullptr) ConnectMLArchive(*d_.archive, ml);
    // As with the other modes, the copies for ListWiring are taken once the archive is connected
    // and before ml is moved into the registration.
    mlPlayerHooks_ = ml.playerHooks.Target();
    mlScreenSources_ = ml.screenSources;
    RegisterMLMatchScene(d_.runtime, d_.match, std::move(ml));
}

// Builds each group of services in the same way as the real screens do and hands the seams to the
// gaps list, which is how an unfilled hook gets noticed. The structs are thrown away again, so the
// functions used here must do no more than fill them. A new required hook has to be added both
// where it is filled and here.
void LobbyFlow::ListWiring(WiringGaps& gaps) {
    if (handler_ != nullptr) {
        const LobbyFlowHooks& flow = handler_->Hooks();
        gaps.Check(flow.loadLobbyScene, flow.loadMainMenu, flow.inMainMenu, flow.inLobbyScene, flow.setDisconnectReason,
                   flow.isReconnecting, flow.clearReconnectSequence, flow.rejoinContext, flow.matchControllerExists,
                   flow.resetMatchData, flow.clearChatLog, flow.loadMatchScene);
        gaps.Check(handler_->LocalPlayerIdSource());
    }
    // An empty struct is filled by the same function the lobby uses, so what is empty afterwards
    // is empty in the real lobby too.
    MatchSettingsServices settings;
    if (settingsFill_) settingsFill_(settings);
    gaps.Check(settings.mlCapable, settings.battleRoyaleAvailable);
    // If no hook function was kept, an empty struct is checked instead, so all its seams are
    // listed as gaps. The mode hooks below are treated differently: without their function they
    // are passed over.
    const ChainPlayerHooks chain = chainPlayerHooks_ ? chainPlayerHooks_() : ChainPlayerHooks{};
    gaps.Check(chain.countFinishedChainMatch, chain.randomWord, chain.characterFromName, chain.autosaveSetting,
               chain.buttonClickSound, chain.exportOwnImages, chain.playChoiceSong, chain.playGuessSong,
               chain.startOrSetChain, chain.stopMusic);
    if (chainModeHooks_) {
        const ChainModeHooks mode = chainModeHooks_();
        gaps.Check(mode.anyStreamingConnected, mode.streamingSettings, mode.makeStreamingAdapter,
                   mode.markShouldSendLogs, mode.evaluateAccoladesOnGameEnd, mode.persistClientAccoladeData);
    }
    // The Chain scene's screens are built from these each match; building them connects nothing.
    const ChainSceneScreenSources chainScreens = ChainScreenSources();
    gaps.Check(chainScreens.archiveBaseUrl, chainScreens.archiveLanguage, chainScreens.extendPresentation,
               chainScreens.showPromptBox, chainScreens.colours, chainScreens.buildReconnectPrompt,
               chainScreens.reconnectPromptShown);
    chainScene_.ListWiring(gaps);
    ListChainSceneScreensWiring(chainScreens, gaps);
    chainScreens.services.ListWiring(gaps);
    if (syncScreenSources_) syncScreenSources_().services.ListWiring(gaps);
    const SyncPlayerHooks sync = syncPlayerHooks_ ? syncPlayerHooks_() : SyncPlayerHooks{};
    gaps.Check(sync.countFinishedSyncMatch, sync.randomWord, sync.playSyncSong, sync.stopMusic,
               sync.playCorrectGuessSound, sync.playerColor, sync.streamingConnected, sync.characterFromName,
               sync.setDefaultCursor, sync.startOrSetSync);
    // The Sync stage's services as each match builds them.
    const SyncStageServices stage =
        MakeSyncStageServices({&d_.app.Audio(), d_.assetsFolder, d_.views, d_.dictionary, &d_.match});
    gaps.Check(stage.placeCharacter, stage.freeCharFromUsername, stage.characterHead, stage.playSound, stage.random01,
               stage.chatLog, stage.localPlayerIsDrawer);
    const MLPlayerHooks ml = mlPlayerHooks_ ? mlPlayerHooks_() : MLPlayerHooks{};
    gaps.Check(ml.countFinishedMLMatch, ml.playChoiceSong, ml.stopMusic, ml.startOrSetML);
    if (mlScreenSources_) {
        // Calling this builds a full set of ML sources, including its clips, just to look at them.
        // It is guarded because the function is empty if the scene was never registered.
        const MLSceneScreenSources mlScreens = mlScreenSources_();
        gaps.Check(mlScreens.archiveLanguage, mlScreens.archiveBaseUrl, mlScreens.labelText, mlScreens.labelPrefix,
                   mlScreens.playerColor);
        mlScreens.services.ListWiring(gaps);
    }
    if (ml_) {
        const MLModeHooks mlMode = ml_->Hooks();
        gaps.Check(mlMode.easyLabel, mlMode.difficultLabel);
    }
    if (syncModeHooks_) {
        const SyncModeHooks mode = syncModeHooks_();
        gaps.Check(mode.raiseOwnStrokeIds, mode.anyStreamingConnected, mode.streamingSettings,
                   mode.makeStreamingAdapter, mode.markShouldSendLogs, mode.evaluateAccoladesOnGameEnd,
                   mode.persistClientAccoladeData);
    }
    if (endingHooks_) {
        const EndingHooks ending = endingHooks_();
        gaps.Check(ending.rank, ending.showCharacter, ending.characterHead, ending.streamingIcon,
                   ending.playNavigateSound);
        if (!GlobalVars::IsMobile()) ListEndingPraiseWiring(ending, d_.online.trust, sounds_.get(), gaps);
    }
    // The ending's menu buttons are made from these each match.
    if (!GlobalVars::IsMobile()) ClientMenuButtons(d_.app, sounds_.get()).ListWiring(gaps);
    // Filled by the same ConnectManagerHooks that serves the lobby screen. The word list hooks are
    // not in the check, as they stay empty by design when the client has no word loader or word
    // list root.
    LobbyManagerHooks manager;
    ConnectManagerHooks(manager);
    gaps.Check(manager.debugKeysHeld, manager.uiLanguage, manager.defaultListLanguage, manager.cameFromMainMenu,
               manager.localPlatformInfo, manager.selectedBadge, manager.hostPlayerLimit, manager.joinerTrustRank,
               manager.forceHeartbeat, manager.playMenuMusic);
    gaps.Check(party_.matchSync, party_.forceHeartbeat);
    if (heartbeat_ != nullptr) {
        const LobbyHeartbeatHooks& beat = heartbeat_->Hooks();
        gaps.Check(beat.sync, beat.lastRelay, beat.matchId, beat.localPlayerPresent, beat.lobbyPlayerLimit,
                   beat.nickname, beat.lobbyName, beat.post);
    }
    if (screen_ != nullptr) {
        const LobbyScreenDependencies deps = LobbyScreenDeps();
        gaps.Check(deps.localiseSmart, deps.ownUserName, deps.buildCanvas, deps.buildWaitingHeads,
                   deps.extendSettingsPage, deps.extendSettingsServices, deps.showWordlistChooser, deps.viewWordlist,
                   deps.attachRoomCode, deps.takeInstantRobotRequest, deps.chatSendSound, deps.chatReceivedSound);
        // Runs the extension on a new struct, because two of the seams are filled by it and not by
        // the dependencies themselves. refreshModeObjects is a gap until UseUiKit has been called.
        MatchSettingsServices extended;
        deps.extendSettingsServices(extended);
        gaps.Check(extended.refreshModeObjects, extended.showPrompt);
    }
    ListPlayerCardWiring(const_cast<LobbyFlow*>(this)->PlayerListSources(), gaps);
    if (canvasPanel_) {
        const LobbyPaletteServices& palette = canvasPanel_->palette;
        gaps.Check(palette.playSound, palette.prompt, palette.textEntry);
        // The exports are wired only when there is a sketch store, so without one an empty click
        // sound is expected and not reported.
        if (d_.sketches != nullptr) gaps.Check(canvasPanel_->exports.clickSound);
    }
    const MinTrustServices minTrust = MinTrustSeams();
    gaps.Check(minTrust.ownId, minTrust.localiseSmart);
    // A second set of rows, filled by the same call as the canvas panel's own, so the live rows
    // are not touched by the check.
    LobbyContributorServices rows(party_);
    ConnectContributorRows(rows, d_.app, *sounds_, d_.match, views_, d_.dictionary, ContributorChatLine());
    ListContributorRowWiring(rows, gaps);
    LobbySlotSeams slots;
    ConnectLobbySlotSeams(slots, SlotWiringSources());
    sliderMenus_->ListWiring(gaps);
    gaps.Check(slots.showTrust, slots.placeCharacter, slots.showProfile, slots.showKickBox, slots.showReportBox,
               slots.reportSent, slots.displaySafeName, slots.hidePlayerNames);
}

AudienceDisplayServices LobbyFlow::AudienceDisplays() {
    // The displays' clips are generated into "audio/streaming/"; read once per client.
    auto clips = std::make_shared<AudioAssets>((d_.assetsFolder / "audio").string());
    // The function shares ownership of the clips, so they live as long as any copy of it does,
    // long after this method has returned. A name of "ding" is looked up as "streaming/ding.wav"
    // under the assets' audio folder.
    return {&d_.app.Client().Text(), sounds_.get(),
            [clips](const std::string& name) { return clips->Clip("streaming/" + name + ".wav"); }};
}

// Made anew for each Chain match and once more by ListWiring. The two reconnect prompt functions
// are copied in here, so setting them later affects the next match and not one already built.
ChainSceneScreenSources LobbyFlow::ChainScreenSources() {
    ClientApp& app = d_.app;
    ChainSceneScreenSources sources;
    sources.drawing = &app.Drawing();
    MatchScreenServices& services = sources.services;
    services.uiTexts = &app.Client().Text();
    services.localiseSmart = SmartText(app);
    services.buttonClick = [sounds = sounds_.get()] { sounds->ButtonClick(); };
    // The turn screens' and the presentation's clips from "audio/chain/", the phase songs.
    ConnectMatchScreenAudio(app.Audio(), d_.assetsFolder, "chain", services);
    ConnectStreaming(services, d_.streaming.Hub());
    // Passes both answers on, unlike the lobby's prompt, which has an accept action and no cancel
    // action. The reference to the app is all it captures, so it can outlive the screen that was
    // given it.
    sources.showPromptBox = [&app](const std::string& text, std::function<void()> accept,
                                   std::function<void()> cancel) {
        app.Boxes().ShowPromptBox(text, std::move(accept), std::move(cancel));
    };
    ConnectChainImageArchive(app, sources);
    // Asked at each use and null without a screen context, so the screens have to handle a missing
    // tracker.
    sources.colours = [this]() -> const PlayerColorTracker* { return screen_ ? &screen_->colours : nullptr; };
    sources.buildReconnectPrompt = buildReconnectPrompt_;
    sources.reconnectPromptShown = reconnectPromptShown_;
    sources.characters = &views_;
    // Captures the views and the dictionary instead of this flow. It runs later, when the
    // presentation is built, and writes straight into the services it is handed.
    sources.extendPresentation = [&views = views_,
                                  dictionary = d_.dictionary](ChainPresentationServices& presentation) {
        presentation.characters = &views;
        presentation.freeCharFromUsername = AudienceCharacterOf(dictionary);
        presentation.placeCharacter = [&views](platform::SceneObject& area, const std::string& id, CharacterAnim anim) {
            views.PlaceCharacter(area, id, anim);
        };
        ConnectStreamingIcons(presentation);
    };
    if (d_.archive != nullptr) ConnectChainArchive(*d_.archive, d_.match, d_.client.Drawings(), sources);
    sources.palette = canvasPanel_ ? &canvasPanel_->palette : nullptr;
    return sources;
}

// The values are matched to the struct's fields by position, so a field added or moved there must
// be moved here as well. The last two are the own user name, empty without a login, and the sender
// of system lines into the lobby chat.
LobbySlotWiringSources LobbyFlow::SlotWiringSources() const {
    OnlineServices& online = d_.online;
    return {
        d_.app,
        d_.match,
        online.trust,
        views_,
        [&online] { return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : std::string(); },
        [this](const std::string& text) { screen_->chat.PostSystem(text); }};
}

// Fills the hooks for both the lobby screen and ListWiring. It does nothing but set functions,
// which is what lets ListWiring call it at any time after construction.
void LobbyFlow::ConnectManagerHooks(LobbyManagerHooks& hooks) const {
    ClientApp& app = d_.app;
    hooks.hostPlayerLimit = [this] { return LobbyPlayerLimitSetting::Read(d_.client.Preferences()); };
    hooks.joinerTrustRank = d_.online.trust.JoinerRankHook();
    // Dereferences heartbeat_ without a test. That holds because the constructor makes it before a
    // lobby scene can be built.
    hooks.forceHeartbeat = [this] { heartbeat_->Force(); };
    hooks.selectedBadge = [this] { return BadgeSelectorState::ReadSelectedBadge(d_.client.Preferences()); };
    hooks.uiLanguage = [&app] { return app.Loc().ActiveLanguage(); };
    // A host who came from the main menu starts on the match settings.
    hooks.cameFromMainMenu = [&app] { return app.Tracker().CameFromMenu(); };
    // The music provider is fetched at each call and may be absent, in which case nothing plays.
    hooks.playMenuMusic = [&app] {
        if (BGMProvider* music = app.Audio().Music()) music->PlayMenuSong();
    };
    // The store's record of the login (an empty id: the device id stays with the backend).
    hooks.localPlatformInfo = [&network = d_.online.network]() -> std::shared_ptr<UserPlatformInfo> {
        // The store keeps ownership of its record, so a copy is handed out and the receiver may
        // keep it however long it likes. No record gives a null pointer.
        const UserPlatformInfo* info = network.GetPlatformInfo();
        return info != nullptr ? std::make_shared<UserPlatformInfo>(*info) : nullptr;
    };
    // The start analytics name a built-in list by its language.
    hooks.defaultListLanguage = [words = d_.words](const std::string& id) -> std::optional<std::string> {
        // Two cases give nothing: the client has no word loader, or the loader finds no language
        // for that id. Otherwise the language's enum name is returned as text.
        const std::optional<Language> language = words != nullptr ? words->DefaultListLanguage(id) : std::nullopt;
        return language ? std::optional<std::string>(EnumToString(*language)) : std::nullopt;
    };
    // The desktop host's override for fewer than four players: M, K and J held together.
    hooks.debugKeysHeld = [] {
        const platform::Input& input = platform::Input::Main();
        return input.GetKey(platform::KeyCode::M) && input.GetKey(platform::KeyCode::K) &&
               input.GetKey(platform::KeyCode::J);
    };
    // Without a word loader these three hooks stay empty, so the lobby has to test them before a
    // call. The pointer is captured directly because it is fixed for the life of the flow.
    if (WordLoader* words = d_.words) {
        // Clients follow the host's list; a new host keeps the settings' list only when it
        // has it active.
        hooks.useWordlist = [words](const GameSpec& spec) { words->MaybeRequestWordlist(spec.WordListAssetId); };
        hooks.activeWordlistId = [words] { return words->ActiveWordlistId(); };
        // Works on the spec it is given, in place, and takes the list from the match's word
        // selection.
        hooks.loadDefaultWordlist = [this](GameSpec& spec) {
            spec.LoadWordlistForCurrentLanguage(d_.match.WordSelection());
        };
    }
    if (WordlistRoot* lists = d_.wordlists)
        hooks.hasWordlistLocally = [lists](const std::string& id) { return lists->HasWordlistLocally(id); };
}

// Gathers everything one lobby screen needs. Many of the functions capture this flow, which is why
// the destructor takes down a loaded lobby scene before its own members go.
LobbyScreenDependencies LobbyFlow::LobbyScreenDeps() {
    ClientApp& app = d_.app;
    OnlineServices& online = d_.online;
    LobbyScreenDependencies deps(d_.runtime, handler_, party_, d_.client.Preferences(), *screen_);
    deps.storePlatform = &d_.client.Core().StoreIntegration();
    deps.isMobile = GlobalVars::IsMobile();
    ConnectManagerHooks(deps.managerHooks);
    // Without a word list root neither the chooser nor the viewer is set, and ListWiring then
    // reports both as gaps.
    if (WordlistRoot* lists = d_.wordlists) {
        deps.showWordlistChooser = [this](platform::SceneObject& screen) {
            // The local browser reads the own files when the window first opens.
            if (WordlistManager* window = WordlistWindow(screen)) {
                // The context is reset before the window is switched on, so a window that was last
                // used in the editor does not come up in that mode.
                window->InEditorContext = false;
                window->Object().SetActive(true);
            }
        };
        deps.viewWordlist = [this, lists](platform::SceneObject& screen, const std::string& id) {
            // The list is looked up by its id first. An id that is not known locally still gets
            // the window built, but nothing is shown in it, because viewing needs both the window
            // and the list.
            auto list = lists->registry.HasWordlistLocally(id);
            if (WordlistManager* window = WordlistWindow(screen); window && list) window->ViewList(list);
        };
    }
    deps.uiTexts = &app.Client().Text();
    deps.localiseSmart = SmartText(app);
    deps.sounds = sounds_.get();
    ConnectLobbyChatSounds(app.Audio(), deps);
    // The host's minimum trust: without it a public lobby's record would ask for rank 1 only.
    MinTrustServices minTrust = MinTrustSeams();
    deps.extendSettingsPage = WithStreamerOptions(
        ExtendLobbySettingsPage(party_, d_.client.Preferences(), screen_->limit, sounds_.get(), std::move(minTrust)),
        sounds_.get(), d_.streaming.Hub(), d_.streaming.Options(), &d_.streaming);
    // The shared fill comes first and the refresh hook is added on top. kit_ is read when the
    // lobby asks, not when the dependencies are made, and with no kit the hook stays empty.
    deps.extendSettingsServices = [this](MatchSettingsServices& services) {
        if (settingsFill_) settingsFill_(services);
        if (UiKitContext* kit = kit_)
            services.refreshModeObjects = [kit](GameMode mode) { GameModeConditionalHide::Refresh(*kit, mode); };
    };
    deps.canvas = canvasLink_.get();
    // The solo offer of the lobby browser starts the friends match against the robot at once.
    deps.takeInstantRobotRequest = [this] { return std::exchange(instantRobotRequest_, false); };
    // The room code with the safety mask and the copy button.
    deps.attachRoomCode = [this, &app](const LobbyRoomCodeParts& parts) {
        // The sound function runs on the copy click and looks up the menu sounds then, so a client
        // without them copies silently.
        AttachRoomCodeSyncLobby(parts, party_, d_.match.Safety().HideLobbyCode, [&app] {
            if (const MenuSounds* menu = app.Audio().Menu()) menu->CopyLobbyCodeSound();
        });
    };
    // Builds into the one canvas panel that lives as long as the flow. Its palette and exports
    // were wired in the constructor and are not wired again for each lobby.
    deps.buildCanvas = [this](platform::SceneObject& panel, ILobbyCanvasView& view) {
        canvasPanel_->Build(panel, view);
    };
    deps.ownUserName = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : std::string();
    };
    // The slot seams are filled in layers whose order matters: the common seams here, then the
    // slot characters, then the extension, which can override both, and last the default player
    // cards, used only if the extension has set no openPlayerCard. Moving the cards up would make
    // that test pointless.
    ConnectLobbySlotSeams(deps.seams, SlotWiringSources());
    // The slots' characters with the lobby scene's per-character placement and mask.
    InstallLobbySlotCharacters(deps.seams, d_.views != nullptr ? d_.dictionary : nullptr);
    // The extension gets a function and not the manager itself, because the screen has not been
    // built yet at this point. The function gives null before the screen exists and after it has
    // gone.
    if (extendSeams_)
        extendSeams_(deps.seams, [this]() -> LobbyManager* {
            LobbyScreen* screen = lobbyScreen_.Get();
            return screen ? screen->Manager : nullptr;
        });
    // The extension may open its own viewer on a tap (the phone player viewer).
    if (!deps.seams.openPlayerCard)
        InstallLobbyPlayerCards(deps.seams, party_, views_, sounds_.get(), UiTextFunction(deps.uiTexts));
    deps.buildWaitingHeads = LobbyWaitingHeadsBuilder(party_, views_);
    return deps;
}

std::function<void(const std::string&)> LobbyFlow::ContributorChatLine() {
    return [this](const std::string& text) { screen_->chat.PostSystem(text); };
}

// Used for the real settings page and again by ListWiring. Apart from the two functions it holds
// plain pointers into the client and the online services, so the result must not outlive them.
MinTrustServices LobbyFlow::MinTrustSeams() {
    OnlineServices& online = d_.online;
    MinTrustServices minTrust;
    minTrust.preferences = &d_.client.Preferences();
    minTrust.trust = &online.trust;
    minTrust.ownId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    minTrust.uiTexts = &d_.app.Client().Text();
    minTrust.localiseSmart = SmartText(d_.app);
    // The event's address is passed, so the receiver can subscribe itself and bring its text up to
    // date when the language changes.
    minTrust.languageChanged = &d_.app.Loc().OnLanguageChanged;
    minTrust.isMobile = GlobalVars::IsMobile();
    return minTrust;
}

// Runs once from the constructor. It fills the panel's public members in place, and lobby scenes
// later build their canvas from them.
void LobbyFlow::WireCanvasPanel() {
    ClientApp& app = d_.app;
    UiSounds* sounds = sounds_.get();
    canvasPanel_->isMobile = GlobalVars::IsMobile();
    canvasPanel_->uiTexts = &app.Client().Text();
    canvasPanel_->files = &app.Client().Files();
    // Captures the raw sounds pointer, which sounds_ owns for the whole life of the flow. True
    // picks the sound of going back, false the normal click.
    canvasPanel_->buttonSound = [sounds](bool back) {
        if (back) sounds->ButtonBack();
        else
            sounds->ButtonClick();
    };

    ConnectContributorRows(canvasPanel_->contributors, app, *sounds, d_.match, views_, d_.dictionary,
                           ContributorChatLine());

    ConnectCanvasPalette(canvasPanel_->palette, app, *sounds);
    // Saving and exporting need a sketch store; without one the exports stay unwired. saveUi_ is a
    // member because the exports are given a reference to it, so it has to be made first and stay
    // alive as long as they may use it.
    if (d_.sketches != nullptr) {
        saveUi_ = std::make_unique<ClientSaveUi>(app, *d_.sketches, *sounds_);
        ConnectLobbyCanvasExports(canvasPanel_->exports, app, *d_.sketches, *sounds_, *saveUi_);
    }
}

void LobbyFlow::WireMatchPanels() {
    ClientApp& app = d_.app;
    // This is a reference into the borrowed match context, so each assignment takes effect there
    // at once. The destructor resets the same struct, and a service added here is cleared by it
    // without more work.
    ChatPanelServices& chat = d_.match.Panels().services;
    chat.uiTexts = &app.Client().Text();
    chat.headSprite = [&views = views_](const std::string& id) { return views.HeadSprite(id); };
    ConnectChatPanelSounds(app.Audio(), chat);
    FillMatchPlayerListServices(d_.match, PlayerListSources());
}

// Called from WireMatchPanels for the live list and from ListWiring for the check.
// setPlayersButtonActive comes from sliderMenus_, so that member has to exist before the first
// call.
MatchPlayerListSources LobbyFlow::PlayerListSources() {
    ClientApp& app = d_.app;
    MatchPlayerListSources lists;
    lists.boxes = &app.Boxes();
    lists.sounds = sounds_.get();
    lists.characters = &views_;
    lists.isMobile = GlobalVars::IsMobile();
    lists.uiTexts = &app.Client().Text();
    lists.localPlayerId = [&online = d_.online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    lists.activeSceneName = [&app] { return app.Scenes().CurrentSceneName(); };
    lists.setPlayersButtonActive = sliderMenus_->PlayersButtonSwitch();
    lists.mutedPlayers = &app.Client().MutedPlayers();
    // These lines go into the match's chat, not into the lobby chat that ContributorChatLine
    // writes to.
    lists.systemChat = [&match = d_.match](const std::string& text) { match.Chat().ReceiveSystemChat(text); };
    return lists;
}

void LobbyFlow::JoinInvitation(const std::string& roomCode) {
    VersionCheckHandler& gate = d_.startup.Version();
    // The handler gets a question and an event: whether the version is good enough, and when to
    // ask again. An invitation that arrives before the version check is done can therefore wait
    // for the answer instead of being dropped.
    handler_->JoinInvitationWhenReady(
        roomCode, [&gate] { return gate.ClientHasMinVersion(); }, gate.OnVersionCheckChange);
}

void LobbyFlow::SetPreferredRelay(const RelayServer& relay) {
    // Stored in relays_, which the connection and the lobby handler were both created with, so
    // neither has to be told about the choice separately.
    relays_.SetPreferredRelayForNewGame(relay.ToRelayClientRecord());
}

void LobbyFlow::LeaveLobby() { handler_->LeaveLobby(false, DCReason::UserCancelled); }

// Goes to the relay match directly and past the lobby handler, while LeaveLobby leaves through the
// handler. The reason given is the same in both.
void LobbyFlow::LeaveRelayMatch() { match_->TryLeaveNetwork(DCReason::UserCancelled); }

WordlistManager* LobbyFlow::WordlistWindow(platform::SceneObject& screen) {
    // A client without a word list root has no window, so callers have to test the result before
    // they use it.
    if (d_.wordlists == nullptr) return nullptr;
    // A window already built under this screen is found by its name and used again, so opening it
    // a second time keeps its state and adds no second copy. After a new lobby load the screen is
    // a new one, and the window is built afresh on first use.
    if (platform::SceneObject* built = screen.FindChild("WordlistWindow"))
        return built->GetComponent<WordlistManager>();
    WordlistWindowServices services = WordlistWindowServicesOf(d_.app, d_.online, *d_.wordlists, d_.assetsFolder);
    // The flags are optional: without scene pictures the rows get no flag function. scenePictures_
    // is read when the window is built, so pictures set later do not reach a window that already
    // exists.
    if (const SceneTablePictures* pictures = scenePictures_)
        services.rows.languageFlag = [pictures](Language language) { return pictures->LanguageFlag(language); };
    services.clickSound = [sounds = sounds_.get()] { sounds->ButtonClick(); };
    // Gives a raw pointer into the party's current spec, or null when there is none. The party
    // keeps the ownership, so the window should ask again each time and not store the pointer.
    services.gameSpec = [this]() -> GameSpec* { return party_.GameSpec().get(); };
    services.updateGameSpec = [this] { party_.UpdateGameSpec(); };
    services.words = &d_.match.WordSelection();
    // Without a word loader this stays empty, so a list cannot be made the active one from the
    // window.
    if (WordLoader* words = d_.words)
        services.assignActiveWordsList = [words](const ZoWordlist& list) { words->AssignActiveWordsList(list); };
    return &BuildWordlistWindow(screen, std::move(services), false);
}

}  // namespace scrivora
