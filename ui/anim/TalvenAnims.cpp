// Idle widget animations: bobbing, eased moves between anchored positions and spinning, with
// thread-local jitter.
#include "ui/anim/TalvenAnims.h"

#include <cmath>
#include <random>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

float UiRandom01() {
    // Thread-local, not shared state: the UI runs on the main thread, and visual jitter
    // needs no per-client seed.
    thread_local std::mt19937 gen(std::random_device{}());
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen);
}

void TalvenAnimHover::OnEnabled() {
    // Taken at every enable, so the bobbing centres on wherever the widget stands then, and
    // OnDisabled can put it back there.
    origin_ = platform::RectTransform::Of(Object()).LocalPosition();
    if (AutoStart) PerformAnimation();
}

void TalvenAnimHover::OnDisabled() {
    platform::RectTransform::Of(Object()).SetLocalPosition(origin_);
    StopAllSteps();
}

// The offset follows the runtime's clock, not the start of the step, so widgets with equal Speed
// bob in phase. The counter sums the size of the offset frame by frame: with Y = 2 and offsets of
// 0.9, the third frame reaches 2.7 and ends a run without Loop.
platform::TimedStep TalvenAnimHover::Animation() {
    auto& rect = platform::RectTransform::Of(Object());
    float counter = 0;
    for (;;) {
        const auto g = static_cast<float>(GetRuntime().Time());
        rect.SetLocalPosition(origin_ + platform::Vector3{0, Y * std::sin(g * Speed), 0});
        counter += std::fabs(Y * std::sin(static_cast<float>(GetRuntime().Time()) * Speed));
        if (counter > Y) {
            counter = 0;
            if (!Loop) {
                rect.SetLocalPosition(origin_);
                co_return;
            }
        }
        co_await platform::NextFrame();
    }
}

platform::TimedStep TalvenAnimMove::Animation() {
    auto& rect = platform::RectTransform::Of(Object());
    float elapsed = 0;
    while (elapsed < Duration) {
        elapsed += anim::FrameTime(*this);
        rect.SetAnchoredPosition(anim::Lerp(Start, End, anim::ClampedEased(Interpolation, elapsed / Duration)));
        co_await platform::NextFrame();
    }
    if (!Loop) co_return;
    const float r = random01 ? random01() : UiRandom01();
    // Maps r from 0..1 to -1..1 around the pause: LoopPause 2, LoopVariance 0.5 and r = 0.25 wait
    // 1.75 s.
    co_await platform::WaitSeconds(LoopPause + (r * 2.0f - 1.0f) * LoopVariance);
    // Each round is a new step on this component, and the current one then ends. Loop is thus read
    // again every round, and StopAllSteps in OnDisabled breaks the chain.
    StartStep(Animation());
}

platform::TimedStep TalvenAnimRotate::Animation() {
    auto& rect = platform::RectTransform::Of(Object());
    const platform::Vector3 remembered = rect.LocalEulerAngles();
    float counter = 0;
    for (;;) {
        const float dt = anim::FrameTime(*this);
        // Reads the angles afresh and changes only z, so turns about the other axes made elsewhere
        // are kept. At Speed 1 a frame of 0.02 s turns 2 degrees and adds 0.02 to the counter.
        platform::Vector3 e = rect.LocalEulerAngles();
        e.z += Speed * dt * 100.0f;
        rect.SetLocalEulerAngles(e);
        counter += Speed * dt;
        if (counter > 360.0f) {
            counter = 0;
            if (!Loop) {
                rect.SetLocalEulerAngles(remembered);
                co_return;
            }
        }
        co_await platform::NextFrame();
    }
}

}  // namespace scrivora
