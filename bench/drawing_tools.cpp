// The stroke tools on a real canvas: press-to-fill through the canvas (element, records
// of the own strokes, region search, finishing) on a canvas of 500 own strokes, and one
// runtime frame while 100 own strokes fall in the gravity mode (Box2D stepping and the
// objects following their bodies).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchStrokeInput.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/physics/PhysicsWorld2D.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/drawing/QuietCanvas.h"

namespace scrivora::bench {
std::vector<LineInformation> RandomStrokes(int count, int pointsPerStroke, std::uint32_t seed = 7);
}  // namespace scrivora::bench

namespace {

using namespace scrivora;

using QuietServices = testsupport::QuietCanvasServices;

// Fixed answers that place the canvas in a running, unpaused match. They take effect only when a
// Client is built with inMatch set; the fill benchmark runs without them.
struct InMatch final : DrawingMatchHooks {
    bool IsInMatchScene() const override { return true; }
    bool IsInP2PGameScene() const override { return true; }
    bool Paused() const override { return false; }
    std::optional<std::int32_t> TryGenDrawingId() override { return 1; }
    void PlayImpactSound(float, float) override {}
};

// Switches gravity on for an element when the mode is Weight and otherwise hands it back
// unchanged. A null element passes through, so the check must stay ahead of the call.
class MatchCanvas final : public DrawModule {
protected:
    DrawableElement* CheckSpecialMode(DrawableElement* e, bool newlyCreatedByOwner) override {
        if (e != nullptr && SpecialMode() == GameSpecialMode::Weight) e->InitGravityEnabled(true, newlyCreatedByOwner);
        return e;
    }
};

struct Client {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps hooks;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, hooks};
    QuietServices services;
    InMatch match;
    DrawModuleAccoladeTracker accolades;
    MatchCanvas* canvas = nullptr;
    platform::Vector2 pointer{0, 0};

    // Builds a canvas that needs no window: the match hooks go in before the canvas exists, and
    // the surface gets the 18 x 10.3 size of the box the random strokes lie in.
    explicit Client(bool inMatch) {
        DrawingSortingLayers::RegisterAll();
        if (inMatch) drawing.SetMatchHooks(&match);
        auto* surfaceObject = platform::SceneObject::Create(runtime, "Surface");
        platform::RectTransform::Of(*surfaceObject).SetSizeDelta({18, 10.3f});
        auto* surface = surfaceObject->AddComponent<DrawableSurface>();
        surface->ForceInit();
        canvas = platform::SceneObject::Create(runtime, "Canvas")->AddComponent<MatchCanvas>();
        // Stands in for the pointer hit test: it reports the world point held in pointer and says
        // it is over the surface every time. That is why the mouse's screen position can stay at
        // {400, 300}.
        canvas->PointerOverSurface = [this](platform::Vector2& p) {
            p = pointer;
            return true;
        };
        canvas->SetSurface(surface);
        canvas->Setup(
            drawing, services, accolades, [this] { return clock->NowSeconds(); },
            *platform::SceneObject::Create(runtime, "Lines"));
    }
    // Runs one canvas tick with the given input, which has to be stored before the tick. A press
    // is down and held (true, true, false); a release is up alone (false, false, true).
    void Tick(platform::Vector2 p, bool down, bool held, bool up) {
        pointer = p;
        devices.state.mouse = DrawMouse{{400, 300}, down, held, up, false};
        bench::TickCanvas(*canvas);
    }
    // Draws through the canvas's own input path, so the result counts among its own strokes,
    // unlike a received line. The two callbacks feed the world point and the mouse state.
    void Stroke(const std::vector<SerializableV2>& points) {
        bench::DrawStrokeAlong(
            *canvas, points, {400, 300}, [this](platform::Vector2 p) { pointer = p; },
            [this](const DrawMouse& m) { devices.state.mouse = m; });
    }
};

