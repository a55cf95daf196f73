#pragma once
// What the modes' tests of the local player share: a fixture over a mode's match rig whose
// peers' local players drive recording screen fakes, and the pieces those fakes have in
// common (a displayed countdown, the canvas's lines and trackers, the wait list, counting
// hooks). Each mode keeps its own fakes of its own screens and the struct pointing at them.
//
//   class SyncPlayerState : public testsupport::LocalPlayerFakesTest<SyncRig, PeerScreens> { ... };
//   rig.Start();
//   FakeScreensOf(ids);  // every peer's player now drives screens[id]
//   rig.RunUntil([&] { return AllApplied(Phase::Drawing); });
//
// Header only: the rig, the players and the screens are the mode's, which this layer does
// not link.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing/canvas/CanvasServices.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::testsupport {

// A deep copy of a mode state, to change and apply as a broadcast of its own.
template <class TState>
std::shared_ptr<TState> CopyOfState(const TState& state) {
    return std::shared_ptr<TState>(static_cast<TState*>(state.BaseClone().release()));
}

// A hook with no answer that only counts its calls, whatever it is handed:
// `hooks.stopMusic = CountCalls(stops);`.
inline auto CountCalls(int& counter) {
    return [&counter](const auto&...) { ++counter; };
}

// A displayed countdown: its starts and stops, and the action its end runs (a test calls
// onExpiry to let the time run out).
struct FakeCountdown {
    int starts = 0, stops = 0;
    std::function<void()> onExpiry;

    void Started(std::function<void()> expiry) {
        ++starts;
        onExpiry = std::move(expiry);
    }
    void Stopped() {
        ++stops;
        onExpiry = nullptr;
    }
};

// The part of a drawing screen the players read back: the lines on it (the test sets
// them) and the accolade trackers of the drawing.
template <class IDrawScreen>
struct FakeCanvasOf : IDrawScreen {
    std::vector<LineInformation> lines;
    DrawModuleAccoladeTracker accolades;
    DrawModuleAccoladeTracker& Accolades() override { return accolades; }
};

// The list of player heads a mode shows while it waits for the others: initialised once.
template <class IWaitList>
struct FakeWaitListOf : IWaitList {
    bool initialised = false;
    std::vector<std::string> listed;  // the ids the list was initialised with
    int destroyed = 0;
    bool AllInitialised() const override { return initialised; }
    void Initialise(const std::vector<std::string>& ids, const std::string&,
                    std::function<void(const std::string&)>) override {
        initialised = true;
        listed = ids;
    }
    void Destroy() override { ++destroyed; }
};

// A test of a mode's local players on a match of peers in one process (TRig: the mode's
// match rig over ids). FakeScreensOf hands the named peers' own players a TFakes each:
// its Screens(), and its Hooks() where it has them.
template <class TRig, class TFakes>
class LocalPlayerFakesTest : public ::testing::Test {
protected:
    using State = std::remove_cvref_t<decltype(std::declval<TRig&>().HostState())>;
    using Phase = std::remove_cvref_t<decltype(std::declval<State&>().RoundPhase)>;
    using Player = std::remove_pointer_t<decltype(std::declval<TRig&>().Rm("").PlayerIdToPlayer(""))>;

    explicit LocalPlayerFakesTest(std::vector<std::string> peerIds) : ids(std::move(peerIds)) {}

    void FakeScreensOf(const std::vector<std::string>& who) {
        for (const std::string& id : who) {
            Player* player = rig.Rm(id).PlayerIdToPlayer(id);
            ASSERT_NE(player, nullptr) << id;
            players[id] = player;
            TFakes& fakes = screens[id];
            player->Screens = fakes.Screens();
            if constexpr (requires { player->PlayerHooks = fakes.Hooks(); }) player->PlayerHooks = fakes.Hooks();
        }
    }
    // Every faked player has applied a state of this phase (and of this round, unless 0).
    bool AllApplied(Phase phase, std::uint32_t round = 0) {
        for (const auto& [id, player] : players) {
            const State* s = player->LastStateThatWasHandledFully();
            if (s == nullptr || s->RoundPhase != phase || (round != 0 && s->CurrentGameRound != round)) return false;
        }
        return true;
    }
    // The peer's connection dropped and came back: the state is the first it applies.
    void Rejoin(const std::string& id, const std::shared_ptr<State>& state) {
        rig.As(id, [&] {
            players[id]->OnSelfDisconnected(0, true);
            players[id]->UpdateOnState(state);
        });
    }
    std::string Host() const { return rig.peers.relay.hostId; }
    // A peer that is not the host.
    std::string AClient() const {
        for (const std::string& id : ids)
            if (id != Host()) return id;
        return {};
    }
    // Payloads with this header the peer sent since the traffic mark `from`.
    std::size_t SentBy(const std::string& id, std::uint8_t header, std::size_t from = 0) const {
        return rig.peers.relay.CountSent(id, header, from);
    }
    std::size_t TrafficMark() const { return rig.peers.relay.traffic.size(); }
    // A logged line contains part.
    bool Logged(const std::string& part) {
        for (const auto& [level, line] : log.Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    ScopedLogCapture log;
    std::vector<std::string> ids;
    TRig rig{ids};
    std::map<std::string, Player*> players;
    std::map<std::string, TFakes> screens;
};

}  // namespace scrivora::testsupport
