// Tests the canvas controller: strokes, dots, fills and their undo events.
#include <gtest/gtest.h>

#include "drawing/elements/DrawableShapes.h"
#include "drawing/tests/CanvasTestRig.h"
#include "platform/render/Transform2D.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::Vector2;
using testing::CanvasRig;

TEST(CanvasControllerTest, StrokeKeepsItsPressPointAndBecomesAnUndoEvent) {
    CanvasRig c;
    c.Press({1, 1});
    ASSERT_NE(c.canvas->LineInProgress(), nullptr);
    // The press alone already puts its point into the line, before any drag. Without it a stroke
    // would begin where the first movement ended.
    EXPECT_EQ(c.canvas->LineInProgress()->MyPolyLine->Points(), (std::vector<Vector2>{{1, 1}}));
    EXPECT_EQ(c.canvas->LastPos(), (Vector2{1, 1}));
    c.Drag({2, 1});
    c.Drag({3, 2});
    c.Release({3, 2});
    EXPECT_EQ(c.canvas->LineInProgress(), nullptr);
    // After the release the line is no longer in progress but counts among the player's own
    // elements, and its first raw point is still the press point.
    auto own = c.canvas->GetMyDrawnElements();
    ASSERT_EQ(own.size(), 1u);
    auto raw = own[0]->GetRawPoints();
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw.front(), (Vector2{1, 1}));
    EXPECT_TRUE(c.canvas->Undos().CanUndo());
    EXPECT_TRUE(c.canvas->EraseButtonsActive());
}

TEST(CanvasControllerTest, StrokeNearTheOriginAfterAnotherKeepsItsPoints) {
    CanvasRig c;
    c.Stroke({{2, 2}, {3, 3}});
    // This stroke covers only 0.019 by 0.001 units. The longer stroke before it makes sure that
    // nothing of an earlier line leaks into the new one.
    c.Stroke({{0.001f, 0.001f}, {0.004f, 0.002f}, {0.02f, 0.002f}});
    auto own = c.canvas->GetMyDrawnElements();
    ASSERT_EQ(own.size(), 2u);
    // Tiny: it became a dot placed at its press point, not at the origin.
    EXPECT_EQ(own[1]->MyDrawType, DrawElementT::Disc);
    const auto p = platform::Transform2D::Of(own[1]->Object()).WorldPosition();
    EXPECT_FLOAT_EQ(p.x, 0.001f);
    EXPECT_FLOAT_EQ(p.y, 0.001f);
}

TEST(CanvasControllerTest, SmallStrokeAtBrush35BecomesADot) {
    CanvasRig c;
    c.canvas->BrushSize = 35;
    // The pointer moves only 0.05 and 0.04 units, which at this brush size is short enough for a
    // dot. The dot keeps the brush size of the stroke it replaces.
    c.Stroke({{1, 1}, {1.05f, 1.04f}});
    auto own = c.canvas->GetMyDrawnElements();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->MyDrawType, DrawElementT::Disc);
    EXPECT_EQ(own[0]->BrushSize, 35);
    c.rig.Frame();  // the replaced stroke is gone for good
    EXPECT_EQ(c.canvas->CreatedDrawablesByMe().size(), 1u);
}

TEST(CanvasControllerTest, FillClicksWithin200msMakeOneFill) {
    CanvasRig c;
    c.canvas->ActivateTool(DrawTool::Fill, false, true);
    c.Press({1, 1});  // frame steps 1/60 s
    c.Release({1, 1});
    // The second press comes two frames, about 33 ms, after the first and is dropped.
    c.Press({1, 1});
    EXPECT_EQ(c.canvas->fills, 1);
    // With these 12 frames the third press comes 250 ms after the first and about 217 ms after the
    // second, so it is past the limit from either one.
    for (int i = 0; i < 12; ++i) c.rig.Frame();
    c.Press({1, 1});
    EXPECT_EQ(c.canvas->fills, 2);
}

TEST(CanvasControllerTest, SecondaryPressSelectsTheBrushAndSkipsTheFrame) {
    CanvasRig c;
    c.canvas->ActivateTool(DrawTool::Fill, false, true);
    c.pointer = {1, 1};
    // Both buttons go down in the same frame. The right one wins: Prepared stays false, so
    // OnUpdateTick is not run and the left press starts neither a fill nor a line.
    c.Frame(true, true, false, true);
    EXPECT_EQ(c.canvas->ActiveDrawTool(), DrawTool::Brush);
    EXPECT_FALSE(c.canvas->Prepared);
    EXPECT_EQ(c.canvas->fills, 0);
    EXPECT_EQ(c.canvas->LineInProgress(), nullptr);
}

TEST(CanvasControllerTest, StateMovesAcrossCanvasesWithoutTheShape) {
    CanvasRig a;
    a.canvas->SetRGBColor({1, 0, 0, 1}, true, false, false, false);
    a.canvas->ActivateTool(DrawTool::Eraser, false, true);
    // Had the eraser left an element here, the erase buttons could be active because of it. As it
    // is, the brush stroke below is what there is to erase.
    a.Stroke({{1, 1}, {2, 2}});  // the eraser does not draw
    a.canvas->ActivateTool(DrawTool::Brush, false, true);
    a.Stroke({{1, 1}, {2, 2}});
    a.canvas->ActivateTool(DrawTool::Dropper, false, true);
    DrawState state = a.canvas->GetState();
    EXPECT_TRUE(state.EraseButtonsActive);
    CanvasRig b;
    b.canvas->SetState(state);
    EXPECT_EQ(b.canvas->RGBColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.canvas->ActiveDrawTool(), DrawTool::Dropper);
    // The second canvas has drawn nothing itself, so its active erase buttons can only come from
    // the state that was carried over.
    EXPECT_TRUE(b.canvas->EraseButtonsActive());
}

