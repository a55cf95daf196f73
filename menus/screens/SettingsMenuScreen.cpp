#include "menus/screens/SettingsMenuScreen.h"

#include <string>

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "match/safety/SafetySettingsSection.h"
#include "menus/screens/MenuWidgetBuilders.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace scrivora {

namespace {

using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

constexpr Vector2 kPanel{1100, 660};
constexpr float kRow = 62, kFont = 26;

// A label whose text is a text key, set again on every language change.
class KeyedCaption final : public platform::Component {
public:
    KeyedCaption(Localisation* loc, std::string key) : loc_(loc), key_(std::move(key)) {}

protected:
    void OnCreated() override {
        Refresh();
        if (loc_) changed_ = {loc_->OnLanguageChanged, [this] { Refresh(); }};
    }

private:
    void Refresh() {
        if (auto* label = Object().GetComponent<platform::Label>())
            label->SetText(loc_ ? loc_->GetLoc(std::string_view(key_)) : key_);
    }
    Localisation* loc_;
    std::string key_;
    platform::Event<>::Scoped changed_;
};

void Caption(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Localisation* loc,
             const std::string& key, float font = kFont) {
    platform::Label* label = bw::Text(parent, name, centre, size, "", font);
    label->Object().AddComponent<KeyedCaption>(loc, key);
}

platform::Dropdown* Choice(SceneObject& parent, const std::string& name, float y, Localisation* loc,
                           const std::string& key) {
    Caption(parent, name + "Label", {-120, y}, {220, kRow}, loc, key);
    platform::RectTransform& rt = bw::Place(parent, name, {130, y}, {260, kRow - 12});
    auto* image = rt.Object().AddComponent<platform::Image>();
    image->color = platform::Color::White();
    auto* dropdown = rt.Object().AddComponent<platform::Dropdown>();
    dropdown->targetGraphic = platform::Handle<platform::Graphic>(image);
    platform::Label* caption = bw::Text(rt.Object(), "Caption", {0, 0}, {240, kRow - 12}, "", kFont * 0.85f);
    dropdown->captionText = platform::Handle<platform::Label>(caption);
    return dropdown;
}

platform::Toggle* Switch(SceneObject& parent, const std::string& name, float y, Localisation* loc,
                         const std::string& key) {
    platform::RectTransform& rt = bw::Place(parent, name, {-200, y}, {40, 40});
    auto* box = rt.Object().AddComponent<platform::Image>();
    box->color = platform::Color::White();
    platform::RectTransform& mark = bw::Place(rt.Object(), "Checkmark", {0, 0}, {26, 26});
    auto* check = mark.Object().AddComponent<platform::Image>();
    check->color = bw::ButtonColour();
    auto* toggle = rt.Object().AddComponent<platform::Toggle>();
    toggle->targetGraphic = platform::Handle<platform::Graphic>(box);
    toggle->graphic = platform::Handle<platform::Graphic>(check);
    Caption(parent, name + "Label", {40, y}, {400, kRow}, loc, key);
    return toggle;
}

// The safety options: a page over the menu, opened by its button, whose section binds the
// toggles each time it opens; the edits wait with the menu's other edits for OK.
void BuildSafetyOptions(SceneObject& root, MenuGameSettings_D& menu, SafetySettings& safety, Localisation* loc) {
    platform::Image* panel = bw::Panel(root, "SafetyOptions", {0, 0}, kPanel, bw::PanelColour());
    SceneObject& page = panel->Object();
    platform::Label* openCaption = nullptr;
    bw::TextButton(
        root, "SafetyButton", {kPanel.x / 2 - 150, kPanel.y / 2 - 45}, {220, 56}, "",
        [&page = panel->Object()] { page.SetActive(true); }, &openCaption);
    openCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.SafetySettings");
    page.SetActive(false);
    Caption(page, "SafetyTitle", {0, kPanel.y / 2 - 45}, {600, 70}, loc, "UIKey.SafetySettings", 40);
    auto* section = page.AddComponent<SafetySettingsSection>();
    section->settings = &safety;
    section->pending = &menu.reversibleSettings;
    section->hooks.toggleSound = menu.Services().toggleSound;
    section->hooks.restartRequired = [&menu] { menu.RestartReqChange = true; };
    // One row each, with its own opacity group for the dimmed moderation rows.
    const auto row = [&](const std::string& name, const std::string& key, float x, int index,
                         platform::Handle<platform::Toggle>& toggle) {
        SceneObject& line = bw::Place(page, name + "Row", {x, 150 - kRow * index}, {520, kRow}).Object();
        toggle = Switch(line, name, 0, loc, key);
        return line.AddComponent<platform::CanvasGroup>();
    };
    row("HidePlayerNames", "UIKey.SafetyHidePlayerNames", -270, 0, section->HidePlayerNamesToggle);
    row("HideMatureLobbies", "UIKey.SafetyHideMatureLobbies", -270, 1, section->HideMatureWordlistLobbiesToggle);
    row("HideIncomingChat", "UIKey.SafetyHideIncomingChat", -270, 2, section->HideIncomingChatToggle);
    row("HideLobbyCode", "UIKey.SafetyHideLobbyCode", -270, 3, section->HideLobbyCodyToggle);
    row("ModerateContent", "UIKey.SafetyModerateContent", 280, 0, section->ModerateContentToggle);
    section->ModerationDisabledCGs.emplace_back(
        row("ModerateImages", "UIKey.SafetyModerateImages", 280, 1, section->ModerateImagesToggle));
    section->ModerationDisabledCGs.emplace_back(
        row("ModerateTexts", "UIKey.SafetyModerateTexts", 280, 2, section->ModerateTextToggle));
    section->UseShowstopperCG =
        row("UseShowstopper", "UIKey.SafetyUseShowstopper", 280, 3, section->UseShowstopperToggle);
    platform::Label* closeCaption = nullptr;
    bw::TextButton(
        page, "SafetyClose", {400, -kPanel.y / 2 + 50}, {220, 64}, "", [&page] { page.SetActive(false); },
        &closeCaption);
    closeCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.SafetyClose");
    // The page covers the menu, its own button included.
    page.SetAsLastSibling();
}

}  // namespace

