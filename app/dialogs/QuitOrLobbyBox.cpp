// The pause menu's leave box and the event-notification box, with their button callbacks.
#include "app/dialogs/QuitOrLobbyBox.h"

#include "app/dialogs/BoxManager.h"
#include "core/GlobalVars.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Each call replaces all the state of the previous one that the layout depends on, because the box
// is hidden on closing and shown again later.
CloseAction QuitOrLobbyBox::Show(BoxCallback mainMenu, BoxCallback cancel, BoxCallback returnToLobby) {
    ClearUiSelection();
    mainMenu_ = std::move(mainMenu);
    cancel_ = std::move(cancel);
    const bool portrait = manager_.IsPortrait();
    // Taken before returnToLobby is moved from, since both the button's visibility and the paper
    // choice below need the answer.
    const bool hasReturnCallback = static_cast<bool>(returnToLobby);
    if (ReturnLobbyButton) {
        returnToLobby_ = std::move(returnToLobby);
        ReturnLobbyButton->SetOnlyListener([this] { ReturnLobbyClick(); });
        ReturnLobbyButton->Object().SetActive(hasReturnCallback);
    }
    if (ScaleTarget) {
        const float s = portrait ? ScaleForPortrait : ScaleForLandscape;
        ScaleTarget->SetLocalScale({s, s, 1});
    }
    if (SettingsButton) SettingsButton->Object().SetActive(!(GlobalVars::IsMobile() && portrait));
    if (FrontPaperSprites.size() == 3) {
        // Picks one of three pictures: 0 with the lobby button in landscape, 1 for either no lobby
        // button or portrait, 2 for both. With no return callback in portrait the sum is 1 + 1 =
        // 2. The size test covers the front list only, so apply checks each list again.
        paperIndex_ = (ReturnLobbyButton && !hasReturnCallback) ? 1 : 0;
        if (portrait) paperIndex_ += 1;
        auto apply = [this](platform::Image* image, const std::vector<std::shared_ptr<const platform::Sprite>>& list) {
            if (!image || std::size_t(paperIndex_) >= list.size()) return;
            image->SetSprite(list[std::size_t(paperIndex_)]);
            image->SetNativeSize();
        };
        apply(BackPaper, BackPaperSprites);
        apply(FrontPaper, FrontPaperSprites);
    }
    return [h = GetHandle(), this] {
        if (h) CancelClick();
    };
}

// Shared end of all three buttons. The event is raised while the box is still enabled, and the box
// is disabled, not destroyed.
void QuitOrLobbyBox::Closed() {
    manager_.OnQuitBoxClosed.Invoke();
    manager_.DisableBox(this);
}

void QuitOrLobbyBox::GoToMainMenuClick() {
    ClickSound();
    if (mainMenu_) mainMenu_();
    Closed();
}

void QuitOrLobbyBox::ReturnLobbyClick() {
    ClickSound();
    if (returnToLobby_) returnToLobby_();
    Closed();
}

void QuitOrLobbyBox::CancelClick() {
    BackSound();
    if (cancel_) cancel_();
    Closed();
}

// Leaves through CancelClick first, so the cancel callback and the closed event have run before
// the settings appear.
void QuitOrLobbyBox::OpenSettings() {
    CancelClick();
    manager_.ShowSettings();
}

// Unlike OpenSettings, this neither closes the box nor runs a callback.
void QuitOrLobbyBox::OpenFeedback() {
    ClickSound();
    manager_.ShowFeedback(MsgPriority::HighPriority);
}

// An empty event name means that nothing is sent; the same holds on closing.
void CancelableSimpleBox::OnEnabled() {
    if (!analyticsNameForOpen.empty()) SendDesignEvent(manager_.Services().design, analyticsNameForOpen);
}

void CancelableSimpleBox::CancelClick() {
    manager_.DisableBox(this);
    if (!analyticsNameForClose.empty()) SendDesignEvent(manager_.Services().design, analyticsNameForClose);
}

}  // namespace scrivora
