#pragma once
// Builds the account panel in code: the five pages, the paper overlay and the page flip,
// on the dialog manager's canvas look (1920 x 1080 reference).
#include "account/screens/AccountScreenServices.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

class SignUpOrLogin;

// `root` receives the panel (it is made to fill its parent); the panel is set up and shown.
SignUpOrLogin* BuildSignUpOrLogin(platform::SceneObject& root, AccountScreenServices services);

}  // namespace scrivora
