// The tool bar of the Sync drawer's screen, driven by scripted input: a swatch and the
// brush slider before each stroke, the eraser on one stroke, the fill tool, undo and
// hold-to-clear; each reaches a guesser's canvas as the router hands it on, the strokes
// with their colour and width. A guesser's screen shows no tool bar. References in
// modes/sync/tests/data.
#include <gtest/gtest.h>

#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "modes/sync/tests/screen/SyncTurnScreenRig.h"

namespace scrivora::sync_test {
namespace {

// Two strokes, a point on the first and an empty spot, in the 640x360 area.
constexpr testsupport::CanvasToolPath kSyncPath{{-240, -80}, {160, 120}, {-200, 140},
                                                {240, -160}, {120, 100}, {260, 150}};

// The guesser's copy of stroke `line`, as its canvas holds it.
LineInformation ShownOnGuesser(SyncTurnScreenRig& guesser, const LineInformation& line) {
    const auto found = guesser.screens->draw->CurrentLines.find(line.Ident);
    if (found == guesser.screens->draw->CurrentLines.end() || found->second.Get() == nullptr) return {};
    return found->second.Get()->ToLineInformation(false, true).value_or(LineInformation{});
}

TEST(SyncCanvasTools, TheDrawersToolsActOnTheCanvasAndReachTheGuesser) {
    testsupport::SentStrokes sent;
    {
        SyncTurnScreenRig drawer;
        // The client's hover feed (the application has one): the eraser and fill act on it.
        drawer.root->AddComponent<ElementHoverDriver>(drawer.drawing);
        drawer.EnterDrawing(true, "lighthouse");
        testsupport::CanvasToolScript tools(drawer, "SyncDraw.Canvas");
        tools.DrawTwoSwatchStrokes(*drawer.screens->draw, drawer.stream, kSyncPath);
        testsupport::ExpectScreenIn("modes/sync/tests/data", drawer.Render(), "sync-drawer-tools.png");
        tools.EraseFillUndoAndClear(*drawer.screens->draw, drawer.stream, kSyncPath);
        EXPECT_TRUE(drawer.screens->draw->GetDrawingAsLineInfo(false, true).empty());
        sent = drawer.stream;
    }
    ASSERT_EQ(sent.streamed.size(), 3U);
    ASSERT_EQ(sent.deleted.size(), 2U);

    // One event system takes the input at a time: the guesser's client comes second.
    SyncTurnScreenRig guesser;
    guesser.EnterDrawing(false, "");
    EXPECT_FALSE(guesser.Named("CanvasTools").ActiveInHierarchy());
    for (int i = 0; i < 2; ++i) guesser.S().DrawModule->ReceiveLine(sent.streamed[i], true);
    guesser.Run();
    for (int i = 0; i < 2; ++i) {
        const LineInformation shown = ShownOnGuesser(guesser, sent.streamed[i]);
        EXPECT_EQ(shown.Color, sent.streamed[i].Color) << i;
        EXPECT_EQ(shown.BrushSize, sent.streamed[i].BrushSize) << i;
        EXPECT_EQ(shown.Points, sent.streamed[i].Points) << i;
    }
    guesser.S().DrawModule->ReceiveDeletePrecise(sent.deleted[0]);
    guesser.S().DrawModule->ReceiveLine(sent.streamed[2], true);
    guesser.S().DrawModule->ReceiveDeletePrecise(sent.deleted[1]);
    guesser.Run();
    EXPECT_EQ(guesser.screens->draw->CurrentLines.size(), 1U);
    EXPECT_TRUE(guesser.screens->draw->CurrentLines.contains(sent.streamed[1].Ident));
    guesser.S().DrawModule->ReceiveClear();
    guesser.Run();
    EXPECT_TRUE(guesser.screens->draw->CurrentLines.empty());
}

}  // namespace
}  // namespace scrivora::sync_test