void BM_CanvasFillOn500Strokes(benchmark::State& state) {
    Client client(false);
    for (const LineInformation& line : bench::RandomStrokes(500, 20)) client.Stroke(line.Points);
    // A closed 6 x 4 rectangle, its last point equal to its first, which gives the fill a bounded
    // region round the origin.
    client.Stroke({{-3, -2}, {3, -2}, {3, 2}, {-3, 2}, {-3, -2}});
    client.canvas->ActivateTool(DrawTool::Fill, false, true);
    // Presses once, removes the fills that appeared and releases, so the next attempt starts with
    // the button up. The count returned is zero when the point gives no fill.
    auto fillOnce = [&client](platform::Vector2 press) {
        client.clock->Advance(0.25);  // past the click gate
        client.Tick(press, true, true, false);
        std::size_t made = 0;
        for (DrawableElement* e : client.canvas->GetMyDrawnElements())
            if (e->MyDrawType == DrawElementT::Fill) {
                ++made;
                platform::SceneObject::DestroyImmediate(&e->Object());
            }
        client.Tick(press, false, false, true);
        return made;
    };
    // A press point inside the loop that lies on no stroke.
    platform::Vector2 press{0, 0};
    // The condition tests the point chosen in the previous round. The first test is of (0, 0); if
    // that makes no fill, (-2.9, 0.07) is set and tested next, then points 0.13 further right. The
    // loop stops with press still holding the point that worked.
    for (float x = -2.9f; x < 2.9f && fillOnce(press) == 0; x += 0.13f) press = {x, 0.07f};
    std::size_t fills = 0;
    for (auto _ : state) {
        client.clock->Advance(0.25);
        client.Tick(press, true, true, false);
        // Only the clock step and the press are timed. Removing the fill and releasing the button
        // happen in the pause, and both are needed to give the next pass the same canvas.
        state.PauseTiming();
        for (DrawableElement* e : client.canvas->GetMyDrawnElements())
            if (e->MyDrawType == DrawElementT::Fill) {
                ++fills;
                platform::SceneObject::DestroyImmediate(&e->Object());
            }
        client.Tick(press, false, false, true);
        state.ResumeTiming();
    }
    // Fills per press: 1 means that each timed press made one fill, and a lower value means that
    // some presses measured a failed search.
    state.counters["fills_made"] = static_cast<double>(fills) / static_cast<double>(state.iterations());
}

void BM_FrameWhile100StrokesFall(benchmark::State& state) {
    Client client(true);
    // Set before any stroke is drawn, because CheckSpecialMode looks at the mode when it is handed
    // an element.
    client.services.mode = GameSpecialMode::Weight;
    auto* ground = platform::SceneObject::Create(client.runtime, "Ground");
    platform::Transform2D::Of(*ground);
    // A slab one unit thick whose top edge lies at y = -5, across the full width from -9 to 9, for
    // the strokes to land on.
    ground->AddComponent<RigidBody2D>(client.drawing.Physics())->SetPolygons({{{-9, -6}, {9, -6}, {9, -5}, {-9, -5}}});
    for (const LineInformation& line : bench::RandomStrokes(100, 12)) client.Stroke(line.Points);
    for (auto _ : state) {
        // The clock is manual, so without this step no time would pass for the frame. The strokes
        // fall on from pass to pass, so the result is an average over the whole fall.
        client.clock->Advance(1.0 / 60.0);
        client.runtime.RunFrame();
    }
    state.counters["bodies"] = static_cast<double>(client.drawing.Physics().BodyCount());
}

// The fixed count keeps the library from calling the function again to find an iteration count,
// which would redraw all 500 strokes each time.
BENCHMARK(BM_CanvasFillOn500Strokes)->Iterations(40)->Unit(benchmark::kMillisecond);
// 140 frames: 2.3 s of falling, before the strokes freeze.
BENCHMARK(BM_FrameWhile100StrokesFall)->Iterations(140)->Unit(benchmark::kMicrosecond);

}  // namespace
