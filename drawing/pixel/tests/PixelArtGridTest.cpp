// The pixel grid driven by a scripted mouse over its blocks: sizes by granularity,
// strokes and their undo events, fill, eraser and dropper, reloads, the PNG cache and
// rows received from other players.
#include <gtest/gtest.h>

#include <climits>

#include "drawing/pixel/tests/PixelTestRig.h"
#include "drawing/undo/UndoEvents.h"
#include "platform/codec/PngImage.h"
#include "platform/ui/GridLayoutGroup.h"

namespace scrivora {
namespace {

using testing::PixelRig;

constexpr std::int32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// Each factor is applied to 44 x 22: 0.7 gives 30.8 and 15.4, so 31 x 15, and 1.41 gives 62.04 and
// 31.02, so 62 x 31. The values 200 and -1 match no case and fall back to factor 1.
TEST(PixelGrid, SizesFollowTheGranularity) {
    struct Case {
        int granularity;
        PixelGridSize size;
    };
    for (const Case& c : {Case{0, {31, 15}}, Case{1, {44, 22}}, Case{2, {62, 31}}, Case{3, {77, 38}},
                          Case{200, {44, 22}}, Case{-1, {44, 22}}}) {
        EXPECT_EQ(PixelGranularity::GetCanvasPixelWidthAndHeightWithGranularity(c.granularity), c.size)
            << c.granularity;
    }
    PixelRig rig(3);
    EXPECT_EQ(rig.host->BlockCount(), 77 * 38);
    EXPECT_EQ(rig.c.rig.drawing.PixelGrid().LastGridSize, (PixelGridSize{77, 38}));
    // Blocks are numbered row by row from 0, so on a grid 77 wide block 78 is 1 * 77 + 1.
    EXPECT_EQ(rig.host->Get(78)->Object().Name(), "Row 1 | Col 1");
    // The cells shrink by the factor, so the grid keeps its size on screen.
    EXPECT_NEAR(rig.host->Layout().Get().cellSize.x, 20 / 1.75f, 1e-4f);
}

TEST(PixelGrid, NewGranularityRebuildsOnlyThroughRefresh) {
    PixelRig rig(1);
    rig.UseColor(kRed);
    rig.Click(3);
    rig.padm->Setup(*rig.c.canvas, 3, true);  // a repeated setup keeps the grid
    EXPECT_EQ(rig.host->BlockCount(), 44 * 22);
    EXPECT_TRUE(rig.Block(3).IsColored);
    // The explicit refresh replaces the blocks: the grid goes from 968 to 2926 of them, the red
    // block 3 is lost, and the remembered last grid size follows the new one.
    rig.host->RefreshPixelCanvasWithNewGranularity(3);
    EXPECT_EQ(rig.host->BlockCount(), 77 * 38);
    EXPECT_TRUE(rig.ColoredBlocks().empty());
    EXPECT_EQ(rig.c.rig.drawing.PixelGrid().LastGridSize, (PixelGridSize{77, 38}));
}

TEST(PixelGrid, StrokeRecordsEachBlockOnceAndOneEventPerRelease) {
    PixelRig rig(1, true);
    rig.UseColor(kRed);
    rig.Click(5);
    ASSERT_EQ(rig.History().Count(), 1u);
    // One changed block makes CreateUndo register the plain single change, while two or more go in
    // as a list.
    EXPECT_NE(dynamic_cast<UndoPixelArtBlockChange*>(rig.History().At(0)), nullptr);

    // Over 10 and 11, back over 10: three visits, two blocks.
    rig.Stroke({10, 11, 10});
    ASSERT_EQ(rig.History().Count(), 2u);
    auto* list = dynamic_cast<UndoPixelArtParameterizedMultipleBlockChange*>(rig.History().At(1));
    ASSERT_NE(list, nullptr);
    // Coming back over block 10 adds no second entry. A second one would hold the colour painted
    // by this very stroke as the previous state, and undo relies on the state from before the
    // press.
    ASSERT_EQ(list->Undoables.size(), 2u);
    EXPECT_EQ(list->Undoables[0].pixelArtBlock.index, 10);
    EXPECT_EQ(list->Undoables[1].pixelArtBlock.index, 11);
    EXPECT_FALSE(list->Undoables[0].prevColored);
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{5, 10, 11}));
    EXPECT_EQ(rig.colored.front(), (std::pair<std::int32_t, std::int32_t>{5, kRed}));

