#pragma once
// The desktop layout of the settings menu: language, region, autosave, resolution and
// frame-rate dropdowns, the display and drawing toggles and the shortcut rows.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "menus/settings/MenuGameSettings.h"
#include "platform/ui/Dropdown.h"

namespace scrivora {

class KeyboardButtonLink;

class MenuGameSettings_D final : public MenuGameSettings {
public:
    using MenuGameSettings::MenuGameSettings;

    static constexpr std::array<int, 4> kFrameRates{30, 60, 120, 240};

    platform::Handle<platform::Toggle> PenPressure, LineQualityToggle, FullScreenToggle, CharacterShadowsToggle;
    platform::Handle<platform::Dropdown> LanguageDropdown, RegionDropdown, AutosaveImagesDropdown, ResolutionDropdown,
        FPSDropdown;
    std::vector<platform::Handle<platform::SceneObject>> DisplaySettings;
    platform::Handle<platform::SceneObject> KeyParent;
    std::vector<platform::Handle<KeyboardButtonLink>> KBLinks;
    std::map<int, std::pair<int, int>> DropdownIdxToRes;
    std::set<std::string> RegisteredRes;

    // Not on phones.
    static bool DeviceHasDisplaySettings();

    void Opening() override;
    void Ok() override;
    void Cancel() override;

    void ChangeLanguage(int index);
    void SetNewRegion(int newSelectedIdx);
    void SetAutosaveImage(int index);
    void SetFullscreen(bool on);
    void SetResolution(int index);
    void SetLineQuality(bool on);
    void SetCharacterShadows(bool on);
    void SetMaxFPS(int index);
    void SetPenPressure(bool on);

    // The region an option of the region dropdown names; Global outside the options.
    ServerRegion RegionOfOption(int index) const;

protected:
    // The full-screen toggle follows the display's real state, without raising its event.
    void OnUpdate() override;

private:
    void BuildRegionDropdown();
    void BuildResolutionDropdown();
    void BuildFpsDropdown();
    std::string Text(const std::string& fullKey) const;

    std::vector<ServerRegion> regionOptions_;
    int frameRateAtOpening_ = -1;
    std::vector<platform::Event<bool>::Scoped> toggleListeners_;
    std::vector<platform::Event<int>::Scoped> dropdownListeners_;
};

// The texts of the language dropdown, in the order of the languages' numbers.
const std::vector<std::string>& LanguageOptionTexts();

}  // namespace scrivora
