#pragma once
// The account screens' entry for the composition root and the main menu.
//
//   AccountPanelHost panels(services);                 // once per client
//   panels.ShowWhenRegistrationRequired(network);      // before the device login starts
//
// The panel is made on first use on a canvas of its own under the dialog manager's object
// (kept across scenes), below every box so that its info boxes and prompts lie on top.
#include "account/NetworkInit.h"
#include "account/screens/AccountScreenServices.h"
#include "account/screens/SignUpOrLogin.h"

namespace scrivora {

class AccountPanelHost {
public:
    static constexpr int kCanvasOrder = 900;  // below the low-priority boxes (1000 on)

    explicit AccountPanelHost(AccountScreenServices services) : services_(std::move(services)) {}
    ~AccountPanelHost();
    AccountPanelHost(const AccountPanelHost&) = delete;
    AccountPanelHost& operator=(const AccountPanelHost&) = delete;

    // Shows the panel at its overview (the main menu then may go to the age or terms page).
    SignUpOrLogin& ShowSignUpOrLogin();
    // Shows the panel each time login ends without an account for this device.
    void ShowWhenRegistrationRequired(NetworkInit& network);
    // The panel, or none before it was first shown or after its canvas was destroyed.
    SignUpOrLogin* Panel() const { return panel_.Get(); }

private:
    AccountScreenServices services_;
    platform::Handle<SignUpOrLogin> panel_;
    NetworkInit* network_ = nullptr;
    NetworkInit::Subscription loginEnd_ = 0;
};

}  // namespace scrivora
