// What a peer does with the host's states, how the host broadcasts them, the ready
// handshake, the phase cutoffs, the leave prompt, kicking, the chain resync to a rejoiner
// and the match data reset; on peers linked by the in-memory relay.
#include <algorithm>

#include "match/round/LeaveGameHelper.h"
#include "match/tests/HarnessTestFixture.h"

namespace scrivora {
namespace {

using namespace match_test;

using RoundStateTest = HarnessTest;

TEST_F(RoundStateTest, OlderTimerIsDroppedInPlayButTakenWhileWaiting) {
    Start({"ann", "bob"});
    peers->Peer("bob").With([&] {
        auto& bob = Rm("bob");
        // Applied: invalid, then waiting for connections; an older timer is taken in both.
        bob.SyncedState = StateAt(0, 1000);
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(1, 999)));
        // The phase bob holds decides, not the arriving one: it is still 1 here, so 998 passes
        // although it is older than 999. From this line on bob holds phase 2 and the order counts.
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(2, 998)));
        // In play a timer created one second earlier is dropped; the same second is taken.
        EXPECT_FALSE(bob.MatchStateUpdated(StateAt(2, 997)));
        // A refused state leaves the held one untouched.
        EXPECT_EQ(bob.SyncedState->Timer->CreatedAtEpoch, 998);
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(3, 998)));
    });
}

TEST_F(RoundStateTest, AfterAHostChangeTheNewHostsTimersAreTakenThenOrdered) {
    Start({"ann", "bob", "cat"});
    peers->RunFor(0.3);
    auto& bob = Rm("bob");
    // Sets the held state directly, so the calls below are judged against phase 2 and a timer from
    // second 1000.
    peers->Peer("bob").With([&] { bob.SyncedState = StateAt(2, 1000); });
    peers->relay.SetHost("cat");
    // One frame under the new host comes before its states are handed in, so that bob has run once
    // since the change.
    peers->Frame();
    peers->Peer("bob").With([&] {
        // cat's clock runs behind: its first own timer is older than the one bob held.
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(2, 1000)));  // the old timer, still going
        // 900 is below the held 1000 and would be refused under an unchanged host. Once taken it
        // is the new measure: 899 fails against it and 901 passes.
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(3, 900)));   // cat's first own timer
        EXPECT_FALSE(bob.MatchStateUpdated(StateAt(2, 899)));  // from now on ordered again
        EXPECT_TRUE(bob.MatchStateUpdated(StateAt(2, 901)));
    });
}

TEST_F(RoundStateTest, StateWaitsForTheOtherRestorationsAndTheNewestWins) {
    Start({"ann", "bob"});
    peers->RunFor(0.3);
    peers->relay.delaySeconds = 1000.0;  // the host's own broadcasts stay away
    auto& bob = Rm("bob");
    // A reference to the live set, so the erases below act on bob's round directly.
    auto& tasks = peers->Peer("bob").match.Round().restorationTasks;
    // ModeState does not hold the state back. It is the task that applying the state completes,
    // which is why it is gone at the end without being erased here.
    tasks = {RestorationTasks::GameSpec, RestorationTasks::DrawingLookup, RestorationTasks::ModeState};
    const std::int32_t now = SyncedTimerState::EpochNow();
    auto first = StateAt(2, now + 10);
    auto second = StateAt(2, now + 11);
    peers->Peer("bob").With([&] {
        EXPECT_FALSE(bob.MatchStateUpdated(first));
        // A deferred state is kept, not refused for good, even though the call returns false. The
        // later one takes the place of the first.
        EXPECT_FALSE(bob.MatchStateUpdated(second));
    });
    EXPECT_TRUE(bob.HasDeferredState());
    tasks.erase(RestorationTasks::GameSpec);
    peers->Frame();
    EXPECT_NE(bob.SyncedState, second);  // the drawings are still outstanding
    tasks.erase(RestorationTasks::DrawingLookup);
    peers->Frame();
    EXPECT_FALSE(bob.HasDeferredState());
    // Compares the pointers: the very object handed in second became the synced state.
    EXPECT_EQ(bob.SyncedState, second);
    EXPECT_FALSE(tasks.contains(RestorationTasks::ModeState));
}

