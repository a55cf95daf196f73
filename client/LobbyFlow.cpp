#include "client/LobbyFlow.h"

#include "client/WordlistRoot.h"
#include "sketchbook/wordlists/WordlistManager.h"

#include "app/audio/MenuSounds.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/SmartFormatter.h"
#include "client/MatchArchiveRoot.h"
#include "client/MatchPlayerListServices.h"
#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "lobby/screen/LobbySettingsExtras.h"
#include "lobby/screen/LobbySlotCards.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/state/MatchStandInScene.h"
#include "lobby/sync/LobbyPlayerLimit.h"
#include "match/MatchContext.h"
#include "match/chatui/IngameChat.h"
#include "match/round/RoundManager.h"
#include "match/widgets/RoomCodeLabels.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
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
    explicit HeartbeatDriver(LobbyHeartbeat& heartbeat) : heartbeat_(heartbeat) {}
    void OnUpdate() override { heartbeat_.Step(GetRuntime().UnscaledDeltaTime(), GetRuntime().UnscaledTime()); }

private:
    LobbyHeartbeat& heartbeat_;
};

// The smart text of "Smart." + key filled from the values; the pattern itself when it
// does not fill.
std::function<std::string(const std::string&, const std::map<std::string, std::string>&)> SmartText(ClientApp& app) {
    return [&app](const std::string& key, const std::map<std::string, std::string>& values) {
        const SmartArgs args(values.begin(), values.end());
        const std::string pattern = app.Loc().GetLoc("Smart." + key);
        const SmartFormatResult filled = SmartFormatter::Format(pattern, args);
        return filled.ok ? filled.text : pattern;
    };
}

}  // namespace

