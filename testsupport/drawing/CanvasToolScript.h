#pragma once
// A match canvas's tool bar driven by the scripted pointer in screen tests, the same on
// every mode's drawing screen (they all carry the shared tool bar): a swatch and the brush
// slider before each of two strokes, then the eraser on the first stroke, the fill tool,
// undo and hold-to-clear. What the canvas hands its player is kept in SentStrokes, from
// which the others' copy of the drawing follows. `Rig` is a match screen rig (script,
// Run, RunSeconds, Named, Click).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ColorExt.h"
#include "drawing/DrawTool.h"
#include "drawing/LineInformation.h"
#include "canvas/palette/PaletteManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"

namespace scrivora::testsupport {

// What a canvas handed its local player to send: strokes and fills, deletions, clears.
struct SentStrokes {
    std::vector<LineInformation> streamed;
    std::vector<std::int32_t> deleted;
    int clears = 0;

    // The others' copy of the drawing: what was streamed, less what was deleted since.
    std::vector<LineInformation> OthersCopy() const {
        std::vector<LineInformation> copy;
        for (const LineInformation& line : streamed) {
            std::erase_if(copy, [&](const LineInformation& l) { return l.Ident == line.Ident; });
            copy.push_back(line);
        }
        for (std::int32_t id : deleted) std::erase_if(copy, [&](const LineInformation& l) { return l.Ident == id; });
        return copy;
    }
};

// Where the scenario draws, in the canvas area's reference pixels from its centre: two
// strokes, a point on the first (away from the second) and an empty spot to fill.
struct CanvasToolPath {
    platform::Vector2 firstFrom, firstTo, secondFrom, secondTo, onFirst, emptySpot;
};

// The swatch colours the scenario fixes (a palette starts with random ones).
inline constexpr platform::Color kSwatchRed{0.9f, 0.1f, 0.1f, 1}, kSwatchBlue{0.1f, 0.2f, 0.9f, 1};

template <class Rig>
class CanvasToolScript {
public:
    CanvasToolScript(Rig& rig, std::string canvasName) : rig_(rig), canvas_(std::move(canvasName)) {}

    platform::Vector2 PointIn(const std::string& name, platform::Vector2 normalized) {
        return platform::UiDriver::ScreenPointAt(platform::RectTransform::Of(rig_.Named(name)), normalized);
    }
    void ClickAt(platform::Vector2 at) {
        rig_.script.MoveMouse(at).NextFrame().PressMouse().NextFrame().ReleaseMouse().NextFrame();
        rig_.Run();
    }
    // A point of the canvas area in its 1280x720 reference pixels from its centre, scaled
    // to the rig's window.
    platform::Vector2 OnCanvas(platform::Vector2 at) {
        const platform::Vector2 c = platform::UiDriver::ScreenCenter(platform::RectTransform::Of(rig_.Named(canvas_)));
        const float k = rig_.PixelsPerUnit();
        return {c.x + at.x * k, c.y + at.y * k};
    }
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 8) {
        rig_.script.Drag(OnCanvas(from), OnCanvas(to), steps);
        rig_.Run(2);
    }
    // The pointer rests a moment (the eraser and fill act on what it hovers), then clicks.
    void HoverAndClick(platform::Vector2 onCanvas) {
        const platform::Vector2 at = OnCanvas(onCanvas);
        rig_.script.MoveMouse(at).NextFrame();
        rig_.Run(4);
        ClickAt(at);
    }
    // The hold-to-clear button pressed for `seconds` of game time, then let go.
    void HoldClear(double seconds) {
        const platform::Vector2 clear = PointIn("ClearButton", {0.5f, 0.5f});
        rig_.script.MoveMouse(clear).NextFrame().PressMouse().NextFrame();
        rig_.Run(1);
        rig_.RunSeconds(seconds);
        rig_.script.ReleaseMouse().NextFrame();
        rig_.Run(1);
    }
    // The first two swatches of the canvas's palette become red and blue.
    void FixSwatches() {
        auto* palette = rig_.root->template GetComponentInChildren<PaletteManager>();
        ASSERT_NE(palette, nullptr);
        palette->HostedButtons[0]->Reassign(kSwatchRed, false);
        palette->HostedButtons[1]->Reassign(kSwatchBlue, false);
    }

    // A red stroke at the largest brush size, then a blue one at the smallest, each chosen
    // on the tool bar; both go out as drawn.
    template <class Canvas>
    void DrawTwoSwatchStrokes(Canvas& draw, const SentStrokes& sent, const CanvasToolPath& path) {
        FixSwatches();
        rig_.Click("QuickSlot0");
        ClickAt(PointIn("BrushSlider", {1, 0.5f}));
        EXPECT_EQ(static_cast<int>(draw.BrushSize), 35);
        Drag(path.firstFrom, path.firstTo);
        rig_.Click("QuickSlot1");
        ClickAt(PointIn("BrushSlider", {0, 0.5f}));
        Drag(path.secondFrom, path.secondTo);
        ASSERT_EQ(sent.streamed.size(), 2u);
        EXPECT_EQ(sent.streamed[0].Color, ColorExt::ToHex(kSwatchRed));
        EXPECT_EQ(sent.streamed[0].BrushSize, 35);
        EXPECT_EQ(sent.streamed[1].Color, ColorExt::ToHex(kSwatchBlue));
        EXPECT_EQ(sent.streamed[1].BrushSize, 2);
    }

    // After DrawTwoSwatchStrokes: the eraser takes the first stroke away and only it, the
    // fill tool fills and undo takes the fill back; a short press of the clear button
    // clears nothing, a second's hold clears once and leaves no own stroke.
    template <class Canvas>
    void EraseFillUndoAndClear(Canvas& draw, const SentStrokes& sent, const CanvasToolPath& path) {
        rig_.Click("EraserToggle");
        EXPECT_EQ(draw.ActiveDrawTool(), DrawTool::Eraser);
        HoverAndClick(path.onFirst);
        ASSERT_EQ(sent.deleted.size(), 1u);
        EXPECT_EQ(sent.deleted[0], sent.streamed[0].Ident);
        EXPECT_EQ(sent.OthersCopy().size(), 1u);

        rig_.Click("FillToggle");
        HoverAndClick(path.emptySpot);
        ASSERT_EQ(sent.streamed.size(), 3u);
        EXPECT_TRUE(sent.streamed[2].IsFill());
        rig_.RunSeconds(0.2);
        rig_.Click("UndoButton");
        EXPECT_EQ(sent.deleted.back(), sent.streamed[2].Ident);

        HoldClear(0.3);
        EXPECT_EQ(sent.clears, 0);
        HoldClear(1.2);
        EXPECT_EQ(sent.clears, 1);
        EXPECT_EQ(draw.NumberOfOwnLines(), 0);
    }

private:
    Rig& rig_;
    std::string canvas_;
};

}  // namespace scrivora::testsupport
