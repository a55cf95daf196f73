#pragma once
// The wait box of a browser login: a prompt with start and cancel, the in-progress state
// with its spinner, and the error state with its acknowledgement. A running attempt cannot
// be abandoned; it ends by its result or by the time-out. The desktop and phone forms
// (BrowserLoginBox_D, BrowserLoginBox_M) differ in how the box opens and what the prompt
// says.
#include "account/browser/BrowserLogin.h"
#include "app/dialogs/CanceableBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BrowserLoginBox : public CanceableBox {
public:
    BrowserLoginBox(BoxManager& manager, BrowserLogin& browserLogin);
    ~BrowserLoginBox() override;

    platform::Label* Message = nullptr;
    platform::SceneObject* PromptUserButtonWrapper = nullptr;
    platform::Button* CancelButton = nullptr;
    platform::Button* StartButton = nullptr;
    platform::SceneObject* LoaderWrapper = nullptr;
    platform::SceneObject* ErrorAckButtonWrapper = nullptr;
    platform::Button* ErrorAckButton = nullptr;

    void Show(OAuthProvider loginProvider, bool allowAccountCreation);
    void StartLogin();
    void ConfigureForInProgress();
    void ConfigureForError();
    virtual void ConfigureForPromptUser() = 0;
    void CancelClick() override;
    AuthProxyLoginResult::LoginError LastLoginError() const { return lastLoginError_; }

protected:
    virtual void OnShow() = 0;
    void SetParts(bool prompt, bool loader, bool errorAck);
    bool SignsUp() const;
    OAuthProvider Provider() const { return oAuthProvider_; }

private:
    void ReactToLoginEnd(AuthProxyLoginResult::LoginError error);

    platform::Handle<BrowserLogin> browserLogin_;
    platform::SubscriptionId loginEnd_ = 0;
    OAuthProvider oAuthProvider_ = OAuthProvider::Steam;
    bool allowAccountCreation_ = false;
    AuthProxyLoginResult::LoginError lastLoginError_ = AuthProxyLoginResult::LoginError::None;
};

// Fills BoxKind::BrowserLogin of `boxes` with the desktop and phone boxes over
// `browserLogin` (BrowserLoginBoxLayout.cpp), and returns
// what the account panel calls to open it (AccountScreenServices::showBrowserLogin).
std::function<void(OAuthProvider, bool)> InstallBrowserLoginBox(BoxManager& boxes, BrowserLogin& browserLogin);

}  // namespace scrivora
