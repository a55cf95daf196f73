// The terms page's buttons: submit is open only when both required boxes are ticked; the data
// consent sets its setting.
#include "account/screens/AcceptToS.h"

#include "account/PlayfabHasAgeChecker.h"
#include "account/screens/SignUpOrLogin.h"
#include "app/settings/MenuSettingKeys.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Links the terms page's toggles to its accept button and passes the player's choices on. A change
// of either required toggle runs Validate, which opens or closes the button; Submit then stores
// the consent and returns control to SignUpHost. The widget pointers must be set before SetUp,
// which wires only those present.
void AcceptToS::SetUp() {
    if (ButtonAccept) {
        ButtonAccept->SetInteractable(false);
        ButtonAccept->SetOnlyListener([this] { Submit(); });
    }
    if (AcceptToSToggle) AcceptToSToggle->onValueChanged.Subscribe([this](bool on) { Validate(on); });
    if (AcceptPPToggle) AcceptPPToggle->onValueChanged.Subscribe([this](bool on) { Validate(on); });
}

// The argument is ignored, since one toggle's new value says nothing about the other. A missing
// toggle counts as unticked and keeps the button closed.
void AcceptToS::Validate(bool) {
    const bool both = AcceptToSToggle && AcceptToSToggle->IsOn() && AcceptPPToggle && AcceptPPToggle->IsOn();
    if (ButtonAccept) ButtonAccept->SetInteractable(both);
}

void AcceptToS::SetYoung() {
    if (AcceptDataToggle) AcceptDataToggle->SetIsOn(false);
    if (DataCollection) DataCollection->SetActive(false);
}

void AcceptToS::Submit() {
    if (!SignUpHost) return;
    SignUpHost->ClickSound();
    // A missing or unticked box means no consent, which is also what SetYoung leaves behind.
    const bool data = AcceptDataToggle && AcceptDataToggle->IsOn();
    const AccountScreenServices& services = SignUpHost->Services();
    if (services.settings) services.settings->SetAllowDataCollection(data);
    if (services.ageChecker) {
        services.ageChecker->WriteTOSAccepted();
        services.ageChecker->WriteDataAccepted(data);
    }
    SignUpHost->ReturnFromAgeVerification();
}

void AcceptToS::Back() {
    if (!SignUpHost) return;
    SignUpHost->BackSound();
    SignUpHost->GoToOverviewAnimated();
}

}  // namespace scrivora
