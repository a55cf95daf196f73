// One headless client's way into lobbies against the local services, for the end-to-end tests.
#include "tests/e2e/LobbyFlowRig.h"

#include "lobby/state/MatchStandInScene.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::e2e {

namespace {

// Owns the lobby services' requests.
class RequestOwner final : public platform::Component {};

// This machine refuses ICMP: every ping ends at once without a reply, so relays weigh by
// their use rate alone, as they do for a player here.
class UnansweredPings final : public PingService {
    struct Unanswered final : PendingPing {
        bool IsDone() const override { return true; }
        int TimeMs() const override { return 0; }
    };

public:
    // The address is ignored, and each call returns a new object that already reports done, so a
    // caller that polls it never waits on the network.
    std::shared_ptr<PendingPing> Start(const std::string&) override { return std::make_shared<Unanswered>(); }
};

// Polls the ping service once a frame, as the client's start-up does.
class PingDriver final : public platform::Component {
public:
    // Keeps only a reference. The peer owns the helper and destroys the object carrying this
    // component in its destructor body, before the helper itself goes.
    explicit PingDriver(PingHelper& pings) : pings_(pings) {}
    void OnUpdate() override { pings_.Update(GetRuntime().RealtimeSinceStartup()); }

private:
    PingHelper& pings_;
};

// Steps the host's heartbeat once a frame on the unscaled clock.
class HeartbeatDriver final : public platform::Component {
public:
    explicit HeartbeatDriver(LobbyHeartbeat& heartbeat) : heartbeat_(heartbeat) {}
    void OnUpdate() override { heartbeat_.Step(GetRuntime().UnscaledDeltaTime(), GetRuntime().UnscaledTime()); }

private:
    LobbyHeartbeat& heartbeat_;
};

}  // namespace