// The lobby's boxes through the client's dialog manager, texts by their UI keys.
class LobbyFlow::Dialogs final : public ILobbyDialogs {
public:
    explicit Dialogs(ClientApp& app) : app_(app) {}
    void ShowInfoBox(std::string_view uiKey, bool forced) override {
        app_.Boxes().ShowInfoBox(app_.Loc().GetLocFromUIKeys(std::string("UIKey.") + std::string(uiKey)), forced);
    }
    void ShowSmartInfoBox(std::string_view smartKey, const std::map<std::string, std::string>& args) override {
        const SmartArgs model(args.begin(), args.end());
        const std::string pattern = app_.Loc().GetLoc(std::string("Smart.") + std::string(smartKey));
        const SmartFormatResult filled = SmartFormatter::Format(pattern, model);
        app_.Boxes().ShowInfoBox(filled.ok ? filled.text : pattern);
    }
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

LobbyFlow::LobbyFlow(LobbyFlowDependencies d)
    : d_(std::move(d)),
      dialogs_(std::make_unique<Dialogs>(d_.app)),
      relays_(d_.client.Preferences()),
      chatLog_(std::make_unique<LobbyChatLogAdapter>(MatchContext::Current())),
      screen_(std::make_unique<LobbyScreenContext>(d_.client.Preferences(), *chatLog_)),
      sounds_(std::make_unique<AudioContextUiSounds>(d_.app.Audio())) {
    chatLog_->ConnectLobbySenders(party_, screen_->colours);
    OnlineServices& online = d_.online;
    const auto identity = [&online] { return online.RelayIdentity(); };
    connection_ =
        SkiffConnectionHandler::Create(d_.runtime, d_.transport, relays_, identity, {}, d_.client.RelayHooks());
    match_ = SkiffMatch::Create(d_.runtime, connection_, identity);
    canvasLink_ = std::make_unique<LobbyCanvasLink>(d_.app.Drawing(), party_);
    canvasLink_->WatchPlayersLeaving(*match_);
    canvasPanel_ = std::make_unique<LobbyCanvasPanel>(d_.app.Drawing(), *canvasLink_, party_);
    if (d_.characters) pictures_ = std::make_unique<LobbyCharacterPictures>(d_.characters, d_.assetsFolder);
    WireCanvasPanel();
    WireMatchPanels();

    keep_ = platform::SceneObject::Create(d_.runtime, "Lobby connection");
    keep_->KeepAcrossSceneLoads();
    handler_ = keep_->AddComponent<LobbyConnectionHandler>(LobbyConnectionDependencies{
        match_, relays_, online.lobby.client, online.lobby.relays, d_.client.Preferences(),
        [&online] { return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : ""; },
        dialogs_.get(), Hooks()});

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
    heartbeat_ = std::make_unique<LobbyHeartbeat>(std::move(beat));
    party_.forceHeartbeat = [this] { heartbeat_->Force(); };
    keep_->AddComponent<HeartbeatDriver>(*heartbeat_);
    // A lobby name lasts for the matches of one lobby: leaving ends in the menu.
    forgetLobbyName_ = d_.app.Scenes().OnEnterMenu.Subscribe([this] { screen_->name.Forget(); });
    RegisterScenes();
}

LobbyFlow::~LobbyFlow() {
    // A lobby scene still loaded at shutdown (a quit during its load) holds this flow's
    // party and handler: its screen and controller go first, while both still exist.
    if (LobbyScreen* screen = lobbyScreen_.Get()) {
        if (screen->Manager != nullptr) platform::SceneObject::DestroyImmediate(&screen->Manager->Object());
        platform::SceneObject::DestroyImmediate(&screen->Object());
    }
    d_.app.Scenes().OnEnterMenu.Unsubscribe(forgetLobbyName_);
    ClientChatPanelServices() = {};
    FillMatchPlayerListServices({});
    party_.SetLobbySync(nullptr);
    canvasPanel_.reset();
    // The handler holds the relay match, whose teardown needs the runtime still running.
    if (keep_ != nullptr) platform::SceneObject::DestroyImmediate(keep_);
    match_.reset();
    connection_.reset();
}

LobbyFlowHooks LobbyFlow::Hooks() {
    ClientApp& app = d_.app;
    LobbyFlowHooks h;
    h.loadLobbyScene = [&app] { return app.Scenes().LoadLobbyAsync(); };
    h.loadMainMenu = [&app] { app.Scenes().LoadMenu(); };
    h.inMainMenu = [&app] { return app.Scenes().IsInMainMenuScene(); };
    h.inLobbyScene = [&app] { return app.Scenes().IsInLobbyScene(); };
    h.designEvent = [&app](const std::string& event) { app.Analytics().NewDesignEvent(event); };
    // The match scene's send controller takes its settings from the client's match state:
    // kept only here, the match would start with nobody in it.
    h.storeStartMessage = [this](std::shared_ptr<CommonMessages::StartMatchMsg> message) {
        d_.client.Match().startMessageToLoadOnStart = message;
        lastStart_ = std::move(message);
    };
    h.loadMatchScene = [&app](const GameSpec& spec) { app.Scenes().LoadForSpec(spec); };
    h.clearChatLog = [this] {
        screen_->chat.Clear();
        if (MatchContext* match = MatchContext::TryCurrent()) match->Chat().ClearLog();
    };
    return h;
}

void LobbyFlow::RegisterScenes() {
    platform::SceneManager& scenes = d_.runtime.Scenes();
    const std::string lobby = GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY();
    scenes.RegisterScene(lobby, [this](platform::Scene&) { lobbyScreen_ = &BuildLobbyScene(LobbyScreenDeps()); });
    // The Chain match runs on the relay match the lobby started; the stand-in stays for
    // the modes without a scene of their own.
    ChainMatchSceneConfig chain;
    chain.localise = [&app = d_.app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    chain.link = [this]() -> std::shared_ptr<ISkiffMatchLink> {
        OnlineServices& online = d_.online;
        return std::make_shared<SkiffMatchLink>(match_, [&online] {
            return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
        });
    };
    auto backToLobby = [this] {
        if (lastStart_ && lastStart_->Spec) handler_->ReturnToLobbyFromMatch(*lastStart_->Spec);
    };
    // The local player's turn screens and round-end presentation over the client's drawing.
    chain.playerScreens = [this] { return BuildChainSceneScreens(d_.runtime, ChainScreenSources()); };
    // The ending's trust ratings go to the trust service through the lobby's client.
    chain.endingHooks = [this, backToLobby] {
        EndingHooks hooks;
        hooks.rank = [&trust = d_.online.trust](const std::string& id, RatingType type) { trust.Rank(id, type); };
        // Back to the lobby of this match: the relay hears the match is over, the lobby
        // scene loads with the match's settings.
        hooks.returnLobby = [backToLobby] {
            if (RoundManager* rm = RoundManager::ActiveRM()) rm->ForwardGameSpecToLobby();
            backToLobby();
        };
        return hooks;
    };
    if (d_.archive != nullptr) ConnectChainArchive(*d_.archive, chain);
    RegisterChainMatchScene(d_.runtime, std::move(chain));
    RegisterMatchStandInScenes(
        scenes, [this] { return lastStart_; }, backToLobby);
}

ChainSceneScreenSources LobbyFlow::ChainScreenSources() {
    ClientApp& app = d_.app;
    ChainSceneScreenSources sources;
    sources.drawing = &app.Drawing();
    MatchScreenServices& services = sources.services;
    services.localise = [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    services.localiseSmart = SmartText(app);
    services.buttonClick = [sounds = sounds_.get()] { sounds->ButtonClick(); };
    sources.showPromptBox = [&app](const std::string& text, std::function<void()> accept,
                                   std::function<void()> cancel) {
        app.Boxes().ShowPromptBox(text, std::move(accept), std::move(cancel));
    };
    sources.archiveHttp = &app.Http();
    sources.colours = [this]() -> const PlayerColorTracker* { return screen_ ? &screen_->colours : nullptr; };
    sources.buildReconnectPrompt = buildReconnectPrompt_;
    sources.reconnectPromptShown = reconnectPromptShown_;
    if (d_.archive != nullptr) ConnectChainArchive(*d_.archive, sources);
    return sources;
}

LobbyScreenDependencies LobbyFlow::LobbyScreenDeps() {
    ClientApp& app = d_.app;
    OnlineServices& online = d_.online;
    LobbyScreenDependencies deps(d_.runtime, handler_, party_, d_.client.Preferences(), *screen_);
    LobbyManagerHooks& hooks = deps.managerHooks;
    hooks.hostPlayerLimit = [this] { return LobbyPlayerLimitSetting::Read(d_.client.Preferences()); };
    hooks.joinerTrustRank = d_.online.trust.JoinerRankHook();
    hooks.forceHeartbeat = [this] { heartbeat_->Force(); };
    if (WordlistRoot* lists = d_.wordlists) {
        hooks.hasWordlistLocally = [lists](const std::string& id) { return lists->HasWordlistLocally(id); };
        deps.showWordlistChooser = [this, lists](platform::SceneObject& screen) {
            // The own files, as the local browser reads them when it opens.
            lists->registry.BeginBrowser();
            for (const auto& own : WordlistRegistry::LoadOwnFiles()) lists->registry.Host(own);
            if (WordlistManager* window = WordlistWindow(screen)) {
                window->InEditorContext = false;
                window->Object().SetActive(true);
            }
        };
        deps.viewWordlist = [this, lists](platform::SceneObject& screen, const std::string& id) {
            auto list = lists->registry.HasWordlistLocally(id);
            if (WordlistManager* window = WordlistWindow(screen); window && list) window->ViewList(list);
        };
    }
    deps.localise = [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    deps.localiseSmart = SmartText(app);
    deps.sounds = sounds_.get();
    deps.extendSettingsPage = ExtendLobbySettingsPage(party_, d_.client.Preferences(), screen_->limit, sounds_.get());
    deps.canvas = canvasLink_.get();
    // The room code with the safety mask and the copy button.
    deps.attachRoomCode = [this, &app](const LobbyRoomCodeParts& parts) {
        AttachRoomCodeSyncLobby(parts, party_, [&app] {
            if (const MenuSounds* menu = app.Audio().Menu()) menu->CopyLobbyCodeSound();
        });
    };
    deps.buildCanvas = [this](platform::SceneObject& panel, ILobbyCanvasView& view) {
        canvasPanel_->Build(panel, view);
    };
    deps.ownUserName = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : std::string();
    };
    deps.seams.showKickBox = [&app](const std::string& name, std::function<void()> kick) {
        app.Boxes().ShowKickBox(name, std::nullopt, std::move(kick), MsgPriority::HighPriority);
    };
    deps.seams.showReportBox = [&app](const std::string& name, const std::string& id,
                                      std::function<void(const std::string&)> sent) {
        app.Boxes().ShowReportBox(PlayerReportContext::Lobby, name, id, std::nullopt, std::move(sent),
                                  MsgPriority::HighPriority);
    };
    deps.seams.reportSent = [this](const std::string& text) { screen_->chat.PostSystem(text); };

    // Cards, trust icons, characters and waiting heads: the lobby's widgets, with the
    // characters' pictures where the catalogue has them.
    HeadSpriteLookup head;
    if (pictures_) {
        head = [pictures = pictures_.get()](const std::string& id) { return pictures->Head(id); };
        deps.seams.placeCharacter = [this](platform::SceneObject& area, const std::string& id) {
            auto portrait = pictures_->Portrait(id);
            if (!portrait) return LobbyPlainCharacter(area, id);
            area.DestroyAllChildren();
            auto* object = platform::SceneObject::Create("Character", &area);
            auto& rect = platform::RectTransform::Of(*object);
            rect.SetSizeDelta(platform::RectTransform::Of(area).SizeDelta());
            auto* image = object->AddComponent<platform::Image>();
            image->SetSprite(std::move(portrait));
            image->preserveAspect = true;
            image->raycastTarget = false;
        };
    }
    InstallLobbyPlayerCards(deps.seams, party_, head, sounds_.get(), deps.localise);
    InstallLobbyTrustIcons(deps.seams, online.trust);
    deps.buildWaitingHeads = LobbyWaitingHeadsBuilder(party_, head);
    return deps;
}

void LobbyFlow::WireCanvasPanel() {
    ClientApp& app = d_.app;
    UiSounds* sounds = sounds_.get();
    const auto localise = [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    const auto prompt = [&app](const std::string& text, std::function<void()> onAccept) {
        app.Boxes().ShowPromptBox(text, std::move(onAccept));
    };
    canvasPanel_->isMobile = GlobalVars::IsMobile();

    LobbyContributorServices& rows = canvasPanel_->contributors;
    rows.localise = localise;
    rows.prompt = prompt;
    rows.hidePlayerNames = [] {
        MatchContext* match = MatchContext::TryCurrent();
        return match != nullptr && match->Safety().HidePlayerNames.Value();
    };
    rows.playSound = [sounds](ContributorSound sound) {
        if (sound == ContributorSound::Back) sounds->ButtonBack();
        else
            sounds->ButtonClick();
    };
    rows.openReportBox = [&app](const std::string& nick, const std::string& id, const ContributorCharacter&,
                                std::function<void(const std::string&)> sent) {
        app.Boxes().ShowReportBox(PlayerReportContext::Lobby, nick, id, std::nullopt, std::move(sent),
                                  MsgPriority::HighPriority);
    };
    rows.chatSystemLine = [this](const std::string& text) { screen_->chat.PostSystem(text); };
    rows.characterFor = [this](const std::string& avatarId) -> std::optional<ContributorCharacter> {
        auto head = pictures_ ? pictures_->Head(avatarId) : nullptr;
        if (!head) return std::nullopt;
        return ContributorCharacter{avatarId, std::move(head), nullptr};
    };

    LobbyPaletteServices& palette = canvasPanel_->palette;
    palette.localise = localise;
    palette.prompt = prompt;
    palette.playSound = [sounds](PaletteSound sound) {
        if (sound == PaletteSound::Back) sounds->ButtonBack();
        else
            sounds->ButtonClick();
    };
    palette.textEntry = [&app](const std::string& text, int maxCharacters,
                               std::function<void(const std::string&)> onSubmit) {
        GetTextRequest request;
        request.prompt = text;
        request.submit = std::move(onSubmit);
        request.maxLength = maxCharacters;
        request.okOnEnter = true;
        app.Boxes().ShowGetTextBox(std::move(request));
    };
}

void LobbyFlow::WireMatchPanels() {
    ClientApp& app = d_.app;
    const auto translate = [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    ChatPanelServices& chat = ClientChatPanelServices();
    chat.translate = translate;
    if (pictures_) chat.headSprite = [pictures = pictures_.get()](const std::string& id) { return pictures->Head(id); };

    MatchPlayerListSources lists;
    lists.boxes = &app.Boxes();
    lists.sounds = sounds_.get();
    lists.isMobile = GlobalVars::IsMobile();
    lists.translate = translate;
    lists.localPlayerId = [&online = d_.online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    lists.activeSceneName = [&app] { return app.Scenes().CurrentSceneName(); };
    lists.systemChat = [](const std::string& text) {
        if (MatchContext* match = MatchContext::TryCurrent()) match->Chat().ReceiveSystemChat(text);
    };
    FillMatchPlayerListServices(std::move(lists));
}

void LobbyFlow::JoinInvitation(const std::string& roomCode) {
    VersionCheckHandler& gate = d_.startup.Version();
    handler_->JoinInvitationWhenReady(
        roomCode, [&gate] { return gate.ClientHasMinVersion(); }, gate.OnVersionCheckChange);
}

void LobbyFlow::SetPreferredRelay(const RelayServer& relay) {
    relays_.SetPreferredRelayForNewGame(relay.ToRelayClientRecord());
}

void LobbyFlow::LeaveLobby() { handler_->LeaveLobby(false, DCReason::UserCancelled); }

void LobbyFlow::LeaveRelayMatch() { match_->TryLeaveNetwork(DCReason::UserCancelled); }

WordlistManager* LobbyFlow::WordlistWindow(platform::SceneObject& screen) {
    if (d_.wordlists == nullptr) return nullptr;
    if (platform::SceneObject* built = screen.FindChild("WordlistWindow"))
        return built->GetComponent<WordlistManager>();
    ClientApp& app = d_.app;
    OnlineServices& online = d_.online;
    WordlistRoot& lists = *d_.wordlists;
    WordlistWindowServices services;
    services.rows.localPlayerId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    services.rows.localise = [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); };
    services.localiseSmart = SmartText(app);
    services.clickSound = [sounds = sounds_.get()] { sounds->ButtonClick(); };
    services.isMobile = [] { return GlobalVars::IsMobile(); };
    services.showInfo = [&app](const std::string& text) { app.Boxes().ShowInfoBox(text); };
    services.showWaitBox = [&app] { return app.Boxes().ShowWaitBox(); };
    services.gameSpec = [this]() -> GameSpec* { return party_.GameSpec().get(); };
    services.updateGameSpec = [this] { party_.UpdateGameSpec(); };
    if (WordLoader* words = d_.words)
        services.assignActiveWordsList = [words](const ZoWordlist& list) { words->AssignActiveWordsList(list); };
    services.hub = &lists.hub;
    services.registry = &lists.registry;
    services.flags = &lists.flags;
    return &BuildWordlistWindow(screen, std::move(services), false);
}

}  // namespace scrivora
