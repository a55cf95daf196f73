// Drop-outs, reconnection, the host giving up, booted players coming back, host loss and
// the local player's own disconnect, on peers of a harness match linked by the in-memory
// relay.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/tests/HarnessTestFixture.h"

namespace scrivora {
namespace {

using namespace match_test;

// The tests compare these plain numbers with the traffic on the relay. If the match code renumbers
// a header, change it here too, because an expectation of zero messages would go on passing while
// checking nothing.
constexpr int kSetPause = 38, kDisconnectTarget = 43, kNotEnoughPlayers = 45, kReconnectRejected = 53,
              kWelcomeBack = 56, kCallToReregister = 30, kReady = 12;

// In matches started by Play, ann is the host, so Host() reads her state and GiveUp acts on her
// peer. The helpers first change the relay or call into a peer, then run time so that the
// resulting messages are handled before a test looks at any state.
class DropOutTest : public HarnessTest {
protected:
    void Play(HarnessRoundManager::Config config = {}) {
        StartPlaying({"ann", "bob", "cat", "dan"}, config);
        auto& hooks = peers->Peer("ann").match.Round().hooks;
        // Both hooks replace the whole list instead of adding to it, so prompt mirrors the host's
        // ReconnectingIDs as of the latest call.
        hooks.hostStartWaitForOthersReconnect = [this](const ModeState& state) {
            prompt.assign(state.ReconnectingIDs.begin(), state.ReconnectingIDs.end());
        };
        hooks.updateReconnectPrompt = [this](const ModeState& state) {
            prompt.assign(state.ReconnectingIDs.begin(), state.ReconnectingIDs.end());
        };
        // Clearing alone could not tell a closed prompt from one that never opened, hence the
        // counter.
        hooks.closeReconnectPrompt = [this] { prompt.clear(), ++promptCloses; };
    }
    // The connection is lost and the relay's buffered leave runs out.
    void Drop(const std::string& id) {
        peers->relay.SetMissing(id, true);
        peers->Frame();
        // The frame before this call lets the peers run once with the player missing but not yet
        // gone. Only then does the leave come through, and the 0.3 seconds after it let the host
        // react and its messages arrive.
        peers->relay.GoneForAWhile(id);
        peers->RunFor(0.3);
    }
    // Back on the relay, and the reconnection sequence asks the host to reintegrate it.
    void Return(const std::string& id) {
        peers->relay.SetMissing(id, false);
        peers->Frame();
        // The request comes from the returning peer, not from the host, and needs the link
        // restored first. The frame in between lets the host take note of the join.
        peers->Peer(id).With([&] { Rm(id).SyncController->AskForReintegration(); });
        peers->RunFor(0.3);
    }
    GamePause& PauseOf(const std::string& id) { return peers->Peer(id).match.Pause(); }
    const HarnessModeState& Host() { return *Rm("ann").SyncedState; }
    void GiveUp() {
        peers->Peer("ann").With([&] { Rm("ann").Reconnects().CancelWaitingForReconnectsOnHost(); });
        peers->RunFor(0.3);
    }
    // Counts over the traffic recorded since the match began, not since the last call. A test that
    // cares about later messages has to remember an earlier count.
    std::size_t Count(int header) { return SentWithHeader(peers->relay, header).size(); }

