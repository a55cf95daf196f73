// Closes the log file while the app is paused, after letting the pending frame's lines through, and
// reopens it on resume.
#include "core/log/TalvenFileLoggerCompanion.h"

#include "core/log/LogHelper.h"
#include "core/log/TalvenFileLogger.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

TalvenFileLoggerCompanion& TalvenFileLoggerCompanion::Ensure(platform::Runtime& runtime) {
    for (auto* object : runtime.FindObjectsWithTag(kObjectName)) {
        if (auto* companion = object->GetComponent<TalvenFileLoggerCompanion>()) return *companion;
    }
    auto* object = platform::SceneObject::Create(runtime, kObjectName);
    object->AddTag(kObjectName);
    object->KeepAcrossSceneLoads();
    return *object->AddComponent<TalvenFileLoggerCompanion>();
}

void TalvenFileLoggerCompanion::OnCreated() {
    pauseSubscription_ = GetRuntime().ApplicationPaused.SubscribeScoped([this](bool paused) { HandlePause(paused); });
}

void TalvenFileLoggerCompanion::OnDestroyed() { pauseSubscription_.Reset(); }

void TalvenFileLoggerCompanion::HandlePause(bool paused) {
    if (paused) {
        step_ = Step::WaitingForNextFrame;
        return;
    }
    step_ = Step::Idle;
    if (auto logger = TalvenFileLogger::Instance()) logger->Reopen();
}

void TalvenFileLoggerCompanion::HandleNewFrame() {
    if (step_ == Step::WaitingForNextFrame) step_ = Step::WaitingForEndOfFrame;
}

void TalvenFileLoggerCompanion::HandleEndOfFrame() {
    if (step_ != Step::WaitingForEndOfFrame) return;
    step_ = Step::Idle;
    if (auto logger = TalvenFileLogger::Instance()) logger->Close();
}

void BindLoggingToRuntime(platform::Runtime& runtime) {
    LogEnvironment environment;
    environment.isMainThread = [] { return platform::MainThread::IsCurrent(); };
    // Asked only on the main thread; the live runtime, so a runtime that is gone is never read.
    environment.frameCount = [] {
        const auto* current = platform::Runtime::Current();
        return current ? current->FrameCount() : std::int64_t{0};
    };
    LogHelper::SetEnvironment(std::move(environment));
    TalvenFileLoggerCompanion::Ensure(runtime);
}

}  // namespace scrivora
