// A three-layer canvas driven by a scripted pointer: the band rule for received lines,
// per-layer counters, fill and clear on the selected layer, hidden layers and the layer
// buttons.
#include <gtest/gtest.h>

#include "canvas/layers/LayerButtonWidgets.h"
#include "canvas/layers/LayerButton_Simple.h"
#include "canvas/layers/LayerDrawModule.h"
#include "canvas/layers/TestDrawModule.h"
#include "canvas/layers/LayerToolHub.h"
#include "drawing/tests/CanvasTestRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Drives a three-layer canvas frame by frame with a scripted mouse and checks on which layer
// strokes, counters and clears take effect. LayerRig builds the canvas, the hub and three layer
// buttons; a test then selects or hides layers through the buttons and draws with Stroke, which
// goes through Frame and so through the canvas's own tick. Results are read back from the canvas,
// from its sort order or by counting the strokes under a layer object. The sound counter shows
// whether a button really acted or ignored the call.
struct CountingSounds final : LayerButtonSounds {
    int clicks = 0, toggles = 0;
    void PlayButtonClick() override { ++clicks; }
    void PlayToggle() override { ++toggles; }
};

// The canvas callbacks capture this and the buttons keep a pointer to sounds, so a rig has to stay
// where it was constructed; tests hold it as a local and never copy it.
struct LayerRig {
    testing::DrawingRig rig;
    testing::RecordingCanvasServices services;
    DrawModuleAccoladeTracker accolades;
    LayerDrawModule* canvas = nullptr;
    LayerToolHub* hub = nullptr;
    CountingSounds sounds;
    std::vector<platform::SceneObject*> layers;
    Vector2 pointer{0, 0};

