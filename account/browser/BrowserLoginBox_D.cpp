// The desktop box opens on the prompt and waits for the start button.
#include "account/browser/BrowserLoginBox_D.h"

#include "app/dialogs/BoxManager.h"
#include "app/text/Localisation.h"

namespace scrivora {

void BrowserLoginBox_D::ConfigureForPromptUser() {
    SetParts(true, false, false);
    if (Message) Message->SetText(Manager().Loc().GetLoc(TranslateKey::UnableToConnectToSteam));
}

}  // namespace scrivora
