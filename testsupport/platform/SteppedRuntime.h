#pragma once
// A runtime on a hand-stepped clock with one runner object, for tests of timed steps.
#include <functional>
#include <memory>
#include <utility>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::testsupport {

// Runs a queued action from its next OnUpdate, so a test can start steps inside a frame.
class RunnerComponent : public platform::Component {
public:
    std::function<void()> duringNextUpdate;

protected:
    void OnUpdate() override {
        if (auto action = std::exchange(duringNextUpdate, nullptr)) action();
    }
};

struct SteppedRuntime {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    platform::SceneObject* object = platform::SceneObject::Create("runner");
    RunnerComponent* runner = object->AddComponent<RunnerComponent>();

    void Frame(double seconds = 0.1) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
};

}  // namespace scrivora::testsupport