    std::vector<std::string> prompt;
    int promptCloses = 0;
};

TEST_F(DropOutTest, AnnouncedLeaverIsBootedAtOnce) {
    Play();
    // The announcement must reach the host before the connection is lost. That order is what turns
    // the drop into an immediate boot, with no pause and no prompt.
    peers->Peer("bob").With([&] { Rm("bob").PrepareForDisconnect(true); });
    peers->RunFor(0.3);
    EXPECT_TRUE(Host().AnnouncedDisconnectIds.contains("bob"));
    Drop("bob");
    EXPECT_TRUE(Host().BootedPlayerIds.contains("bob"));
    EXPECT_TRUE(Host().ReconnectingIDs.empty());
    EXPECT_FALSE(PauseOf("ann").Paused());
    EXPECT_TRUE(prompt.empty());
}

TEST_F(DropOutTest, UnannouncedDropPausesEveryoneUntilTheReturn) {
    Play();
    Drop("bob");
    EXPECT_EQ(prompt, std::vector<std::string>{"bob"});
    // bob is left out because he is offline and cannot receive the pause.
    for (const char* id : {"ann", "cat", "dan"}) {
        EXPECT_TRUE(PauseOf(id).IsPausedDueTo(PauseReason::Reconnect)) << id;
        EXPECT_DOUBLE_EQ(peers->Peer(id).runtime.TimeScale(), 0.0) << id;
        EXPECT_FALSE(PauseOf(id).BlockScreenClientShown()) << id;  // no visuals for the wait
    }
    EXPECT_TRUE(Host().ReconnectingIDs.contains("bob"));
    // Taken as a copy while the pause holds. Three more seconds of running must leave the timer at
    // this value, since the time scale is 0.
    const auto elapsed = Host().Timer->ElapsedGametimeInMs;
    peers->RunFor(3.0);
    EXPECT_EQ(Host().Timer->ElapsedGametimeInMs, elapsed);

    Return("bob");
    EXPECT_TRUE(Host().ReconnectingIDs.empty());
    for (const auto& id : ids) EXPECT_FALSE(PauseOf(id).Paused()) << id;
    EXPECT_TRUE(prompt.empty());
    EXPECT_GE(promptCloses, 1);
    EXPECT_EQ(Count(kWelcomeBack), 0U);  // the last awaited player is not welcomed
    // Cleared pause flags do not prove that the clock restarted, so the timer is checked to have
    // moved on as well.
    peers->RunFor(1.0);
    EXPECT_GT(Host().Timer->ElapsedGametimeInMs, elapsed);
}

TEST_F(DropOutTest, TwoDropTheFirstBackIsWelcomedTheSecondResumes) {
    Play();
    Drop("cat");
    Drop("dan");
    EXPECT_EQ(prompt, (std::vector<std::string>{"cat", "dan"}));
    Return("cat");
    EXPECT_EQ(Count(kWelcomeBack), 1U);
    // cat is back but dan is still awaited, so the reconnect pause stays, and it covers the
    // returned cat too.
    EXPECT_TRUE(PauseOf("ann").IsPausedDueTo(PauseReason::Reconnect));
    EXPECT_TRUE(PauseOf("cat").Paused());
    EXPECT_EQ(prompt, std::vector<std::string>{"dan"});
    const auto welcomeLines = [&](const std::string& id) {
        int lines = 0;
        for (const auto& entry : peers->Peer(id).match.Chat().GetAllMsgs(ChatManager::IterateDirection::Forward, 100))
            lines += entry->Text.find("ReconnectWelcomeBack") != std::string::npos;
        return lines;
    };
    EXPECT_EQ(welcomeLines("bob"), 1);
    Return("dan");
    // Still 1 from cat's return: dan was the last one awaited, and his return resumes the match
    // without a welcome.
    EXPECT_EQ(Count(kWelcomeBack), 1U);
    for (const auto& id : ids) EXPECT_FALSE(PauseOf(id).Paused()) << id;
}

TEST_F(DropOutTest, GiveUpInATurnStopsAtTheFirstRemovalThatLeavesTooFew) {
    // With a minimum of 4, booting bob leaves 3 players, which is already too few. The host then
    // stops, so cat and dan are not booted and remain awaited.
    Play({.minPlayers = 4});
    Drop("bob");
    Drop("cat");
    Drop("dan");
    GiveUp();
    EXPECT_EQ(Host().BootedPlayerIds.size(), 1U);
    EXPECT_TRUE(Host().BootedPlayerIds.contains("bob"));
    EXPECT_EQ(Count(kNotEnoughPlayers), 1U);
    EXPECT_EQ(SentWithHeader(peers->relay, kNotEnoughPlayers)[0]->from, "ann");
    EXPECT_TRUE(PauseOf("ann").IsPausedDueTo(PauseReason::Reconnect));  // everyone goes to the lobby anyway
    EXPECT_GE(peers->Peer("ann").lobbyLoads, 1);
}

TEST_F(DropOutTest, GiveUpInTheRoundEndBootsEveryAwaitedPlayerAndTheMatchEnds) {
    Play({.playSeconds = 2, .playGrace = 0.5f, .minPlayers = 4, .roundEndSeconds = 5});
    // Phase 3 is the round end. Play lasts 2 seconds plus 0.5 of grace, so the 5 second limit
    // leaves room to get there.
    ASSERT_TRUE(peers->RunUntil([&] { return Host().Phase == 3; }, 5.0));
    Drop("bob");
    Drop("cat");
    Drop("dan");
    GiveUp();
    // The minimum is 4 here as well, yet the first removal does not stop the others once the round
    // end has begun, and no message about too few players is sent.
    EXPECT_EQ(Host().BootedPlayerIds.size(), 3U);
    EXPECT_TRUE(Host().ReconnectingIDs.empty());
    EXPECT_FALSE(PauseOf("ann").Paused());
    EXPECT_EQ(Count(kNotEnoughPlayers), 0U);
    EXPECT_TRUE(prompt.empty());
    // The round end runs on; its round check ends the match.
    ASSERT_TRUE(peers->RunUntil([&] { return Host().Phase == 4; }, 8.0));
    EXPECT_EQ(Rm("ann").matchEnds, 1);
}

TEST_F(DropOutTest, BootedPlayerIsRejectedOnRejoinAndOnReintegration) {
    Play();
    peers->Peer("bob").With([&] { Rm("bob").PrepareForDisconnect(true); });
    peers->RunFor(0.3);
    Drop("bob");
    ASSERT_TRUE(Host().BootedPlayerIds.contains("bob"));
    // Back on the relay, bob asks to be reintegrated before the host heard of the join.
    peers->relay.SetMissing("bob", false);
    // Unlike Return, no frame runs between restoring the link and asking, so the request gets
    // ahead of the join.
    peers->Peer("bob").With([&] { Rm("bob").SyncController->AskForReintegration(); });
    peers->RunFor(0.3);
    const auto rejected = SentWithHeader(peers->relay, kReconnectRejected);
    ASSERT_EQ(rejected.size(), 1U);
    EXPECT_EQ(rejected[0]->to, std::vector<std::string>{"bob"});
    const auto targets = SentWithHeader(peers->relay, kDisconnectTarget);
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.back()->to, std::vector<std::string>{"bob"});
    const auto& leaves = peers->Peer("bob").link->leaves;
    ASSERT_FALSE(leaves.empty());
    // The link records the reasons for leaving in order. The first one must already be the
    // rejection, not a general disconnect.
    EXPECT_EQ(leaves.front(), DCReason::ReconnectRejected);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(DCReason::ReconnectRejected), 3);
}