    LayerRig() {
        auto* object = platform::SceneObject::Create(rig.runtime, "Canvas");
        for (int i = 0; i < 3; ++i)
            layers.push_back(platform::SceneObject::Create(rig.runtime, "Layer " + std::to_string(i)));
        canvas = object->AddComponent<TestDrawModule>();  // the layered canvas with nothing of its own
        // The canvas takes its drawing position from here, not from the mouse state, whose
        // position stays at 400, 300 in Frame. Returning true puts the pointer over the surface in
        // every frame, so only the button flags decide when a stroke runs.
        canvas->PointerOverSurface = [this](Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->Setup(
            rig.drawing, services, accolades, [this] { return rig.clock->NowSeconds(); }, *layers[1]);
        canvas->InitLayers(layers);
        auto* hubObject = platform::SceneObject::Create(rig.runtime, "Layers");
        hub = hubObject->AddComponent<LayerToolHub>();
        hub->DrawModule = canvas;
        // The index ties things together: entry i of LayerButtons has to belong to layers[i], as
        // Button(i) and the tests use the same number for both.
        for (int i = 0; i < 3; ++i) {
            auto* b = platform::SceneObject::Create(rig.runtime, "Button " + std::to_string(i), hubObject);
            platform::RectTransform::Of(*b);
            auto* button = b->AddComponent<LayerButton>();
            button->Sounds = &sounds;
            hub->LayerButtons.emplace_back(button);
        }
        hub->Init();
        rig.Frame();
    }
    // Strokes go before the drawing context: a hidden or cleared stroke's collider is no
    // longer listed by the context's hover, which would outlive it otherwise.
    ~LayerRig() {
        for (platform::SceneObject* layer : layers) platform::SceneObject::DestroyImmediate(layer);
    }
    LayerButton_Simple& Button(int i) { return *hub->LayerButtons[static_cast<std::size_t>(i)]; }
    // Runs the canvas's tick first and the rig's frame after it. The assignment inside the
    // condition is intended: Prepared keeps the answer, and OnUpdateTick runs only when the canvas
    // agreed to this tick.
    void Frame(bool down, bool held, bool up) {
        rig.devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        if ((canvas->Prepared = canvas->PrepareUpdateTick())) canvas->OnUpdateTick();
        rig.Frame();
    }
    // A stroke takes three frames: press at from, drag to to, release there. The comma operator
    // sets the pointer before the frame that reads it.
    void Stroke(Vector2 from, Vector2 to) {
        pointer = from, Frame(true, true, false);
        pointer = to, Frame(false, true, false);
        Frame(false, false, true);
    }
    // A cleared stroke can still be found as a component while it is marked as deleted, so such
    // strokes are left out of the count.
    std::size_t StrokesOn(int layer) {
        std::size_t n = 0;
        for (DrawableElement* e : layers[static_cast<std::size_t>(layer)]->GetComponentsInChildren<DrawableElement>())
            n += e->IsMarkedAsDeleted ? 0 : 1;
        return n;
    }
};

TEST(LayerCanvas, ReceivedLineWithoutLayerFollowsTheBands) {
    LayerRig r;
    struct Case {
        int sortingOrder;
        int layer;
    };
    // Bands are 8191 orders wide and start at 1024: 9214 is the last order of layer 0, 9215 the
    // first of layer 1 and 17406 the first of layer 2. Orders past the third band (25597, 32767)
    // stay on layer 2, and those below 1024 go to layer 0.
    for (const Case& c : {Case{1024 + 8190, 0}, Case{1024 + 8191, 1}, Case{1024 + 2 * 8191, 2},
                          Case{1024 + 3 * 8191, 2}, Case{-30000, 0}, Case{32767, 2}}) {
        LineInformation line;
        line.Layer = -1;
        line.SortingOrder = static_cast<std::int16_t>(c.sortingOrder);
        EXPECT_EQ(r.canvas->DetermineLikelyLayer(line), r.layers[static_cast<std::size_t>(c.layer)]) << c.sortingOrder;
        // The chosen layer is also written back into the line, which arrived with -1.
        EXPECT_EQ(line.Layer, c.layer) << c.sortingOrder;
    }
    LineInformation placed;
    placed.Layer = 0;
    // By its order alone this line would fall into band 2: (20000 - 1024) / 8191 is a little over
    // 2.
    placed.SortingOrder = 20000;  // a line with a layer keeps it
    EXPECT_EQ(r.canvas->DetermineLikelyLayer(placed), r.layers[0]);
}

TEST(LayerCanvas, CountersComeFromTheHostsListsByPosition) {
    LayerRig r;
    LayerSortOrder& order = r.canvas->SortOrder();
    const std::vector<std::int32_t> strokes{5, 7, 9, 11}, fills{2, 3, 4};  // the fourth names no layer
    order.SetStrokeCountBeforeReceiving(strokes, fills);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(order.GetLayerStrokeCount(layer, false), strokes[static_cast<std::size_t>(layer)]);
        EXPECT_EQ(order.GetLayerStrokeCount(layer, true), fills[static_cast<std::size_t>(layer)]);
    }
    // Reading a layer that does not exist gives -1, while the write below falls back to layer 1.
    EXPECT_EQ(order.GetLayerStrokeCount(3, false), -1);
    order.SetStrokeCountForLayerIfHigher(7, 40, false);  // invalid: layer 1 takes it
    EXPECT_EQ(order.GetLayerStrokeCount(1, false), 40);
    order.SetStrokeCountForLayerIfHigher(0, 1, false);  // lower: kept
    EXPECT_EQ(order.GetLayerStrokeCount(0, false), 5);
    order.ResetStrokeCount(false);
    EXPECT_EQ(order.GetLayerStrokeCount(2, false), DrawModule::Default_SortOrder);
    // Resetting the stroke counters leaves the fill counters alone, so layer 2 still has fills[2].
    EXPECT_EQ(order.GetLayerStrokeCount(2, true), 4);
}

TEST(LayerCanvas, FillAndClearSeeTheSelectedLayerOnly) {
    LayerRig r;
    ASSERT_EQ(r.canvas->SelectedLayer, 1);  // the hub's start layer
    r.Stroke({-2, 0}, {2, 0});
    r.Button(0).SelectLayer();
    EXPECT_EQ(r.canvas->SelectedLayer, 0);
    r.Stroke({-2, 1}, {2, 1});
    r.Stroke({-2, 2}, {2, 2});
    EXPECT_EQ(r.StrokesOn(0), 2u);
    EXPECT_EQ(r.StrokesOn(1), 1u);
    // Two strokes raise the counter of layer 0 by two; the earlier stroke on layer 1 did not touch
    // it.
    EXPECT_EQ(r.canvas->SortOrder().GetLayerStrokeCount(0, false), DrawModule::Default_SortOrder + 2);

    r.Button(1).SelectLayer();
    const std::vector<LineInformation> forFill = r.canvas->GetLinesForFill();
    ASSERT_EQ(forFill.size(), 1u);
    EXPECT_EQ(forFill[0].Layer, 1);
    // The whole drawing still has three lines, so the single line for the fill comes from the
    // layer filter and not from lost strokes.
    EXPECT_EQ(r.canvas->GetDrawingAsLineInfo(true, false, false).size(), 3u);

    r.canvas->ExecuteClear(DrawingToolTrigger::Button, true, false);
    EXPECT_EQ(r.StrokesOn(1), 0u);
    EXPECT_EQ(r.StrokesOn(0), 2u);
}

