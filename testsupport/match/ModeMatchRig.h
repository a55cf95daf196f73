#pragma once
// The part the match rigs of the mode tests share: MatchPeers of one mode's round manager,
// started with the mode's default settings, stepped frame by frame, after each frame every
// peer with a match scene plays its scripted part (Act) with its context bound. A mode's rig
// derives from it and adds its own moves (choose, draw, guess), its Act and what it records
// of each frame (Observe).
//
//   class SyncRig : public testsupport::ModeMatchRig<SyncRoundManager, SyncModeHooks> { ... };
//   SyncRig rig({"ann", "bob"});
//   rig.StartAndReachChoosing();
//   rig.RunUntilPhase(SyncModeRoundPhase::Drawing);
//
// Header only: the round manager and the hooks are the mode's, which this layer does not link.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "testsupport/match/MatchPeers.h"

namespace scrivora::testsupport {

template <class TRoundManager, class THooks>
class ModeMatchRig {
public:
    using Phase = std::remove_cvref_t<decltype(std::declval<TRoundManager&>().SyncedState->RoundPhase)>;

    // What differs between the modes' rigs, given by each.
    struct Setup {
        // Declares the party messages the mode's peers exchange (once per process).
        void (*declareMessages)() = nullptr;
        std::filesystem::path assets;
        GameMode mode = GameMode::Chain;
        // The settings Start uses unless a test tweaks them.
        std::uint8_t roundCount = 0;
        std::int32_t roundSeconds = 0;
        std::int32_t guessSeconds = 0;  // 0: the settings' own
    };

    ModeMatchRig(const std::vector<std::string>& ids, Setup setup) : peers(ids), setup_(std::move(setup)) {
        if (setup_.declareMessages != nullptr) setup_.declareMessages();
        for (auto& peer : peers.peers) peer->With([&] { peer->match.LoadAssets(setup_.assets); });
    }
    virtual ~ModeMatchRig() = default;
    ModeMatchRig(const ModeMatchRig&) = delete;
    ModeMatchRig& operator=(const ModeMatchRig&) = delete;

    // Every peer (but those in `absent`) loads the mode's match scene with the default
    // settings (changed by tweak) and the hooks hooksOf gives it; then one frame, in which
    // the scenes start and the players are spawned.
    void Start(const std::function<void(GameSpec&)>& tweak = {},
               const std::function<THooks(const std::string&)>& hooksOf = {},
               const std::set<std::string>& absent = {}) {
        auto spec = peers.SpecOfAll();
        spec->Mode = setup_.mode;
        spec->RoundCount = setup_.roundCount;
        spec->BrushOptions.STime = setup_.roundSeconds;
        if (setup_.guessSeconds != 0) spec->BrushOptions.SGuessTime = setup_.guessSeconds;
        if (tweak) tweak(*spec);
        for (auto& peer : peers.peers) {
            if (absent.contains(peer->id)) continue;
            auto& rm = peer->template LoadMatchScene<TRoundManager>(spec, hooksOf ? hooksOf(peer->id) : THooks{});
            if (onSceneLoaded) peer->With([&] { onSceneLoaded(*peer, rm); });
        }
        Frame();
    }
    // Start, then frames until the first word choice is on the host.
    bool StartAndReachChoosing(const std::function<void(GameSpec&)>& tweak = {},
                               const std::function<THooks(const std::string&)>& hooksOf = {}) {
        Start(tweak, hooksOf);
        return RunUntilPhase(Phase::ChoosingWord, 30.0);
    }

    TRoundManager& Rm(const std::string& id) { return peers.template Rm<TRoundManager>(id); }
    TRoundManager& HostRm() { return Rm(peers.relay.hostId); }
    auto& HostState() { return *HostRm().SyncedState; }
    // The player's index on the host (255: none).
    std::uint8_t IndexOf(const std::string& id) {
        std::uint8_t idx = 255;
        HostRm().TryGetPlayerIdxFromId(id, idx);
        return idx;
    }

    void Frame() {
        peers.Frame();
        Observe();
        for (auto& peer : peers.peers)
            if (peer->scene != nullptr && peer->Rm() != nullptr) peer->With([&] { Act(*peer); });
        Observe();
    }
    void RunFor(double seconds) {
        const auto frames = static_cast<long>(seconds / MatchPeers::kFrameSeconds + 0.5);
        for (long i = 0; i < frames; ++i) Frame();
    }
    // Frames until done() holds, at most maxSeconds of match time; whether it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 120.0) {
        for (double t = 0.0; t < maxSeconds; t += MatchPeers::kFrameSeconds) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool RunUntilPhase(Phase phase, double maxSeconds = 120.0) {
        return RunUntil([&] { return HostState().RoundPhase == phase; }, maxSeconds);
    }

    template <class F>
    decltype(auto) As(const std::string& id, F&& f) {
        return peers.Peer(id).With(std::forward<F>(f));
    }

    MatchPeers peers;
    // Runs on each peer right after it loaded the match scene, before the players spawn
    // (where a test hands the round manager its screens).
    std::function<void(MatchPeer&, TRoundManager&)> onSceneLoaded;

protected:
    // The peer's own part in this frame, run with its context bound.
    virtual void Act(MatchPeer& peer) = 0;
    // What the rig records of the match, after the peers' frame and again after their acts.
    virtual void Observe() {}

private:
    Setup setup_;
};

}  // namespace scrivora::testsupport
