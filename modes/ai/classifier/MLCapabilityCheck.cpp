// ML: machine learning. Probes the inference runtime once per install, writing a tag to disk first
// so a native crash during the probe is remembered.
#include "modes/ai/classifier/MLCapabilityCheck.h"

#include "core/log/LogHelper.h"
#include "platform/inference/InferenceSession.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

void MLCapabilityCheck::OnStarted() { StartStep(StartUp()); }

platform::TimedStep MLCapabilityCheck::StartUp() {
    co_await platform::NextFrame();
    if (!BeginProbe()) co_return;
    co_await platform::WaitSeconds(kProbeDelaySeconds);
    PerformCheck();
}

void MLCapabilityCheck::RunNow() {
    if (BeginProbe()) Probe();
}

bool MLCapabilityCheck::BeginProbe() {
    if (RepeatForDebug || (!SetToFalseForDebug && !store_.HasKey(CRASH_PP_TAG))) {
        // On disk before the runtime is touched, so that a crash inside it is remembered.
        store_.SetString(CRASH_PP_TAG, kCrashTagValue);
        store_.Save();
        return true;
    }
    LogHelper::Warn("We found a crash tag for ONNX, assuming no AI support!");
    IS_CAPABLE_OF_ONNX = false;
    Send("MLSupport:false");
    return false;
}

void MLCapabilityCheck::PerformCheck() {
    if (ONNXModel.empty()) return;
    Probe();
}

void MLCapabilityCheck::Probe() {
    LogHelper::Debug("Testing AI capability now ...");
    auto loaded = platform::InferenceSession::Load(ONNXModel);
    if (loaded.session) {
        loaded.session->Release();
        store_.DeleteKey(CRASH_PP_TAG);
        store_.Save();
        IS_CAPABLE_OF_ONNX = true;
        LogHelper::Debug("AI capability seems to exist");
        Send("MLSupport:true");
    } else {
        IS_CAPABLE_OF_ONNX = false;
        LogHelper::Error("AI capability does not seem to exist: " + loaded.error);
        Send("MLSupport:false");
    }
    ONNXModel.clear();
    ONNXModel.shrink_to_fit();
}

}  // namespace scrivora
