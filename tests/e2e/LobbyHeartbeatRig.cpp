// The host's lobby heartbeat against the local services, for the end-to-end tests.
#include "tests/e2e/LobbyHeartbeatRig.h"

#include "lobby/LobbyServiceAddresses.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/sync/LobbyHeartbeat.h"
#include "platform/runtime/SceneObject.h"
#include "platform/web/HttpClient.h"
#include "testsupport/account/PlayerLogin.h"
#include "tools/services/ServicesServer.h"

namespace scrivora::e2e {

namespace {

// Owns the host's lobby-service requests.
class RequestOwner final : public platform::Component {};

}  // namespace

// Members are built in declaration order and several take earlier ones, so reordering them breaks
// construction: login, addresses, lobbyService and heartbeat all build on what stands above them.
// Destruction runs backwards, so the heartbeat goes before the lobbyService its post hook calls.
struct LobbyHeartbeatRig::Parts {
    Parts(testsupport::HeadlessClient& host, std::function<SyncController*()> sync)
        : client(host),
          services(ServicesConfig{}),
          started(services.Start()),
          http(host.runtime.Queue()),
          owner(platform::SceneObject::Create(host.runtime, "lobby services")->AddComponent<RequestOwner>()),
          login(http, host.store, *owner, services.BaseUrl()),
          addresses(LobbyServiceSettings::Single(services.BaseUrl()), host.store),
          lobbyService(http, addresses, login.network, *owner),
          heartbeat(Hooks(std::move(sync))) {
        login.Start();
    }

    // Runs while heartbeat is still being initialised. The hooks capture this, so Parts must stay
    // at one address, and they may use only members declared before heartbeat if called during its
    // construction.
    LobbyHeartbeatHooks Hooks(std::function<SyncController*()> sync) {
        LobbyHeartbeatHooks hooks;
        hooks.sync = std::move(sync);
        hooks.lastRelay = [] {
            RelayServer relay;
            relay.Ip = "127.0.0.1";
            return std::optional<RelayServer>(relay);
        };
        // Read afresh on each call: 0 until the host has created or joined a match, then that
        // match's id.
        hooks.matchId = [this] { return client.createdOrJoined.value_or(0); };
        hooks.localPlayerPresent = [] { return true; };
        hooks.lobbyPlayerLimit = [] { return 8; };
        hooks.nickname = [] { return std::string("Ann"); };
        hooks.post = [this](Language language, const UpsertLobbyRequest& request,
                            std::function<void(const TrackedLobby&)> ok, std::function<void(AuthError)> failed) {
            lobbyService.HeartbeatLobby(language, request, std::move(ok), std::move(failed));
        };
        return hooks;
    }

    // Held by reference, so the host client must outlive the rig.
    testsupport::HeadlessClient& client;
    ServicesServer services;
    // Sits between services and login so that Start() runs before anything reads BaseUrl(). A
    // false result does not stop construction; callers check Started().
    bool started;
    platform::HttpClient http;
    RequestOwner* owner;
    testsupport::PlayerLogin login;
    LobbyServiceAddresses addresses;
    LobbyServiceClient lobbyService;
    LobbyHeartbeat heartbeat;
};

LobbyHeartbeatRig::LobbyHeartbeatRig(testsupport::HeadlessClient& host, std::function<SyncController*()> sync)
    : parts_(std::make_unique<Parts>(host, std::move(sync))) {}

// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
LobbyHeartbeatRig::~LobbyHeartbeatRig() = default;

bool LobbyHeartbeatRig::Started() const { return parts_->started; }
std::optional<bool> LobbyHeartbeatRig::LoggedIn() const { return parts_->login.LoggedIn(); }
void LobbyHeartbeatRig::Step(double frameSeconds) {
    // Does not advance the host's clock, only reads it.
    parts_->heartbeat.Step(frameSeconds, parts_->client.clock->NowSeconds());
}
int LobbyHeartbeatRig::PostsSent() const { return parts_->heartbeat.PostsSent(); }

}  // namespace scrivora::e2e
