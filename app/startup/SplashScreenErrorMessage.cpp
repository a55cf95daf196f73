// Queues the splash's content errors and storage request and shows them one at a time from the next
// frame.
#include "app/startup/SplashScreenErrorMessage.h"

#include "app/text/Localisation.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

// Separates asking for a message from showing it: the Trigger calls only set flags, and OnUpdate
// turns at most one of them into panel changes per frame. An error goes through MessageFor and
// ShowErrorMessage; an access request checks the permissions first and then adapts the same panel.
// HideErrorPanel brings the start-up panel back. Null parts are skipped, so a splash may leave out
// any of them.
SplashScreenErrorMessage::SplashScreenErrorMessage(SplashErrorServices services, SplashErrorParts parts)
    : services_(std::move(services)), parts_(parts) {}

void SplashScreenErrorMessage::Show(platform::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SplashScreenErrorMessage::TriggerShowErrorFlow(ContentErrorType type, bool showSkipButton) {
    if (showingError_) return;
    showingError_ = true;
    currentErrorType_ = type;
    showSkipButton_ = showSkipButton;
}

void SplashScreenErrorMessage::OnUpdate() {
    // An error takes precedence, and an access request raised meanwhile keeps its flag and is
    // handled on a following frame.
    if (showingError_) {
        showingError_ = false;
        const std::string message = MessageFor(currentErrorType_);
        // An empty message means there is nothing to show, which is the case for AccessDeniedError
        // and when no localisation is set.
        if (!message.empty()) ShowErrorMessage(message, showSkipButton_);
        currentErrorType_ = ContentErrorType::Unknown;
    } else if (askingForAccess_) {
        askingForAccess_ = false;
        AskForAccessOfStorage();
    }
}

std::string SplashScreenErrorMessage::MessageFor(ContentErrorType type) const {
    TranslateKey prompt = TranslateKey::UnknownErrorPrompt;
    switch (type) {
        case ContentErrorType::AccessDeniedError: return "";
        case ContentErrorType::ApkError: prompt = TranslateKey::UpdateGamePrompt; break;
        case ContentErrorType::InternetError: prompt = TranslateKey::InternetErrorPrompt; break;
        default: break;
    }
    if (!services_.loc) return "";
    return services_.loc->GetLoc(TranslateKey::Error) + " " + services_.loc->GetLoc(prompt);
}

void SplashScreenErrorMessage::ShowErrorMessage(const std::string& message, bool showSkipButton) {
    Show(parts_.returnButton, true);
    if (parts_.AuthorizePermissionButton) Show(&parts_.AuthorizePermissionButton->Object(), false);
    if (parts_.errorMessageText) parts_.errorMessageText->SetText(message);
    Show(parts_.skipButton, showSkipButton);
    // Skip and cancel exclude each other: exactly one of them is switched on for a message.
    Show(parts_.cancelButton, !showSkipButton);
    Show(parts_.errorMessagePanel, true);
    Show(parts_.startupPanel, false);
}

void SplashScreenErrorMessage::AskForAccessOfStorage() {
    std::vector<std::string> missing;
    for (const char* permission : {kReadStorage, kWriteStorage}) {
        // Without a permission service nothing is collected, so the list is empty and the panel
        // stays as it was.
        if (services_.permissions && !services_.permissions->Granted(permission)) missing.emplace_back(permission);
    }
    if (missing.empty()) return;
    const std::string message = services_.loc ? services_.loc->GetLoc(TranslateKey::Error) + " " +
                                                    services_.loc->GetLoc(TranslateKey::AccessDeniedErrorPrompt)
                                              : std::string();
    ShowErrorMessage(message, false);
    // This must follow ShowErrorMessage, which switches the return button on and the authorise
    // button off; here the two are swapped so that the panel offers the permission request.
    Show(parts_.returnButton, false);
    if (auto* button = parts_.AuthorizePermissionButton) {
        Show(&button->Object(), true);
        // The pointer is not null here, since a permission can only be listed as missing when the
        // service exists. The listener keeps its own copy of the list because the local one ends
        // with this call.
        StoragePermissions* permissions = services_.permissions;
        button->SetOnlyListener([permissions, missing] { permissions->Request(missing); });
    }
}

void SplashScreenErrorMessage::HideErrorPanel() {
    Show(parts_.errorMessagePanel, false);
    Show(parts_.startupPanel, true);
}

void SplashScreenErrorMessage::ManuallyReportIssue() {
    if (services_.report) services_.report(kManualReportReason);
}

}  // namespace scrivora
