// The match pause: reasons, the time scale, the block screens and the change event on
// one peer, and the host's sends reaching every peer of a harness match.
#include <gtest/gtest.h>

#include "match/tests/HarnessTestFixture.h"
#include "platform/runtime/ManualClock.h"

namespace scrivora {
namespace {

using namespace match_test;

TEST(GamePauseLocal, ReasonsEventAndBlockScreens) {
    platform::Runtime runtime(platform::RuntimeConfig{}, std::make_shared<platform::ManualClock>());
    GamePause pause;
    pause.AttachRuntime(&runtime);
    std::vector<bool> changes;
    pause.OnPauseStateChanged.Subscribe([&](bool paused) { changes.push_back(paused); });

    // The host pauses; then the reconnect wait without visuals keeps the block screen.
    pause.SetPauseLocally(true, true, PauseReason::User, true, true);
    EXPECT_TRUE(pause.Paused());
    EXPECT_DOUBLE_EQ(runtime.TimeScale(), 0.0);
    EXPECT_TRUE(pause.BlockScreenHostShown());
    EXPECT_FALSE(pause.BlockScreenClientShown());
    pause.SetPauseLocally(true, false, PauseReason::Reconnect, true, true);
    EXPECT_TRUE(pause.BlockScreenHostShown());
    EXPECT_EQ(changes, std::vector<bool>{true});  // two reasons, one change
    // Removing one reason leaves the pause; removing an absent one changes nothing.
    pause.SetPauseLocally(false, true, PauseReason::Reconnect, true, true);
    pause.SetPauseLocally(false, true, PauseReason::Reconnect, true, true);
    EXPECT_TRUE(pause.IsPausedDueTo(PauseReason::User));
    EXPECT_TRUE(pause.Paused());
    // A host whose connection is down sees the client's screen.
    pause.SetPauseLocally(true, true, PauseReason::User, true, false);
    EXPECT_FALSE(pause.BlockScreenHostShown());
    EXPECT_TRUE(pause.BlockScreenClientShown());
    pause.SetPauseLocally(false, true, PauseReason::User, true, true);
    EXPECT_FALSE(pause.Paused());
    EXPECT_DOUBLE_EQ(runtime.TimeScale(), 1.0);
    EXPECT_FALSE(pause.BlockScreenClientShown());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Leaving the match clears everything and raises nothing.
    pause.SetPauseLocally(true, true, PauseReason::Reconnect, false, true);
    pause.HandleLeavingGame();
    EXPECT_FALSE(pause.Paused());
    EXPECT_TRUE(pause.PauseReasons().empty());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

using GamePauseTest = HarnessTest;

TEST_F(GamePauseTest, HostPauseStopsEveryPeersTimerAndOnlyTheHostCanPause) {
    StartPlaying({"ann", "bob", "cat"});
    // A client's press sends nothing.
    const auto before = SentWithHeader(peers->relay, 38).size();
    peers->Peer("bob").With(
        [&] { peers->Peer("bob").match.Pause().PauseForEveryone(*Rm("bob").SyncController, &Rm("bob")); });
    peers->RunFor(0.3);
    EXPECT_EQ(SentWithHeader(peers->relay, 38).size(), before);
    EXPECT_FALSE(peers->Peer("bob").match.Pause().Paused());

    peers->Peer("ann").With(
        [&] { peers->Peer("ann").match.Pause().PauseForEveryone(*Rm("ann").SyncController, &Rm("ann")); });
    peers->RunFor(0.3);
    std::vector<std::int32_t> elapsed;
    for (const auto& id : ids) {
        EXPECT_TRUE(peers->Peer(id).match.Pause().IsPausedDueTo(PauseReason::User)) << id;
        EXPECT_DOUBLE_EQ(peers->Peer(id).runtime.TimeScale(), 0.0) << id;
        elapsed.push_back(Rm(id).SyncedState->Timer->ElapsedGametimeInMs);
    }
    EXPECT_TRUE(peers->Peer("ann").match.Pause().BlockScreenHostShown());
    EXPECT_TRUE(peers->Peer("bob").match.Pause().BlockScreenClientShown());
    peers->RunFor(5.0);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Rm(ids[i]).SyncedState->Timer->ElapsedGametimeInMs, elapsed[i]) << ids[i];

    peers->Peer("ann").With(
        [&] { peers->Peer("ann").match.Pause().ResumeForEveryone(*Rm("ann").SyncController, &Rm("ann")); });
    peers->RunFor(1.0);
    for (const auto& id : ids) EXPECT_FALSE(peers->Peer(id).match.Pause().Paused()) << id;
    EXPECT_GT(Rm("ann").SyncedState->Timer->ElapsedGametimeInMs, elapsed[0]);
}

// The parsers' entry from a round manager: its settings, spawned players and booted ids,
// and the client's stores.
TEST_F(GamePauseTest, AccoladeEvaluationReadsTheRoundManager) {
    StartPlaying({"ann", "bob"});
    auto& ann = peers->Peer("ann");
    ann.With([&] {
        std::vector<AccoladeInfo> infos{AccoladeInfo(AccoladeEnum::Draw_Undo_None_TotalGame)};
        infos[0].Rarity = AccoladeRarity::Common;
        ann.match.Accolades().InitStaticAccoladeDict(&infos);
        ann.match.MLAccolades().PersistClientData("bob", 1, {});
        auto undoNone = [&] {
            ann.match.AccoladeCandidates().ConfigureForNewGame({"ann", "bob"});
            ann.match.MLAccolades().EvaluateDataOnGameEnd(Rm("ann"));
            const auto* bob = ann.match.AccoladeCandidates().AwardedToPlayerId().find_value("bob");
            return bob != nullptr && !bob->empty() && bob->front().Accolade == AccoladeEnum::Draw_Undo_None_TotalGame;
        };
        EXPECT_TRUE(undoNone());
        // Invisible strokes in the match's settings: no undo or erase accolades.
        Rm("ann").SyncController->GameSpec->BrushOptions.StrokeMode = GameSpecialMode::Invisible;
        EXPECT_FALSE(undoNone());
        const auto view = AccoladeMatchView::Of(Rm("ann"));
        EXPECT_EQ(view.spawnedPlayers.size(), 2U);
        EXPECT_EQ(view.PlayerIndexToId(Rm("ann").SpawnedPlayersById.at("bob")->PlayerIndex), "bob");
    });
}

}  // namespace
}  // namespace scrivora