    rig.c.rig.clock->Advance(1);
    rig.c.canvas->Undo(DrawingToolTrigger::Button);
    // Undo takes back blocks 10 and 11 together, as they belong to one stroke, and leaves block 5
    // from the earlier click.
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{5}));
}

TEST(PixelGrid, FastPointerIsJoinedAndLineToolDrawsFromTheLastBlock) {
    PixelRig rig(1);
    rig.UseColor(kBlue);
    // The pointer itself is seen only over 44 and 49. Blocks 45 to 48 are coloured because the
    // grid joins two blocks visited one after the other in a stroke.
    rig.Stroke({44, 49});  // row 1, columns 0 and 5: the pointer jumped
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{44, 45, 46, 47, 48, 49}));

    rig.c.services.held.insert(static_cast<int>(PixelShortcut::PALineTool));
    // The click lands on block 181, which is row 4, column 5. With the line key held the line
    // starts from block 49, where the previous stroke ended, so 93 and 137 in between must be
    // coloured although no pointer passed over them.
    rig.Click(49 + 44 * 3);  // three rows down: a straight column
    EXPECT_TRUE(rig.Block(49 + 44).IsColored);
    EXPECT_TRUE(rig.Block(49 + 88).IsColored);
}

TEST(PixelGrid, FillChangesTheRegionAndGroupsItsRows) {
    // The indices are sorted and consecutive ones merged into runs with both ends included: 3, 4,
    // 5 become {3, 5} and 9 stands alone as {9, 9}.
    EXPECT_EQ(PixelArtBlock::GroupMultiplePixels({9, 3, 5, 4}), (std::vector<PixelRowUndo>{{3, 5}, {9, 9}}));
    EXPECT_EQ(PixelArtBlock::GroupMultiplePixels({7}), (std::vector<PixelRowUndo>{{7, 7}}));

    PixelRig rig(1);
    rig.UseColor(kRed);
    // As (row, column) the walls are (0,1), (1,1), (2,1) and (2,0), each next to the one before,
    // so joining adds no further blocks. The left and top edges of the grid close the rest of the
    // pocket.
    rig.Stroke({1, 45, 89, 88});  // walls around block 0 and 44: (0,0) (0,1) closed by 1, 45, 89, 88
    const std::size_t events = rig.History().Count();

    // Own colour on a coloured region: nothing changes, nothing is recorded.
    rig.UseTool(DrawTool::Fill);
    rig.Click(45);
    EXPECT_EQ(rig.History().Count(), events);

    // The pocket of blocks 0 and 44 fills with blue as rows (0, 0) and (44, 44).
    rig.UseColor(kBlue);
    rig.UseTool(DrawTool::Fill);
    rig.c.rig.clock->Advance(1);
    rig.Click(0);
    ASSERT_EQ(rig.History().Count(), events + 1);
    auto* fill = dynamic_cast<UndoPixelArtMultipleBlockChange*>(rig.History().At(events));
    ASSERT_NE(fill, nullptr);
    // Blocks 0 and 44 touch on the grid, but their indices are not consecutive, so each forms a
    // row of its own.
    EXPECT_EQ(fill->pixelLines, (std::vector<PixelRowUndo>{{0, 0}, {44, 44}}));
    EXPECT_TRUE(rig.Block(44).IsColored);
    EXPECT_EQ(ColorExt::ToHex(rig.Block(44).ColorCurrentlyActive), kBlue);
    EXPECT_FALSE(rig.Block(2).IsColored);  // outside the walls

    rig.c.rig.clock->Advance(1);
    // The whole fill is one event, so a single undo empties both of its rows.
    rig.c.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_FALSE(rig.Block(0).IsColored);
    EXPECT_FALSE(rig.Block(44).IsColored);
}