TEST_F(RoundStateTest, BroadcastOncePerFrameAndEveryTwoSecondsWhenIdle) {
    StartPlaying({"ann", "bob"}, {.playSeconds = 1000});
    auto& ann = Rm("ann");
    auto& bob = Rm("bob");
    peers->RunFor(2.5);  // past the broadcasts of the start
    int before = ann.broadcasts;
    // Marking the state dirty just sets a flag that the next frame serves, so two marks in one
    // frame cost one broadcast.
    peers->Peer("ann").With([&] {
        ann.SetStateDirtyAsHost();
        ann.SetStateDirtyAsHost();
    });
    // On a client the call has no effect: the flag stays false and no broadcast follows.
    peers->Peer("bob").With([&] { bob.SetStateDirtyAsHost(); });
    EXPECT_FALSE(bob.SyncDirty);
    peers->Frame();
    EXPECT_EQ(ann.broadcasts, before + 1);
    EXPECT_EQ(bob.broadcasts, 0);

    // Idle: one broadcast per 2 s of unscaled time (the first frame past 2 s), paused too.
    before = ann.broadcasts;
    // Five intervals of slightly over 2 s fit into 10.5 s and a sixth would need 12 s, so the
    // count holds even if each broadcast comes a frame late.
    peers->RunFor(10.5);
    EXPECT_EQ(ann.broadcasts, before + 5);
    const std::int32_t elapsed = ann.SyncedState->Timer->ElapsedGametimeInMs;
    // Stops game time on both peers while the relay and the unscaled clock go on. The host must
    // keep sending, but its timer must not advance.
    for (auto& peer : peers->peers) peer->runtime.SetTimeScale(0.0);
    before = ann.broadcasts;
    peers->RunFor(10.5);
    EXPECT_EQ(ann.broadcasts, before + 5);
    EXPECT_EQ(ann.SyncedState->Timer->ElapsedGametimeInMs, elapsed);  // game time stood still
}

TEST_F(RoundStateTest, HandshakeGivesUpAfter111PollsWithoutAHostState) {
    // Builds the peers without the fixture's Start, because the test sets up bob's round manager
    // and player by hand.
    peers = std::make_unique<MatchPeers>(std::vector<std::string>{"ann", "bob"});
    auto& bob = peers->Peer("bob");
    platform::SceneObject* idle = nullptr;
    HarnessPlayer* player = nullptr;
    const auto spec = peers->SpecOfAll();
    bob.With([&] {
        bob.client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
        // A round manager that never runs and holds no state: no host state ever arrives.
        idle = platform::SceneObject::Create(bob.runtime, "idle round manager");
        // Switched off before the manager is added, so there is no moment in which it could run.
        idle->SetActive(false);
        auto* rm = idle->AddComponent<HarnessRoundManager>(bob.match, bob.link, HarnessRoundManager::Config{});
        rm->SyncedState.reset();
        auto* object = platform::SceneObject::Create(bob.runtime, "player");
        player = object->AddComponent<HarnessPlayer>(*rm);
        // Index 1 is bob, as the spec lists the players in the order given above.
        player->Init(spec->PlayersAtStartOfGame[1]);
    });
    // Giving up falls between 11.0 and 11.5 s. Spread over 111 polls, that is about a tenth of a
    // second for each.
    peers->RunFor(11.0);
    EXPECT_TRUE(bob.link->leaves.empty());
    peers->RunFor(0.5);
    EXPECT_EQ(player->HandshakePolls(), 111);
    EXPECT_EQ(bob.link->leaves, std::vector<DCReason>{DCReason::RegisterTimeout});
    EXPECT_TRUE(Logged("[5s] No valid gamestate received from host yet!"));
    EXPECT_TRUE(Logged("[10s] No valid gamestate received from host yet!"));
    EXPECT_TRUE(Logged("Giving up on connection attempt since we received no gamestate from host!"));
    EXPECT_TRUE(SentWithHeader(peers->relay, 12).empty());
    bob.With([&] {
        // The player was created with a reference to the idle manager, so it is destroyed first.
        platform::SceneObject::DestroyImmediate(&player->Object());
        platform::SceneObject::DestroyImmediate(idle);
    });
}