MenuGameSettings_D* BuildDesktopSettingsMenu(SceneObject& parent, MenuSettingsServices services) {
    Localisation* loc = services.loc;
    const bool withShortcuts = services.keyboard != nullptr;
    KeyboardConfiguration* keyboard = services.keyboard;
    platform::Image* panel = bw::Panel(parent, "MenuGameSettings_D", {0, 0}, kPanel, bw::PanelColour());
    SceneObject& root = panel->Object();
    root.SetActive(false);
    auto* menu = root.AddComponent<MenuGameSettings_D>(std::move(services));
    Caption(root, "Title", {0, kPanel.y / 2 - 45}, {600, 70}, loc, "UIKey.Settings", 40);

    SceneObject& left = bw::Place(root, "Choices", {-270, 40}, {520, 420}).Object();
    menu->LanguageDropdown = Choice(left, "Language", 160, loc, "UIKey.Language");
    menu->RegionDropdown = Choice(left, "Region", 160 - kRow * 1.3f, loc, "UIKey.SettingsRegion");
    menu->AutosaveImagesDropdown = Choice(left, "Autosave", 160 - kRow * 2.6f, loc, "UIKey.SettingsAutosave");
    SceneObject& display = bw::Place(left, "Display", {0, 0}, {520, 420}).Object();
    menu->DisplaySettings.emplace_back(&display);
    menu->ResolutionDropdown = Choice(display, "Resolution", 160 - kRow * 3.9f, loc, "UIKey.Resolution");
    menu->FPSDropdown = Choice(display, "Fps", 160 - kRow * 5.2f, loc, "UIKey.SettingsMaxFPS");

    SceneObject& right = bw::Place(root, "Toggles", {280, 40}, {500, 420}).Object();
    menu->ImageUploadToggle = Switch(right, "DataCollection", 160, loc, "UIKey.SettingsDataCollection");
    menu->ClassicBGM = Switch(right, "ClassicMusic", 160 - kRow, loc, "UIKey.SettingsClassicMusic");
    menu->FullScreenToggle = Switch(right, "FullScreen", 160 - kRow * 2, loc, "UIKey.FullScreen");
    menu->LineQualityToggle = Switch(right, "LineQuality", 160 - kRow * 3, loc, "UIKey.SettingsLineQuality");
    menu->CharacterShadowsToggle = Switch(right, "Shadows", 160 - kRow * 4, loc, "UIKey.SettingsShadows");
    menu->PenPressure = Switch(right, "PenPressure", 160 - kRow * 5, loc, "UIKey.SettingsPenPressure");

    SceneObject& keys = bw::Place(root, "Shortcuts", {0, -200}, {1000, 80}).Object();
    menu->KeyParent = &keys;
    if (withShortcuts) {
        BuildShortcutRow(keys, *keyboard, ShortcutType::Brush, {-250, 0});
        BuildShortcutRow(keys, *keyboard, ShortcutType::Eraser, {250, 0});
    }

    const float bottom = -kPanel.y / 2 + 50;
    platform::Label* capaCaption = nullptr;
    platform::Button* capa = bw::TextButton(
        root, "TestClassifier", {-300, bottom}, {420, 64}, "", [menu] { menu->PerformMLCapaCheck(); }, &capaCaption);
    capaCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.SettingsTestClassifier");
    menu->AiCapaButtons.emplace_back(&capa->Object());
    platform::Label* cancelCaption = nullptr;
    bw::TextButton(
        root, "Cancel", {150, bottom}, {220, 64}, "", [menu] { menu->Cancel(); }, &cancelCaption);
    cancelCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.DialogCancel");
    platform::Label* okCaption = nullptr;
    bw::TextButton(
        root, "Ok", {400, bottom}, {220, 64}, "", [menu] { menu->Ok(); }, &okCaption);
    okCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.DialogOk");
    if (SafetySettings* safety = menu->Services().safety) BuildSafetyOptions(root, *menu, *safety, loc);
    return menu;
}

}  // namespace scrivora