// Erasing a block that has no colour changes nothing, so it leaves no undo event, no erase
// callback and no sound. The same tool on a painted block does report its index.
TEST(PixelGrid, EraserAndDropperOnEmptyBlocks) {
    PixelRig rig(1, true);
    rig.UseTool(DrawTool::Eraser);
    rig.Click(7);
    EXPECT_EQ(rig.History().Count(), 0u);
    EXPECT_TRUE(rig.erased.empty());
    EXPECT_TRUE(rig.c.services.sounds.empty());

    rig.UseColor(kRed);
    rig.UseTool(DrawTool::Brush);
    rig.Click(8);
    rig.UseTool(DrawTool::Eraser);
    rig.Click(8);
    EXPECT_FALSE(rig.Block(8).IsColored);
    EXPECT_EQ(rig.erased, (std::vector<std::int32_t>{8}));

    rig.UseTool(DrawTool::Dropper);
    rig.Click(9);
    // Block 9 was never painted, so the dropper picks opaque black from it in place of the red in
    // use, and then hands over to the brush.
    EXPECT_EQ(rig.c.canvas->RGBColor(), (platform::Color{0, 0, 0, 1}));
    EXPECT_EQ(rig.c.canvas->ActiveDrawTool(), DrawTool::Brush);
}

TEST(PixelGrid, ReloadSkipsTheListShownLastUnlessForced) {
    PixelRig rig(1);
    auto lines = std::make_shared<std::vector<LineInformation>>();
    LineInformation pixel;
    pixel.DrawElementType = DrawElementT::PixelArt;
    pixel.Color = kRed;
    // Points hold column and row, so (3, 1) is block 1 * 44 + 3 = 47.
    pixel.Points = {{3, 1}};
    lines->push_back(pixel);
    // The column has to be checked by itself: 1 * 44 + 400 = 444 is a valid index among the 968
    // blocks, so a check of the index alone would colour a block in another row.
    pixel.Points = {{400, 1}};  // off the grid: dropped
    lines->push_back(pixel);
    PixelArtHost::LineList shown = lines;

    EXPECT_TRUE(rig.host->Reload(shown, false, false));
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{47}));
    rig.host->ClearBlock(47);
    // The list was shown last, so it is skipped and the return value says so, even though block 47
    // has been cleared since. Only the third argument makes the grid paint it again.
    EXPECT_FALSE(rig.host->Reload(shown, false, false));
    EXPECT_FALSE(rig.Block(47).IsColored);
    EXPECT_TRUE(rig.host->Reload(shown, false, true));
    EXPECT_TRUE(rig.Block(47).IsColored);

    // The painted block comes back as a line with its index as Ident and its column and row as the
    // point, so what Reload reads can be produced from the grid again.
    const std::vector<LineInformation> points = rig.host->CreatePoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].Ident, 47);
    EXPECT_EQ(points[0].Color, kRed);
    EXPECT_EQ(points[0].Points[0].x, 3.0f);
    EXPECT_EQ(points[0].Points[0].y, 1.0f);
}

