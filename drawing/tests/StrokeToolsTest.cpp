// Tests the fill, shape and eraser tools on a tool rig, desktop and phone.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "drawing/tests/ToolTestRig.h"
#include "drawing/tools/AbstractLineSelect.h"
#include "drawing/tools/ShapeCreator.h"
#include "platform/render/Transform2D.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::Vector2;
using testing::ToolRig;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Returns the newest fill among the player's own elements by searching from the back, or null if
// there is none. Callers assert on null before they use it, and the pointer does not own the fill.
DrawableShape* LastFill(ToolRig& t) {
    auto own = t.canvas->GetMyDrawnElements();
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        if ((*it)->MyDrawType == DrawElementT::Fill) return dynamic_cast<DrawableShape*>(*it);
    return nullptr;
}

// Switches the global phone flag on for one scope. It is declared before the rig, so the flag is
// set when the rig is built and is reset after the rig is gone, also when a failed ASSERT leaves
// the test early. The destructor sets false and does not restore an earlier value.
struct PhoneBuild {
    PhoneBuild() { GlobalVars::SetIsMobile(true); }
    ~PhoneBuild() { GlobalVars::SetIsMobile(false); }
};

TEST(FillToolTest, FillsTheLoopPreviewsAtHalfAlphaAndRecoloursWithOneUndoAndOneUpdate) {
    ToolRig t;
    t.canvas->SetRGBColor(kRed, true, false, false, false);
    t.Square(0, 0, 1);
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    t.Press({0, 0});
    // The fill is looked up before the release, which pins that the press itself creates it.
    DrawableShape* fill = LastFill(t);
    ASSERT_NE(fill, nullptr);
    // Inside the loop, on the inner side of its band.
    const auto corners = fill->GetRawPoints();
    ASSERT_GE(corners.size(), 4u);
    for (Vector2 c : corners) {
        EXPECT_LT(std::abs(c.x), 1.0f);
        EXPECT_LT(std::abs(c.y), 1.0f);
    }
    EXPECT_GT(corners.size(), 3u);
    EXPECT_EQ(fill->RGBColor, kRed);
    EXPECT_EQ(t.canvas->Undos().Count(), 2u);  // the stroke and the fill
    EXPECT_EQ(t.services.sounds.back(), CanvasSound::Fill);
    t.Release({0, 0});

    // Leave and come back with another colour: the preview shows it at half alpha.
    t.Idle({3, 1.5f});
    EXPECT_EQ(fill->Polygon->color, kRed);
    t.canvas->SetRGBColor(kBlue, true, false, false, false);
    t.Idle({0.2f, 0.1f});
    // The preview touches the renderers and nothing else: the polygon takes the new colour at half
    // alpha and the outline turns fully transparent. The element's own RGBColor stays red, and
    // that is the value restored when the pointer leaves.
    EXPECT_EQ(fill->Polygon->color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(fill->OutlinePolyLine->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(fill->RGBColor, kRed);
    t.Idle({3, 1.5f});
    EXPECT_EQ(fill->Polygon->color, kRed);  // restored
    EXPECT_EQ(fill->OutlinePolyLine->color, kRed);

    t.Wait(0.25);
    // Counted before the press, so that a recolouring can be told from a second fill laid over the
    // first.
    const std::size_t elements = t.canvas->GetMyDrawnElements().size();
    t.Idle({0.2f, 0.1f});
    t.Press({0.2f, 0.1f});
    t.Release({0.2f, 0.1f});
    EXPECT_EQ(fill->RGBColor, kBlue);
    EXPECT_EQ(t.canvas->GetMyDrawnElements().size(), elements);  // claimed: no new fill
    // One press makes exactly one update, which carries both colours.
    ASSERT_EQ(t.canvas->colorUpdates.size(), 1u);
    EXPECT_EQ(t.canvas->colorUpdates[0].ident, fill->Ident);
    EXPECT_EQ(t.canvas->colorUpdates[0].before, kRed);
    EXPECT_EQ(t.canvas->colorUpdates[0].after, kBlue);
    // The stroke, the fill and the recolouring are one undo step each.
    EXPECT_EQ(t.canvas->Undos().Count(), 3u);
    t.Idle({3, 1.5f});
    EXPECT_EQ(fill->Polygon->color, kBlue);  // leaving keeps the new colour
}

TEST(FillToolTest, PressOnAStrokeOrOutsideMakesNoFillAndUiControlsPauseThePreview) {
    ToolRig t;
    t.Square(0, 0, 1);
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    // The square reaches from -1 to 1, so this point lies on its right side. The undo history
    // keeps just the stroke, so the failed fill leaves no step behind.
    t.Press({1, 0});  // on the stroke
    t.Release({1, 0});
    t.rig.Frame();
    EXPECT_EQ(LastFill(t), nullptr);
    EXPECT_EQ(t.canvas->Undos().Count(), 1u);

    t.Wait(0.25);
    t.Click({0, 0});
    DrawableShape* fill = LastFill(t);
    ASSERT_NE(fill, nullptr);
    t.canvas->SetRGBColor(kBlue, true, false, false, false);
    // The pointer has not moved since the click. A colour change alone has to bring up the preview
    // on the fill below it.
    EXPECT_FLOAT_EQ(fill->Polygon->color.a, 0.5f);
    // Over a control the fill shows its real colour again. Leaving the control brings the preview
    // back without a new pointer move over the fill.
    t.rig.drawing.Fillables().PointerEnteredControl();
    EXPECT_EQ(fill->Polygon->color, fill->RGBColor);
    t.rig.drawing.Fillables().PointerLeftControl();
    EXPECT_EQ(fill->Polygon->color, (Color{0, 0, 1, 0.5f}));
}

TEST(FillToolTest, PhoneTapOnAnotherPlayersLobbyFillIsClaimedWithoutRecolouring) {
    PhoneBuild phone;
    ToolRig t;
    t.canvas->lobby = true;
    t.Square(0, 0, 1);
    t.canvas->ActivateTool(DrawTool::Fill, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    DrawableShape* fill = LastFill(t);
    ASSERT_NE(fill, nullptr);
    // The rig's own player is "me", so any other name makes this a foreign fill.
    fill->ChangeOwner("someone-else");
    t.canvas->SetRGBColor(kBlue, true, false, false, false);
    t.Wait(0.25);
    const auto count = t.canvas->GetMyDrawnElements().size();
    t.Click({0.2f, 0.1f});
    // A tap on a foreign fill changes no colour and sends no update, yet it is used up: the
    // unchanged element count shows that no new fill was laid on top.
    EXPECT_NE(fill->RGBColor, kBlue);
    EXPECT_TRUE(t.canvas->colorUpdates.empty());
    EXPECT_EQ(t.canvas->GetMyDrawnElements().size(), count);

    fill->ChangeOwner("me");  // own fills are recoloured by the tap
    t.Wait(0.25);
    t.Click({0.2f, 0.1f});
    EXPECT_EQ(fill->RGBColor, kBlue);
    EXPECT_EQ(t.canvas->colorUpdates.size(), 1u);
}

TEST(EraserTest, HoverShowsAlphaPointTwoAndAPressErasesWithOneDeleteAndOneUndo) {
    ToolRig t;
    t.Stroke({{-1, 0}, {1, 0}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    t.canvas->ActivateTool(DrawTool::Eraser, false, true);
    // The pointer is 0.01 from the stroke's centre line, close enough to mark it as the target. At
    // y = 1.5 it has left the stroke and full alpha returns.
    t.Idle({0, 0.01f});
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 0.2f);
    t.Idle({0, 1.5f});
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 1.0f);
    t.Idle({0, 0.01f});
    t.Press({0, 0.01f});
    EXPECT_TRUE(line->IsMarkedAsDeleted);
    // The press erases at once, before any release, and sends the stroke's ident exactly once.
    EXPECT_EQ(t.canvas->deletes, (std::vector<std::int32_t>{line->Ident}));
    // One step for drawing the stroke and one for erasing it.
    EXPECT_EQ(t.canvas->Undos().Count(), 2u);
    EXPECT_EQ(t.accolades.NrOfErases, 1);
    t.Release({0, 0.01f});
    t.canvas->Undo(DrawingToolTrigger::Button);
    // Erasing marks the element and hides it but does not destroy it. That is why the same pointer
    // can still be used here and undo can bring the stroke back.
    EXPECT_FALSE(line->IsMarkedAsDeleted);
    EXPECT_TRUE(line->Object().ActiveInHierarchy());
}

TEST(EraserTest, InTheInvisibleModeLeavingDoesNotRestoreTheStroke) {
    ToolRig t;
    // Set before the stroke is drawn, so both the drawing and the hover run in this mode. Leaving
    // the stroke then keeps the alpha at 0.2 instead of raising it to 1.
    t.services.strokeMode = GameSpecialMode::Invisible;
    t.Stroke({{-1, 0}, {1, 0}});
    DrawableElement* line = t.canvas->GetMyDrawnElements().at(0);
    t.canvas->ActivateTool(DrawTool::Eraser, false, true);
    t.Idle({0, 0.01f});
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 0.2f);
    t.Idle({0, 1.5f});
    EXPECT_FLOAT_EQ(line->GetGenericRenderer()->color.a, 0.2f);
}

TEST(DropperTest, TakesAnotherPlayersColourOnTheLobbyCanvasAndReturnsToTheBrush) {
    ToolRig t;
    t.canvas->lobby = true;
    std::vector<LineInformation> records{testing::Record(DrawElementT::Line, {{-1, 0.5f}, {1, 0.5f}})};
    // The owner makes this another player's stroke, so the dropper has to work beyond the player's
    // own elements.
    records[0].Owner = "other";
    auto spawned =
        t.rig.drawing.Helpers().SpawnDrawElements(t.canvas, records, t.rig.Container({8, 4}), 0, false, false, false);
    ASSERT_EQ(spawned.size(), 1u);
    DrawableElement* theirs = spawned[0];
    std::vector<Color> tinted;
    t.canvas->OnAdjustColorOnTools = [&](Color c) { tinted.push_back(c); };
    // The lobby's targets: every shown stroke of the layer.
    t.canvas->SelectTargetsForTest = [theirs] { return std::vector<DrawableElement*>{theirs}; };
    t.canvas->ActivateTool(DrawTool::Dropper, false, true);
    const auto raw = theirs->GetRawPoints();
    const platform::Affine3 world = platform::ObjectToWorld(theirs->Object());
    // The raw points are local to the element, while the pointer works in world coordinates. The
    // midpoint of the two ends lies on this straight stroke, and the transform carries it to where
    // the stroke is shown in its container.
    const Vector2 on = world.Apply(platform::Vector3(raw.front() * 0.5f + raw.back() * 0.5f)).XY();
    t.Idle(on);
    // Hovering alone already passes the stroke's colour to the tools, before anything is picked.
    ASSERT_FALSE(tinted.empty());
    EXPECT_EQ(tinted.back(), theirs->RGBColor);
    // Emptied so that the colour change sound found below must come from the press.
    t.services.sounds.clear();
    t.Press(on);
    // The press takes the colour over, returns to the brush and removes the highlight, which is
    // why the stroke must be back at full alpha.
    EXPECT_EQ(t.canvas->RGBColor(), theirs->RGBColor);
    EXPECT_EQ(t.canvas->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_NE(std::find(t.services.sounds.begin(), t.services.sounds.end(), CanvasSound::ColorChange),
              t.services.sounds.end());
    EXPECT_FLOAT_EQ(theirs->GetGenericRenderer()->color.a, 1.0f);
}

TEST(CutEraserTest, CutErasesEveryTouchedStrokeOnceAndADiscByHalfItsThickness) {
    ToolRig t;
    t.Stroke({{-2, 1}, {-2, -1}});
    t.Stroke({{-1, 1}, {-1, -1}});
    t.Stroke({{0, 1}, {0, -1}});
    t.canvas->BrushSize = 20;  // a dot of radius 0.1
    // A stroke only 0.01 long becomes a disc, which the assertion on its type below confirms. A
    // disc is hit by its distance to the cut and not by crossing lines.
    t.Stroke({{1, 0}, {1.01f, 0}});
    t.canvas->BrushSize = 10;
    t.Stroke({{3, 1}, {3, -1}});  // beyond the cut
    auto own = t.canvas->GetMyDrawnElements();
    ASSERT_EQ(own.size(), 5u);
    ASSERT_EQ(own[3]->MyDrawType, DrawElementT::Disc);
    // The strokes above already filled the history, so the steps added by the cut are measured
    // against this count.
    const std::size_t undosBefore = t.canvas->Undos().Count();

    t.canvas->ActivateTool(DrawTool::MultiEraser, false, true);
    t.Press({-2.5f, 0});  // within the 12-frame wait: no cut
    t.Release({-2.5f, 0});
    // Twelve idle frames use up the wait that follows the choice of the tool. Without them the
    // next press would be ignored like the one above.
    for (int i = 0; i < 12; ++i) t.Idle({0, 0});
    ASSERT_FALSE(t.cutEraser->Waiting());

    t.Press({-2.5f, 0.05f});
    // This stop lies right on the third stroke, so both parts of the drag touch it. It must still
    // be marked once, which gives four marks: three strokes and the disc.
    t.Drag({0, 0.05f});
    t.Drag({2.5f, 0.05f});  // passes 0.05 from the disc's centre
    EXPECT_EQ(t.cutEraser->MarkedCount(), 4u);
    EXPECT_FLOAT_EQ(own[0]->GetGenericRenderer()->color.a, 0.2f);  // highlighted
    // Dragging only marks and highlights. The release erases every marked element and records a
    // delete, an undo step and an erase count for each.
    t.Release({2.5f, 0.05f});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(own[i]->IsMarkedAsDeleted) << i;
    EXPECT_FALSE(own[4]->IsMarkedAsDeleted);
    EXPECT_EQ(t.canvas->deletes.size(), 4u);
    EXPECT_EQ(t.canvas->Undos().Count(), undosBefore + 4);
    EXPECT_EQ(t.accolades.NrOfErases, 4);

    // A second cut across the same place erases none of them again.
    t.Press({-2.5f, -0.2f});
    // This cut crosses the places of the three erased strokes again, but they are marked as
    // deleted and no longer count. It passes 0.2 from the disc, outside its radius of 0.1.
    t.Drag({2.5f, -0.2f});
    t.Release({2.5f, -0.2f});
    EXPECT_EQ(t.canvas->deletes.size(), 4u);
    EXPECT_EQ(t.canvas->Undos().Count(), undosBefore + 4);
    EXPECT_EQ(t.accolades.NrOfErases, 4);
}

TEST(CutEraserTest, DiscTestCountsWithinHalfTheThicknessOnly) {
    // The cut runs from a to b; the disc is always at the origin with radius 0.1. In the third
    // case the endless line through a and b meets the centre, but the nearest point of the segment
    // is 0.5 away. In the fourth, a lies about 0.07 from the centre.
    struct Case {
        Vector2 a, b;
        bool hit;
    };
    const Case cases[] = {
        {{-1, 0.09f}, {1, 0.09f}, true},   // within the radius 0.1
        {{-1, 0.11f}, {1, 0.11f}, false},  // beyond it
        {{0.5f, 0}, {1, 0}, false},        // on the line but past the segment's end
        {{0.05f, 0.05f}, {3, 3}, true},    // an end inside the disc
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineMultiEraser::CheckDiscIntersectLine(c.a, c.b, {0, 0}, 0.1f), c.hit) << c.a.y;
    EXPECT_TRUE(LineMultiEraser::FastIntersect({-1, 0}, {1, 0}, {0, -1}, {0, 1}));
    // The second segment stands at x = 2, past the end of the first at x = 1. Their endless lines
    // would meet, the segments do not.
    EXPECT_FALSE(LineMultiEraser::FastIntersect({-1, 0}, {1, 0}, {2, -1}, {2, 1}));
}

TEST(CutEraserTest, CutFromOutsideTheSurfaceDoesNothing) {
    ToolRig t;
    t.Stroke({{0, 1}, {0, -1}});
    t.canvas->ActivateTool(DrawTool::MultiEraser, false, true);
    for (int i = 0; i < 12; ++i) t.Idle({0, 0});
    // The pointer is off the surface for the press alone. The drag then crosses the stroke at x =
    // 0 on the surface, which shows that a cut has to start there to take effect.
    t.overSurface = false;
    t.Press({-5, 0});
    t.overSurface = true;
    t.Drag({2, 0});
    t.Release({2, 0});
    EXPECT_TRUE(t.canvas->deletes.empty());
}

// Gives the concrete creator behind the shape's handle, or null if the handle refers to something
// else.
ShapeCreator* CreatorOf(DrawableShape* shape) { return dynamic_cast<ShapeCreator*>(shape->ShapeCreator.Get()); }

TEST(ShapeToolTest, CornersByPressDoublePressCloses) {
    ToolRig t;
    t.canvas->ActivateTool(DrawTool::Shape, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    DrawableShape* shape = t.canvas->ShapeInProgress();
    ASSERT_NE(shape, nullptr);
    t.Idle({1, 0});
    // Two presses within 250 ms close the shape. Waiting 300 ms keeps the next click a plain
    // corner, which is why there is a wait before each new corner.
    t.Wait(0.3);
    t.Click({1, 0});  // a corner
    t.Idle({1, 1});
    t.Wait(0.3);
    t.Click({1, 1});  // a corner
    // Three corners are fixed by now; the fourth marker belongs to the corner that still follows
    // the pointer.
    EXPECT_EQ(CreatorOf(shape)->MarkerCount(), 4u);
    t.Idle({0, 1});
    t.Wait(0.3);
    t.Press({0, 1});  // a corner ...
    t.Release({0, 1});
    t.Press({0, 1});  // ... and within 250 ms: closes
    EXPECT_TRUE(CreatorOf(shape)->Finished());
    EXPECT_EQ(t.canvas->ShapeInProgress(), nullptr);
    const auto corners = shape->GetRawPoints();
    // The closing press adds no fifth corner, although it lies on the same spot as the fourth.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], (Vector2{0, 0}));
    EXPECT_EQ(corners[2], (Vector2{1, 1}));
    // The whole shape is one undo step, no matter how many corners were set.
    EXPECT_EQ(t.canvas->Undos().Count(), 1u);
    EXPECT_EQ(t.canvas->GetDrawingAsLineInfo(false, false).size(), 1u);
    // The markers are checked after one more frame, by which time they have been removed.
    t.rig.Frame();
    EXPECT_EQ(CreatorOf(shape)->MarkerCount(), 0u);
}

TEST(ShapeToolTest, EnterClosesAndTheMovingCornerRefusesCrossingsAndNearCorners) {
    ToolRig t;
    t.canvas->ActivateTool(DrawTool::Shape, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    DrawableShape* shape = t.canvas->ShapeInProgress();
    ASSERT_NE(shape, nullptr);
    t.Idle({2, 0});
    t.Wait(0.3);
    t.Click({2, 0});
    t.Idle({2, 1});
    t.Wait(0.3);
    t.Click({2, 1});
    t.Idle({1, 1.5f});
    // Until it is fixed, the last raw point is the corner that follows the pointer.
    EXPECT_EQ(shape->GetRawPoints().back(), (Vector2{1, 1.5f}));
    // The side from (2, 1) to (1, -1) would cut the first edge at (1.5, 0). The move is refused
    // and the corner stays at its last accepted place.
    t.Idle({1, -1});  // the outline would cross its first edge
    EXPECT_EQ(shape->GetRawPoints().back(), (Vector2{1, 1.5f}));
    // The distance to (2, 1) is about 0.054, below the limit of 0.1, so this move is refused as
    // well.
    t.Idle({2.05f, 1.02f});  // within 0.1 of a fixed corner
    EXPECT_EQ(shape->GetRawPoints().back(), (Vector2{1, 1.5f}));
    t.services.enter = true;
    // The move supplies the frame in which Enter is read.
    t.Idle({0.5f, 1.2f});
    EXPECT_TRUE(CreatorOf(shape)->Finished());
    // Enter does not add the pointer's position: the moving corner is dropped.
    EXPECT_EQ(shape->GetRawPoints().size(), 3u);
    EXPECT_EQ(t.canvas->Undos().Count(), 1u);
}

TEST(ShapeToolTest, TwoCornersOrFewerAreDiscardedAndAToolChangeCloses) {
    ToolRig t;
    t.canvas->ActivateTool(DrawTool::Shape, false, true);
    t.Wait(0.25);
    t.Click({0, 0});
    DrawableShape* shape = t.canvas->ShapeInProgress();
    t.Idle({1, 0});
    t.Wait(0.3);
    t.Click({1, 0});
    // Two corners span no area. The shape is finished by the tool change but then dropped, and
    // after the next frame neither an element nor an undo step is left.
    t.canvas->ActivateTool(DrawTool::Brush, false, true);  // closes with two corners
    EXPECT_TRUE(CreatorOf(shape)->Finished());
    t.rig.Frame();
    EXPECT_TRUE(t.canvas->GetMyDrawnElements().empty());
    EXPECT_FALSE(t.canvas->Undos().CanUndo());
}

}  // namespace
}  // namespace scrivora
