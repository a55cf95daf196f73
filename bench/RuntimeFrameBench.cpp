// One frame of the runtime with 10,000 idle components and 1,000 running timed steps.
// The figure is the time per frame (reported in microseconds).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace {

using namespace scrivora::platform;

class Idle : public Component {};

// For comparison: components that do use OnUpdate (a trivial body).
class Ticking : public Component {
public:
    long ticks = 0;

protected:
    void OnUpdate() override { ++ticks; }
};

TimedStep EveryFrame(long& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TimedStep Waiting() {
    for (;;) co_await WaitSeconds(1000.0);
}

// range(2): 0 = steps resumed every frame, 1 = steps waiting on game time (checked, not
// resumed), 2 = steps resumed every frame and the components override OnUpdate
void BM_Frame(benchmark::State& state) {
    const int idleComponents = static_cast<int>(state.range(0));
    const int runningSteps = static_cast<int>(state.range(1));
    const bool resumeEveryFrame = state.range(2) != 1;
    const bool ticking = state.range(2) == 2;
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(RuntimeConfig{}, clock);
    // Ten components per object, a hundred objects per root: a plausible scene shape.
    SceneObject* root = nullptr;
    SceneObject* object = nullptr;
    for (int i = 0; i < idleComponents; ++i) {
        if (i % 1000 == 0) root = SceneObject::Create(runtime, "root");
        if (i % 10 == 0) object = SceneObject::Create(runtime, "object", root);
        if (ticking) {
            object->AddComponent<Ticking>();
        } else {
            object->AddComponent<Idle>();
        }
    }
    long ticks = 0;
    SceneObject* runners = SceneObject::Create(runtime, "runners");
    for (int i = 0; i < runningSteps; ++i) {
        auto* runner = runners->AddComponent<Idle>();
        if (resumeEveryFrame) {
            runner->StartStep(EveryFrame(ticks));
        } else {
            runner->StartStep(Waiting());
        }
    }
    clock->Advance(0.016);
    runtime.RunFrame();  // starts every component
    for (auto _ : state) {
        clock->Advance(0.016);
        runtime.RunFrame();
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["steps"] = static_cast<double>(runtime.Steps().RunningCount());
}

BENCHMARK(BM_Frame)
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 1})
    ->Args({10000, 0, 0})
    ->Args({10000, 1000, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