TEST_F(DropOutTest, UserPauseSurvivesAReconnectAndReachesTheReturningPlayer) {
    Play();
    peers->Peer("ann").With([&] { PauseOf("ann").PauseForEveryone(*Rm("ann").SyncController, &Rm("ann")); });
    peers->RunFor(0.3);
    Drop("bob");
    // bob, the missing player, heard nothing of it; a pause its own reconnect sequence set
    // lapses when it is back, as a fresh client would start.
    peers->Peer("bob").match.Pause().HandleLeavingGame();
    // Remembers how many pause messages exist already, so the search below covers only those sent
    // from the return on.
    const auto pausesBefore = SentWithHeader(peers->relay, kSetPause).size();
    Return("bob");
    const auto pauses = SentWithHeader(peers->relay, kSetPause);
    // A recipient list of exactly bob marks a message sent to him alone. A broadcast of the pause
    // would not satisfy this.
    const bool toBobAlone = std::any_of(pauses.begin() + static_cast<std::ptrdiff_t>(pausesBefore), pauses.end(),
                                        [](const auto* sent) { return sent->to == std::vector<std::string>{"bob"}; });
    EXPECT_TRUE(toBobAlone);
    for (const auto& id : ids) {
        // Pause reasons are held side by side: the return removes the reconnect reason while the
        // user's own pause remains until ann resumes.
        EXPECT_TRUE(PauseOf(id).IsPausedDueTo(PauseReason::User)) << id;
        EXPECT_FALSE(PauseOf(id).IsPausedDueTo(PauseReason::Reconnect)) << id;
    }
    EXPECT_TRUE(PauseOf("bob").BlockScreenClientShown());
    peers->Peer("ann").With([&] { PauseOf("ann").ResumeForEveryone(*Rm("ann").SyncController, &Rm("ann")); });
    peers->RunFor(0.3);
    for (const auto& id : ids) EXPECT_FALSE(PauseOf(id).Paused()) << id;
}

