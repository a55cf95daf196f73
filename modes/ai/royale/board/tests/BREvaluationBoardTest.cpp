// BR: battle royale. Tests the evaluation board over a finale: hidden at first, own and best shown,
// nicks without markup.
#include <gtest/gtest.h>

#include "modes/ai/royale/board/BREvaluationBoard.h"
#include "modes/ai/royale/board/tests/FinaleRig.h"
#include "ui/anim/ScaleAnimation.h"
#include "ui/progress/ComplexProgressBar.h"

namespace scrivora {
namespace {

using finale_test::Entry;
using finale_test::FinaleRig;

// Builds a board with every hook filled and keeps what the hooks report. The hooks capture `this`,
// so a rig must stay where it was built and must not be copied or moved.
struct BoardRig : FinaleRig {
    std::vector<std::size_t> spawned;
    int menuLoads = 0;
    BREvaluationBoard* board = nullptr;

    BoardRig() {
        BRBoardHooks hooks;
        hooks.localisedLabel = [](int label) { return "L" + std::to_string(label); };
        // The place that EliminatedPlayerPlacement expects for a player whose rank is below 1.
        hooks.startPlayers = [] { return 16; };
        // Leaves the list as it is and notes only its length, one entry for each panel filled with
        // a non-empty drawing.
        hooks.spawnStrokes = [this](platform::SceneObject&, std::vector<LineInformation>& lines) {
            spawned.push_back(lines.size());
        };
        hooks.loadMenu = [this] { ++menuLoads; };
        board = &BuildEvaluationBoard(*root, services, std::move(hooks));
        Frames(1);
    }
    BREvaluationPanel& Small() { return *board->SmallPanel.Get(); }
    BREvaluationPanel& Big() { return *board->BigPanel.Get(); }
    std::string BigInfo() { return board->BigInfo.Get()->Text(); }
    std::string SmallInfo() { return board->SmallInfo.Get()->Text(); }
    static bool Active(const platform::Handle<platform::SceneObject>& o) { return o.Get()->ActiveSelf(); }
    // Reads the animation's state and not the size on screen, so the answer does not depend on how
    // far the scaling has got.
    static bool IsBig(BREvaluationPanel& panel) { return !panel.Scale.Get()->DefaultSmall; }
};

TEST(BREvaluationBoard, StartsHiddenAndPublished) {
    BoardRig rig;
    EXPECT_EQ(BREvaluationBoard::Instance(), rig.board);
    EXPECT_FALSE(rig.board->Object().ActiveSelf());
    EXPECT_FALSE(rig.board->QuitButton.Get()->ActiveSelf());
    // Set returns on null entries before it activates the board, so the board must still be hidden
    // afterwards.
    rig.board->Set(EvalStatus::Accepted, nullptr, nullptr, 1, 0);
    EXPECT_FALSE(rig.board->Object().ActiveSelf());
    rig.board->EnableQuitButton();
    // ActiveSelf is the button's own flag, which is why it can be true while the board around it
    // is still hidden.
    EXPECT_TRUE(rig.board->QuitButton.Get()->ActiveSelf());
    rig.board->Quit();
    EXPECT_EQ(rig.menuSounds, std::vector<std::string>{"back"});
    EXPECT_EQ(rig.menuLoads, 1);
}

TEST(BREvaluationBoard, PassedRoundShowsOwnAndBest) {
    BoardRig rig;
    // After the name come rank, points, guessed label and confidence. The labels 7 and 9 differ so
    // that a mix-up of the panels would show in the guesses.
    auto self = Entry("me", 0, 0, 7, 0.4f);
    self.PlayerName = "<b>me</b>";
    const auto best = Entry("best", 0, 0, 9, 0.9f);
    rig.board->Set(EvalStatus::Accepted, &self, &best, 3, 5);
    EXPECT_TRUE(rig.board->Object().ActiveSelf());
    EXPECT_TRUE(rig.Small().Object().ActiveSelf());
    EXPECT_EQ(rig.Small().ShownStatus(), EvalStatus::Accepted);
    EXPECT_EQ(rig.Big().ShownStatus(), EvalStatus::Lead);
    EXPECT_EQ(rig.Small().Guess.Get()->Text(), "L7!");
    EXPECT_EQ(rig.Big().Guess.Get()->Text(), "L9!");
    // The nick's markup never reaches the text raw.
    EXPECT_EQ(rig.Small().Nick.Get()->Text().find("<b>"), std::string::npos);
    // An exact comparison works here because the same float is handed on without arithmetic. The
    // bar's target is read, not the progress shown at this moment.
    EXPECT_EQ(rig.Small().ProgressBar.Get()->Target(), 0.4f);
    EXPECT_EQ(rig.spawned, (std::vector<std::size_t>{1, 1}));
    // The rig notes a sound as name@volume, so this checks kVolume too. A single entry also proves
    // that filling two panels plays one sound only.
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_eval_accept@0.5"});
    EXPECT_EQ(rig.BigInfo(), "GetReadyToDraw");
    EXPECT_EQ(rig.SmallInfo(), "BRPassed{num=3,players=5}");
    auto* badge = rig.Small().EvalStatusBobble.Get();
    EXPECT_TRUE(BoardRig::Active(badge->AcceptBobb));
    EXPECT_FALSE(BoardRig::Active(badge->LeaderBobb));
    EXPECT_FALSE(BoardRig::Active(badge->LossBob));
    // The row of round results belongs to the finale and must stay off in a normal round.
    EXPECT_FALSE(BoardRig::Active(badge->FinalEval));
    EXPECT_EQ(rig.Small().DrawHostBorder.Get()->color, rig.Small().AcceptedColor);
    EXPECT_EQ(rig.Big().DrawHostBorder.Get()->color, rig.Big().LeadColor);
}

TEST(BREvaluationBoard, OwnEntryIsTheBestInAWarmUpRound) {
    BoardRig rig;
    const auto self = Entry("me");
    // One entry serves as both self and best, so the player ids match and the small panel is
    // hidden after it was filled. An elim of 0 selects the warm-up text.
    rig.board->Set(EvalStatus::Lead, &self, &self, 1, 0);
    EXPECT_FALSE(rig.Small().Object().ActiveSelf());
    EXPECT_TRUE(rig.Big().Object().ActiveSelf());
    EXPECT_EQ(rig.Big().ShownStatus(), EvalStatus::Lead);
    EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_eval_win@0.5"});
    EXPECT_EQ(rig.BigInfo(), "GetReadyToDraw");
    EXPECT_EQ(rig.SmallInfo(), "BRWarmup");
}

TEST(BREvaluationBoard, EliminatedPlayerPlacement) {
    struct Case {
        std::int8_t rank;
        const char* place;
    };
    // Rank 1 is the lowest that is shown as it is. 0 and -3 lie below it and take the 16 starters
    // from the hook.
    for (const Case c : {Case{5, "5"}, Case{1, "1"}, Case{0, "16"}, Case{-3, "16"}}) {
        // A new rig for each case, so the list of sounds holds only the one of this case.
        BoardRig rig;
        const auto self = Entry("me", c.rank, 42);
        const auto best = Entry("best");
        rig.board->Set(EvalStatus::Lost, &self, &best, 4, 2);
        EXPECT_EQ(rig.sounds, std::vector<std::string>{"br_eval_fail@0.5"});
        // The arguments are expected in the order of their names, points before rank, although Set
        // passes rank first. The rank is cast for the message because an int8_t would be printed
        // as a character.
        EXPECT_EQ(rig.BigInfo(), std::string("BRPlacedPoints{points=42,rank=") + c.place + "}") << int(c.rank);
        EXPECT_EQ(rig.SmallInfo(), "BREliminated{num=4}");
        EXPECT_EQ(rig.Small().ShownStatus(), EvalStatus::Lost);
        EXPECT_EQ(rig.Small().BG.Get()->GetSprite(), rig.Small().LostBG);
    }
}

// Runs a finale and records, per round, which panel was enlarged and the sounds so far.
struct FinaleRun {
    std::vector<std::string> enlarged;
    std::vector<std::string> info;
    std::vector<std::vector<EvalStatus>> ownBadge;
    int done = 0;
};

FinaleRun RunFinale(BoardRig& rig, const std::vector<bool>& wins, std::size_t labels, std::size_t entries) {
    FinaleRun run;
    std::vector<BRMLPlayerInfoWithDrawing> self, other;
    for (std::size_t i = 0; i < entries; ++i) {
        // Own guesses start at 10, the opponent's at 20 and the history at 30, so a label in a
        // text tells which list it came from.
        self.push_back(Entry("me", 0, 0, std::int16_t(10 + i)));
        other.push_back(Entry("op", 0, 0, std::int16_t(20 + i)));
    }
    std::vector<std::int16_t> history;
    for (std::size_t i = 0; i < labels; ++i) history.push_back(std::int16_t(30 + i));
    rig.board->DisplayFinale(self, other, wins, history, [&run] { ++run.done; });
    // 0.1 s into each round: the enlarged panel is the round's winner.
    for (std::size_t i = 0; i < std::min({wins.size(), labels, entries}); ++i) {
        rig.Seconds(0.35);
        run.enlarged.push_back(BoardRig::IsBig(rig.Small()) ? "small" : BoardRig::IsBig(rig.Big()) ? "big" : "none");
        run.info.push_back(rig.BigInfo() + " " + rig.SmallInfo());
        // Together with the 0.35 seconds above this makes the 5 seconds of one round, so each pass
        // looks at the same moment of its round, well within the 4.3 seconds of show time.
        rig.Seconds(4.65);
    }
    rig.Seconds(0.1);  // the last gap ends; the closing sound plays
    return run;
}

TEST(BREvaluationBoard, FinaleWonTwoOfThree) {
    BoardRig rig;
    const FinaleRun run = RunFinale(rig, {true, false, true}, 3, 3);
    EXPECT_EQ(run.enlarged, (std::vector<std::string>{"small", "big", "small"}));
    // Label 31 is the second entry of the history, and the round is counted from 1.
    EXPECT_EQ(run.info[1], "L31 Round{round=2,totalRoundCount=3}");
    // Rounds won use the accept sound at 0.5. Only the closing sound is the win sound, at 0.6.
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"br_eval_accept@0.5", "br_eval_fail@0.5", "br_eval_accept@0.5",
                                                    "br_eval_win@0.6"}));
    EXPECT_TRUE(rig.board->HasWon());
    // Only about 0.1 of the closing 0.75 seconds has passed, so the callback must still be
    // waiting. Another 0.8 seconds goes past the end.
    EXPECT_EQ(run.done, 0);
    rig.Seconds(0.8);
    EXPECT_EQ(run.done, 1);
    EXPECT_FALSE(rig.board->Object().ActiveSelf());
    // The own badge shows won, lost, won; the panel takes the latest decided status.
    auto* badge = rig.Small().EvalStatusBobble.Get();
    EXPECT_TRUE(BoardRig::Active(badge->FinalEval));
    EXPECT_EQ(badge->FinalBobbs[0].Get()->GetSprite(), badge->FinalWinSprite);
    EXPECT_EQ(badge->FinalBobbs[1].Get()->GetSprite(), badge->FinalLossSprite);
    EXPECT_EQ(badge->FinalBobbs[2].Get()->GetSprite(), badge->FinalWinSprite);
    EXPECT_EQ(rig.Small().ShownStatus(), EvalStatus::Lead);
    // The opponent's list is the mirror of the own one, so its last round is a loss.
    EXPECT_EQ(rig.Big().ShownStatus(), EvalStatus::Lost);
}

