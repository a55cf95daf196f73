// The desktop settings layout; cancel returns to the values the menu opened with.
#include "menus/settings/MenuGameSettings_D.h"

#include "app/scenes/ModeScenes.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "core/log/LogHelper.h"
#include "menus/keyboard/KeyboardButtonLink.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Builds the desktop controls from the stored values and the display's state, then routes their
// change events to one handler per setting. Opening runs the common part first, fills the
// dropdowns and toggles silently and connects the listeners last. Handlers work with option
// indices, which regionOptions_ and DropdownIdxToRes translate back to regions and sizes, so those
// tables must be rebuilt together with their dropdowns. Display edits and the language act at once
// and queue an undo, while the stored values change only when Ok runs the applies. Shortcut rows
// keep their own edits, which Ok and Cancel settle before the common part closes the menu.
const std::vector<std::string>& LanguageOptionTexts() {
    // An option's position is the number of its Language value: ChangeLanguage casts the index
    // straight to the enum, and Opening casts the active language back to an index. A new language
    // needs its text at the matching position and a higher limit in ChangeLanguage.
    static const std::vector<std::string> texts{"English", "Deutsch", "简体中文", "日本語",   "Français", "Español",
                                                "한국어",  "Русский", "Polski",   "Italiano", "繁體中文", "Português"};
    return texts;
}

bool MenuGameSettings_D::DeviceHasDisplaySettings() { return !GlobalVars::IsMobile(); }

std::string MenuGameSettings_D::Text(const std::string& fullKey) const {
    return services_.loc ? services_.loc->GetLoc(std::string_view(fullKey)) : fullKey;
}

void MenuGameSettings_D::Opening() {
    MenuGameSettings::Opening();
    // Listeners of the previous opening go before the controls are refilled, and new ones are
    // added after that. Otherwise handlers would pile up from one opening to the next, and one
    // click would queue its edit several times.
    toggleListeners_.clear();
    dropdownListeners_.clear();
    // Taken before any pick can change the display's rate, since SetMaxFPS uses it as the value
    // Cancel restores. Without a display the stored rate stands in.
    frameRateAtOpening_ = services_.display ? services_.display->TargetFrameRate() : values_.MaxFPS.Value();

    BuildRegionDropdown();
    BuildResolutionDropdown();
    BuildFpsDropdown();
    if (auto* autosave = AutosaveImagesDropdown.Get()) {
        // Options are added only to an empty dropdown, as a second opening would otherwise list
        // them twice. Their order has to follow the numbers of AutoSaveImage, because the index is
        // cast to that enum and back.
        if (autosave->Options().empty())
            autosave->AddOptions({Text("UIKey.AutosaveNone"), Text("UIKey.AutosaveOwn"), Text("UIKey.AutosaveAll")});
        autosave->SetValueWithoutNotify(static_cast<int>(values_.AutosaveImage.Value()));
        autosave->RefreshShownValue();
    }
    if (auto* language = LanguageDropdown.Get()) {
        if (language->Options().empty()) language->AddOptions(LanguageOptionTexts());
        const Language current = services_.loc ? services_.loc->ActiveLanguage() : Language::English;
        language->SetValueWithoutNotify(static_cast<int>(current));
        language->RefreshShownValue();
    }
    for (auto& object : DisplaySettings)
        if (auto* o = object.Get()) o->SetActive(DeviceHasDisplaySettings());
    if (auto* t = PenPressure.Get()) t->SetIsOnWithoutNotify(values_.UsePenPressure.Value());
    if (auto* t = LineQualityToggle.Get()) t->SetIsOnWithoutNotify(values_.HighLineQuality.Value());
    if (auto* t = CharacterShadowsToggle.Get()) t->SetIsOnWithoutNotify(values_.CharacterShadows.Value());

    // Connects a dropdown to a member function and keeps the listener in dropdownListeners_. A
    // handle that resolves to nothing is skipped, so a layout may leave out controls. The handler
    // pointer is captured by value because the lambda outlives this call.
    auto listen = [this](platform::Handle<platform::Dropdown>& d, void (MenuGameSettings_D::*handler)(int)) {
        if (auto* dropdown = d.Get())
            dropdownListeners_.emplace_back(dropdown->onValueChanged, [this, handler](int v) { (this->*handler)(v); });
    };
    auto listenToggle = [this](platform::Handle<platform::Toggle>& t, void (MenuGameSettings_D::*handler)(bool)) {
        if (auto* toggle = t.Get())
            toggleListeners_.emplace_back(toggle->onValueChanged, [this, handler](bool v) { (this->*handler)(v); });
    };
    listen(LanguageDropdown, &MenuGameSettings_D::ChangeLanguage);
    listen(RegionDropdown, &MenuGameSettings_D::SetNewRegion);
    listen(AutosaveImagesDropdown, &MenuGameSettings_D::SetAutosaveImage);
    listenToggle(FullScreenToggle, &MenuGameSettings_D::SetFullscreen);
    listen(ResolutionDropdown, &MenuGameSettings_D::SetResolution);
    listenToggle(LineQualityToggle, &MenuGameSettings_D::SetLineQuality);
    listenToggle(CharacterShadowsToggle, &MenuGameSettings_D::SetCharacterShadows);
    listen(FPSDropdown, &MenuGameSettings_D::SetMaxFPS);
    listenToggle(PenPressure, &MenuGameSettings_D::SetPenPressure);

    // The rows are collected afresh at each opening, so Ok and Cancel reach those now under
    // KeyParent and not rows from an earlier opening.
    KBLinks.clear();
    if (auto* parent = KeyParent.Get())
        for (auto* link : parent->GetComponentsInChildren<KeyboardButtonLink>(true)) KBLinks.emplace_back(link);
}

