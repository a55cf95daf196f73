#pragma once
// Settings the menus own and edit but the application frame and the drawing already
// read, declared once with their keys and defaults so the menus reuse them.
// Booleans are stored as the integers 1 and 0; the region by its enumeration name.
// The audio's settings (app/audio/AudioSettings.h) take their keys and defaults from here;
// the drawing's two come from core/persistence/SharedSettings.h, the lowest layer that reads them.
#include <string>

#include "core/persistence/SharedSettings.h"

#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

struct MenuSettingKeys {
    static constexpr const char* AllowDataCollection = "data_collection";         // bool, default true
    static constexpr const char* MusicVolume = "musicVol3";                       // float 0..1, default 0.5
    static constexpr const char* SoundVolume = "soundVol3";                       // float 0..1, default 0.5
    static constexpr const char* EnableClassicBGM = "classicbgm";                 // bool, default false
    static constexpr const char* MaxFPS = "mfps";                                 // int, default 120
    static constexpr const char* CharacterShadows = "char_shadow";                // bool, default false
    static constexpr const char* ServerRegionLimiter = "serverRegionLimiterNew";  // region name, default "Global"
    // bool, default on desktop, off on phones
    static constexpr const char* HighLineQuality = SharedSettings::kHighLineQualityKey;
    static constexpr const char* UsePenPressure = SharedSettings::kUsePenPressureKey;  // bool, default false

    static constexpr float kDefaultVolume = 0.5f;
    static constexpr bool kDefaultClassicBGM = false;
    static constexpr int kDefaultMaxFPS = 120;
    static constexpr const char* kDefaultServerRegion = "Global";
};

// Typed reads and writes of those settings over one client's preference store.
class MenuSettings {
public:
    explicit MenuSettings(platform::KeyValueStore& store) : store_(store) {}

    bool AllowDataCollection() const { return Bool(MenuSettingKeys::AllowDataCollection, true); }
    void SetAllowDataCollection(bool on) { SetBool(MenuSettingKeys::AllowDataCollection, on); }
    float MusicVolume() const { return store_.GetFloat(MenuSettingKeys::MusicVolume, MenuSettingKeys::kDefaultVolume); }
    float SoundVolume() const { return store_.GetFloat(MenuSettingKeys::SoundVolume, MenuSettingKeys::kDefaultVolume); }
    bool EnableClassicBGM() const {
        return Bool(MenuSettingKeys::EnableClassicBGM, MenuSettingKeys::kDefaultClassicBGM);
    }
    int MaxFPS() const { return store_.GetInt(MenuSettingKeys::MaxFPS, MenuSettingKeys::kDefaultMaxFPS); }
    bool CharacterShadows() const { return Bool(MenuSettingKeys::CharacterShadows, false); }
    std::string ServerRegionLimiter() const {
        return store_.GetString(MenuSettingKeys::ServerRegionLimiter, MenuSettingKeys::kDefaultServerRegion);
    }
    bool HasServerRegionLimiter() const { return store_.HasKey(MenuSettingKeys::ServerRegionLimiter); }
    void SetServerRegionLimiter(const std::string& regionName) {
        store_.SetString(MenuSettingKeys::ServerRegionLimiter, regionName);
    }
    bool HighLineQuality(bool isMobile) const { return Bool(MenuSettingKeys::HighLineQuality, !isMobile); }
    bool UsePenPressure() const { return Bool(MenuSettingKeys::UsePenPressure, false); }

private:
    bool Bool(const char* key, bool fallback) const {
        const auto stored = store_.GetInt(key);
        return stored ? *stored == 1 : fallback;
    }
    void SetBool(const char* key, bool on) { store_.SetInt(key, on ? 1 : 0); }

    platform::KeyValueStore& store_;
};

}  // namespace scrivora
