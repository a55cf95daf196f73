#include "account/browser/BrowserLoginBox_D.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"

namespace scrivora {

void BrowserLoginBox_D::ConfigureForPromptUser() {
    SetParts(true, false, false);
    if (Message) Message->SetText(Manager().Loc().GetLoc(TranslateKey::UnableToConnectToSteam));
}

}  // namespace scrivora
