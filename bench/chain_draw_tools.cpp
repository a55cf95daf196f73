// One frame of a Chain drawing turn with the tool bar shown: the runtime's update (canvas,
// tool bar, palette, hold-to-clear, pointer), the canvases' layout and the draw list of the
// whole screen, recorded without rasterising. A dozen strokes lie on the canvas.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/RuntimeGameClock.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/PlatformInputDevices.h"
#include "modes/chain/screens/ChainTurnScreens.h"
#include "platform/render/Camera2D.h"
#include "platform/render/DrawRecording.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "ui/scaling/ScreenCanvas.h"

using namespace scrivora;

namespace {

// The local player's sends go nowhere: the frame, not the network, is measured.
struct SilentChainPlayer final : IChainPlayerActions {
    void SendOwnWord(std::uint8_t) override {}
    void ForwardWordChoiceToHost(const std::string&) override {}
    void ForwardWordAcceptToHost(bool) override {}
    void SubmitGuess(const std::string&, bool) override {}
    void SubmitFinalDrawing(std::int32_t, const std::vector<LineInformation>&, bool) override {}
    // Reports success with the same id on each call, so drawing can go on without a host to hand
    // out ids. The ids are not unique.
    bool TryGenDrawingId(std::int32_t& id) const override {
        id = 1;
        return true;
    }
    // The stroke comes back unchanged, so the caller carries on with the line as it was drawn.
    LineInformation DistributeDrawingPartial(const LineInformation& line) override { return line; }
    void DistributeDrawingFully() override {}
    void SendPixelArtUpdate(const std::vector<std::uint8_t>&) override {}
    void DrawCallUpdatePrecise(std::int32_t, std::int32_t) override {}
    void DrawCallUpdateRow(std::int32_t, std::int32_t, std::int32_t) override {}
    void DrawCallUpdatePosition(std::int32_t, std::int32_t, const LineInformation&) override {}
    void DrawCallDeletePrecise(std::int32_t) override {}
    void DrawCallDeleteRow(std::int32_t, std::int32_t) override {}
    void DrawCallClear() override {}
};

// Holds a whole drawing turn, ready to be timed once the constructor returns. Members are built in
// the order they are declared, and later ones refer to earlier ones: devices needs input, drawing
// needs the preferences, devices and frameSteps, and clock needs the scene's runtime. Keep that
// order when adding members.
struct DrawingTurn {
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::testing::UiTestScene scene;
    PlatformInputDevices devices{input};
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    testsupport::QuietCanvasServices canvasServices;
    DrawModuleAccoladeTracker accolades;
    SilentChainPlayer player;
    ChainScreenContext context;
    ChainTurnScreens screens;
    RuntimeGameClock clock{scene.runtime};

    DrawingTurn() {
        // The size comes before the canvas is built, and it equals the 1280 x 720 of the draw list
        // that the benchmark records into.
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        DrawingSortingLayers::RegisterAll();
        auto* camera = platform::SceneObject::Create(scene.runtime, "Main Camera")->AddComponent<platform::Camera2D>();
        camera->SetOrthographicSize(5);
        auto* events =
            platform::SceneObject::Create(scene.runtime, "EventSystem")->AddComponent<platform::EventSystem>();
        // The event system shares this Input with the drawing context, which reads it through
        // devices, so scripted drags reach both the widgets and the canvas.
        events->SetInput(&input);
        events->SetInputSource(&script);
        platform::SceneObject& root = MakeScreenCanvas(scene.runtime, "MatchScreen");
        // Only the address is stored; player is a member beside context and lives as long as it
        // does.
        context.player = &player;
        ChainTurnScreenDeps deps{drawing, canvasServices, accolades, context, clock};
        // The bench turns never submit: no archive to file drawings in.
        deps.archiveBaseUrl = [] { return std::string(); };
        deps.archiveLanguage = [] { return std::uint8_t{0}; };
        screens = BuildChainTurnScreens(root, deps);
        scene.Frame();
        screens.draw->Screen().SetActive("lighthouse", SyncedTimerState(600, 0), false, true, true);
        // This frame runs with the screen active, before the canvas area is used to work out where
        // the drags go.
        scene.Frame();
        // A dozen strokes across the paper.
        const auto& area =
            platform::RectTransform::Of(*root.FindChild("ChainDrawScreen")->FindChild("ChainDraw.Canvas"));
        for (int i = 0; i < 12; ++i) {
            // Start heights run from 0.1 for stroke 0 to 0.87 for stroke 11, and each stroke ends
            // at 1 - y. Stroke 0 thus goes from (0.1, 0.1) to (0.9, 0.9) and stroke 11 from (0.1,
            // 0.87) to (0.9, 0.13), so the twelve all cross at the middle of the paper.
            const float y = 0.1f + 0.07f * static_cast<float>(i);
            script.Drag(platform::UiDriver::ScreenPointAt(area, {0.1f, y}),
                        platform::UiDriver::ScreenPointAt(area, {0.9f, 1 - y}), 10);
        }
        while (script.FramesLeft() > 0) scene.Frame();
        // Extra frames after the script has run out, so that work left over from the last drag
        // falls outside the timed loop.
        for (int i = 0; i < 10; ++i) scene.Frame();
    }
};

void BM_DrawingTurnFrameWithToolBar(benchmark::State& state) {
    DrawingTurn turn;
    platform::FontLibraryConfig fonts;
    fonts.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
    // Fonts are loaded once here, ahead of the timing.
    platform::SceneRenderer renderer(platform::FontLibrary::Load(fonts));
    platform::DrawRecording drawList(1280, 720);
    // An untimed first render keeps first-use costs out of the measured frames.
    renderer.Render(drawList);
    for (auto _ : state) {
        // The scene is updated before it is recorded, so each draw list shows the state of its own
        // frame.
        turn.scene.Frame();
        renderer.Render(drawList);
        benchmark::ClobberMemory();
    }
    // Tells whether the scripted drags became strokes: 12 are expected, and another number means
    // the frame was timed with a different load.
    state.counters["strokes"] = static_cast<double>(turn.screens.draw->NumberOfOwnLines());
}

BENCHMARK(BM_DrawingTurnFrameWithToolBar)->Unit(benchmark::kMillisecond);

}  // namespace
