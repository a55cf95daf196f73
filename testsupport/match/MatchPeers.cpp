// Peers of one match in one test process, each with its own stepped runtime and contexts.
#include "testsupport/match/MatchPeers.h"

#include <stdexcept>

namespace scrivora::testsupport {

namespace {

ClientContextConfig PeerConfig(const std::filesystem::path& folder, const std::string& id) {
    ClientContextConfig config;
    config.name = id;
    // A folder per id keeps the peers' files apart, although they share one process and one
    // temporary directory.
    config.appDataFolder = folder / id;
    config.persistentPreferences = false;
    config.endpoints = ServiceEndpoints::AllAt("http://127.0.0.1/" + id);
    return config;
}

}  // namespace

MatchPeer::MatchPeer(const std::filesystem::path& folder, std::string id_, MemoryRelay& relay)
    : id(std::move(id_)), client(PeerConfig(folder, id)), runtime(platform::RuntimeConfig{}, clock) {
    link = relay.Join(id, "Nick-" + id);
    MatchRoundHooks& hooks = match.Round().hooks;
    hooks.setGameSpecToLoadOnLoad = [this](std::shared_ptr<GameSpec> spec) { lobbySpecs.push_back(std::move(spec)); };
    hooks.loadLobbyScene = [this] { ++lobbyLoads; };
    hooks.boxes.showInfoBox = [this](std::string_view key) { infoBoxes.emplace_back(key); };
    hooks.setLastLobbyId = [this](std::int32_t matchId) { lastLobbyIds.push_back(matchId); };
    // The match id is read from the relay at each call, so a later change is seen. The relay must
    // outlive the peer.
    hooks.relayMatchId = [&relay] { return relay.matchId; };
}

MatchPeer::~MatchPeer() { UnloadMatchScene(); }

void MatchPeer::Frame(double seconds) {
    With([&] {
        clock->Advance(seconds);
        // Delivery uses relayNow, which MatchPeers::Frame sets before this call, and comes before
        // RunFrame so that components see the messages in the same frame.
        link->DeliverDue(relayNow);
        runtime.RunFrame();
    });
}

void MatchPeer::UnloadMatchScene() {
    // Makes a second unload harmless, as when the fleet unloads the scene and the peer's
    // destructor then calls this again.
    if (scene == nullptr) return;
    With([&] {
        platform::SceneObject::DestroyImmediate(scene);
        scene = nullptr;
    });
}

MatchPeers::MatchPeers(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) peers.push_back(std::make_unique<MatchPeer>(dir.Path(), id, relay));
}

MatchPeers::~MatchPeers() {
    // Every scene is torn down while all peers and the relay still exist; only then are the peers
    // destroyed.
    for (auto& peer : peers) peer->UnloadMatchScene();
    peers.clear();
}

std::shared_ptr<GameSpec> MatchPeers::SpecOfAll() const {
    auto spec = std::make_shared<GameSpec>();
    spec->InMatch = true;
    for (const auto& peer : peers) {
        spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(peer->id, "char-" + peer->id, true));
    }
    return spec;
}

MatchPeer& MatchPeers::Peer(const std::string& id) {
    for (auto& peer : peers) {
        if (peer->id == id) return *peer;
    }
    throw std::out_of_range("no peer " + id);
}

void MatchPeers::Frame(double seconds) {
    relay.now += seconds;
    for (auto& peer : peers) {
        peer->relayNow = relay.now;
        peer->Frame(seconds);
    }
}

void MatchPeers::RunFor(double seconds, double frame) {
    // Whole frames: the count is rounded, so 15 s of 0.1 s frames are 150 frames.
    const auto frames = static_cast<long>(seconds / frame + 0.5);
    // A span below half a frame runs nothing: 0.04 s at 0.1 s gives 0.9, cut to 0.
    for (long i = 0; i < frames; ++i) Frame(frame);
}

bool MatchPeers::RunUntil(const std::function<bool()>& done, double maxSeconds, double frame) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // test after the loop covers the last frame, and is the only one when maxSeconds is 0.
    for (double t = 0.0; t < maxSeconds; t += frame) {
        if (done()) return true;
        Frame(frame);
    }
    return done();
}

}  // namespace scrivora::testsupport
