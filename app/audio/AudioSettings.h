#pragma once
// The persisted settings the audio reads. The settings menus own them; these entries
// merge with the app's settings list once it exists (same keys and defaults), and the
// audio objects then take that list's entries instead.
#include "core/PersistentSettings.h"

namespace scrivora {

struct AudioSettings {
    PersistentFloat MusicVolume{"musicVol3", 0.5f};      // 0: music off
    PersistentFloat SoundVolume{"soundVol3", 0.5f};      // 0: sounds off
    PersistentBool PEnableClassicBGM{"classicbgm", false};  // the older menu and phase music
};

}  // namespace scrivora
