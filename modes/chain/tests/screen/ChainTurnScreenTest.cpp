// The Chain drawing and guessing screens on screen, driven by scripted input: strokes
// dragged on the canvas stream to the others and show on another client's guessing
// screen, an undo takes them away there too, the countdown submits the drawing, drawing
// and the submit button wait for the get-ready sequence; a guess sent with Enter,
// sanitised, never from the chat, an empty guess only after confirmation, and the
// countdown sending without asking.
// References in modes/chain/tests/data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing/pixel/PixelArtHost.h"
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
    EXPECT_FALSE(rig.Named("ChainDraw.Submit").ActiveSelf()) << "no empty drawing handed in before drawing begins";
    // A spot of the canvas beside the sheets: shaded while the canvas takes no strokes.
    const auto canvasRed = [&rig] { return rig.Render().Pixel(90, 300)[0]; };
    EXPECT_LT(canvasRed(), 200) << "the canvas looks open while it is closed";
    rig.DragOnCanvas({-100, 0}, {100, 0});
    EXPECT_TRUE(rig.player.streamed.empty());
    rig.RunSeconds(2.9);
    EXPECT_FALSE(rig.screens.getReady->IsActive());
    EXPECT_GT(canvasRed(), 240) << "the canvas stays shaded after it opened";
    EXPECT_TRUE(rig.Named("ChainDraw.Submit").ActiveSelf());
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

// Every press, move and release of a frame is taken in order at its own point: two
// strokes inside one frame stay two, and a fast stroke keeps its press point and the
// path up to its release.
TEST(ChainTurnScreen, EveryPointerEventOfAFrameIsAPointOfItsStroke) {
    ChainTurnScreenRig rig;
    rig.HeaderAt(0);
    rig.screens.draw->Screen().SetActive("zebra", SyncedTimerState(30, 0), false, true, true);
    rig.Run();
    const platform::Vector2 c =
        platform::UiDriver::ScreenCenter(platform::RectTransform::Of(rig.Named("ChainDraw.Canvas")));
    const auto at = [&c](float x, float y) { return platform::Vector2{c.x + x, c.y + y}; };
    // Zigzags, so that the simplification of a finished stroke keeps every corner.
    rig.script.MoveMouse(at(-150, 60)).PressMouse().MoveMouse(at(-100, 90)).MoveMouse(at(-50, 60));
    rig.script.ReleaseMouse().MoveMouse(at(50, -60)).PressMouse().MoveMouse(at(100, -90)).MoveMouse(at(150, -60));
    rig.script.ReleaseMouse().NextFrame();
    rig.Run(2);
    // The fast stroke: pressed and dragged 100 px within one frame, on and released in the next.
    rig.script.MoveMouse(at(-200, 0)).PressMouse().MoveMouse(at(-150, 40)).MoveMouse(at(-100, 0)).NextFrame();
    rig.script.MoveMouse(at(-50, 40)).MoveMouse(at(0, 0)).ReleaseMouse().NextFrame();
    rig.Run(2);

    ASSERT_EQ(rig.player.streamed.size(), 3u);
    // The screen x of each corner, in the streamed records' units: the first corner of
    // the first stroke and its spacing give the scale.
    const auto& first = rig.player.streamed[0].Points;
    ASSERT_EQ(first.size(), 3u);
    const float unit = (first[1].x - first[0].x) / 50;  // per screen pixel
    const auto screenX = [&](const SerializableV2& p) { return -150 + (p.x - first[0].x) / unit; };
    const std::vector<std::vector<float>> corners{{-150, -100, -50}, {50, 100, 150}, {-200, -150, -100, -50, 0}};
    for (std::size_t s = 0; s < corners.size(); ++s) {
        const auto& points = rig.player.streamed[s].Points;
        ASSERT_EQ(points.size(), corners[s].size()) << "stroke " << s;
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(screenX(points[i]), corners[s][i], 1.0f) << "stroke " << s << " point " << i;
    }
}

// A curved stroke: pressed, moved along an arc frame by frame, released.
void ArcOnCanvas(ChainTurnScreenRig& rig, float radius) {
    const platform::Vector2 c =
        platform::UiDriver::ScreenCenter(platform::RectTransform::Of(rig.Named("ChainDraw.Canvas")));
    const auto at = [&](int i) {
        const float a = 3.1415926f * static_cast<float>(i) / 24.0f;
        return platform::Vector2{c.x + radius * std::cos(a), c.y + radius * std::sin(a) * 0.8f};
    };
    rig.script.MoveMouse(at(0)).NextFrame().PressMouse().NextFrame();
    for (int i = 1; i <= 24; ++i) rig.script.MoveMouse(at(i)).NextFrame();
    rig.script.ReleaseMouse().NextFrame();
    rig.Run(2);
}