TEST_F(RoundStateTest, CutoffFiresOnceOnTheHostAfterTimerAndGrace) {
    StartPlaying({"ann", "bob"}, {.playSeconds = 10, .playGrace = 3.0f});
    auto& ann = Rm("ann");
    // The cutoff is due at 10 s of play plus 3 s of grace. At 12.7 s it must still be out, at 13.3
    // s it must have fired.
    peers->RunFor(12.7);
    EXPECT_EQ(ann.playCutoffs, 0);
    peers->RunFor(0.6);
    EXPECT_EQ(ann.playCutoffs, 1);
    // The timer stays expired, so this would catch a cutoff that fires again on later frames.
    peers->RunFor(5.0);
    EXPECT_EQ(ann.playCutoffs, 1);
    EXPECT_EQ(Rm("bob").playCutoffs, 0);  // clients never fire
    // bob moved on through the host's state, not through a cutoff of its own.
    EXPECT_EQ(Rm("bob").SyncedState->Phase, 3);
}

TEST_F(RoundStateTest, CutoffFollowsARestartedTimerAndWaitsOutAPause) {
    StartPlaying({"ann", "bob"}, {.playSeconds = 10, .playGrace = 3.0f});
    auto& ann = Rm("ann");
    peers->RunFor(5.0);
    // The first timer would bring its cutoff 8 s from here. A cutoff still tied to it would have
    // fired before the first check below, which comes after 12.7 s of game time.
    peers->Peer("ann").With([&] { ann.StartPlayPhase(); });  // same phase, a new timer
    auto pause = [&](bool paused) {
        peers->Peer("ann").match.Pause().SetPauseLocally(paused, true, PauseReason::User, true, true);
    };
    peers->RunFor(4.0);
    pause(true);
    // 4 s of play and this pause make 14 s, more than the 13 s until the cutoff, so one that
    // counted paused time would fire here.
    peers->RunFor(10.0);
    pause(false);
    peers->RunFor(8.7);  // 12.7 s of unpaused game time on the new timer
    EXPECT_EQ(ann.playCutoffs, 0);
    peers->RunFor(0.6);
    EXPECT_EQ(ann.playCutoffs, 1);
}

TEST_F(RoundStateTest, ExpiredCutoffFiresOnceAfterPromotionAndItsGrace) {
    StartPlaying({"ann", "bob", "cat"}, {.playSeconds = 10, .playGrace = 3.0f});
    peers->RunFor(9.0);
    // bob remains a client after this, until SetHost names it below.
    peers->relay.Leave("ann", DCReason::UserCancelled);
    peers->RunFor(11.0);  // bob's timer ran out 10 s ago while it was not host
    auto& bob = Rm("bob");
    EXPECT_EQ(bob.playCutoffs, 0);
    peers->relay.SetHost("bob");
    // The expiry is counted anew from the promotion, so about 0.3 s have passed since then, not
    // the 10 s since the timer first ran out.
    peers->RunFor(0.3);
    // The new host's timer expires now, on its own clock; the forced action waits for the grace.
    EXPECT_NEAR(bob.SyncedState->Timer->DistanceToExpiry(), -0.3f, 0.15f);
    EXPECT_EQ(bob.playCutoffs, 0);
    // 0.3 + 2.5 = 2.8 s since the promotion, still inside the grace of 3 s. The next 0.5 s lead
    // past it.
    peers->RunFor(2.5);
    EXPECT_EQ(bob.playCutoffs, 0);
    peers->RunFor(0.5);
    EXPECT_EQ(bob.playCutoffs, 1);
    peers->RunFor(3.0);
    EXPECT_EQ(bob.playCutoffs, 1);
    EXPECT_EQ(Rm("cat").playCutoffs, 0);
    EXPECT_EQ(Rm("cat").SyncedState->Phase, 3);
}

// The box service as the leave prompt sees it: each shown box, its buttons.
struct RecordedBoxes {
    // One entry per box, in the order shown. Prompt and confirm boxes append their key, as in
    // "prompt:ConfirmLeavingGame".
    std::vector<std::string> shown;
    // The buttons: a test presses one by calling it. A new box overwrites just the callbacks it
    // brings, so leave and cancel still belong to the earlier box while a prompt is open.
    std::function<void()> leave, cancel, returnToLobby, accept, decline;
    int closed = 0;

