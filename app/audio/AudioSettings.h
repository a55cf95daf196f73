#pragma once
// The persisted settings the audio reads, over the client's preference store. The settings
// menus own them; the keys and defaults are the menus' own declarations (MenuSettingKeys),
// so both read one setting.
#include "app/settings/MenuSettingKeys.h"
#include "core/persistence/PersistentSettings.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct AudioSettings {
    explicit AudioSettings(platform::KeyValueStore& preferences)
        : MusicVolume(preferences, MenuSettingKeys::MusicVolume, MenuSettingKeys::kDefaultVolume),
          SoundVolume(preferences, MenuSettingKeys::SoundVolume, MenuSettingKeys::kDefaultVolume),
          PEnableClassicBGM(preferences, MenuSettingKeys::EnableClassicBGM, MenuSettingKeys::kDefaultClassicBGM) {}

    PersistentFloat MusicVolume;  // 0: music off
    PersistentFloat SoundVolume;  // 0: sounds off
    // The older menu and phase music.
    PersistentBool PEnableClassicBGM;
};

}  // namespace scrivora
