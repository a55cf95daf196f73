#pragma once
// Fixture of the end-to-end match tests: headless clients (by default "ann" hosting, "bob",
// "cat", "dan") through the local relay (LocalRelayTest), each with its own client and
// match context, meet in one relay match and load a round manager's match scene. Frames are
// stepped with each client's contexts (and what the fixture adds) bound; every wait is
// bounded in real time too.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientContext.h"
#include "match/MatchContext.h"
#include "match/MatchMessageCatalog.h"
#include "modes/chain/ChainModeMessages.h"
#include "net/sync/SkiffMatchLink.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/match/DeclareMessagesOnce.h"
#include "tests/e2e/LocalRelayTest.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::e2e {

template <class RoundManager>
struct MatchPeer {
    testsupport::HeadlessClient* client = nullptr;
    std::unique_ptr<ClientContext> context;
    std::unique_ptr<MatchContext> match;
    platform::SceneObject* scene = nullptr;
    RoundManager* rm = nullptr;
};

template <class RoundManager>
class MatchPeersTest : public LocalRelayTest {
protected:
    using Peer = MatchPeer<RoundManager>;

    // The peers, the first hosting; `withAssets` loads the match assets (words, accolades)
    // into each match context.
    void AddPeers(bool withAssets, const std::vector<std::string>& ids = {"ann", "bob", "cat", "dan"}) {
        for (const std::string& id : ids) AddPeer(id, withAssets);
    }
    // One peer whose relay entry advertises `port` (a cuttable link's port puts the peer
    // behind that link); without one the fixture's AddPeerClient chooses.
    Peer& AddPeer(const std::string& id, bool withAssets, std::optional<std::uint16_t> port = std::nullopt,
                  RelayConnectionConfig connection = {}) {
        Peer peer;
        peer.client = port ? &AddClient(id, port, connection) : &AddPeerClient(id);
        ClientContextConfig config;
        config.name = id;
        config.appDataFolder = dir.Path() / id;
        config.persistentPreferences = false;
        config.endpoints = ServiceEndpoints::AllAt("http://127.0.0.1/" + id);
        peer.context = std::make_unique<ClientContext>(config);
        peer.match = std::make_unique<MatchContext>(peer.context->Match(), peer.context->Preferences(),
                                                    peer.context->Shortcuts());
        if (withAssets) peer.match->LoadAssets(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets");
        peers.push_back(std::move(peer));
        return peers.back();
    }

    // Declares the messages of the match framework (the chain's too: every mode's match
    // uses some) and those of the mode (declareMode...), then the dispatcher's types; once
    // for each mode in the process, as the program does at start-up.
    template <auto... declareMode>
    static void DeclareMessagesOnce() {
        testsupport::DeclareMessagesOnce<sync_test::DeclareMessagesForTests, DeclareMatchPartyMessages,
                                         DeclareChainPartyMessages, declareMode...>();
    }

    // The relay client of one peer; a fixture may route one through a cuttable link.
    virtual testsupport::HeadlessClient& AddPeerClient(const std::string& id) { return AddClient(id); }

    void TearDown() override {
        for (Peer& peer : peers) {
            if (peer.scene == nullptr) continue;
            testsupport::BoundMatch bound(*peer.match);
            const auto extra = BindPeer(peer);
            platform::SceneObject::DestroyImmediate(peer.scene);
        }
        peers.clear();
        LocalRelayTest::TearDown();
    }

    // Every client in one relay match with the first (ann) as its host.
    bool MeetInOneMatch() {
        if (!Create(*peers[0].client)) return false;
        const std::int32_t matchId = *peers[0].client->createdOrJoined;
        for (std::size_t i = 1; i < peers.size(); ++i)
            if (!Join(*peers[i].client, matchId)) return false;
        return RunUntil([&] {
            for (Peer& p : peers)
                if (p.client->match->RemotePlayers().size() != peers.size() - 1 ||
                    p.client->match->HostPlayerId() != peers[0].client->Id())
                    return false;
            return true;
        });
    }

    // Each client gets the start message of `spec` (every peer playing) and a scene object
    // `sceneName` with the round manager that `makeManager` adds over its match context and relay
    // match link.
    void LoadMatchScenes(const std::shared_ptr<GameSpec>& spec, const std::string& sceneName,
                         const std::function<RoundManager*(platform::SceneObject&, MatchContext&,
                                                           std::shared_ptr<SkiffMatchLink>)>& makeManager) {
        for (Peer& p : peers)
            spec->PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>(p.client->Id(), "", true));
        for (Peer& p : peers) {
            testsupport::BoundMatch bound(*p.match);
            const auto extra = BindPeer(p);
            p.context->Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            const std::string id = p.client->Id();
            auto link = std::make_shared<SkiffMatchLink>(p.client->match, [id] { return id; });
            p.scene = platform::SceneObject::Create(p.client->runtime, sceneName);
            p.rm = makeManager(*p.scene, *p.match, std::move(link));
        }
    }

