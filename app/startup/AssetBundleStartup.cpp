// Starts the content check once start-up is ready: only the font step on desktop, the whole check
// after the version gate on phones.
#include "app/startup/AssetBundleStartup.h"

#include "app/startup/StartupState.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// The service's frame comes first so that the watcher reads this frame's byte count. Unscaled time
// keeps the speed interval independent of the time scale.
void AssetBundleStartup::OnUpdate() {
    if (services_.contentFrame) services_.contentFrame();
    manager_->WatchLoadingProgress(GetRuntime().UnscaledTime());
}

platform::TimedStep AssetBundleStartup::Run() {
    StartupState* startup = services_.startup;
    // A null startup counts as initialised, so the wait ends at once.
    co_await platform::WaitUntil([startup] { return startup == nullptr || startup->Initialised; });
    if (!services_.isMobile) {
        manager_->Start(false);
        co_return;
    }
    LogHelper::Debug("[AssetBundleManager] Waiting for the splash and the version check");
    co_await platform::WaitWhile([this] { return services_.animOngoing(); });
    co_await platform::WaitWhile([this] { return services_.versionCheckInProgress(); });
    // The picker needs both hooks and no stored language; otherwise the step is passed over.
    if (services_.chooseLanguage && services_.hasStoredLanguage && !services_.hasStoredLanguage()) {
        LogHelper::Debug("[AssetBundleManager] Asking for the UI language");
        // The answer is kept in a member, so it counts even when `done` is called before the wait
        // below begins.
        services_.chooseLanguage([this] { languageChosen_ = true; });
        co_await platform::WaitUntil([this] { return languageChosen_; });
    }
    LogHelper::Debug("[AssetBundleManager] Checking the content");
    manager_->Start(true);
}

}  // namespace scrivora
