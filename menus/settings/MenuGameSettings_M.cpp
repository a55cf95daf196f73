// The phone settings layout: volume sliders and popup selectors for language and region.
#include "menus/settings/MenuGameSettings_M.h"

#include "app/text/Localisation.h"
#include "ui/forms/rows/SoundButton.h"

namespace scrivora {

// Fills the phone controls and turns popup picks into the same kind of reversible edits as the
// common part. Opening runs that part first, initialises the volume sliders that the common Cancel
// reverts, and connects the popup listeners. Popups report only that something changed, so
// ChangeLanguage and SetNewRegion read the picked item back from the popup. Closing is left to the
// common Ok and Cancel.
void MenuGameSettings_M::Opening() {
    MenuGameSettings::Opening();
    if (auto* slider = MusicButton.Get()) slider->Init();
    if (auto* slider = SoundButtonSlider.Get()) slider->Init();
    // The popups are filled with a plain SetValue, so the old listeners must be gone before it and
    // the new ones connected after it. Otherwise opening the menu could count as an edit.
    languageListener_.Reset();
    regionListener_.Reset();
    if (auto* region = RegionPopup.Get()) {
        region->SetValue(static_cast<std::int32_t>(values_.ServerRegionLimiter.Value()));
        regionListener_ = {region->OnValueChanged, [this] { SetNewRegion(); }};
    }
    if (auto* language = LanguagePopup.Get()) {
        const Language current = services_.loc ? services_.loc->ActiveLanguage() : Language::English;
        language->SetValue(static_cast<std::int32_t>(current));
        languageListener_ = {language->OnValueChanged, [this] { ChangeLanguage(); }};
    }
}

void MenuGameSettings_M::ChangeLanguage() {
    Play(services_.clickSound);
    auto* popup = LanguagePopup.Get();
    if (!popup) return;
    const std::int32_t index = popup->SingleItem();
    if (index < 0 || index >= 12) return;
    PreviewLanguage(static_cast<Language>(index));
    RestartReqChange = true;
}

void MenuGameSettings_M::SetNewRegion() {
    Play(services_.toggleSound);
    ServerRegion picked = ServerRegion::Global;
    if (auto* popup = RegionPopup.Get()) {
        const std::int32_t index = popup->SingleItem();
        // The popup's item is a region number and not a position in the table, so it is matched
        // against the entries' numbers. A missing popup or a number without an entry leaves
        // Global.
        for (const auto& entry : Regions())
            if (static_cast<std::int32_t>(entry.region) == index) picked = entry.region;
    }
    const ServerRegion before = values_.ServerRegionLimiter.Value();
    reversibleSettings.Add(
        "serverRegion",
        [this, picked] {
            // Picking the region already stored does nothing on OK, which spares a needless choice
            // of relay.
            if (picked == values_.ServerRegionLimiter.Value()) return;
            values_.ServerRegionLimiter.SetValue(picked);
            if (services_.updateRelayForNewGames) services_.updateRelayForNewGames();
        },
        [this, before] { values_.ServerRegionLimiter.SetValue(before); });
}

}  // namespace scrivora