void MenuGameSettings_D::BuildRegionDropdown() {
    auto* dropdown = RegionDropdown.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    regionOptions_.clear();
    std::vector<std::string> texts;
    for (const auto& entry : Regions()) {
        // Skipped entries make option indices differ from table positions, which is why
        // regionOptions_ grows in step with the texts. With a table of Global, a disabled region
        // and ASIA, option 1 is ASIA although its table position is 2.
        if (!entry.isEnabled || entry.region == ServerRegion::DEV_LOCAL) continue;
        regionOptions_.push_back(entry.region);
        texts.push_back(Text(entry.translation));
    }
    dropdown->AddOptions(texts);
    const ServerRegion stored = values_.ServerRegionLimiter.Value();
    // A stored region that is not among the options selects nothing here; the stored value itself
    // is left untouched.
    for (std::size_t i = 0; i < regionOptions_.size(); ++i)
        if (regionOptions_[i] == stored) {
            dropdown->SetValueWithoutNotify(static_cast<int>(i));
            break;
        }
    dropdown->RefreshShownValue();
}

void MenuGameSettings_D::BuildResolutionDropdown() {
    auto* dropdown = ResolutionDropdown.Get();
    if (!dropdown || !services_.display) return;
    auto& screen = values_.Screen;
    const auto supported = screen.CreateSupportedRes(*services_.display);
    const int width = screen.ScreenWidth(*services_.display);
    const int height = screen.ScreenHeight(*services_.display);
    DropdownIdxToRes.clear();
    RegisteredRes.clear();
    dropdown->ClearOptions();
    int index = 0;
    for (const auto& r : supported) {
        std::string text = std::to_string(r.width) + "x" + std::to_string(r.height);
        // Sizes that yield the same text are listed once, and index advances only for an added
        // option, so it stays equal to the option's position. The modes 1280x720, 1920x1080,
        // 1920x1080 give two options, with 0 mapped to 1280x720 and 1 to 1920x1080.
        if (!RegisteredRes.insert(text).second) continue;
        dropdown->AddOptions(std::vector<std::string>{text});
        DropdownIdxToRes[index] = {r.width, r.height};
        if (r.width == width && r.height == height) dropdown->SetValueWithoutNotify(index);
        ++index;
    }
    dropdown->RefreshShownValue();
}

