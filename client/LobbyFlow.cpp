#include "client/LobbyFlow.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/SmartFormatter.h"
#include "core/GlobalVars.h"
#include "core/LogHelper.h"
#include "lobby/state/LobbyManager.h"
#include "lobby/state/MatchStandInScene.h"
#include "lobby/sync/LobbyPlayerLimit.h"
#include "modes/chain/ChainMatchScene.h"
#include "net/sync/SkiffMatchLink.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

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
    : d_(std::move(d)), dialogs_(std::make_unique<Dialogs>(d_.app)), relays_(d_.client.Preferences()) {
    OnlineServices& online = d_.online;
    const auto identity = [&online] { return online.RelayIdentity(); };
    connection_ =
        SkiffConnectionHandler::Create(d_.runtime, d_.transport, relays_, identity, {}, d_.client.RelayHooks());
    match_ = SkiffMatch::Create(d_.runtime, connection_, identity);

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
    beat.nickname = [&online] { return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : ""; };
    beat.post = [&online](Language language, const UpsertLobbyRequest& request,
                          std::function<void(const TrackedLobby&)> ok, std::function<void(AuthError)> failed) {
        online.lobby.client.HeartbeatLobby(language, request, std::move(ok), std::move(failed));
    };
    heartbeat_ = std::make_unique<LobbyHeartbeat>(std::move(beat));
    party_.forceHeartbeat = [this] { heartbeat_->Force(); };
    keep_->AddComponent<HeartbeatDriver>(*heartbeat_);
    RegisterScenes();
}

LobbyFlow::~LobbyFlow() {
    party_.SetLobbySync(nullptr);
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
    h.storeStartMessage = [this](std::shared_ptr<CommonMessages::StartMatchMsg> message) {
        lastStart_ = std::move(message);
    };
    h.loadMatchScene = [&app](const GameSpec& spec) { app.Scenes().LoadForSpec(spec); };
    return h;
}

void LobbyFlow::RegisterScenes() {
    platform::SceneManager& scenes = d_.runtime.Scenes();
    const std::string lobby = GlobalVars::SCENE_ACTIVE_PLATFORM_LOBBY();
    if (!scenes.IsRegistered(lobby)) {
        // Headless until the lobby screen registers its scene: the controller runs, nothing shows.
        scenes.RegisterScene(lobby, [this](platform::Scene&) {
            LobbyManagerHooks hooks;
            hooks.hostPlayerLimit = [this] { return LobbyPlayerLimitSetting::Read(d_.client.Preferences()); };
            hooks.forceHeartbeat = [this] { heartbeat_->Force(); };
            platform::SceneObject::Create(d_.runtime, "LobbyManager")
                ->AddComponent<LobbyManager>(*handler_, party_, d_.client.Preferences(), nullptr, LobbyRouterPartners{},
                                             std::move(hooks));
        });
    }
    // The Chain match runs on the relay match the lobby started; the stand-in stays for
    // the modes without a scene of their own.
    ChainMatchSceneConfig chain;
    chain.link = [this]() -> std::shared_ptr<ISkiffMatchLink> {
        OnlineServices& online = d_.online;
        return std::make_shared<SkiffMatchLink>(match_, [&online] {
            return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
        });
    };
    RegisterChainMatchScene(d_.runtime, std::move(chain));
    RegisterMatchStandInScenes(
        scenes, [this] { return lastStart_; },
        [this] {
            if (lastStart_ && lastStart_->Spec) handler_->ReturnToLobbyFromMatch(*lastStart_->Spec);
        });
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

}  // namespace scrivora