TEST(PixelGrid, PngIsCachedUntilABlockChanges) {
    PixelRig rig(0);
    // On a grid 31 wide, block 32 is 1 * 31 + 1.
    rig.host->ColorizeBlock(32, PixelRig::Rgb(kBlue));  // (1, 1) on 31 x 15
    const PixelArtHost::Png first = rig.host->CreatePng();
    const PixelArtHost::Png again = rig.host->CreatePng();
    ASSERT_TRUE(first.bytes);
    // This compares the pointers and not the contents: an unchanged grid hands out the same buffer
    // under the same token.
    EXPECT_EQ(again.bytes, first.bytes);
    EXPECT_EQ(again.token, first.token);

    auto image = platform::DecodePng(*first.bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 31u);
    EXPECT_EQ(image->height, 15u);
    // The picture has one pixel for each block. Painted blocks are opaque, and the untouched block
    // at (0, 0) keeps alpha 0.
    EXPECT_EQ(image->Pixel(1, 1)[2], 255);
    EXPECT_EQ(image->Pixel(1, 1)[3], 255);
    EXPECT_EQ(image->Pixel(0, 0)[3], 0);

    rig.host->ColorizeBlock(0, PixelRig::Rgb(kRed));
    const PixelArtHost::Png changed = rig.host->CreatePng();
    // A changed block gives both a new token and new bytes, so a holder of the old picture can
    // tell by the token alone that it is out of date.
    EXPECT_NE(changed.token, first.token);
    EXPECT_NE(*changed.bytes, *first.bytes);
}

TEST(PixelGrid, ReceivedRowsOutsideTheGridAreDropped) {
    PixelRig rig(0);  // 465 blocks
    const int last = rig.host->BlockCount() - 1;
    struct Range {
        std::int32_t from, to;
    };
    // The ranges include both ends, and 464 is the last valid index. The cases are a start below
    // 0, an end one past the last block, a reversed range, the extreme integers, whose difference
    // does not fit an int, and a range wholly past the end.
    for (const Range& r :
         {Range{-1, 3}, Range{0, last + 1}, Range{5, 4}, Range{INT_MIN, INT_MAX}, Range{last + 1, last + 1}}) {
        EXPECT_FALSE(rig.padm->ReceiveUpdateRow(r.from, r.to, PixelRig::Rgb(kRed))) << r.from << ".." << r.to;
        EXPECT_FALSE(rig.padm->ReceiveDeleteRow(r.from, r.to)) << r.from << ".." << r.to;
    }
    EXPECT_FALSE(rig.padm->ReceiveUpdatePixel(last + 1, kRed));
    EXPECT_FALSE(rig.padm->ReceiveDeletePixel(-1));
    // A bad range is refused as a whole: even 0 to 465, which covers every real block, colours
    // none of them.
    EXPECT_TRUE(rig.ColoredBlocks().empty());
    EXPECT_TRUE(rig.c.services.sounds.empty());

    // This colours 462, 463 and 464, and the delete then takes out 463 alone, which leaves 462 and
    // 464 beside block 0.
    EXPECT_TRUE(rig.padm->ReceiveUpdateRow(last - 2, last, PixelRig::Rgb(kRed)));
    EXPECT_TRUE(rig.padm->ReceiveDeleteRow(last - 1, last - 1));
    EXPECT_TRUE(rig.padm->ReceiveUpdatePixel(0, kBlue));
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{0, last - 2, last}));
    EXPECT_EQ(rig.History().Count(), 0u);  // received changes are not the player's to undo
}

TEST(PixelGrid, ChangesAreReportedAtMostEveryThreeSeconds) {
    PixelRig rig(1);
    int reports = 0;
    rig.padm->OnPixelArtChanged = [&] { ++reports; };
    rig.UseColor(kRed);
    rig.Click(0);  // without callbacks a change only marks the drawing dirty
    EXPECT_TRUE(rig.padm->Dirty);
    // At 60 frames a second these 190 frames are a little over three seconds, enough for one
    // report, which also takes the dirty mark away.
    for (int i = 0; i < 60 * 3 + 10; ++i) rig.c.rig.Frame();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(rig.padm->Dirty);
    // Four more seconds pass without a change, so the count stays at 1: the interval alone does
    // not cause a report.
    for (int i = 0; i < 60 * 4; ++i) rig.c.rig.Frame();
    EXPECT_EQ(reports, 1);
}