    // The hooks keep a pointer to this object, so it must stay at its address for as long as a box
    // can be shown or closed through them.
    void Install(MatchBoxHooks& boxes) {
        boxes.showLeaveBox = [this](MatchGameMode, std::function<void()> onLeave, std::function<void()> onCancel) {
            shown.push_back("leave");
            leave = std::move(onLeave);
            cancel = std::move(onCancel);
            return CloseMatchBox([this] { ++closed; });
        };
        boxes.showLeaveReturnLobbyBox = [this](MatchGameMode, std::function<void()> onLeave,
                                               std::function<void()> onCancel, std::function<void()> onReturn) {
            shown.push_back("leave-return");
            leave = std::move(onLeave);
            cancel = std::move(onCancel);
            returnToLobby = std::move(onReturn);
            return CloseMatchBox([this] { ++closed; });
        };
        // Builds the hook for both kinds of prompt. The name is held as a plain pointer that
        // outlives this call, so it must be a string literal or live as long.
        auto prompt = [this](const char* name) {
            return [this, name](std::string_view key, std::function<void()> onAccept, std::function<void()> onDecline) {
                shown.push_back(std::string(name) + ":" + std::string(key));
                accept = std::move(onAccept);
                decline = std::move(onDecline);
                return CloseMatchBox([this] { ++closed; });
            };
        };
        boxes.showPromptBox = prompt("prompt");
        boxes.showConfirmLeaveBox = prompt("confirm");
    }
};

TEST_F(RoundStateTest, LeavePromptFrameRuleAndDecline) {
    StartPlaying({"ann", "bob"});
    auto& bob = peers->Peer("bob");
    RecordedBoxes boxes;
    boxes.Install(bob.match.Round().hooks.boxes);
    auto& rm = Rm("bob");
    bob.With([&] {
        rm.ToggleDcPrompt();
        rm.ToggleDcPrompt();  // open already: nothing
        ASSERT_EQ(boxes.shown, std::vector<std::string>{"leave"});
        boxes.cancel();
        rm.ToggleDcPrompt();  // the key press that closed it: not reopened in this frame
        EXPECT_EQ(boxes.shown.size(), 1U);
    });
    // The rule against reopening covers a single frame, so the next toggle shows the box again.
    peers->Frame();
    bob.With([&] {
        rm.ToggleDcPrompt();
        ASSERT_EQ(boxes.shown.size(), 2U);
        // Pressing leave does not leave yet: it opens a second box that asks for confirmation, and
        // declining that one leads back to the first.
        boxes.leave();
        EXPECT_EQ(boxes.shown.back(), "prompt:ConfirmLeavingGame");
        boxes.decline();
        EXPECT_EQ(boxes.shown.back(), "leave");  // the first box is back
        EXPECT_TRUE(static_cast<bool>(rm.CancelExitPrompt));
    });
    // The announcement went out with Prepare true, then false.
    const auto announcements = SentWithHeader(peers->relay, 41);
    // Counts the whole traffic of the test, including the box that was opened and cancelled at the
    // start.
    ASSERT_EQ(announcements.size(), 2U);
    // After the header come the field tag 0x08 (field 1, varint) and the value 1 for true.
    EXPECT_EQ(announcements[0]->payload, (std::vector<std::uint8_t>{41, 0x08, 0x01}));
    // False is the default value and is left out of the encoding, so the header stands alone.
    EXPECT_EQ(announcements[1]->payload, (std::vector<std::uint8_t>{41}));
    EXPECT_TRUE(bob.link->leaves.empty());
}

TEST_F(RoundStateTest, HostPromptReturnsEveryoneToTheLobby) {
    StartPlaying({"ann", "bob"});
    auto& ann = peers->Peer("ann");
    RecordedBoxes boxes;
    boxes.Install(ann.match.Round().hooks.boxes);
    ann.With([&] {
        Rm("ann").ToggleDcPrompt();
        // The host gets a box with a third button, where a client is shown the plain "leave" box.
        ASSERT_EQ(boxes.shown, std::vector<std::string>{"leave-return"});
        // Takes effect without a confirmation: no accept is called before the lobby loads are
        // checked.
        boxes.returnToLobby();
    });
    peers->RunFor(0.3);
    for (const std::string id : {"ann", "bob"}) {
        EXPECT_GE(peers->Peer(id).lobbyLoads, 1) << id;
        ASSERT_FALSE(peers->Peer(id).lobbySpecs.empty()) << id;
        EXPECT_FALSE(peers->Peer(id).lobbySpecs.back()->InMatch) << id;
    }
}