    // One frame of `frameSeconds` for every client with its contexts bound (then `afterFrame`
    // for that peer), and a moment for the sockets, until `done`, `maxGameSeconds` of game
    // time or `realLimit` of real time.
    bool RunBoundUntil(const std::function<bool()>& done, double maxGameSeconds, double frameSeconds = kFrameSeconds,
                       std::chrono::seconds realLimit = kRealTimeLimit,
                       const std::function<void(Peer&)>& afterFrame = {}) {
        const auto deadline = std::chrono::steady_clock::now() + realLimit;
        for (double t = 0.0; t < maxGameSeconds && std::chrono::steady_clock::now() < deadline; t += frameSeconds) {
            if (done()) return true;
            for (Peer& peer : peers) {
                testsupport::BoundMatch bound(*peer.match);
                const auto extra = BindPeer(peer);
                peer.client->Frame(frameSeconds);
                if (afterFrame) afterFrame(peer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Runs f with the peer's contexts (and what the fixture adds) bound.
    template <class F>
    void Bound(Peer& peer, F&& f) {
        testsupport::BoundMatch bound(*peer.match);
        const auto extra = BindPeer(peer);
        f();
    }

    // The host (the first peer) leaves mid-match as a quitting client does: it announces
    // its leave and, once the second peer knows, its scene goes and it leaves the relay
    // match; then frames until another peer hosts, which newHost names. runUntil steps the
    // match as the test plays it (done, at most that many game seconds).
    testing::AssertionResult HostLeaves(const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                                        Peer*& newHost) {
        Peer& old = peers[0];
        const std::string oldId = old.client->Id();
        Bound(old, [&] { old.rm->PrepareForDisconnect(true); });
        if (!runUntil([&] { return peers[1].rm->SyncedState->AnnouncedDisconnectIds.contains(oldId); }, 5.0))
            return testing::AssertionFailure() << peers[1].client->Id() << " never learnt of the leave";
        Bound(old, [&] {
            platform::SceneObject::DestroyImmediate(old.scene);
            old.scene = nullptr;
            old.rm = nullptr;
            old.client->Leave();
        });
        const auto hostNow = [&]() -> Peer* {
            for (std::size_t i = 1; i < peers.size(); ++i)
                if (peers[i].client->match->HostPlayerId() == peers[i].client->Id()) return &peers[i];
            return nullptr;
        };
        if (!runUntil([&] { return hostNow() != nullptr; }, 10.0))
            return testing::AssertionFailure() << "no peer took over as host";
        newHost = hostNow();
        return testing::AssertionSuccess();
    }

    // What a fixture binds beside a peer's contexts wherever they are bound (the streaming
    // tests: the peer's own streaming hub), held until the returned handle goes; none here.
    virtual std::shared_ptr<void> BindPeer(Peer& /*peer*/) { return nullptr; }

    testsupport::TempDir dir;
    std::vector<Peer> peers;
};

}  // namespace scrivora::e2e
