#pragma once
// Peers of one match in one test process, each with its own runtime on a hand-stepped
// clock, its own client context and match context, linked by a MemoryRelay. A frame of
// the fleet advances the relay time and then runs one frame of every peer with that
// peer's client bound: what the relay holds for it is raised first, then the runtime's
// frame (components, timed steps, end of frame). Messages pass the real codec and each
// peer's dispatcher.
//
//   MatchPeers peers({"ann", "bob", "cat", "dan"});
//   peers.StartMatch<HarnessRoundManager>(config);    // every peer loads its match scene
//   peers.RunFor(1.0);
//   peers.Rm<HarnessRoundManager>("ann").gameStarts;
//
// Main thread only; the runtimes' clocks move only with the fleet's frames.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientContext.h"
#include "match/MatchContext.h"
#include "match/round/RoundManager.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/ThreadBound.h"
#include "testsupport/TempDir.h"
#include "testsupport/match/MemoryRelay.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora::testsupport {

class MatchPeer {
public:
    MatchPeer(const std::filesystem::path& folder, std::string id, MemoryRelay& relay);
    ~MatchPeer();

    // Runs f with this peer's client, match context and runtime bound (the runtime's UI is
    // what a render inside f shows).
    template <class F>
    decltype(auto) With(F&& f) {
        platform::ThreadBound<platform::Runtime>::Scope ownRuntime(runtime);
        testsupport::BoundMatch bound(match);
        return f();
    }
    void Frame(double seconds);

    // The match scene: the round manager made by `make` on a scene object of its own.
    template <class TRoundManager, class... Args>
    TRoundManager& LoadMatchScene(const std::shared_ptr<GameSpec>& spec, Args&&... args) {
        return With([&]() -> TRoundManager& {
            client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            scene = platform::SceneObject::Create(runtime, "RoundManager");
            auto* rm = scene->AddComponent<TRoundManager>(match, link, std::forward<Args>(args)...);
            return *rm;
        });
    }
    void UnloadMatchScene();

    RoundManager* Rm() { return match.Round().activeRoundManager; }

    const std::string id;
    ClientContext client;
    MatchContext match{client.Match(), client.Preferences(), client.Shortcuts()};
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime;
    std::shared_ptr<MemoryMatchLink> link;
    platform::SceneObject* scene = nullptr;
    // What the framework's hooks were asked, for the tests.
    std::vector<std::shared_ptr<GameSpec>> lobbySpecs;
    int lobbyLoads = 0;
    std::vector<std::string> infoBoxes;
    std::vector<std::int32_t> lastLobbyIds;
    double relayNow = 0.0;
};

class MatchPeers {
public:
    static constexpr double kFrameSeconds = 0.1;

    // The first id is the relay's host.
    explicit MatchPeers(const std::vector<std::string>& ids);
    ~MatchPeers();

    // A settings record with every peer as a starting player, in join order.
    std::shared_ptr<GameSpec> SpecOfAll() const;

    // Every peer (or those given) loads the match scene with the same settings.
    template <class TRoundManager, class... Args>
    void StartMatch(const Args&... args) {
        const auto spec = SpecOfAll();
        for (auto& peer : peers) peer->LoadMatchScene<TRoundManager>(spec, args...);
    }

    MatchPeer& Peer(const std::string& id);
    template <class TRoundManager>
    TRoundManager& Rm(const std::string& id) {
        return *dynamic_cast<TRoundManager*>(Peer(id).Rm());
    }

    void Frame(double seconds = kFrameSeconds);
    void RunFor(double seconds, double frame = kFrameSeconds);
    // Frames until done() holds, at most maxSeconds; whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0, double frame = kFrameSeconds);

    TempDir dir;
    MemoryRelay relay;
    std::vector<std::unique_ptr<MatchPeer>> peers;
};

}  // namespace scrivora::testsupport
