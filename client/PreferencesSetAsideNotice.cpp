// Shows once, at the first main menu, that the preference file was set aside.
#include "client/PreferencesSetAsideNotice.h"

namespace scrivora {

void PreferencesSetAsideNotice::OnUpdate() {
    if (told_ || !inMainMenu_ || !inMainMenu_()) return;
    told_ = true;
    if (tell_) tell_();
    SetEnabled(false);
}

}  // namespace scrivora
