// The phone box starts the attempt at once; the prompt shows only after an error.
#include "account/browser/BrowserLoginBox_M.h"

#include "account/screens/OAuthProvider.h"
#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"

namespace scrivora {

void BrowserLoginBox_M::ConfigureForPromptUser() {
    SetParts(true, false, false);
    if (Message)
        Message->SetText(Manager().Loc().GetLoc(SignsUp() ? SmartTLKey::SignUpViaBrowser : SmartTLKey::LoginViaBrowser,
                                                {{"platform", ProviderName(Provider())}}));
}

}  // namespace scrivora
