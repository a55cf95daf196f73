// The hover test the headless viewer and the canvases run each frame (what
// ElementHoverDriver hands the pointer to): N strokes of 40 points each, edge colliders
// under a canvas object, the pointer resting beside one of them, or moving a little each
// frame. Figures: microseconds per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "drawing/elements/HoverCollider.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {

using namespace scrivora;

struct HoveredCanvas {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    ElementHover hover;

    explicit HoveredCanvas(int strokes) {
        platform::SceneObject* canvas = platform::SceneObject::Create(runtime, "Canvas");
        platform::Transform2D::Of(*canvas).localScale = {2, 2, 1};
        for (int i = 0; i < strokes; ++i) {
            platform::SceneObject* stroke = platform::SceneObject::Create(runtime, "Stroke", canvas);
            platform::Transform2D::Of(*stroke).localPosition = {float(i % 40) * 0.25f, float(i / 40) * 0.25f, 0};
            auto* collider = stroke->AddComponent<HoverCollider>();
            std::vector<platform::Vector2> points;
            for (int k = 0; k < 40; ++k) points.push_back({k * 0.02f, 0.1f * std::sin(k * 0.3f)});
            collider->SetPoints(std::move(points));
            collider->radius = 0.02f;
            collider->SetHoverSystem(&hover);
        }
        runtime.RunFrame();
    }
};

void BM_StrokeHoverStillPointer(benchmark::State& state) {
    HoveredCanvas canvas(int(state.range(0)));
    const platform::Vector2 pointer{3.1f, 1.05f};
    for (auto _ : state) canvas.hover.Update(&pointer);
}

void BM_StrokeHoverMovingPointer(benchmark::State& state) {
    HoveredCanvas canvas(int(state.range(0)));
    long n = 0;
    for (auto _ : state) {
        const platform::Vector2 pointer{3.1f + float(n++ % 2) * 0.01f, 1.05f};
        canvas.hover.Update(&pointer);
    }
}

}  // namespace

BENCHMARK(BM_StrokeHoverStillPointer)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeHoverMovingPointer)->Arg(1000)->Unit(benchmark::kMicrosecond);
