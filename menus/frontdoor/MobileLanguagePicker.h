#pragma once
// The phone's first-run language picker as a screen over the splash: a title, one flag
// button per language (the flag, the language's own name and a mark under the chosen one)
// and a confirm button, around MobileLanguageSelectPanel. The panel's Init() fills and
// shows the buttons on a first run, or applies the stored language at once.
// Main thread only.
#include <string>

#include "menus/frontdoor/MobileLanguageSelectPanel.h"
#include "platform/runtime/Runtime.h"

namespace scrivora {

struct MobileLanguagePickerTexts {
    std::string title;    // above the flags
    std::string confirm;  // the confirm button
};

// Builds the picker as a root canvas of the active scene; `services.createButton` is
// filled here. The caller starts the panel's Init().
MobileLanguageSelectPanel& BuildMobileLanguagePicker(platform::Runtime& runtime, LanguagePanelServices services,
                                                     const MobileLanguagePickerTexts& texts);

}  // namespace scrivora