TEST_F(DropOutTest, HostLossWhileWaitingForConnectionsMakesEveryoneRegisterAgain) {
    // Set before Start so that dan never reports ready and the match stays in phase 1, waiting for
    // connections.
    HarnessPlayer::notReady = {"dan"};
    Start({"ann", "bob", "cat", "dan"});
    peers->RunFor(2.0);
    ASSERT_EQ(Rm("bob").SyncedState->Phase, 1);
    peers->relay.Leave("ann", DCReason::NoConnection);
    peers->Frame();
    // Counted after the host has left but before bob takes over, so the ready messages past this
    // point are answers to bob's call.
    const auto readyBefore = Count(kReady);
    peers->relay.SetHost("bob");
    peers->RunFor(0.5);
    const auto calls = SentWithHeader(peers->relay, kCallToReregister);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0]->from, "bob");
    std::vector<std::string> answered;
    const auto ready = SentWithHeader(peers->relay, kReady);
    for (auto it = ready.begin() + static_cast<std::ptrdiff_t>(readyBefore); it != ready.end(); ++it)
        answered.push_back((*it)->from);
    EXPECT_NE(std::find(answered.begin(), answered.end(), "cat"), answered.end());
    EXPECT_TRUE(Rm("bob").SyncedState->PlayerIdsRegisteredAfterStart.contains("bob"));
    EXPECT_TRUE(Rm("bob").SyncedState->PlayerIdsRegisteredAfterStart.contains("cat"));
}

TEST_F(DropOutTest, OwnDisconnectKeepsABackupAndBroadcastsNothingUntilTheNextState) {
    Play();
    auto& ann = Rm("ann");
    // The host's own relay connection ends (the relay still lists it, so its sends would go out).
    peers->Peer("ann").With([&] { peers->Peer("ann").link->OnNetworkLeft.Invoke(4711, DCReason::NoConnection); });
    ASSERT_TRUE(peers->Peer("ann").match.Round().isDisconnected);
    ASSERT_NE(ann.SyncedStateEmergencyBackup, nullptr);
    // The backup has to be a separate object, or later changes to the live state would alter it
    // too.
    EXPECT_NE(ann.SyncedStateEmergencyBackup, ann.SyncedState);
    EXPECT_EQ(ann.SyncedStateEmergencyBackup->Phase, 2);
    const auto fromAnn = [&] {
        return std::count_if(peers->relay.traffic.begin(), peers->relay.traffic.end(), [](const auto& sent) {
            // The payload is tested for emptiness first, because its first byte is read next.
            return sent.from == "ann" && !sent.payload.empty() && sent.payload[0] == 250;
        });
    };
    const auto before = fromAnn();
    peers->RunFor(5.0);  // past two re-broadcast intervals
    EXPECT_EQ(fromAnn(), before);
    // The new state keeps the phase and the timer's creation time of the current one. Its arrival
    // alone is enough to make ann broadcast again.
    peers->Peer("ann").With([&] { ann.MatchStateUpdated(StateAt(2, ann.SyncedState->Timer->CreatedAtEpoch)); });
    peers->RunFor(2.5);
    EXPECT_GT(fromAnn(), before);
}

}  // namespace
}  // namespace scrivora
