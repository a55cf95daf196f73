/*
 * Gives the streaming tests a hub without real chat connections and mode adapters without real
 * round managers. Connect hands a fake service to the hub, while MakeSync and MakeChain build
 * adapters on that same hub whose views read state held by the fixture. Since the views look the
 * state up at each call, a test can change the phase or the word after building the adapter. The
 * adapters point back into the fixture and must not outlive it.
 */
#pragma once
// A hub of the test's own, a fake chat service per platform and
// stand-in mode states for the adapters' phase routing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "streaming/FakeChatService.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingGameModeAdapter.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora::testing {

// Counts from a fixed base instead of the current time, so timestamps repeat from run to run:
// At(5) is five seconds after At(0).
inline std::chrono::system_clock::time_point At(int seconds) {
    return std::chrono::system_clock::time_point{} + std::chrono::seconds(1'700'000'000 + seconds);
}

class StreamingTest : public ::testing::Test {
protected:
    // The test shares ownership with the hub, so it can still read the service's counters after a
    // disconnect.
    std::shared_ptr<FakeChatService> Connect(Platform platform) {
        auto service = std::make_shared<FakeChatService>(platform);
        hub.HandOver(service);
        return service;
    }

    // A Sync adapter reading a stand-in state instead of a round manager.
    std::unique_ptr<SyncStreamingAdapter> MakeSync(SyncModeRoundPhase phase, const std::string& word = "") {
        // Replaces the state for the whole fixture: an adapter from an earlier call would read the
        // new one too.
        syncState = std::make_shared<SyncModeState>();
        syncState->RoundPhase = phase;
        syncState->DrawingState = std::make_shared<SyncModeMessages::DrawingState>();
        syncState->DrawingState->ChosenWord = word;
        SyncStreamingAdapter::ModeView view;
        // Read at call time, so a test can take the round manager away later by clearing the flag.
        view.hasRoundManager = [this] { return syncRoundManager; };
        view.state = [this]() -> const SyncModeState* { return syncState.get(); };
        view.currentScoreGuesser = [this] { return scoreGuesser; };
        view.notifyFirstCorrect = [this](const std::string& nick, Platform type) {
            firstNick = nick;
            firstType = type;
            ++firstNotifications;
        };
        return std::make_unique<SyncStreamingAdapter>(hub, view);
    }

    std::unique_ptr<ChainStreamingAdapter> MakeChain(ChainModeRoundPhase phase) {
        chainState = std::make_shared<ChainModeMessages::ChainModeState>();
        chainState->RoundPhase = phase;
        ChainStreamingAdapter::ModeView view;
        view.hasRoundManager = [] { return true; };
        view.state = [this]() -> const ChainModeMessages::ChainModeState* { return chainState.get(); };
        return std::make_unique<ChainStreamingAdapter>(hub, view);
    }

    testsupport::SteppedRuntime rt;
    StreamingBridge hub;
    std::shared_ptr<SyncModeState> syncState;
    std::shared_ptr<ChainModeMessages::ChainModeState> chainState;
    bool syncRoundManager = true;
    std::int32_t scoreGuesser = 10;
    std::string firstNick;
    Platform firstType = Platform::None;
    int firstNotifications = 0;
};

// The nick differs from the user id on purpose: user "ann" gets "nick_ann", so code that mixes the
// two up fails.
inline StreamingBridge::StreamerChatMessage Line(const std::string& user, const std::string& msg,
                                                 Platform platform = Platform::Twitch, int at = 0) {
    return StreamingBridge::StreamerChatMessage{platform, user, "nick_" + user, msg, At(at)};
}

}  // namespace scrivora::testing
