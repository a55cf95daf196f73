// The tool bar of the Chain drawing screen, driven by scripted input: a swatch colours
// the next stroke, the brush slider sizes it, the eraser takes one stroke away, the fill
// tool fills, undo and hold-to-clear reach the others; a single-colour match shows no
// colour controls and draws black, the invisible mode hides the eraser.
// References in modes/chain/tests/data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ColorExt.h"
#include "canvas/CanvasWorldArea.h"
#include "drawing/context/DrawingMatchHooks.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "match/canvas/MatchCanvasTools.h"
#include "platform/render/Transform2D.h"
#include "canvas/palette/PaletteManager.h"
#include "modes/chain/tests/screen/ChainTurnScreenRig.h"

namespace scrivora::chain_test {
namespace {

void ExpectToolsScreen(const platform::RgbaImage& actual, const std::string& name) {
    testsupport::ExpectScreenIn("modes/chain/tests/data", actual, name);
}

void OpenTurn(ChainTurnScreenRig& rig) {
    // The client's hover feed (the application has one): the eraser and fill act on it.
    rig.root->AddComponent<ElementHoverDriver>(rig.drawing);
    rig.HeaderAt(0);
    rig.screens.draw->Screen().SetActive("lighthouse", SyncedTimerState(30, 0), false, true, true);
    rig.Run();
}

// Two strokes, a point on the first and an empty spot, in the 960x540 area.
constexpr testsupport::CanvasToolPath kPath{{-300, -100}, {200, 150}, {-250, 180}, {300, -200}, {150, 125}, {300, 150}};

TEST(ChainCanvasTools, SwatchSliderEraserFillUndoAndClearActOnTheCanvasAndReachTheOthers) {
    ChainTurnScreenRig rig;
    OpenTurn(rig);
    testsupport::CanvasToolScript tools(rig, "ChainDraw.Canvas");
    tools.DrawTwoSwatchStrokes(*rig.screens.draw, rig.player, kPath);
    ExpectToolsScreen(rig.Render(), "chain-draw-tools.png");
    {
        // Another client guessing the drawing shows both strokes as they were sent.
        ChainTurnScreenRig other;
        other.HeaderAt(1);
        other.screens.guess->SetActive(rig.player.OthersCopy(), SyncedTimerState(30, 0), false, true);
        other.Run();
        EXPECT_EQ(other.screens.guess->ShownStrokes(), 2u);
    }
    tools.EraseFillUndoAndClear(*rig.screens.draw, rig.player, kPath);
}

TEST(ChainCanvasTools, ASingleColourMatchShowsNoColourControlsAndDrawsBlack) {
    ChainTurnScreenRig rig;
    rig.brush.options.ColorMode = CanvasColorMode::Single;
    OpenTurn(rig);
    EXPECT_FALSE(rig.Named("RGBSelector").ActiveInHierarchy());
    EXPECT_FALSE(rig.Named("Palette").ActiveInHierarchy());
    EXPECT_FALSE(rig.Named("DropperToggle").ActiveInHierarchy());
    rig.DragOnCanvas({-300, -100}, {200, 150});
    ASSERT_EQ(rig.player.streamed.size(), 1u);
    EXPECT_EQ(rig.player.streamed[0].Color, 0);
}

TEST(ChainCanvasTools, TheInvisibleModeHidesTheErasersAndTheFill) {
    ChainTurnScreenRig rig(GameSpecialMode::Invisible);
    OpenTurn(rig);
    EXPECT_FALSE(rig.Named("EraserToggle").ActiveInHierarchy());
    EXPECT_FALSE(rig.Named("MultiEraserToggle").ActiveInHierarchy());
    EXPECT_FALSE(rig.Named("FillToggle").ActiveInHierarchy());
    EXPECT_TRUE(rig.Named("ShapeToggle").ActiveInHierarchy());
    EXPECT_TRUE(rig.Named("BrushToggle").ActiveInHierarchy());
}

// A networked match scene for the strokes' physics, with a drawing id to send under.
struct InNetworkedMatch final : DrawingMatchHooks {
    bool IsInMatchScene() const override { return true; }
    bool IsInP2PGameScene() const override { return true; }
    bool Paused() const override { return false; }
    std::optional<std::int32_t> TryGenDrawingId() override { return 77; }
    void PlayImpactSound(float, float) override {}
};

// An element's points' bounds in pixels of a 1280x720 screen from the bottom-left corner
// of the canvas area it is shown in (the area is 960x540 there on every client).
platform::Rect AreaPixelBounds(const DrawableElement& element, const platform::RectTransform& area) {
    platform::Vector2 centre, size;
    EXPECT_TRUE(WorldBoxOf(area, centre, size));
    const platform::Affine3 toWorld = platform::Transform2D::Of(element.Object()).LocalToWorld();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const platform::Vector2 p : element.GetRawPoints()) {
        const platform::Vector3 w = toWorld.Apply({p.x, p.y, 0});
        const float px = (w.x - (centre.x - size.x / 2)) / size.x * 960;
        const float py = (w.y - (centre.y - size.y / 2)) / size.y * 540;
        x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ChainCanvasTools, InTheGravityModeAStrokeFallsOntoTheGroundFreezesAndLiesThereForTheOthers) {
    ChainTurnScreenRig rig(GameSpecialMode::Weight);
    InNetworkedMatch match;
    rig.drawing.SetMatchHooks(&match);
    OpenTurn(rig);
    auto* tools = dynamic_cast<CanvasToolHooks*>(rig.screens.draw->Hooks);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->Ground.Get(), nullptr);
    EXPECT_TRUE(tools->Ground->GroundLineObj->ActiveSelf());