TEST(LayerCanvas, HiddenSelectedLayerBlocksDrawing) {
    LayerRig r;
    // The return value is the visibility after the call, so false means that the layer is now
    // hidden.
    EXPECT_FALSE(r.Button(1).ToggleVisibility());
    EXPECT_FALSE(r.layers[1]->ActiveSelf());
    EXPECT_EQ(r.sounds.toggles, 1);
    r.Stroke({-2, 0}, {2, 0});
    EXPECT_EQ(r.StrokesOn(1), 0u);
    EXPECT_TRUE(r.Button(0).ToggleVisibility());  // not selected: only reports its flag
    EXPECT_EQ(r.sounds.toggles, 1);

    r.Button(2).SelectLayer();
    r.Stroke({-2, 0}, {2, 0});
    EXPECT_EQ(r.StrokesOn(2), 1u);
    // A hidden layer can be selected, and has to be before its button will show it again.
    r.Button(1).SelectLayer();
    EXPECT_TRUE(r.Button(1).ToggleVisibility());
    r.Stroke({-2, 0}, {2, 0});
    EXPECT_EQ(r.StrokesOn(1), 1u);
}

TEST(LayerCanvas, ButtonsAnimateOnGameTimeAndReselectingDoesNothing) {
    LayerRig r;
    // Twenty frames let the opening size animation finish; a selected button rests at 55 and an
    // unselected one at 45.
    for (int i = 0; i < 20; ++i) r.rig.Frame();
    const int clicks = r.sounds.clicks;
    EXPECT_EQ(platform::RectTransform::Of(r.Button(1).Object()).SizeDelta().x, 55);
    r.Button(1).SelectLayer();
    EXPECT_EQ(r.sounds.clicks, clicks);

    r.Button(2).SelectLayer();
    EXPECT_EQ(r.sounds.clicks, clicks + 1);
    // After one frame the width has to lie strictly between the two rest sizes, which rules out
    // both a jump and a stalled animation.
    r.rig.Frame();
    const float midway = platform::RectTransform::Of(r.Button(2).Object()).SizeDelta().x;
    EXPECT_GT(midway, 45);
    EXPECT_LT(midway, 55);
    r.Button(2).SetEnabled(false);  // the animation ends at once
    EXPECT_EQ(platform::RectTransform::Of(r.Button(2).Object()).SizeDelta().x, 55);
    for (int i = 0; i < 20; ++i) r.rig.Frame();
    EXPECT_EQ(platform::RectTransform::Of(r.Button(1).Object()).SizeDelta().x, 45);
}

TEST(LayerCanvas, PlatformButtonsSelectAndHideLayers) {
    LayerRig r;
    auto* panel = platform::SceneObject::Create(r.rig.runtime, "Panel");
    platform::RectTransform::Of(*panel);
    LayerButtonWidgets widgets = BuildLayerButtons(*panel, *r.canvas, 1);
    ASSERT_EQ(widgets.buttons.size(), 3u);
    EXPECT_TRUE(widgets.buttons[1]->Selected());
    EXPECT_TRUE(widgets.visibilityButtons[1]->Object().ActiveSelf());  // shown on the selected one only
    EXPECT_FALSE(widgets.visibilityButtons[0]->Object().ActiveSelf());

    // From here on the presses go through the platform buttons, so the wiring made by
    // BuildLayerButtons is tested along with the layer logic.
    widgets.selectButtons[2]->Press();
    EXPECT_EQ(r.canvas->SelectedLayer, 2);
    EXPECT_FALSE(widgets.buttons[1]->Selected());
    widgets.visibilityButtons[2]->Press();
    EXPECT_FALSE(r.layers[2]->ActiveSelf());
    // A press on a layer control also holds back the next drawing tick, so the click itself leaves
    // no mark on the canvas.
    EXPECT_TRUE(r.canvas->PreventNextDrawingTick());
}

}  // namespace
}  // namespace scrivora