void MenuGameSettings_D::BuildFpsDropdown() {
    auto* dropdown = FPSDropdown.Get();
    if (!dropdown) return;
    dropdown->ClearOptions();
    std::vector<std::string> texts;
    for (int rate : kFrameRates) texts.push_back(std::to_string(rate));
    dropdown->AddOptions(texts);
    // Rates are compared as the texts shown: a stored 60 selects option 1. A stored rate outside
    // kFrameRates, such as 144, matches none and selects nothing here.
    const std::string stored = std::to_string(values_.MaxFPS.Value());
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == stored) dropdown->SetValueWithoutNotify(static_cast<int>(i));
    dropdown->RefreshShownValue();
}

void MenuGameSettings_D::OnUpdate() {
    // Opening does not set this toggle, so its state comes from here. Writing it silently matters:
    // a raised event would run SetFullscreen and queue an edit nobody made.
    if (auto* toggle = FullScreenToggle.Get(); toggle && services_.display)
        toggle->SetIsOnWithoutNotify(services_.display->FullScreen());
}

void MenuGameSettings_D::ChangeLanguage(int index) {
    Play(services_.clickSound);
    // The valid indices are 0 to 11, one per text in LanguageOptionTexts; anything else would cast
    // to a Language that does not exist.
    if (index < 0 || index >= 12) return;
    PreviewLanguage(static_cast<Language>(index));
    // The hook answers first when it is set; otherwise the active scene's name decides. Having no
    // active scene counts as being outside the main menu, so the restart note is then shown on OK.
    const bool inMainMenu = services_.inMainMenuScene
                                ? services_.inMainMenuScene()
                                : (GetRuntime().Scenes().ActiveScene() &&
                                   ModeScenes::IsMainMenuScene(GetRuntime().Scenes().ActiveScene()->Name()));
    if (!inMainMenu) RestartReqChange = true;
}

ServerRegion MenuGameSettings_D::RegionOfOption(int index) const {
    if (index < 0 || index >= static_cast<int>(regionOptions_.size())) return ServerRegion::Global;
    return regionOptions_[static_cast<std::size_t>(index)];
}

void MenuGameSettings_D::SetNewRegion(int newSelectedIdx) {
    Play(services_.toggleSound);
    const ServerRegion picked = RegionOfOption(newSelectedIdx);
    const ServerRegion before = values_.ServerRegionLimiter.Value();
    // The stored region is compared when OK runs, not at the pick. Going from Global to ASIA and
    // back to Global therefore writes nothing and leaves the relay alone, as the last pick equals
    // the stored value.
    reversibleSettings.Add(
        "serverRegion",
        [this, picked] {
            const ServerRegion old = values_.ServerRegionLimiter.Value();
            if (picked == old) return;
            LogHelper::Debug("ServerRegion " + std::string(ServerRegionName(old)) + " > " +
                             std::string(ServerRegionName(picked)));
            values_.ServerRegionLimiter.SetValue(picked);
            if (services_.updateRelayForNewGames) services_.updateRelayForNewGames();
        },
        [this, before] { values_.ServerRegionLimiter.SetValue(before); });
}

void MenuGameSettings_D::SetAutosaveImage(int index) {
    Play(services_.toggleSound);
    const auto value = static_cast<AutoSaveImage>(index);
    // An index that is no AutoSaveImage value is dropped before anything is queued, so an earlier
    // valid pick stays pending.
    if (!IsDefinedEnumValue(value)) return;
    reversibleSettings.AddApply("autosave", [this, value] { values_.AutosaveImage.SetValue(value); });
}

void MenuGameSettings_D::SetFullscreen(bool on) {
    Play(services_.toggleSound);
    if (auto* display = services_.display) {
        // SetResolution is handed the stored mode, which is still the old one until OK. With
        // windowed stored and full screen picked, that call passes false, so the mode is set once
        // more afterwards to keep the pick.
        display->SetFullScreen(on);
        if (auto* dropdown = ResolutionDropdown.Get()) {
            const auto it = DropdownIdxToRes.find(dropdown->Value());
            if (it != DropdownIdxToRes.end())
                display->SetResolution(it->second.first, it->second.second, values_.FullScreen.Value());
        }
        display->SetFullScreen(on);
    }
    // The undo reads values_.FullScreen when Cancel runs. That works because only the apply action
    // writes the value, so until OK it holds the mode from before the edit.
    reversibleSettings.Add(
        "fullscreen", [this, on] { values_.FullScreen.SetValue(on); },
        [this] {
            if (services_.display) services_.display->SetFullScreen(values_.FullScreen.Value());
        });
}

