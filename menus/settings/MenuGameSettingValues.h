#pragma once
// The player's preferences that the settings menus own, as typed settings over the
// client's preference store, which the menu is made with. Nothing is written until the player
// confirms a change: a key never stored reads as its default. Other subsystems read the
// same keys (app/settings/MenuSettingKeys.h declares the ones the lower layers read).
//
//   "data_collection" bool true        "autoimgsave" AutoSaveImage by name, None
//   "classicbgm" bool false            "musicVol3", "soundVol3" float 0.5
//   "serverRegionLimiterNew" region by name; only Global and ASIA read back, else Global
//   "full" bool false                  "linequality" bool, true on desktop, false on phones
//   "char_shadow" bool false           "mfps" int 120      "penpressure" bool false
//   "ScreenX", "ScreenY" ints, the largest supported resolution until stored
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumNames.h"
#include "core/persistence/PersistentEnum.h"
#include "core/persistence/PersistentSettings.h"
#include "lobby/LobbyModels.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/ui/DisplaySettings.h"

namespace scrivora {

enum class AutoSaveImage : std::int32_t { None = 0, Own = 1, All = 2 };

template <>
struct EnumNames<AutoSaveImage> {
    static constexpr std::array<std::pair<AutoSaveImage, std::string_view>, 3> kValues{
        {{AutoSaveImage::None, "None"}, {AutoSaveImage::Own, "Own"}, {AutoSaveImage::All, "All"}}};
};

struct MenuGameSettingKeys {
    static constexpr const char* AllowDataCollection = "data_collection";
    static constexpr const char* AutosaveImage = "autoimgsave";
    static constexpr const char* EnableClassicBGM = "classicbgm";
    static constexpr const char* MusicVolume = "musicVol3";
    static constexpr const char* SoundVolume = "soundVol3";
    static constexpr const char* ServerRegionLimiter = "serverRegionLimiterNew";
    static constexpr const char* FullScreen = "full";
    static constexpr const char* HighLineQuality = "linequality";
    static constexpr const char* CharacterShadows = "char_shadow";
    static constexpr const char* MaxFPS = "mfps";
    static constexpr const char* UsePenPressure = "penpressure";
    static constexpr const char* ScreenWidth = "ScreenX";
    static constexpr const char* ScreenHeight = "ScreenY";
};

// The region setting of the preferences, through the lobby's reader and writer
// (ServerRegionSetting): only Global and ASIA read back; any other stored name (a stored
// "EMEA", a number) reads as Global.
class ServerRegionLimiterValue {
public:
    explicit ServerRegionLimiterValue(platform::KeyValueStore& store) : store_(store) {}
    ServerRegion Value() const;
    void SetValue(ServerRegion region);
    bool HasStoredValue() const;
    static std::optional<ServerRegion> Parse(std::string_view name);

private:
    platform::KeyValueStore& store_;
};

// The resolution a screen may take, read from the display once per opening of a menu.
class ScreenResolutionSetting {
public:
    static constexpr int kFallbackWidth = 1280, kFallbackHeight = 720;

    explicit ScreenResolutionSetting(platform::KeyValueStore& store) : store_(store) {}

    // Rebuilds the list when the display reports a different number of modes.
    const std::vector<platform::Resolution>& CreateSupportedRes(const platform::DisplaySettings& display);
    const std::vector<platform::Resolution>& SupportedResolutions() const { return supported_; }

    // The stored size, after storing the largest supported size when the key is missing or
    // names a size the display does not offer; 1280 by 720 when it offers none.
    int ScreenWidth(const platform::DisplaySettings& display);
    int ScreenHeight(const platform::DisplaySettings& display);
    void SetScreenSize(int width, int height);

private:
    const platform::Resolution* Largest() const;

    platform::KeyValueStore& store_;
    std::vector<platform::Resolution> supported_;
    bool built_ = false;
};

// One menu's view of the preferences (each reads the store until it writes a value).
struct MenuGameSettingValues {
    explicit MenuGameSettingValues(platform::KeyValueStore& store);

    PersistentBool AllowDataCollection;
    PersistentEnum<AutoSaveImage> AutosaveImage;
    PersistentBool PEnableClassicBGM;
    PersistentFloat MusicVolume;
    PersistentFloat SoundVolume;
    ServerRegionLimiterValue ServerRegionLimiter;
    PersistentBool FullScreen;
    PersistentBool HighLineQuality;  // the default follows GlobalVars::IsMobile at creation
    PersistentBool CharacterShadows;
    PersistentInt MaxFPS;
    PersistentBool UsePenPressure;
    ScreenResolutionSetting Screen;
};

}  // namespace scrivora