TEST(PixelGrid, ClearRecordsTheColouredBlocksAndUndoBringsThemBack) {
    PixelRig rig(1);
    rig.UseColor(kRed);
    rig.Stroke({0, 1, 2});
    rig.host->Clear(true);
    EXPECT_TRUE(rig.ColoredBlocks().empty());
    EXPECT_FALSE(rig.host->HasErasableBlocks());
    // Clearing with true records the three painted blocks in one event and not all 968, so one
    // undo restores exactly those.
    auto* clear =
        dynamic_cast<UndoPixelArtParameterizedMultipleBlockChange*>(rig.History().At(rig.History().Count() - 1));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->Undoables.size(), 3u);
    rig.c.rig.clock->Advance(1);
    rig.c.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_EQ(rig.ColoredBlocks(), (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(PixelGrid, RevealFlipsEveryBlockToItsPresentationColourWithinASecondAndAHalf) {
    PixelRig rig(0);
    LineInformation pixel;
    pixel.DrawElementType = DrawElementT::PixelArt;
    pixel.Color = kBlue;
    pixel.Points = {{2, 0}};
    rig.host->DisplayImage(std::make_shared<std::vector<LineInformation>>(), false);
    EXPECT_FALSE(rig.host->CanDrawNow());  // a shown drawing is not drawn on
    // The colours to reveal are handed over before the start, and the picture shown until then is
    // the empty one.
    rig.host->PreparePresentation({pixel});
    rig.host->StartPresent();
    EXPECT_TRUE(rig.host->PresentationInProgress);
    for (int i = 0; i < 60; ++i) rig.c.rig.Frame();
    EXPECT_FALSE(rig.host->PresentationInProgress);  // every flip has started
    for (int i = 0; i < 40; ++i) rig.c.rig.Frame();
    // After 100 frames all 465 blocks count as coloured, also those that turned clear. IsColored
    // therefore does not mean visible here, which is why the alpha is checked separately.
    EXPECT_EQ(rig.ColoredBlocks().size(), static_cast<std::size_t>(rig.host->BlockCount()));
    EXPECT_EQ(ColorExt::ToHex(rig.Block(2).ColorCurrentlyActive), kBlue);
    EXPECT_EQ(rig.Block(3).ColorCurrentlyActive.a, 0.0f);  // the rest turn clear
    // A flip turns the block about its y axis and has to end at exactly 0, or the block would stay
    // tilted.
    EXPECT_EQ(platform::RectTransform::Of(rig.Block(0).Object()).LocalEulerAngles().y, 0.0f);
}

struct RecordingPixelHooks final : PixelArtHooks {
    bool paused = false;
    std::vector<bool> cursor;
    bool MatchPaused() const override { return paused; }
    void ShowLineToolCursor(bool shown) override { cursor.push_back(shown); }
};

TEST(PixelGrid, PauseStopsThePointerAndTheLineToolShowsItsCursor) {
    // Declared before the rig so that it is destroyed after it, because the drawing context holds
    // only a pointer to it.
    RecordingPixelHooks hooks;
    PixelRig rig(1);
    // The grid takes the client's answers from its canvas's drawing context.
    rig.c.rig.drawing.SetPixelArtHooks(&hooks);
    // The rig's constructor has already run Setup once, before the hooks were set. This second
    // call makes the grid take them over and, as a repeated setup, keeps the blocks.
    rig.padm->Setup(*rig.c.canvas, 1, true);
    EXPECT_EQ(rig.padm->Hooks, &hooks);
    rig.UseColor(kRed);
    hooks.paused = true;
    rig.Click(4);
    // While the match is paused a full press and release leaves block 4 untouched. The same click
    // paints once the pause is over.
    EXPECT_TRUE(rig.ColoredBlocks().empty());

    hooks.paused = false;
    rig.c.services.timer = 12.5f;
    rig.Click(4);
    EXPECT_EQ(rig.c.accolades.ElapsedTimeOnFirstDraw, 12.5f);  // the first painted block
    rig.c.services.held.insert(static_cast<int>(PixelShortcut::PALineTool));
    rig.c.rig.Frame();
    rig.c.services.held.clear();
    rig.c.rig.Frame();
    // The cursor hook is called when the key's state changes: the clicks before the key was held
    // added no false to the list.
    EXPECT_EQ(hooks.cursor, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace scrivora
