// Plays the script's steps through the client's main input, one step at a time with its time-out,
// failing with the step and the reason.
#include "app/testswitches/InputScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "app/testswitches/ShownWidgets.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDriver.h"

namespace scrivora {

using platform::SceneObject;
using platform::UiDriver;

namespace {

// Frames of pointer movement between two points of a drag.
constexpr int kStepsPerSegment = 3;

// An object without a Selectable counts as usable, so a click can go to something that is not a
// control.
bool Usable(SceneObject& object) {
    const auto* control = object.GetComponent<platform::Selectable>();
    return control == nullptr || control->IsInteractable();
}

std::string Seconds(double s) {
    char text[32];
    // %g leaves off trailing zeros: 10 gives "10" and 2.5 gives "2.5".
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

}  // namespace

// Nothing is played until BeforeFrame. The runtime is held by reference and must outlive the
// runner; an empty takeShot is accepted and fails only when a shot step comes.
InputScriptRunner::InputScriptRunner(platform::Runtime& runtime, std::vector<ScriptStep> steps, TakeShot takeShot)
    : runtime_(runtime), steps_(std::move(steps)), takeShot_(std::move(takeShot)) {}

void InputScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
    failure_ = Describe(step) + ": " + why;
    LogHelper::Error("[Script] failed: " + failure_);
    // Skips the remaining steps. Finished() then turns true as well, so a caller must ask Failed()
    // to tell the two ends apart.
    next_ = steps_.size();
}

// Has three outcomes: true when the step has started, false with `error` empty when it should be
// tried again next frame, and false with `error` set when the script must fail now.
bool InputScriptRunner::TryStart(const ScriptStep& step, std::string& error) {
    switch (step.verb) {
        case ScriptVerb::Pause:
            for (int i = 0; i < step.frames; ++i) script_.NextFrame();
            return true;
        case ScriptVerb::Key:
            // Press and release go into separate frames, so the key is seen held for one.
            script_.PressKey(step.key).NextFrame();
            script_.ReleaseKey(step.key).NextFrame();
            return true;
        case ScriptVerb::Shot:
            if (!takeShot_) {
                error = "no screenshot folder (--screenshots DIR)";
            } else if (takeShot_(step.name, error)) {
                return true;
            }
            // An empty reason would read as "still waiting", and BeforeFrame would take the shot
            // again every frame until the time-out.
            if (error.empty()) error = "the screenshot could not be written";
            return false;
        default: break;
    }
    // Looked up afresh on each try, as the widget may appear, vanish or be replaced between
    // frames.
    SceneObject* widget = FindShownWidget(runtime_, step.name);
    const bool needsControl = step.verb == ScriptVerb::Click || step.verb == ScriptVerb::Type;
    if (widget == nullptr || (needsControl && !Usable(*widget))) return false;
    const platform::RectTransform& rect = platform::RectTransform::Of(*widget);
    switch (step.verb) {
        case ScriptVerb::Click:
            UiDriver::Click(script_, rect);
            script_.NextFrame();
            break;
        case ScriptVerb::Type:
            UiDriver::Click(script_, rect);
            script_.NextFrame();
            script_.Type(step.text).NextFrame();
            script_.NextFrame();
            break;
        case ScriptVerb::Drag: {
            // Points become screen positions now, while the step is queued, so a widget that moves
            // during the drag is not followed.
            const auto at = [&rect](platform::Vector2 p) { return UiDriver::ScreenPointAt(rect, p); };
            script_.MoveMouse(at(step.path.front())).NextFrame();
            script_.PressMouse().NextFrame();
            for (std::size_t i = 1; i < step.path.size(); ++i) {
                const platform::Vector2 a = step.path[i - 1], b = step.path[i];
                // Starts at 1 because the pointer is already at `a`. From 0,0 to 0.6,0.3 it passes
                // 0.2,0.1 and 0.4,0.2 and then reaches 0.6,0.3, one frame each.
                for (int s = 1; s <= kStepsPerSegment; ++s) {
                    const float t = static_cast<float>(s) / kStepsPerSegment;
                    script_.MoveMouse(at({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t})).NextFrame();
                }
            }
            script_.ReleaseMouse().NextFrame();
            break;
        }
        default: break;  // Wait: shown is all it asks
    }
    return true;
}

void InputScriptRunner::BeforeFrame(double now) {
    while (script_.FramesLeft() == 0 && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // The time-out runs from the step's first try, not from the script's start, and the step
        // is logged only on that try.
        if (stepSince_ < 0) {
            stepSince_ = now;
            LogHelper::Debug("[Script] " + Describe(step));
        }
        std::string error;
        // Tried before the clock is looked at, so a widget that turns up on the very frame the
        // time runs out still counts.
        if (TryStart(step, error)) {
            ++next_;
            stepSince_ = -1;
            continue;  // a wait or a shot takes no frame: the next step may start at once
        }
        if (!error.empty()) {
            Fail(step, error);
        } else if (now - stepSince_ > step.timeoutSeconds && step.optional) {
            LogHelper::Debug("[Script] " + Describe(step) + ": not there within " + Seconds(step.timeoutSeconds) +
                             " s, passed over");
            ++next_;
            stepSince_ = -1;
            continue;
        } else if (now - stepSince_ > step.timeoutSeconds) {
            const bool needsControl = step.verb == ScriptVerb::Click || step.verb == ScriptVerb::Type;
            Fail(step, std::string(needsControl ? "no usable widget '" : "no shown widget '") + step.name +
                           "' within " + Seconds(step.timeoutSeconds) + " s");
        }
        // The step is waiting or has failed; trying it again within the same frame would loop
        // without end.
        break;
    }
    // Runs on every call, also while a step waits or after the last one, so the input moves on
    // with each frame.
    platform::Input::Main().Update(script_);
}

}  // namespace scrivora