TEST_F(RoundStateTest, OnlyTheHostKicks) {
    StartPlaying({"ann", "bob", "cat"});
    // Each peer has its own player objects, so this is a kick tried on a client. It must change
    // neither bob's state nor the relay.
    peers->Peer("bob").With([&] { Rm("bob").SpawnedPlayersById.at("bob")->KickAction("cat"); });
    peers->RunFor(0.3);
    EXPECT_FALSE(Rm("bob").SyncedState->BootedPlayerIds.contains("cat"));
    EXPECT_TRUE(peers->relay.Find("cat") != nullptr);
    peers->Peer("ann").With([&] { Rm("ann").SpawnedPlayersById.at("ann")->KickAction("cat"); });
    peers->RunFor(0.3);
    EXPECT_TRUE(Rm("ann").SyncedState->BootedPlayerIds.contains("cat"));
    // bob learns of the boot from the host's broadcast, hence the 0.3 s before the check.
    EXPECT_TRUE(Rm("bob").SyncedState->BootedPlayerIds.contains("cat"));
    EXPECT_EQ(peers->relay.Find("cat"), nullptr);
    // A kick is also recorded as a ban in the game spec, separate from the booted ids of the round
    // state.
    EXPECT_TRUE(Rm("ann").SyncController->GameSpec->BannedPlayerIds.contains("cat"));
}

// Starts with the number, so different numbers give different words, and fills up to at least 94
// bytes: 7 gives 1 + 47 * 2 = 95 bytes, 12 gives 2 + 46 * 2 = 94.
std::string Guess(int i) {
    // Two bytes per letter: the worst case for the message size.
    std::string word = std::to_string(i);
    while (word.size() < 94) word += "\xC3\xBC";
    return word;
}

TEST_F(RoundStateTest, LargeChainStoreReachesARejoinerInParts) {
    StartPlaying({"ann", "bob"});
    auto& host = peers->Peer("ann");
    auto& rejoiner = peers->Peer("bob");
    GameChainLookup& chains = host.match.Chains();
    // 5 rounds with 16 starters make 80 chains. Each holds the picked word and 16 further entries,
    // 17 in all.
    for (std::uint32_t round = 1; round <= 5; ++round) {
        for (int p = 0; p < 16; ++p) {
            const auto starter = static_cast<std::uint8_t>(p);
            chains.CreateNewChainForPlayerIdx(starter, round, std::make_shared<GameChainStartPickedWord>(Guess(p)));
            for (int s = 1; s < 17; ++s) {
                // The chain passes round the table: with starter 15, step 3 belongs to (15 + 3) %
                // 16 = 2, and step 16 comes back to the starter.
                const auto author = static_cast<std::uint8_t>((p + s) % 16);
                // Odd steps are drawings and even steps are words, so a drawing follows the picked
                // word.
                if (s % 2 == 1) {
                    // Step numbers stay below 100, so ids do not collide within a round: starter 3
                    // at step 5 gives -1000305. The same ids come back in the other rounds.
                    chains.AddAtEndOfChainByPlayerIdx(starter, round,
                                                      std::make_shared<GameDrawing>(author, -1000000 - p * 100 - s));
                } else {
                    chains.AddAtEndOfChainByPlayerIdx(starter, round, std::make_shared<GameWord>(author, Guess(s)));
                }
            }
        }
    }
    Bytes whole;
    PartyPayload::TryGetMsgAsBytes(*chains.ExportState(), whole);
    // Without this premise the check for several parts would prove nothing.
    ASSERT_GT(whole.size(), static_cast<std::size_t>(SyncController::MaxMessageSize));  // one message cannot carry it

    // Puts bob in the position of a rejoiner that still waits for the chains, so that the end of
    // the task can be observed.
    rejoiner.match.Round().restorationTasks = {RestorationTasks::GameChain};
    host.With([&] { Rm("ann").SyncWholeGameChain(*host.link->GetPlayerFromUserId("bob")); });
    const auto parts = SentWithHeader(peers->relay, 96);
    ASSERT_GE(parts.size(), 2U);
    for (const auto* part : parts) {
        EXPECT_LT(part->payload.size(), static_cast<std::size_t>(SyncController::MaxMessageSize));
        EXPECT_EQ(part->to, std::vector<std::string>{"bob"});
    }
    // The newest round comes first.
    CommonGameModeMessages::GameChainState first;
    // The payload starts with the header byte, which DecodeBody does not expect.
    ASSERT_TRUE(first.DecodeBody(std::span<const std::uint8_t>(parts[0]->payload).subspan(1)).Ok());
    EXPECT_EQ(first.GameChainByIdx.begin()->first.MajorRound, 5U);

    peers->Frame();
    EXPECT_FALSE(rejoiner.match.Round().restorationTasks.contains(RestorationTasks::GameChain));
    // The remaining time lets the parts still under way arrive before the two stores are compared.
    peers->RunFor(0.2);
    GameChainLookup& mirrored = rejoiner.match.Chains();
    EXPECT_EQ(mirrored.ChainCount(), 80U);
    Bytes copy;
    PartyPayload::TryGetMsgAsBytes(*mirrored.ExportState(), copy);
    Bytes original;
    PartyPayload::TryGetMsgAsBytes(*chains.ExportState(), original);
    // Compares the sizes and not the bytes, so the check does not depend on the order of the
    // chains in the export.
    EXPECT_EQ(copy.size(), original.size());
    EXPECT_EQ(mirrored.GetChainLengthByPlayerIdx(15, 3), 17);
}

