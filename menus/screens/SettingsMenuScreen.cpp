// Builds the desktop settings menu in code: dropdowns, sliders, toggles, shortcut rows and safety
// options.
#include "menus/screens/SettingsMenuScreen.h"

#include <string>

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "match/safety/SafetySettingsSection.h"
#include "menus/screens/MenuWidgetBuilders.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/escape/PerformOnESC.h"
#include "ui/forms/rows/SoundButton.h"

namespace scrivora {

namespace {

using platform::SceneObject;
using platform::Vector2;
namespace bw = boxwidgets;

// Within the 1280 x 720 screen; the three columns are scaled down to share it.
constexpr Vector2 kPanel{1260, 700};
// kRow is the row pitch that the columns and safety rows are laid out by; changing it moves all of
// them together.
constexpr float kRow = 62, kFont = 26;
// The shortcut rows: fifteen of them in the right-hand column.
constexpr float kShortcutRow = 50;

// A label whose text is a text key, set again on every language change.
class KeyedCaption final : public platform::Component {
public:
    // `loc` may be null, and the caption then shows its key. The key is kept as an own copy
    // because it is looked up again later.
    KeyedCaption(Localisation* loc, std::string key) : loc_(loc), key_(std::move(key)) {}

protected:
    // The text is set once at creation, as the event only reports later changes. The callback
    // captures this component, so the subscription is kept in a member and goes with it.
    void OnCreated() override {
        Refresh();
        if (loc_) changed_ = {loc_->OnLanguageChanged, [this] { Refresh(); }};
    }

private:
    // The label is looked up on the same object at each refresh; with no label there the call does
    // nothing.
    void Refresh() {
        if (auto* label = Object().GetComponent<platform::Label>())
            label->SetText(loc_ ? loc_->GetLoc(std::string_view(key_)) : key_);
    }
    Localisation* loc_;
    std::string key_;
    platform::Event<>::Scoped changed_;
};

// The label is made blank and the KeyedCaption added to it fills in the text, so callers pass a
// key and never a finished string.
void Caption(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, Localisation* loc,
             const std::string& key, float font = kFont) {
    platform::Label* label = bw::Text(parent, name, centre, size, "", font);
    label->Object().AddComponent<KeyedCaption>(loc, key);
}

// One dropdown row around height `y`: the label covers x -230 to -10 and the box 0 to 260. The box
// is 50 high in a 62 row, which leaves a gap to the next. No options are added here; the menu gets
// the bare control.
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

// One toggle row: the box covers x -220 to -180 and the label -160 to 240. The check mark is a
// child of the box and is the graphic that shows the on state, while the box is the one tinted on
// interaction.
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

// A volume slider: caption, track with fill and handle, and the percentage.
SoundButton* Volume(SceneObject& parent, const std::string& name, float y, AudioType type,
                    const MenuSettingsServices& services) {
    // The object name doubles as the end of the text key: "Music" looks up "UIKey.Music". Renaming
    // the object therefore changes its caption too.
    Caption(parent, name + "Label", {-120, y}, {220, kRow}, services.loc, "UIKey." + name);
    platform::Image* track = bw::Panel(parent, name, {110, y}, {220, 14}, {0.75f, 0.75f, 0.82f, 1});
    platform::Image* fill = bw::Panel(track->Object(), "Fill", {0, 0}, {0, 0}, bw::ButtonColour());
    // The fill takes no pointer input, so a press on the filled part reaches the track that
    // carries the slider.
    fill->raycastTarget = false;
    platform::RectTransform::Of(fill->Object()).SetAnchors({0, 0}, {0, 1});  // the slider moves the right edge
    platform::Image* handle = bw::Panel(track->Object(), "Handle", {0, 0}, {26, 26}, platform::Color::White());
    auto* slider = track->Object().AddComponent<platform::Slider>();
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slider->fillRect = &platform::RectTransform::Of(fill->Object());
    slider->handleRect = &platform::RectTransform::Of(handle->Object());
    platform::Label* value = bw::Text(parent, name + "Value", {250, y}, {70, kRow}, "", kFont);
    // `volumes` and `forms` are dereferenced unchecked here and below, so the caller must make
    // sure both are set. A missing input falls back to the main one.
    SoundButtonServices sound{.settings = *services.volumes,
                              .input = services.input ? *services.input : platform::Input::Main()};
    sound.settingsChanged = services.mixerVolumes;
    auto* button = track->Object().AddComponent<SoundButton>(*services.forms, std::move(sound));
    // The same builder serves music and sound; this type is what tells the two buttons apart.
    button->RespectiveType = type;
    button->Slider = slider;
    button->Value = value;
    return button;
}

// The safety options: a page over the menu, opened by its button, whose section binds the
// toggles each time it opens; the edits wait with the menu's other edits for OK.
void BuildSafetyOptions(SceneObject& root, MenuGameSettings_D& menu, SafetySettings& safety, Localisation* loc) {
    // The section keeps pointers to `safety` and to the menu's pending edits, and a hook that
    // captures the menu, so both must outlive this page.
    platform::Image* panel = bw::Panel(root, "SafetyOptions", {0, 0}, kPanel, bw::PanelColour());
    SceneObject& page = panel->Object();
    platform::Label* openCaption = nullptr;
    bw::TextButton(
        root, "SafetyButton", {kPanel.x / 2 - 150, kPanel.y / 2 - 45}, {220, 56}, "",
        [&page = panel->Object()] { page.SetActive(true); }, &openCaption);
    // The button is made with a blank caption and hands its label back through the pointer, so
    // that the text can follow the language like the other captions.
    openCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.SafetySettings");
    // Closed before the section is added, so adding it does not count as an opening.
    page.SetActive(false);
    Caption(page, "SafetyTitle", {0, kPanel.y / 2 - 45}, {600, 70}, loc, "UIKey.SafetySettings", 40);
    auto* section = page.AddComponent<SafetySettingsSection>();
    section->settings = &safety;
    section->pending = &menu.reversibleSettings;
    section->hooks.toggleSound = menu.Services().toggleSound;
    // The section only raises the menu's restart flag; acting on it is left to the menu.
    section->hooks.restartRequired = [&menu] { menu.RestartReqChange = true; };
    // One row each, with its own opacity group for the dimmed moderation rows.
    const auto row = [&](const std::string& name, const std::string& key, float x, int index,
                         platform::Handle<platform::Toggle>& toggle) {
        // Rows go down from y = 150 by 62 each, so index 3 lies at -36. The toggle and its label
        // share this line object, which lets one opacity group dim both. The toggle handle is
        // filled through the reference and the group is returned for callers that need it.
        SceneObject& line = bw::Place(page, name + "Row", {x, 150 - kRow * index}, {520, kRow}).Object();
        toggle = Switch(line, name, 0, loc, key);
        return line.AddComponent<platform::CanvasGroup>();
    };
    // These rows form the left half, x -530 to -10; the moderation rows at 280 form the right
    // half, 20 to 540. The groups returned for rows that are not dimmed are simply dropped.
    row("HidePlayerNames", "UIKey.SafetyHidePlayerNames", -270, 0, section->HidePlayerNamesToggle);
    row("HideMatureLobbies", "UIKey.SafetyHideMatureLobbies", -270, 1, section->HideMatureWordlistLobbiesToggle);
    row("HideIncomingChat", "UIKey.SafetyHideIncomingChat", -270, 2, section->HideIncomingChatToggle);
    row("HideLobbyCode", "UIKey.SafetyHideLobbyCode", -270, 3, section->HideLobbyCodyToggle);
    row("ModerateContent", "UIKey.SafetyModerateContent", 280, 0, section->ModerateContentToggle);
    // The image and text rows are put in the list of groups dimmed together, while the showstopper
    // row below gets a field of its own.
    section->ModerationDisabledCGs.emplace_back(
        row("ModerateImages", "UIKey.SafetyModerateImages", 280, 1, section->ModerateImagesToggle));
    section->ModerationDisabledCGs.emplace_back(
        row("ModerateTexts", "UIKey.SafetyModerateTexts", 280, 2, section->ModerateTextToggle));
    section->UseShowstopperCG =
        row("UseShowstopper", "UIKey.SafetyUseShowstopper", 280, 3, section->UseShowstopperToggle);
    platform::Label* closeCaption = nullptr;
    // Closing only hides the page. It neither applies nor discards the edits, which stay pending
    // in the menu.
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
    // The localisation, the keyboard and this flag are read before `services` is moved into the
    // menu; later code asks the menu's Services() instead.
    const bool withShortcuts = services.keyboard != nullptr;
    KeyboardConfiguration* keyboard = services.keyboard;
    // Modal over the main menu: a dim cover over the whole page takes the pointer and the
    // sheet lies on it, so no menu button shows through or answers beside the sheet.
    platform::Image* cover = bw::Panel(parent, "MenuGameSettings_D", {0, 0}, kPanel, {0, 0, 0, 0.45f});
    SceneObject& root = cover->Object();
    // Stretches the cover from the sheet's size to the whole parent, so the area around the sheet
    // is blocked as well.
    bw::Fill(root);
    // The sheet is only a picture for the pointer: presses on its empty parts land on the cover
    // behind it.
    bw::Panel(root, "Sheet", {0, 0}, kPanel, bw::PanelColour())->raycastTarget = false;
    root.SetActive(false);
    auto* menu = root.AddComponent<MenuGameSettings_D>(std::move(services));
    Caption(root, "Title", {0, kPanel.y / 2 - 35}, {600, 50}, loc, "UIKey.Settings", 34);

    // Each column is laid out at 520 x 760 and then scaled about its centre. The choices at 0.8
    // become 416 x 608 and span x -608 to -192, inside the 1260 x 700 sheet. Positions within a
    // column are in unscaled units.
    const auto column = [&root](const std::string& name, Vector2 centre, float scale) -> SceneObject& {
        platform::RectTransform& rect = bw::Place(root, name, centre, {520, 760});
        rect.SetLocalScale({scale, scale, 1});
        return rect.Object();
    };
    SceneObject& left = column("Choices", {-400, -20}, 0.8f);
    // Dropdowns are 1.3 rows apart, 80.6 units: 300, 219.4, 138.8 and so on. The sliders continue
    // below at 6.7 and 8 rows.
    menu->LanguageDropdown = Choice(left, "Language", 300, loc, "UIKey.Language");
    menu->RegionDropdown = Choice(left, "Region", 300 - kRow * 1.3f, loc, "UIKey.SettingsRegion");
    menu->AutosaveImagesDropdown = Choice(left, "Autosave", 300 - kRow * 2.6f, loc, "UIKey.SettingsAutosave");
    // The display choices hang on a group of their own so they can be shown or hidden together. It
    // has the column's size and centre, so the row heights carry on in the same coordinates.
    SceneObject& display = bw::Place(left, "Display", {0, 0}, {520, 760}).Object();
    menu->DisplaySettings.emplace_back(&display);
    menu->ResolutionDropdown = Choice(display, "Resolution", 300 - kRow * 3.9f, loc, "UIKey.Resolution");
    menu->FPSDropdown = Choice(display, "Fps", 300 - kRow * 5.2f, loc, "UIKey.SettingsMaxFPS");
    // Volume dereferences both services, so without either one there are no sliders and the menu's
    // two slider fields stay unset.
    if (menu->Services().volumes != nullptr && menu->Services().forms != nullptr) {
        menu->MusicButton = Volume(left, "Music", 300 - kRow * 6.7f, AudioType::BGM, menu->Services());
        menu->SoundButtonSlider = Volume(left, "Sound", 300 - kRow * 8.0f, AudioType::Sound, menu->Services());
    }

    SceneObject& right = column("Toggles", {-30, -20}, 0.7f);
    // The field and the caption differ in name: ImageUploadToggle is the data collection switch.
    menu->ImageUploadToggle = Switch(right, "DataCollection", 300, loc, "UIKey.SettingsDataCollection");
    menu->ClassicBGM = Switch(right, "ClassicMusic", 300 - kRow, loc, "UIKey.SettingsClassicMusic");
    menu->FullScreenToggle = Switch(right, "FullScreen", 300 - kRow * 2, loc, "UIKey.FullScreen");
    menu->LineQualityToggle = Switch(right, "LineQuality", 300 - kRow * 3, loc, "UIKey.SettingsLineQuality");
    menu->CharacterShadowsToggle = Switch(right, "Shadows", 300 - kRow * 4, loc, "UIKey.SettingsShadows");
    menu->PenPressure = Switch(right, "PenPressure", 300 - kRow * 5, loc, "UIKey.SettingsPenPressure");

    // Every action's row, in the order of the actions, under the header and reset-all.
    SceneObject& keys = column("Shortcuts", {390, 15}, 0.68f);
    // Set even when there is no keyboard configuration; the column is then left empty.
    menu->KeyParent = &keys;
    if (withShortcuts) {
        Caption(keys, "Header", {-150, 360}, {320, 50}, loc, "UIKey.KeyShortCuts", 30);
        const ShortcutRowGeometry compact{{640, kShortcutRow - 4}, -165, 300, 110, 220, 272, 90, 22};
        // The row index is the action's enum value, so the enum must run from 0 without gaps. The
        // fifteenth row lies at 310 - 50 * 14 = -390; after scaling, its lower edge is near -266
        // on the sheet, just above the bottom buttons, whose top is at -282. A further row would
        // run into them.
        for (int i = 0; i < kShortcutTypeCount; ++i)
            BuildShortcutRow(keys, *keyboard, static_cast<ShortcutType>(i), {0, 310 - kShortcutRow * i}, compact);
        platform::Label* resetCaption = nullptr;
        KeyboardConfiguration* config = keyboard;
        bw::TextButton(
            keys, "ResetAll", {170, 360}, {260, 44}, "", [config] { config->ResetStaticDefaults(); }, &resetCaption);
        resetCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.ResetAll");
    }

    // Without the UI kit there is no Escape handling, and the Cancel button is the way to cancel.
    if (UiKitContext* kit = menu->Services().kit) {
        // Escape is Cancel while the menu is open (a dialog above it takes the press first).
        auto* escape = root.AddComponent<PerformOnESC>(*kit);
        escape->OnEsc.Subscribe([menu] { menu->Cancel(); });
    }

    // The common height of the bottom buttons, 40 above the sheet's lower edge: -350 + 40 = -310.
    const float bottom = -kPanel.y / 2 + 40;
    platform::Label* capaCaption = nullptr;
    platform::Button* capa = bw::TextButton(
        root, "TestClassifier", {-400, bottom}, {380, 56}, "", [menu] { menu->PerformMLCapaCheck(); }, &capaCaption);
    capaCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.SettingsTestClassifier");
    // Kept in a list on the menu so that the menu can reach the test button's object later.
    menu->AiCapaButtons.emplace_back(&capa->Object());
    platform::Label* cancelCaption = nullptr;
    // The buttons capture the bare menu pointer. They are children of the object that carries the
    // menu, so they do not outlast it in normal use.
    bw::TextButton(
        root, "Cancel", {260, bottom}, {200, 56}, "", [menu] { menu->Cancel(); }, &cancelCaption);
    cancelCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.DialogCancel");
    platform::Label* okCaption = nullptr;
    bw::TextButton(
        root, "Ok", {490, bottom}, {200, 56}, "", [menu] { menu->Ok(); }, &okCaption);
    okCaption->Object().AddComponent<KeyedCaption>(loc, "UIKey.DialogOk");
    // Without safety settings neither the page nor its button exists. It is built after all the
    // other controls because it has to lie over them, Cancel and OK included.
    if (SafetySettings* safety = menu->Services().safety) BuildSafetyOptions(root, *menu, *safety, loc);
    return menu;
}

}  // namespace scrivora
