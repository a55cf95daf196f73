// The settings menus' typed preferences, with the region parsed by name.
#include "menus/settings/MenuGameSettingValues.h"

#include "core/GlobalVars.h"
#include "lobby/browse/ServerRegionSetting.h"

namespace scrivora {

namespace {
// Gives the settings menus typed access to the preference store: each setting ties a key to a
// default, and the region and screen size have accessors of their own. MenuGameSettingValues
// builds them all over one store, which the region and screen settings hold by reference, so it
// must outlive them. Reading a screen size may write to the store, because a size the display does
// not offer is replaced on the way.
constexpr std::array<ServerRegion, 8> kRegions{ServerRegion::Global, ServerRegion::CNMAIN,   ServerRegion::ASIA,
                                               ServerRegion::EMEA,   ServerRegion::OCE,      ServerRegion::NA,
                                               ServerRegion::LATAM,  ServerRegion::DEV_LOCAL};
}

// Compares with the names from ServerRegionName, exactly and with case. Only regions listed in
// kRegions can be found, so a new region has to be added there too.
std::optional<ServerRegion> ServerRegionLimiterValue::Parse(std::string_view name) {
    for (ServerRegion region : kRegions)
        if (ServerRegionName(region) == name) return region;
    return std::nullopt;
}

ServerRegion ServerRegionLimiterValue::Value() const { return ServerRegionSetting::Read(store_); }

void ServerRegionLimiterValue::SetValue(ServerRegion region) { ServerRegionSetting::Write(store_, region); }

bool ServerRegionLimiterValue::HasStoredValue() const {
    // Tells a stored choice from none, which Value cannot, since both may read as Global. It looks
    // at the key alone, so a stored name that does not read back still counts.
    return store_.HasKey(MenuGameSettingKeys::ServerRegionLimiter);
}

const std::vector<platform::Resolution>& ScreenResolutionSetting::CreateSupportedRes(
    const platform::DisplaySettings& display) {
    auto reported = display.SupportedResolutions();
    // The returned reference is to the member list, so a later rebuild changes what the caller
    // sees and invalidates pointers from Largest.
    if (!built_ || reported.size() != supported_.size()) {
        supported_ = std::move(reported);
        built_ = true;
    }
    return supported_;
}

const platform::Resolution* ScreenResolutionSetting::Largest() const {
    const platform::Resolution* best = nullptr;
    // Goes by area, in 64 bits so that the product cannot overflow an int. 1920 by 1080
    // (2,073,600) beats 1280 by 720 (921,600); on a tie the earlier mode stays.
    for (const auto& r : supported_)
        if (!best || std::int64_t(r.width) * r.height > std::int64_t(best->width) * best->height) best = &r;
    return best;
}

int ScreenResolutionSetting::ScreenWidth(const platform::DisplaySettings& display) {
    CreateSupportedRes(display);
    const auto* largest = Largest();
    // With no modes the fallback is returned without being stored, so a stored width survives.
    if (!largest) return kFallbackWidth;
    const auto stored = store_.GetInt(MenuGameSettingKeys::ScreenWidth);
    bool offered = false;
    // A missing key never matches, so it is handled like a width not on offer. With widths 1920
    // and 1280, a stored 1280 stays, while 1000 is overwritten with the width of the largest mode.
    for (const auto& r : supported_) offered = offered || (stored && r.width == *stored);
    if (!offered) store_.SetInt(MenuGameSettingKeys::ScreenWidth, largest->width);
    return store_.GetInt(MenuGameSettingKeys::ScreenWidth, largest->width);
}

int ScreenResolutionSetting::ScreenHeight(const platform::DisplaySettings& display) {
    CreateSupportedRes(display);
    const auto* largest = Largest();
    if (!largest) return kFallbackHeight;
    const auto stored = store_.GetInt(MenuGameSettingKeys::ScreenHeight);
    bool offered = false;
    // Height is checked on its own, against the heights of all modes, and not together with the
    // stored width.
    for (const auto& r : supported_) offered = offered || (stored && r.height == *stored);
    if (!offered) store_.SetInt(MenuGameSettingKeys::ScreenHeight, largest->height);
    return store_.GetInt(MenuGameSettingKeys::ScreenHeight, largest->height);
}

// Takes the size as given; ScreenWidth and ScreenHeight compare it with the display's modes on the
// next read.
void ScreenResolutionSetting::SetScreenSize(int width, int height) {
    store_.SetInt(MenuGameSettingKeys::ScreenWidth, width);
    store_.SetInt(MenuGameSettingKeys::ScreenHeight, height);
}

// The defaults given here apply while a key has no stored value. Changing a key makes choices
// stored under the old one read as the default.
MenuGameSettingValues::MenuGameSettingValues(platform::KeyValueStore& store)
    : AllowDataCollection(store, MenuGameSettingKeys::AllowDataCollection, true),
      AutosaveImage(store, MenuGameSettingKeys::AutosaveImage, AutoSaveImage::None),
      PEnableClassicBGM(store, MenuGameSettingKeys::EnableClassicBGM, false),
      MusicVolume(store, MenuGameSettingKeys::MusicVolume, 0.5f),
      SoundVolume(store, MenuGameSettingKeys::SoundVolume, 0.5f),
      ServerRegionLimiter(store),
      FullScreen(store, MenuGameSettingKeys::FullScreen, false),
      HighLineQuality(store, MenuGameSettingKeys::HighLineQuality, !GlobalVars::IsMobile()),
      CharacterShadows(store, MenuGameSettingKeys::CharacterShadows, false),
      MaxFPS(store, MenuGameSettingKeys::MaxFPS, 120),
      UsePenPressure(store, MenuGameSettingKeys::UsePenPressure, false),
      Screen(store) {}

}  // namespace scrivora
