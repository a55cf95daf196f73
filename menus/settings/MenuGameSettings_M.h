#pragma once
// The phone layout of the settings menu: the volume sliders, and popup selectors for the
// language and the region (the region popup's options are ordered by region number).
#include "menus/selectors/PopupSelector.h"
#include "menus/settings/MenuGameSettings.h"

namespace scrivora {

class MenuGameSettings_M final : public MenuGameSettings {
public:
    using MenuGameSettings::MenuGameSettings;

    platform::Handle<PopupSelector> LanguagePopup;
    platform::Handle<PopupSelectorText> RegionPopup;

    void Opening() override;
    void ChangeLanguage();
    void SetNewRegion();

private:
    platform::Event<>::Scoped languageListener_, regionListener_;
};

}  // namespace scrivora
