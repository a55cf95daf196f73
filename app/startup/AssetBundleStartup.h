#pragma once
// The content check's start on the splash scene: once start-up is initialised, desktop
// runs only the font step; a phone waits for the splash's animation and the version gate,
// asks for the UI language on a first run, then runs the whole check, and follows each
// download once a frame (the content service's frame, then the progress watcher). Each
// step is logged. Main thread only.
#include <functional>
#include <memory>

#include "core/RequiredHook.h"
#include "app/startup/AssetBundleManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

struct StartupState;

struct AssetBundleStartupServices {
    StartupState* startup = nullptr;
    bool isMobile = false;
    // Required on phones: the check must not start under the splash's fades or before the
    // version gate has answered.
    RequiredHook<bool()> animOngoing{"AssetBundleStartupServices", "animOngoing"};
    RequiredHook<bool()> versionCheckInProgress{"AssetBundleStartupServices", "versionCheckInProgress"};
    // Optional: a first run's language picker, which calls `done` once a language is set;
    // none, or a stored language: the language stays as start-up settled it.
    OptionalHook<bool()> hasStoredLanguage;
    OptionalHook<void(std::function<void()> done)> chooseLanguage;
    // Optional: one frame of the content service's running downloads; only the local
    // stand-in needs one (a platform's downloads run on their own).
    OptionalHook<void()> contentFrame;
};

class AssetBundleStartup final : public platform::Component {
public:
    AssetBundleStartup(std::shared_ptr<AssetBundleManager> manager, AssetBundleStartupServices services)
        : manager_(std::move(manager)), services_(std::move(services)) {}

protected:
    void OnStarted() override { StartStep(Run()); }
    void OnUpdate() override;

private:
    platform::TimedStep Run();

    std::shared_ptr<AssetBundleManager> manager_;  // lives for the run, across splash loads
    AssetBundleStartupServices services_;
    bool languageChosen_ = false;
};

}  // namespace scrivora