void MenuGameSettings_D::SetResolution(int index) {
    Play(services_.toggleSound);
    const auto it = DropdownIdxToRes.find(index);
    if (it == DropdownIdxToRes.end() || !services_.display) return;
    const int width = it->second.first, height = it->second.second;
    services_.display->SetResolution(width, height, values_.FullScreen.Value());
    // The size change passes the stored mode, which may differ from a full-screen pick still
    // pending. The toggle's state is applied on top so that picking a size does not undo the mode.
    if (auto* toggle = FullScreenToggle.Get()) services_.display->SetFullScreen(toggle->IsOn());
    // The size is copied into the apply action because DropdownIdxToRes is cleared at the next
    // build. The undo needs no copy, as it reads the stored screen size and mode, which stay
    // unwritten until OK.
    reversibleSettings.Add(
        "resolution", [this, width, height] { values_.Screen.SetScreenSize(width, height); },
        [this] {
            if (!services_.display) return;
            services_.display->SetResolution(values_.Screen.ScreenWidth(*services_.display),
                                             values_.Screen.ScreenHeight(*services_.display),
                                             values_.FullScreen.Value());
        });
}

void MenuGameSettings_D::SetLineQuality(bool on) {
    Play(services_.toggleSound);
    // The flag is raised at the click and not in the apply action. Cancel clears it, so a dropped
    // edit leaves no restart note behind.
    RestartReqChange = true;
    reversibleSettings.AddApply("lineQ", [this, on] { values_.HighLineQuality.SetValue(on); });
}

void MenuGameSettings_D::SetCharacterShadows(bool on) {
    Play(services_.toggleSound);
    RestartReqChange = true;
    reversibleSettings.AddApply("charShadow", [this, on] {
        values_.CharacterShadows.SetValue(on);
        LogHelper::Debug(std::string("Shadows are enabled: ") + (on ? "True" : "False"));
    });
}

void MenuGameSettings_D::SetMaxFPS(int index) {
    Play(services_.toggleSound);
    if (index < 0 || index >= static_cast<int>(kFrameRates.size())) return;
    const int rate = kFrameRates[static_cast<std::size_t>(index)];
    // Used only for the log line and taken before the new rate is set. After opening at 60 and
    // picking 120, then 240, the second call has 120 here while the undo still holds 60.
    const int previous = services_.display ? services_.display->TargetFrameRate() : values_.MaxFPS.Value();
    if (services_.display) services_.display->SetTargetFrameRate(rate);
    LogHelper::Debug("FPS " + std::to_string(previous) + " > " + std::to_string(rate));
    // Cancel returns to the rate of the menu's opening, whatever was picked in between.
    const int opening = frameRateAtOpening_;
    reversibleSettings.Add(
        "maxFPS", [this, rate] { values_.MaxFPS.SetValue(rate); },
        [this, opening] {
            if (services_.display) services_.display->SetTargetFrameRate(opening);
        });
}

void MenuGameSettings_D::SetPenPressure(bool on) {
    Play(services_.toggleSound);
    reversibleSettings.AddApply("pressure", [this, on] { values_.UsePenPressure.SetValue(on); });
}

void MenuGameSettings_D::Ok() {
    // Shortcut edits live in the rows and not in reversibleSettings, so they are applied here. The
    // common Ok comes last because it hides the menu. A row that has gone since the opening is
    // skipped.
    for (auto& link : KBLinks)
        if (auto* row = link.Get()) row->Apply();
    MenuGameSettings::Ok();
}

void MenuGameSettings_D::Cancel() {
    for (auto& link : KBLinks)
        if (auto* row = link.Get()) row->Discard();
    MenuGameSettings::Cancel();
}

}  // namespace scrivora