TEST(BREvaluationBoard, FinaleOutcomes) {
    {
        // Two wins are enough without a third round, since REQ_WINS_BRML is 2.
        BoardRig rig;
        RunFinale(rig, {true, true}, 2, 2);
        EXPECT_EQ(rig.sounds.back(), "br_eval_win@0.6");
    }
    {
        BoardRig rig;
        // One win in three rounds stays below the two needed, so the finale closes with the final
        // fail sound.
        const FinaleRun run = RunFinale(rig, {false, true, false}, 3, 3);
        EXPECT_EQ(run.enlarged, (std::vector<std::string>{"big", "small", "big"}));
        EXPECT_EQ(rig.sounds.back(), "br_eval_final_fail@0.6");
        EXPECT_FALSE(rig.board->HasWon());
    }
}

TEST(BREvaluationBoard, FinaleBadgeKeepsRoundsToCome) {
    BoardRig rig;
    auto* badge = rig.Small().EvalStatusBobble.Get();
    // Taken before the finale starts, to tell an image that was never touched from one set to a
    // win or loss sprite.
    const auto initial = badge->FinalBobbs[1].Get()->GetSprite();
    std::vector<BRMLPlayerInfoWithDrawing> self{Entry("me"), Entry("me"), Entry("me")}, other = self;
    int done = 0;
    // Calls the board directly, because RunFinale would play all rounds and this test has to look
    // during the first.
    rig.board->DisplayFinale(self, other, {false, true, true}, {1, 2, 3}, [&] { ++done; });
    // One second lies within the first round's 4.3 seconds, so only round one is decided.
    rig.Seconds(1);
    EXPECT_EQ(badge->FinalBobbs[0].Get()->GetSprite(), badge->FinalLossSprite);
    EXPECT_EQ(badge->FinalBobbs[1].Get()->GetSprite(), initial);
    EXPECT_EQ(badge->FinalBobbs[2].Get()->GetSprite(), initial);
    // The two undecided rounds behind it do not hide the loss: the panel takes the last status
    // that is not Accepted.
    EXPECT_EQ(rig.Small().ShownStatus(), EvalStatus::Lost);
}

TEST(BREvaluationBoard, ShortListsLimitTheRoundsShown) {
    BoardRig rig;
    // Three wins listed but only two labels and entries: two rounds play, then the finale ends.
    const FinaleRun run = RunFinale(rig, {true, true, false}, 2, 2);
    EXPECT_EQ(run.enlarged.size(), 2u);
    // Two rounds take 10 seconds and the end 0.75. RunFinale stops at about 10.1, so 0.8 more is
    // enough for the callback.
    rig.Seconds(0.8);
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(rig.sounds.back(), "br_eval_win@0.6");
}

}  // namespace
}  // namespace scrivora
