// The Chain drawing and guessing screens on screen, driven by scripted input: strokes
// dragged on the canvas stream to the others and show on another client's guessing
// screen, an undo takes them away there too, the countdown submits the drawing, drawing
// waits for the get-ready sequence; a guess sent with Enter, sanitised, never from the
// chat, an empty guess only after confirmation, and the countdown sending without asking.
// References in modes/chain/tests/data.
#include <gtest/gtest.h>

#include "match/prompts/MatchScreenCaches.h"
#include "modes/chain/tests/screen/ChainTurnScreenRig.h"

namespace scrivora::chain_test {
namespace {

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/chain/tests/data", actual, name);
}

TEST(ChainTurnScreen, StrokesReachTheOthersAndAnUndoTakesThemAway) {
    ChainTurnScreenRig rig;
    rig.HeaderAt(0);
    IChainDrawModule& draw = rig.screens.draw->Screen();
    draw.SetActive("lighthouse", SyncedTimerState(30, 0), false, true, true);
    rig.Run();
    EXPECT_TRUE(draw.IsShowing());
    EXPECT_EQ(rig.header->ActiveDrawBubble()->WordToDraw.Get()->Text(), "lighthouse");
    EXPECT_EQ(rig.songs, (std::vector<std::string>{"ChainDraw"}));

    rig.DragOnCanvas({-300, -100}, {200, 150});
    rig.DragOnCanvas({-250, 180}, {300, -200});
    ASSERT_EQ(rig.player.streamed.size(), 2u);
    EXPECT_TRUE(rig.player.streamed[0].IsNormalized);
    EXPECT_TRUE(draw.HoldsOwnLines());
    ExpectScreen(rig.Render(), "chain-draw.png");

    // The undo is told to the others.
    const std::vector<LineInformation> before = rig.player.OthersCopy();
    rig.RunSeconds(0.2);
    rig.screens.draw->Undo(DrawingToolTrigger::Button);
    ASSERT_EQ(rig.player.deleted.size(), 1u);
    EXPECT_EQ(rig.player.deleted[0], rig.player.streamed[1].Ident);
    {
        // Another client guessing this drawing shows both strokes, then loses the undone
        // one. (One event system takes the input at a time: this client lives only here.)
        ChainTurnScreenRig other;
        other.HeaderAt(1);
        other.screens.guess->SetActive(before, SyncedTimerState(30, 0), false, true);
        other.Run();
        EXPECT_EQ(other.screens.guess->ShownStrokes(), 2u);
        other.screens.guess->UpdateDrawing(rig.player.OthersCopy());
        other.Run(1);
        EXPECT_EQ(other.screens.guess->ShownStrokes(), 1u);
    }
    // The redo brings it back for them.
    rig.RunSeconds(0.2);
    rig.screens.draw->Redo(DrawingToolTrigger::Button);
    EXPECT_EQ(rig.player.streamed.size(), 3u);

    // The countdown runs out: the drawing goes to the host once, the turn is over.
    rig.RunSeconds(31, 0.1);
    ASSERT_EQ(rig.player.finalDrawings.size(), 1u);
    EXPECT_EQ(rig.player.finalDrawings[0].size(), 2u);
    EXPECT_TRUE(draw.HasSubmitted());
    EXPECT_FALSE(rig.Named("ChainDraw.Submit").ActiveSelf());
    rig.DragOnCanvas({-100, 0}, {100, 0});
    EXPECT_EQ(rig.player.streamed.size(), 3u);  // a submitted canvas takes no strokes
}

TEST(ChainTurnScreen, DrawingWaitsForTheGetReadySequenceAndTheButtonSubmitsOnce) {
    ChainTurnScreenRig rig;
    rig.HeaderAt(0);
    IChainDrawModule& draw = rig.screens.draw->Screen();
    draw.SetActive("anchor", SyncedTimerState(30, 0), true, true, true);
    rig.Run(1);
    EXPECT_TRUE(rig.screens.getReady->IsActive());
    EXPECT_EQ(rig.screens.getReady->HangingPaperText.Get()->Text(), "Get ready to draw!");
    rig.DragOnCanvas({-100, 0}, {100, 0});
    EXPECT_TRUE(rig.player.streamed.empty());
    rig.RunSeconds(2.9);
    EXPECT_FALSE(rig.screens.getReady->IsActive());
    EXPECT_EQ(rig.songs, (std::vector<std::string>{"stop", "ChainDraw"}));
    rig.DragOnCanvas({-100, 0}, {100, 0});
    EXPECT_EQ(rig.player.streamed.size(), 1u);
    rig.Click("ChainDraw.Submit");
    rig.RunSeconds(31, 0.1);
    EXPECT_EQ(rig.player.finalDrawings.size(), 1u);
    EXPECT_TRUE(draw.HasSubmitted());

    draw.Hide();
    EXPECT_FALSE(draw.IsShowing());
    EXPECT_FALSE(draw.HoldsOwnLines());
    EXPECT_EQ(rig.screens.draw->LastWord, "");
}

struct GuessRig : ChainTurnScreenRig {
    IChainGuessModule& guess = *screens.guess;
    GuessRig() {
        LineInformation stroke;
        stroke.DrawElementType = DrawElementT::Line;
        stroke.Points = {{0.2f, 0.3f}, {0.5f, 0.7f}, {0.8f, 0.4f}};
        stroke.BrushSize = 12;
        stroke.Color = 0x2255cc;
        stroke.Ident = 1;
        stroke.IsNormalized = true;
        stroke.AspectRatio = 16.0f / 9.0f;
        HeaderAt(1);
        guess.SetActive({stroke}, SyncedTimerState(20, 0), false, true);
        Run();
    }
    ChainHeaderBubbleGuess& Bubble() { return *header->ActiveGuessBubble(); }
};

TEST(ChainTurnScreen, AGuessGoesWithEnterSanitisedAndNeverFromTheChat) {
    GuessRig rig;
    EXPECT_TRUE(rig.header->IsGuessInputActiveAndSelected());
    rig.Type(" <b>sun</b>  set ");
    ExpectScreen(rig.Render(), "chain-guess.png");

    bool chatSelected = true;
    rig.context.chat.chatIsSelected = [&] { return chatSelected; };
    rig.screens.guess->UserSubmit();  // Enter in the chat
    EXPECT_TRUE(rig.player.guesses.empty());
    chatSelected = false;
    rig.PressEnter();
    EXPECT_EQ(rig.player.guesses, (std::vector<std::string>{"sun set"}));
    EXPECT_TRUE(rig.guess.HasSubmitted());
    EXPECT_FALSE(rig.Bubble().GuessInput.Get()->Interactable());
    EXPECT_EQ(rig.ready, 1);
    rig.guess.ResendGuessToHost();
    EXPECT_EQ(rig.player.guesses.back(), "sun set (resend)");
    rig.RunSeconds(21, 0.1);  // the countdown sends nothing more
    EXPECT_EQ(rig.player.guesses.size(), 2u);

    // A fresh turn empties the cache: nothing to send again.
    rig.guess.SetActive({}, SyncedTimerState(20, 0), false, true);
    rig.guess.ResendGuessToHost();
    EXPECT_EQ(rig.player.guesses.size(), 2u);
}

TEST(ChainTurnScreen, AnEmptyGuessNeedsConfirmationButNotAtTheEndOfTheCountdown) {
    GuessRig rig;
    rig.Type("  <i></i> ");
    rig.Click("ChainGuess.Submit");
    ASSERT_EQ(rig.boxes, (std::vector<std::string>{"Are you sure you want to submit?"}));
    EXPECT_TRUE(rig.screens.guess->DialogueShowing());
    rig.PressEnter();  // ignored while the box is open
    EXPECT_EQ(rig.boxes.size(), 1u);
    rig.cancelBox();
    EXPECT_TRUE(rig.player.guesses.empty());
    rig.Click("ChainGuess.Submit");  // cancelled: a new submit asks again
    ASSERT_EQ(rig.boxes.size(), 2u);
    rig.acceptBox();
    EXPECT_EQ(rig.player.guesses, (std::vector<std::string>{""}));
    EXPECT_TRUE(rig.guess.HasSubmitted());

    GuessRig timed;
    timed.Type("   ");
    timed.RunSeconds(21, 0.1);
    EXPECT_TRUE(timed.boxes.empty());
    EXPECT_EQ(timed.player.guesses, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace scrivora::chain_test