TEST(CanvasControllerTest, SingleColourModePaintsBlack) {
    CanvasRig c;
    c.services.colorMode = CanvasColorMode::Single;
    // Blue is chosen, yet the finished stroke holds black: in this mode the chosen colour does not
    // reach the drawing.
    c.canvas->SetRGBColor({0, 0, 1, 1}, true, false, false, false);
    c.Stroke({{1, 1}, {2, 2}});
    EXPECT_EQ(c.canvas->GetMyDrawnElements().at(0)->RGBColor, (Color{0, 0, 0, 1}));
}

TEST(CanvasControllerTest, ClearUndoAndCountersFollowTheirTriggers) {
    CanvasRig c;
    c.canvas->ExecuteClear(DrawingToolTrigger::Button, true, true);
    EXPECT_FALSE(c.canvas->Undos().CanUndo());  // nothing own: nothing recorded
    EXPECT_EQ(c.accolades.NrOfClears, 0);

    c.Stroke({{1, 1}, {2, 2}});
    c.Stroke({{3, 1}, {4, 2}});
    c.canvas->ExecuteClear(DrawingToolTrigger::System, true, false);
    // The system's clear removes both lines without being counted, but it is still recorded, as
    // the undo below brings them back.
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 0);
    EXPECT_EQ(c.accolades.NrOfClears, 0);  // the system's clears do not count
    // Drops the events of the strokes and the clear, so that the list compared below holds those
    // of the undo alone.
    c.services.events.clear();

    c.services.shortcuts.insert(static_cast<int>(CanvasShortcut::UndoStroke));
    c.Frame(false, false, false);
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 2);
    EXPECT_EQ(c.accolades.NrOfUndos, 1);
    EXPECT_EQ(c.accolades.NrOfShortcutUses, 1);
    EXPECT_EQ(c.services.events, std::vector<std::string>{"DrawModule:ActivateTool:Undo"});

    c.services.shortcuts.insert(static_cast<int>(CanvasShortcut::RedoStroke));
    // This frame comes about 17 ms after the undo, so the redo is refused and both lines stay.
    c.Frame(false, false, false);  // within 80 ms of the undo: refused
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 2);
    for (int i = 0; i < 5; ++i) c.rig.Frame();
    c.canvas->Redo(DrawingToolTrigger::Button);
    // Redo repeats the clear, so the lines are gone again. The shortcut count stays at 1, since
    // the refused redo does not count and this one came from a button.
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 0);
    EXPECT_EQ(c.accolades.NrOfShortcutUses, 1);

    c.canvas->ExecuteClear(DrawingToolTrigger::Shortcut, true, false);  // nothing left
    EXPECT_EQ(c.accolades.NrOfClears, 0);
}

TEST(CanvasControllerTest, EraseAndSameColourRecolour) {
    CanvasRig c;
    c.Stroke({{1, 1}, {2, 2}});
    c.Stroke({{3, 1}, {4, 2}});
    DrawableElement* first = c.canvas->GetMyDrawnElements()[0];
    // If this recorded an event, that event would be the newest after the erase is undone, and a
    // further undo would appear to do nothing.
    c.canvas->OnSendUpdatePrecise(*first, {0, 0, 0, 1}, {0, 0, 0, 1});  // equal: nothing recorded
    c.canvas->DeletedPrecise(*first);
    EXPECT_EQ(c.accolades.NrOfErases, 1);
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 1);
    c.canvas->Undo(DrawingToolTrigger::Button);
    EXPECT_EQ(c.canvas->NumberOfOwnLines(), 2);
    // Erasing only marks the element, so the pointer taken before it is still valid and undo
    // brings back the same object.
    EXPECT_FALSE(first->IsMarkedAsDeleted);
}

TEST(CanvasControllerTest, StateDumpLines) {
    CanvasRig c;
    c.Stroke({{1, 1}, {2, 2}});
    // Left without a release on purpose: the finished stroke and the line in progress both count,
    // which gives 2 created drawables and 3 as the next ID.
    c.Press({3, 3});
    const std::string dump = c.canvas->Dumped();
    // Everything up to the line in progress is compared word for word. The later part is only
    // searched for a few lines.
    EXPECT_EQ(dump.substr(0, dump.find("\tLineInProgress")),
              "DrawModule state:\n"
              "\tCreatedDrawablesByMe: 2\n"
              "\tVisibleDrawablesByMe: 2\n"
              "\tNext calculated LayerID: -28670\n"
              "\tNext Drawable ID: 3\n"
              "\tNext line z-value: 286.7\n"
              "\tHas Submitted already: False\n");
    EXPECT_NE(dump.find("\tActiveDrawTool: Brush\n\tDisconnectPromptDisplayed: False\n"
                        "\tAnyProgressButtonClicked: False\n"),
              std::string::npos);
}

}  // namespace
}  // namespace scrivora
