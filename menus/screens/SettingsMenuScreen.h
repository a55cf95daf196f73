#pragma once
// The desktop settings menu built in code: dropdowns for language, region, autosave,
// resolution and frame rate and the music and sound sliders on the left, the toggles in
// the middle, a row for every shortcut action with reset-all on the right, the classifier
// test and Cancel / OK below. Captions follow the UI language. Object names are stable: the
// screen tests and the shortcut rows find controls by them.
#include "menus/settings/MenuGameSettings_D.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the menu under `parent` (inactive until shown, so its opening runs on showing).
MenuGameSettings_D* BuildDesktopSettingsMenu(platform::SceneObject& parent, MenuSettingsServices services);

}  // namespace scrivora
