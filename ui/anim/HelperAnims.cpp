// Timed steps for random flicker on or off and the eased count-up of numbers in a text.
#include "ui/anim/HelperAnims.h"

#include "core/EasingFunction.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/TalvenAnims.h"

namespace scrivora {

namespace {

// Draws anew each frame and compares with the elapsed share of t. With t = 2 and 0.5 s elapsed,
// the chance of being shown is 0.25 when flickering on and 0.75 when flickering off. The callbacks
// are taken by value because the step outlives the call that made it; the runtime is only
// referenced and must outlive the step.
platform::TimedStep Flicker(platform::Runtime& runtime, std::function<void(bool)> show, float t, bool on,
                            HelperAnims::Random01 random) {
    float elapsed = 0;
    while (elapsed < t) {
        elapsed += static_cast<float>(runtime.DeltaTime());
        const float r = random ? random() : UiRandom01();
        show(on ? r < elapsed / t : r > elapsed / t);
        co_await platform::NextFrame();
    }
    // Settles the end state whatever the last draw gave. With t at 0 or below the loop is skipped
    // and this is the only change.
    show(on);
}

// Captures a handle, not the reference, so the step can outlast the object; the callback then does
// nothing.
std::function<void(bool)> ShowObject(platform::SceneObject& x) {
    platform::Handle<platform::SceneObject> h(&x);
    return [h](bool shown) {
        if (auto* o = h.Get()) o->SetActive(shown);
    };
}

// Switches only this component and leaves its object active.
std::function<void(bool)> ShowComponent(platform::Component& x) {
    platform::Handle<platform::Component> h(&x);
    return [h](bool shown) {
        if (auto* c = h.Get()) c->SetEnabled(shown);
    };
}

// The cast cuts towards zero: from 0 to 10 at u = 0.25 the curve gives 0.625, shown as 0. Float
// also cannot hold every whole number above 16,777,216, so the callers write the final value from
// the int itself.
int Eased(int from, int to, float u) {
    return static_cast<int>(EasingFunction::EaseInOutCubic(static_cast<float>(from), static_cast<float>(to), u));
}

}  // namespace

platform::TimedStep HelperAnims::FlickerOn(platform::SceneObject& x, float t, Random01 random) {
    return Flicker(x.GetRuntime(), ShowObject(x), t, true, std::move(random));
}
platform::TimedStep HelperAnims::FlickerOn(platform::Component& x, float t, Random01 random) {
    return Flicker(x.GetRuntime(), ShowComponent(x), t, true, std::move(random));
}
platform::TimedStep HelperAnims::FlickerOff(platform::SceneObject& x, float t, Random01 random) {
    return Flicker(x.GetRuntime(), ShowObject(x), t, false, std::move(random));
}
platform::TimedStep HelperAnims::FlickerOff(platform::Component& x, float t, Random01 random) {
    return Flicker(x.GetRuntime(), ShowComponent(x), t, false, std::move(random));
}

platform::TimedStep HelperAnims::ScoreUp(platform::Label& text, int oldScore, int newScore, float time) {
    platform::Handle<platform::Label> label(&text);
    // Fetched once at the start, so the timing goes on without the label if that disappears
    // midway.
    auto& runtime = text.GetRuntime();
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += static_cast<float>(runtime.DeltaTime());
        if (auto* l = label.Get()) l->SetText(std::to_string(Eased(oldScore, newScore, elapsed / time)));
        co_await platform::NextFrame();
    }
    if (auto* l = label.Get()) l->SetText(std::to_string(newScore));
}

// Both numbers share one progress value and so arrive together: 0 to 10 and 100 to 200 with
// separator "/" read "5/150" at half time. The separator is taken by value so that it lives as
// long as the step.
platform::TimedStep HelperAnims::ScoreUp(platform::Label& text, int oldA, int newA, int oldB, int newB, float time,
                                         std::string separator) {
    platform::Handle<platform::Label> label(&text);
    auto& runtime = text.GetRuntime();
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += static_cast<float>(runtime.DeltaTime());
        const float u = elapsed / time;
        if (auto* l = label.Get())
            l->SetText(std::to_string(Eased(oldA, newA, u)) + separator + std::to_string(Eased(oldB, newB, u)));
        co_await platform::NextFrame();
    }
    if (auto* l = label.Get()) l->SetText(std::to_string(newA) + separator + std::to_string(newB));
}

}  // namespace scrivora
