#pragma once
// The nickname dialogs as boxes of the dialog manager. The root installs their templates
// once; the main menu then opens them with the two Open functions (which show the box and
// start it).
#include "account/screens/AccountScreenServices.h"

namespace scrivora {

class UsernameChangeDialog;
class UsernameRegistrationDialog;

// Fills BoxKind::UsernameReg and BoxKind::UsernameChange of `services.boxes`.
void InstallNicknameDialogs(const AccountScreenServices& services);

// Null when no template is installed, or (registration) when one is open already.
UsernameRegistrationDialog* OpenUserNameRegDialogue(BoxManager& boxes);
UsernameChangeDialog* OpenUserNameChangeDialogue(BoxManager& boxes);

}  // namespace scrivora
