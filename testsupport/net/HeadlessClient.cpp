// A headless client with the game's relay client on its own stepped runtime.
#include "testsupport/net/HeadlessClient.h"

#include "core/RequiredHook.h"
#include "net/sync/SkiffMatchLink.h"

namespace scrivora::testsupport {

HeadlessClient::HeadlessClient(std::string id, std::shared_ptr<SystemTransportRuntime> transport,
                               HeadlessClientConfig config)
    : clock(std::make_shared<platform::ManualClock>(config.startSeconds)), runtime(platform::RuntimeConfig{}, clock) {
    identity.PlayfabTitleUserId = id;
    identity.PlayfabUserName = "nick-" + id;
    identity.SessionTicket = "ticket-" + id;
    RelayPortChoiceConfig portConfig;
    portConfig.BlessedPorts = std::move(config.blessedPorts);
    relays = std::make_unique<SkiffRelayServerHandler>(store, portConfig);
    // Reads the member at each call, so a later change to identity is seen by the next one. It
    // captures this, as do the subscribers below, so the client must stay at one address.
    auto identitySource = [this] { return identity; };
    handler = SkiffConnectionHandler::Create(runtime, std::move(transport), *relays, identitySource, config.connection,
                                             hooks);
    match = SkiffMatch::Create(runtime, handler, identitySource);
    match->OnRemotePlayerJoined.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& p) { joined.push_back(p.PlayfabUserId); });
    match->OnRemotePlayerLeft.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& p) { left.push_back(p.PlayfabUserId); });
    match->OnRemotePlayerLeftBuffered.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& p) { leftBuffered.push_back(p.PlayfabUserId); });
    match->OnHostPromotion.Subscribe([this](std::string host) { promotions.push_back(host); });
    match->OnNetworkLeft.Subscribe(
        [this](std::int32_t matchId, DCReason reason) { networkLeft.emplace_back(matchId, reason); });
    match->OnDataMessageRecd.Subscribe(
        [this](SkiffMatch*, const SkiffPresence& from, std::span<const std::uint8_t> bytes) {
            // Built from the byte range, so zero bytes in a payload are kept.
            received.emplace_back(from.PlayfabUserId, std::string(bytes.begin(), bytes.end()));
        });
}

HeadlessClient::~HeadlessClient() {
    // The order is users before what they use. Resetting by hand also ends the match while the
    // lists its subscribers write to still exist; by declaration order those lists would be
    // destroyed first.
    party_.reset();  // its link holds the match
    match.reset();
    handler.reset();
}

void HeadlessClient::UseRelay(const std::string& address, std::uint16_t port) {
    // The last argument is the end of the port range, one past the only port: 7000 gives 7000 to
    // 7001. As a 32-bit value it holds 65536 for port 65535.
    relays->SetPreferredRelayForNewGame(LobbyRelayServer{"local", address, port, static_cast<std::int32_t>(port) + 1});
}

void HeadlessClient::Frame(double seconds) {
    // The clock moves first, so work run in this frame already sees the new time.
    clock->Advance(seconds);
    runtime.RunFrame();
}

void HeadlessClient::StartCreate() {
    // Both outcomes are cleared before the call; a leftover from an earlier attempt would make
    // Settled() true at once and end a wait too early.
    createdOrJoined.reset();
    failure.reset();
    match->CreateAndJoinNetwork([this](std::int32_t matchId) { createdOrJoined = matchId; },
                                [this](bool up, CreateOrJoinErrorCode code) {
                                    failure = {up, code};
                                });
}

void HeadlessClient::StartJoin(std::int32_t matchId, const std::string& host) {
    createdOrJoined.reset();
    failure.reset();
    match->JoinNetwork(
        matchId, host, [this](std::int32_t id) { createdOrJoined = id; },
        [this](bool up, CreateOrJoinErrorCode code) {
            failure = {up, code};
        });
}

std::vector<std::string> HeadlessClient::RemoteIds() const {
    std::vector<std::string> ids;
    // With bob present and cat missing, the result is "bob", "cat?".
    for (const auto& p : match->RemotePlayers()) ids.push_back(p.PlayfabUserId + (p.IsMissing ? "?" : ""));
    return ids;
}

MatchSyncController& HeadlessClient::Party() {
    // Made once and then reused, so handlers registered through OnParty stay on the same
    // controller. Until the first call there is no controller to dispatch party messages, so
    // register before the first one is expected.
    if (!party_) {
        auto link = std::make_shared<SkiffMatchLink>(match, [this] { return identity.PlayfabTitleUserId; });
        SyncControllerHooks hooks;
        hooks.leaveLobby = NullSeam{"headless test client: no lobby or menu to go back to"};
        party_ = std::make_unique<MatchSyncController>(MatchSyncController::Standalone{}, link, std::move(hooks));
    }
    return *party_;
}

}  // namespace scrivora::testsupport
