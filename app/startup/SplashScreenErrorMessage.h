#pragma once
// The splash's error panel for content-check failures and its request for storage access.
// Requests are recorded and shown at the next frame: a waiting error first (one at a time;
// a second one while the first waits is dropped), else a waiting access request. Every
// part is optional (a missing one is skipped).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "app/startup/AssetBundleManager.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class Localisation;

namespace platform {
class Button;
class Label;
class SceneObject;
}  // namespace platform

// The system's storage permissions.
class StoragePermissions {
public:
    virtual ~StoragePermissions() = default;
    virtual bool Granted(std::string_view permission) const = 0;
    virtual void Request(const std::vector<std::string>& permissions) = 0;
};

// Linux has no storage permissions to grant: this stands in for the phone's permission
// service and reports every permission as granted, so an access request shows nothing.
class AllStoragePermissionsGranted final : public StoragePermissions {
public:
    bool Granted(std::string_view) const override { return true; }
    void Request(const std::vector<std::string>&) override {}
};

struct SplashErrorParts {
    platform::SceneObject* startupPanel = nullptr;
    platform::SceneObject* errorMessagePanel = nullptr;
    platform::Label* errorMessageText = nullptr;
    platform::SceneObject* cancelButton = nullptr;
    platform::SceneObject* skipButton = nullptr;
    platform::SceneObject* returnButton = nullptr;
    platform::Button* AuthorizePermissionButton = nullptr;
};

struct SplashErrorServices {
    Localisation* loc = nullptr;
    StoragePermissions* permissions = nullptr;  // none: nothing is missing
    // The splash's ManuallySendReport.
    RequiredHook<void(const std::string& reason)> report{"SplashErrorServices", "report"};
};

class SplashScreenErrorMessage final : public platform::Component {
public:
    static constexpr const char* kManualReportReason = "Asset Bundle Download Error: Manually Reported Issue";
    static constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

    SplashScreenErrorMessage(SplashErrorServices services, SplashErrorParts parts);

    void TriggerShowErrorFlow(ContentErrorType type, bool showSkipButton);
    void TriggerAskForAccessFlow() { askingForAccess_ = true; }
    // Error panel off, start-up panel on.
    void HideErrorPanel();
    // The error panel's report button.
    void ManuallyReportIssue();

    // The message shown for a type: "Error", a blank and the type's prompt; empty for
    // AccessDeniedError (the access request shows its own).
    std::string MessageFor(ContentErrorType type) const;

protected:
    void OnUpdate() override;

private:
    void ShowErrorMessage(const std::string& message, bool showSkipButton);
    void AskForAccessOfStorage();
    static void Show(platform::SceneObject* object, bool shown);

    SplashErrorServices services_;
    SplashErrorParts parts_;
    bool showingError_ = false;
    ContentErrorType currentErrorType_ = ContentErrorType::Unknown;
    bool showSkipButton_ = false;
    bool askingForAccess_ = false;
};

}  // namespace scrivora