// Builds a drawing from its measures. FinalHash is not set here, so a test that needs one sets it
// afterwards.
std::shared_ptr<VectorDrawingContainer> DrawingWith(std::int32_t id, int lines, int pointsPerLine) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = id;
    std::vector<LineInformation> strokes(static_cast<std::size_t>(lines));
    for (int l = 0; l < lines; ++l) {
        // Stroke idents count from 1, while the index counts from 0.
        strokes[l].Ident = l + 1;
        // Each stroke is shifted by its index, so no two are alike: stroke index 1, point 4 lies
        // at about (1.004, 0.504).
        for (int p = 0; p < pointsPerLine; ++p) strokes[l].Points.emplace_back(0.001f * p + l, 0.5f + 0.001f * p);
    }
    drawing->SetLines(std::move(strokes));
    return drawing;
}

TEST_F(RoundStateTest, DrawingResyncSendsWhatTheRejoinerLacks) {
    StartPlaying({"ann", "bob"});
    auto& host = peers->Peer("ann");
    auto same = DrawingWith(1, 2, 5);
    auto changed = DrawingWith(2, 2, 5);  // FinalHash 0, another version at bob
    auto huge = DrawingWith(3, 40, 400);  // its whole record would not fit in a message
    // Set after the strokes are in place. This is the value that goes out behind the strokes and
    // that the second resync compares.
    huge->FinalHash = 1234;
    for (const auto& d : {same, changed, huge}) host.client.Drawings().Upsert(d);
    // What bob claims to hold, written by hand: drawing 1 with a matching hash, drawing 2 with a
    // hash that is off by one, and no entry for drawing 3.
    auto held = std::make_shared<CommonGameModeMessages::DrawingLookupState>();
    held->IdToHash.insert_or_assign(1, same->Hash());
    held->IdToHash.insert_or_assign(2, changed->Hash() + 1);
    // Remembers where the traffic stands, so that messages from the start of the match are not
    // counted.
    const std::size_t before = peers->relay.traffic.size();
    host.With([&] {
        Rm("ann").SyncSharedDrawingLookup(DrawingLookupSyncRequest{*host.link->GetPlayerFromUserId("bob"), held});
    });
    std::vector<int> headers;
    for (std::size_t i = before; i < peers->relay.traffic.size(); ++i) {
        const auto& sent = peers->relay.traffic[i];
        EXPECT_EQ(sent.to, std::vector<std::string>{"bob"});
        EXPECT_LT(sent.payload.size(), static_cast<std::size_t>(SyncController::MaxMessageSize));
        headers.push_back(sent.payload[0]);
    }
    // The changed drawing whole, the huge one stroke by stroke with its final hash after
    // them, and done last.
    EXPECT_EQ(std::count(headers.begin(), headers.end(), 51), 1);
    // One message for each of the 40 strokes.
    EXPECT_EQ(std::count(headers.begin(), headers.end(), 22), 40);
    ASSERT_EQ(std::count(headers.begin(), headers.end(), 27), 1);
    const auto finished = std::find(headers.begin(), headers.end(), 27);
    // Searches from the final hash onward: a stroke behind it would reach bob after the drawing
    // was declared finished.
    EXPECT_EQ(std::find(finished, headers.end(), 22), headers.end());
    EXPECT_EQ(headers.back(), 94);
    // The count includes drawing 3, which bob lacked altogether, not just the one with a differing
    // hash.
    EXPECT_TRUE(Logged("Synced 2 drawing(s) that were a different version from ours!"));
    peers->RunFor(0.3);
    auto mirrored = peers->Peer("bob").client.Drawings().GetDrawing(3);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->NumLines(), 40U);

    // Nothing differs: only the done message.
    held->IdToHash.insert_or_assign(2, changed->Hash());
    // For a drawing with a final hash, that value is the one compared. Drawing 2 has none and goes
    // by Hash() instead.
    held->IdToHash.insert_or_assign(3, huge->FinalHash);
    const std::size_t second = peers->relay.traffic.size();
    host.With([&] {
        Rm("ann").SyncSharedDrawingLookup(DrawingLookupSyncRequest{*host.link->GetPlayerFromUserId("bob"), held});
    });
    // The done message is sent even when there is nothing to transfer, so the rejoiner can end its
    // wait.
    ASSERT_EQ(peers->relay.traffic.size(), second + 1);
    EXPECT_EQ(peers->relay.traffic.back().payload[0], 94);
    EXPECT_TRUE(Logged("[DrawingSync][bob] All drawings are the same version as ours!"));
}

