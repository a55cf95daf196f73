#pragma once
// Factories of the small timed steps every subsystem schedules its delays, retries and
// polls with, plus a few one-line helpers used next to them. The factories only build a
// step; the caller starts it on a component of its choice (the runner):
//
//   StepHandle h = runner.StartStep(MiscFunctions::WaitThenDo(2.0f, [] { ... }));
//
// Starting runs the step at once, inside StartStep, up to its first wait. A step that is
// stopped (by its handle, or because its runner was disabled, deactivated or destroyed)
// never runs its action. A step whose action is empty finishes during the start call.
// Main thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogHandler.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class MiscFunctions {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    // Waits `waitSec` seconds of game time (real time when `useRealTime`), then runs `then`.
    static platform::TimedStep WaitThenDo(float waitSec, Action then, bool useRealTime = false);
    // Runs `then` at the end of the frame in which the step was started.
    static platform::TimedStep WaitEndOfFrameThenDo(Action then);
    // Runs `then` after `nrOfFrames` ends of frame (1: this frame's end; 0 or less: at once).
    static platform::TimedStep WaitNFramesThenDo(int nrOfFrames, Action then);
    // Runs `then` in the first frame in which `condition` holds.
    static platform::TimedStep WaitUntilThenDo(Condition condition, Action then);
    // Runs `doUntil` again and again, `pauseBetween` real seconds apart, until `condition`
    // holds (checked before and after each run). An empty condition never holds.
    static platform::TimedStep RepeatUntil(Action doUntil, Condition condition, float pauseBetween = 1.0f);

    // Switches off and at once on again, so that disable and then enable handlers run.
    static void FlipFlop(platform::Component* m);
    static void FlipFlop(platform::SceneObject* go);
    static void SetActiveIfPresent(platform::SceneObject* go, bool active);
    static void SetActiveIfPresent(platform::Component* c, bool active);
    // Stops the step in `c` on its runner and clears `c`; with no live runner, `c` is kept.
    static void StopTimedStepIfPresent(const platform::Handle<platform::Component>& timedStepHost,
                                       platform::StepHandle& c);

    // Linear mappings; note the argument order value, maximum, minimum.
    static float Normalize(float val, float max, float min) { return (val - min) / (max - min); }
    static float DeNormalize(float val, float max, float min) { return (max - min) * val + min; }

    // Characters the platform forbids in file names.
    static const std::vector<char>& InvalidFilenameChars();
    // `org` without any of InvalidFilenameChars, order kept, nothing else changed.
    static std::string GetSupportedFilename(std::string_view org);

    // The Protocol Buffers bytes of `obj`.
    template <platform::proto::Record T>
    static std::vector<std::uint8_t> GetProtobuf(const T& obj) {
        return platform::proto::Encode(obj);
    }

    // Decodes `data` as a T. Zero bytes are the encoding of a record whose fields all hold
    // their defaults, so they decode to a default T (true). Malformed bytes log the warning
    // "Deserialization error: ..." and leave `result` a default T (false).
    template <platform::proto::Record T>
    static bool Deserialize(std::span<const std::uint8_t> data, T& result) {
        T decoded{};
        if (!data.empty()) {
            if (auto status = platform::proto::DecodeInto(data, decoded); !status) {
                EngineLog::Log(LogLevel::Warning, "Deserialization error: " + status.Error());
                result = T{};
                return false;
            }
        }
        result = std::move(decoded);
        return true;
    }

    // True when the UI's selected object is a text input the player is typing in.
    static bool AnyInputFieldSelected();
};

class ComponentExt {
public:
    // Stops `c` on `mb` when both are set; the caller's handle is left as it is.
    static void SafeStopTimedStep(platform::Component* mb, const platform::StepHandle& c);
};

}  // namespace scrivora