TEST(ChainTurnScreen, TheCanvasKeepsTheStrokeAsItWasSent) {
    ChainTurnScreenRig rig;
    rig.HeaderAt(0);
    // The player sends only every fourth point and the last, as when a stroke is too
    // large for one message.
    rig.player.fitStroke = [](const LineInformation& line) {
        LineInformation reduced = line;
        reduced.Points.clear();
        for (std::size_t i = 0; i < line.Points.size(); i += 4) reduced.Points.push_back(line.Points[i]);
        if ((line.Points.size() - 1) % 4 != 0) reduced.Points.push_back(line.Points.back());
        return reduced;
    };
    IChainDrawModule& draw = rig.screens.draw->Screen();
    draw.SetActive("kite", SyncedTimerState(30, 0), false, true, true);
    rig.Run();
    ArcOnCanvas(rig, 120);
    ASSERT_EQ(rig.player.streamed.size(), 1u);
    const std::vector<LineInformation> kept = draw.GetDrawingAsLineInfo(false, true);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_GT(kept[0].Points.size(), 2u);
    EXPECT_EQ(kept[0].Points, rig.player.streamed[0].Points);

    // A stroke sent as drawn stays as drawn.
    rig.player.fitStroke = nullptr;
    ArcOnCanvas(rig, 80);
    ASSERT_EQ(rig.player.streamed.size(), 2u);
    EXPECT_GT(rig.player.streamed[1].Points.size(), kept[0].Points.size());
    EXPECT_EQ(draw.GetDrawingAsLineInfo(false, true)[1].Points, rig.player.streamed[1].Points);
}

TEST(ChainTurnScreen, PixelArtGoesOutAsOneSnapshotPerChangeReport) {
    ChainTurnScreenRig rig(GameSpecialMode::PixelArt);
    rig.HeaderAt(0);
    IChainDrawModule& draw = rig.screens.draw->Screen();
    draw.SetActive("cat", SyncedTimerState(30, 0), false, true, true);
    rig.Run();
    PixelArtHost* host = rig.screens.draw->PixelDrawModule->PixelHost.Get();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->Initialised);
    EXPECT_EQ(host->BlockCount(), 44 * 22);

    rig.DragOnCanvas({-300, 40}, {300, -60}, 24);
    const std::size_t painted = host->CreatePoints().size();
    EXPECT_GT(painted, 10u);
    // No strokes and no per-block messages: the grid goes out whole, once per report.
    EXPECT_TRUE(rig.player.streamed.empty());
    EXPECT_TRUE(rig.player.recoloured.empty());
    EXPECT_TRUE(rig.player.snapshots.empty());
    rig.RunSeconds(3.2);
    ASSERT_EQ(rig.player.snapshots.size(), 1u);
    ASSERT_GT(rig.player.snapshots[0].size(), 8u);
    EXPECT_EQ(std::string(rig.player.snapshots[0].begin() + 1, rig.player.snapshots[0].begin() + 4), "PNG");
    rig.RunSeconds(3.2);
    EXPECT_EQ(rig.player.snapshots.size(), 1u);  // nothing changed since
    ExpectScreen(rig.Render(), "chain-draw-pixel.png");

    // An undo changes the grid: the next report sends it.
    rig.screens.draw->Undo(DrawingToolTrigger::Button);
    EXPECT_TRUE(host->CreatePoints().empty());
    rig.RunSeconds(3.2);
    EXPECT_EQ(rig.player.snapshots.size(), 2u);
    rig.screens.draw->Redo(DrawingToolTrigger::Button);
    EXPECT_EQ(host->CreatePoints().size(), painted);

    rig.Click("ChainDraw.Submit");
    ASSERT_EQ(rig.player.finalDrawings.size(), 1u);
    const std::vector<LineInformation> drawing = rig.player.finalDrawings[0];
    ASSERT_EQ(drawing.size(), painted);
    EXPECT_TRUE(std::all_of(drawing.begin(), drawing.end(), [](const LineInformation& l) { return l.IsPA(); }));
    {
        // Another client guessing it sees the blocks on its own grid.
        ChainTurnScreenRig other(GameSpecialMode::PixelArt);
        other.HeaderAt(1);
        other.screens.guess->SetActive(drawing, SyncedTimerState(30, 0), false, true);
        other.Run();
        const PixelArtHost* shown = other.screens.guess->PixelArtModule->PixelHost.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->CreatePoints().size(), painted);
        EXPECT_EQ(other.screens.guess->ShownStrokes(), 0u);
        ExpectScreen(other.Render(), "chain-guess-pixel.png");
    }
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