TEST_F(RoundStateTest, ChainRestorationEndsAfterATimeout) {
    StartPlaying({"ann", "bob"});
    auto& bob = peers->Peer("bob");
    bob.match.Round().restorationTasks = {RestorationTasks::GameChain};
    // No chain is sent in this test, so time alone ends the task. The limit lies between 9.5 and
    // 10.5 s.
    peers->RunFor(9.5);
    EXPECT_TRUE(bob.match.Round().restorationTasks.contains(RestorationTasks::GameChain));
    peers->RunFor(1.0);
    EXPECT_FALSE(bob.match.Round().restorationTasks.contains(RestorationTasks::GameChain));
}

TEST_F(RoundStateTest, ResetDataEmptiesEveryStore) {
    StartPlaying({"ann", "bob"});
    auto& bob = peers->Peer("bob");
    int parserResets = 0;
    // Stands for a store outside the round that registers its own reset. The counter shows that
    // the hook runs exactly once per reset.
    bob.match.Round().AddResetHook("accolade parser", [&] { ++parserResets; });
    // From here on each store gets some content, since a reset of empty stores would pass
    // unnoticed.
    bob.match.Pause().SetPauseLocally(true, true, PauseReason::User, false, true);
    bob.match.SyncAccolades().PersistClientData("ann", 1, {});
    bob.match.Chains().CreateNewChainForPlayerIdx(0, 1, std::make_shared<GameChainStartPickedWord>("sun"));
    auto drawing = std::make_shared<VectorDrawingContainer>();
    drawing->DrawingId = 7;
    bob.client.Drawings().Upsert(drawing);
    bob.match.Round().isDisconnected = true;
    bob.match.Round().restorationTasks = {RestorationTasks::GameChain};
    bob.match.FocusLosses().FocusLostCounter = 3;
    // Runs in bob's context, as the other calls on a peer do.
    bob.With([&] { LeaveGameHelper::ResetData(bob.match); });
    EXPECT_EQ(bob.match.Chains().ChainCount(), 0U);
    EXPECT_EQ(bob.client.Drawings().Count(), 0U);
    EXPECT_FALSE(bob.match.Round().isDisconnected);
    EXPECT_TRUE(bob.match.Round().restorationTasks.empty());
    EXPECT_EQ(bob.match.FocusLosses().FocusLostCounter, 0);
    EXPECT_EQ(parserResets, 1);
    EXPECT_TRUE(bob.match.Pause().PauseReasons().empty());
    // Checked apart from the pause reasons: emptying the list alone would not prove that time runs
    // at normal speed again.
    EXPECT_DOUBLE_EQ(bob.runtime.TimeScale(), 1.0);
    EXPECT_TRUE(bob.match.SyncAccolades().GetDataForPlayer("ann").DataPerDrawing.empty());
    EXPECT_TRUE(Logged("Clearing temporary data ..."));
}

}  // namespace
}  // namespace scrivora