    rig.DragOnCanvas({-150, 200}, {100, 230}, 6);
    ASSERT_EQ(rig.screens.draw->NumberOfOwnLines(), 1);
    DrawableElement& stroke = *rig.screens.draw->GetMyDrawnElements()[0];
    const platform::RectTransform& area = platform::RectTransform::Of(rig.Named("ChainDraw.Canvas"));
    const platform::Rect drawn = AreaPixelBounds(stroke, area);
    EXPECT_GT(drawn.y, 400);
    rig.RunSeconds(2.0);
    EXPECT_TRUE(rig.player.moved.empty());  // still falling or tumbling
    rig.RunSeconds(1.0);
    ASSERT_EQ(rig.player.moved.size(), 1u);
    EXPECT_EQ(rig.player.moved[0].Ident, rig.player.streamed[0].Ident);

    // At rest on the ground, inside the canvas box.
    const platform::Rect rest = AreaPixelBounds(stroke, area);
    EXPECT_GE(rest.x, 0);
    EXPECT_LE(rest.Max().x, 960);
    EXPECT_GE(rest.y, 0);
    EXPECT_LT(rest.y, 60);
    // Frozen: another second changes nothing.
    rig.RunSeconds(1.0);
    EXPECT_NEAR(AreaPixelBounds(stroke, area).y, rest.y, 0.01);

    // A guesser's client shows the stroke where it came to rest.
    ChainTurnScreenRig other;
    other.HeaderAt(1);
    other.screens.guess->SetActive(rig.player.moved, SyncedTimerState(30, 0), false, true);
    other.Run();
    const auto shown = other.screens.guess->LineParent->GetComponentsInChildren<DrawableElement>();
    ASSERT_EQ(shown.size(), 1u);
    const platform::Rect seen =
        AreaPixelBounds(*shown[0], platform::RectTransform::Of(other.Named("ChainGuess.Drawing")));
    EXPECT_NEAR(seen.x, rest.x, 1.0);
    EXPECT_NEAR(seen.y, rest.y, 1.0);
    EXPECT_NEAR(seen.Max().x, rest.Max().x, 1.0);
    EXPECT_NEAR(seen.Max().y, rest.Max().y, 1.0);
}

}  // namespace
}  // namespace scrivora::chain_test
