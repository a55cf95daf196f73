#pragma once
// The persisted settings the audio reads. The settings menus own them; the keys and
// defaults are the menus' own declarations (MenuSettingKeys), so both read one setting.
#include "app/settings/MenuSettingKeys.h"
#include "core/persistence/PersistentSettings.h"

namespace scrivora {

struct AudioSettings {
    PersistentFloat MusicVolume{MenuSettingKeys::MusicVolume, MenuSettingKeys::kDefaultVolume};  // 0: music off
    PersistentFloat SoundVolume{MenuSettingKeys::SoundVolume, MenuSettingKeys::kDefaultVolume};  // 0: sounds off
    // The older menu and phase music.
    PersistentBool PEnableClassicBGM{MenuSettingKeys::EnableClassicBGM, MenuSettingKeys::kDefaultClassicBGM};
};

}  // namespace scrivora
