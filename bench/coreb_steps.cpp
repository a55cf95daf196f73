// Frame cost of the screen animations: N UI objects each moved by a timed translate step
// (one easing call and one property write per object and frame), and the cost of one
// call of every easing curve.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/EasingFunction.h"
#include "core/scene/TransformExtensions.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace scrivora;

class Executor : public platform::Component {};

void BM_FrameWithTranslateSteps(benchmark::State& state) {
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime({}, clock);
    auto* root = platform::SceneObject::Create("root");
    auto* executor = root->AddComponent<Executor>();
    std::vector<platform::RectTransform*> rects;
    for (int i = 0; i < state.range(0); ++i) {
        rects.push_back(&platform::RectTransform::Of(*platform::SceneObject::Create("item", root)));
    }
    auto restart = [&] {
        for (auto* r : rects) {
            TransformExtensions::TranslateAsync(*r, *executor, {100, 50, 0}, 1e9f, true, Ease::EaseInOutCubic);
        }
    };
    restart();
    for (auto _ : state) {
        clock->Advance(1.0 / 60.0);
        runtime.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTranslateSteps)->Arg(100)->Arg(1000);

void BM_EveryEasingCurve(benchmark::State& state) {
    float v = 0.0f;
    for (auto _ : state) {
        float sum = 0;
        for (int e = 0; e < EasingFunction::kCount; ++e) sum += EasingFunction::GetEasingFunction(e)(0.0f, 1.0f, v);
        benchmark::DoNotOptimize(sum);
        v = v > 1.0f ? 0.0f : v + 0.001f;
    }
    state.SetItemsProcessed(state.iterations() * EasingFunction::kCount);
}
BENCHMARK(BM_EveryEasingCurve);

}  // namespace