// Builds bottom up, since each stage takes references to the one before: kept object, login and
// pings, services, handler, heartbeat, then the scenes. The hooks and scene builders capture
// `this`, so the peer must stay at one address and outlive any load of its scenes.
LobbyFlowPeer::LobbyFlowPeer(testsupport::HeadlessClient& c, const std::string& servicesBaseUrl, int limit)
    : client(c), http(c.runtime.Queue()), hostPlayerLimit(limit) {
    // Carries the handler and the per-frame drivers, which must go on running while the handler's
    // own hooks swap the scene beneath them.
    platform::SceneObject* keep = platform::SceneObject::Create(client.runtime, "lobby connection");
    keep->KeepAcrossSceneLoads();
    owner_ = keep->AddComponent<RequestOwner>();

    ZoLobbyRelaysHandler::Hooks relayHooks;
    relayHooks.clock = &gameClock;
    relayHooks.serverRegion = [] { return ServerRegion::Global; };
    // The chosen relay becomes the client's preference for the next game it creates.
    relayHooks.setPreferredRelay = [this](const RelayServer& r) {
        client.relays->SetPreferredRelayForNewGame(r.ToRelayClientRecord());
    };
    login = std::make_unique<testsupport::PlayerLogin>(http, client.store, *owner_, servicesBaseUrl);
    pingService = std::make_unique<UnansweredPings>();
    pings = std::make_unique<PingHelper>(*pingService);
    keep->AddComponent<PingDriver>(*pings);
    // Takes `login->network` and `*pings` by dereference, so both have to be built by now.
    services = std::make_unique<LobbyServices>(
        LobbyServicesDependencies{http, client.store, *owner_, login->network, *pings,
                                  LobbyServiceSettings::Single(servicesBaseUrl), std::move(relayHooks)});
    // Ready() turns true once the login has succeeded and relays are cached.
    login->Start();
    services->Start();

    platform::SceneManager& scenes = client.runtime.Scenes();
    LobbyConnectionDependencies deps{
        client.match, *client.relays, services->client, services->relays, client.store, &dialogs, {}};
    deps.localPlayerId = [this] { return client.Id(); };
    LobbyFlowHooks& h = deps.hooks;
    h.loadLobbyScene = [&scenes] { return scenes.LoadSceneAsync("Lobby"); };
    h.loadMainMenu = [this, &scenes] {
        // Counts the loads the handler asks for. The direct Menu loads in the constructor and
        // destructor bypass this hook and leave the count alone.
        ++menuLoads;
        scenes.LoadSceneAsync("Menu");
    };
    h.inMainMenu = [this] { return ActiveScene() == "Menu"; };
    h.inLobbyScene = [this] { return ActiveScene() == "Lobby"; };
    h.setDisconnectReason = NullSeam{"the rig's menu shows no disconnect notice"};
    // No reconnection runs on the rig's peers.
    h.isReconnecting = [] { return false; };
    h.clearReconnectSequence = NullSeam{"no reconnection runs on the rig"};
    h.rejoinContext = [] { return std::shared_ptr<PartyJoinContext>(); };
    h.matchControllerExists = [] { return false; };
    h.resetMatchData = [this] { ++leaves; };
    h.clearChatLog = [this] { ++chatClears; };
    h.design = &designSink;
    h.storeStartMessage = [this](std::shared_ptr<CommonMessages::StartMatchMsg> m) {
        startMessages.push_back(std::move(m));
    };
    h.loadMatchScene = [this, &scenes](const GameSpec& spec) {
        matchScenes.push_back(spec.SceneName());
        scenes.LoadSceneAsync(spec.SceneName());
    };
    // The inner name is the peer's member, looked up at each call, so a test may set it after
    // construction.
    h.joinBattleRoyale = [this](std::function<void()> leaveLobbyNetwork) {
        if (joinBattleRoyale) joinBattleRoyale(std::move(leaveLobbyNetwork));
    };
    // The hooks are moved in here, so all of them must be filled before this line. The kept object
    // owns the handler; the peer has a plain pointer.
    handler = keep->AddComponent<LobbyConnectionHandler>(std::move(deps));

    LobbyHeartbeatHooks beat;
    beat.sync = [this]() -> SyncController* { return party.LobbyOrMatchSync(); };
    beat.lastRelay = [this] { return handler->LastConnectedRelayServer; };
    beat.matchId = [this] { return client.match->MatchId(); };
    beat.localPlayerPresent = [this] { return client.match->LocalPlayer().has_value(); };
    // Read at each call, so changing `hostPlayerLimit` during a test takes effect without
    // rebuilding the heartbeat.
    beat.lobbyPlayerLimit = [this] { return hostPlayerLimit; };
    beat.nickname = [this] { return client.identity.PlayfabUserName; };
    beat.post = [this](Language language, const UpsertLobbyRequest& request,
                       std::function<void(const TrackedLobby&)> ok, std::function<void(AuthError)> failed) {
        services->client.HeartbeatLobby(language, request, std::move(ok), std::move(failed));
    };
    heartbeat = std::make_unique<LobbyHeartbeat>(std::move(beat));
    party.forceHeartbeat = [this] { heartbeat->Force(); };
    // Dereferences the heartbeat, so it has to follow its creation.
    keep->AddComponent<HeartbeatDriver>(*heartbeat);

    scenes.RegisterScene("Menu", [this](platform::Scene& scene) {
        if (buildMenu) buildMenu(scene);
    });
    scenes.RegisterScene("Lobby", [this](platform::Scene& scene) {
        // A replacement builder takes over the whole scene: no LobbyManager is added here and
        // `onLobbyScene` is not called.
        if (buildLobby) {
            buildLobby(scene);
            return;
        }
        LobbyManagerHooks hooks;
        hooks.developmentBuild = false;
        hooks.hostPlayerLimit = [this] { return hostPlayerLimit; };
        hooks.forceHeartbeat = [this] { heartbeat->Force(); };
        hooks.debugKeysHeld = [this] { return debugKeysHeld; };
        // Copied when the scene loads, unlike the hooks above, which read through `this`. A value
        // set while a lobby is open counts from the next lobby scene.
        hooks.joinerTrustRank = joinerTrustRank;
        // `canvas` is also passed as it stands now, so a test must set it before the lobby loads;
        // `onLobbyScene`, which runs afterwards, is too late for this manager.
        platform::SceneObject::Create(client.runtime, "LobbyManager")
            ->AddComponent<LobbyManager>(*handler, party, client.store, nullptr,
                                         LobbyRouterPartners{nullptr, &chat, canvas}, std::move(hooks));
        if (onLobbyScene) onLobbyScene(scene);
    });
    // Both callbacks use the newest start message: after two starts, the second one's spec is
    // used. With no message the first yields null and the second does nothing, as it also does
    // when the message has no spec.
    RegisterMatchStandInScenes(
        scenes, [this] { return startMessages.empty() ? nullptr : startMessages.back(); },
        [this] {
            if (!startMessages.empty() && startMessages.back()->Spec)
                handler->ReturnToLobbyFromMatch(*startMessages.back()->Spec);
        });
    // Runs before a test can set `buildMenu`, so this first menu is always empty.
    scenes.LoadScene("Menu");
}

// The order matters: the party lets go of the lobby's sync controller, the Menu load replaces the
// lobby scene while the handler its manager refers to still exists, and only then is the kept
// object destroyed. A `buildMenu` set by the test runs once more here.
LobbyFlowPeer::~LobbyFlowPeer() {
    party.SetLobbySync(nullptr);
    client.runtime.Scenes().LoadScene("Menu");
    // The handler holds the relay match, whose teardown needs the runtime still running.
    platform::SceneObject::DestroyImmediate(&owner_->Object());
}

// Null outside the lobby scene, which makes Sync() and Entry() null too. Callers should fetch it
// again after a scene change, as each lobby load creates a new manager.
LobbyManager* LobbyFlowPeer::Lobby() const {
    platform::Scene* active = client.runtime.Scenes().ActiveScene();
    if (!active || active->Name() != "Lobby") return nullptr;
    for (platform::SceneObject* root : active->RootObjects())
        if (auto* lobby = root->GetComponent<LobbyManager>()) return lobby;
    return nullptr;
}

// Looks for the component without checking the scene's name, since match scenes are named by their
// game spec.
MatchStandIn* LobbyFlowPeer::StandIn() const {
    platform::Scene* active = client.runtime.Scenes().ActiveScene();
    if (!active) return nullptr;
    for (platform::SceneObject* root : active->RootObjects())
        if (auto* standIn = root->GetComponent<MatchStandIn>()) return standIn;
    return nullptr;
}

// With no active scene the name is empty, so the handler's menu and lobby checks both answer
// false.
std::string LobbyFlowPeer::ActiveScene() const {
    platform::Scene* active = client.runtime.Scenes().ActiveScene();
    return active ? active->Name() : std::string();
}

}  // namespace scrivora::e2e
