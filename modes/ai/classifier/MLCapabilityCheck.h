#pragma once
// Decides once per install whether this device can run the inference runtime. The probe loads
// a small model; because a native crash inside the runtime would take the game down, a crash
// tag is written and saved to disk before the probe and deleted only when it succeeds. A start
// that finds the tag skips the probe and reports no support, so a crashing probe never crashes
// the game twice. The settings menu's manual check (PerformCheck) then runs the probe once.
// Main thread only.
#include <functional>
#include <string>

#include "core/DesignEvents.h"
#include "platform/codec/ProtoFields.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class MLCapabilityCheck : public platform::Component {
public:
    static constexpr const char* CRASH_PP_TAG = "onnx_crash_08_2025";
    static constexpr const char* kCrashTagValue = "crashed";
    static constexpr double kProbeDelaySeconds = 0.5;

    // The device can run the inference runtime; false until a probe succeeds.
    static inline bool IS_CAPABLE_OF_ONNX = false;

    // `store` holds the crash tag and `design` takes the probe's analytics design event;
    // both outlive the component.
    MLCapabilityCheck(platform::KeyValueStore& store, DesignEvents& design) : store_(store), design_(design) {}

    // Settings.
    platform::Bytes ONNXModel;        // the probe model; cleared once the probe ran
    bool SetToFalseForDebug = false;  // skip the probe and report no support
    bool RepeatForDebug = false;      // probe even when the crash tag is present

    // Runs the probe now; nothing when its probe already ran.
    void PerformCheck();
    // The start-up decision at once, without the frame and the delay, for a client that
    // decides before any scene runs; the same crash tag guards the probe.
    void RunNow();

protected:
    void OnStarted() override;

private:
    platform::TimedStep StartUp();
    void Probe();
    // Writes the crash tag and returns true when the probe may run; else reports no support.
    bool BeginProbe();
    void Send(const std::string& event) const { design_.Design(event); }

    platform::KeyValueStore& store_;
    DesignEvents& design_;
};

}  // namespace scrivora
