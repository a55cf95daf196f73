// Builds the match settings page in code: modes, word source and topic, modifiers and grid size.
#include "lobby/settings/MatchSettingsPage.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Builds a hidden window from placed widgets and hands pointers to them to the components that
// drive them. The helpers each make one composite control; BuildMatchSettingsPage lays these out,
// adds the mode and modifier sections and links both to the controller. At run time OK and Cancel
// call the controller, which reaches the sections through those links. The controller sits on the
// holder, outside the window, so hiding the window leaves it running. Objects are created parent
// first, since each child needs its parent's object.
constexpr Color kBox{0.93f, 0.90f, 0.82f, 1};
constexpr Color kCheck{0.20f, 0.55f, 0.35f, 1};

// Positions count from the centre of a 260 wide place: the box spans -128 to -92 and the label -70
// to 130, which is the right edge. The toggle component sits on the box, with the check as its
// graphic. A null group leaves the toggle independent.
platform::Toggle* LabelledToggle(SceneObject& parent, const std::string& name, Vector2 centre, const std::string& text,
                                 platform::ToggleGroup* group) {
    auto& place = boxwidgets::Place(parent, name, centre, {260, 44});
    auto* box = boxwidgets::Panel(place.Object(), "Box", {-110, 0}, {36, 36}, kBox);
    auto* check = boxwidgets::Panel(box->Object(), "Check", {0, 0}, {22, 22}, kCheck);
    boxwidgets::Text(place.Object(), "Label", {30, 0}, {200, 40}, text, 24);
    auto* toggle = box->Object().AddComponent<platform::Toggle>();
    toggle->graphic = check;
    if (group) toggle->SetGroup(group);
    return toggle;
}

GameModeButton* ModeButton(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size,
                           GameModeDescMover* card) {
    auto* background = boxwidgets::Panel(parent, name, centre, size, kBox);
    auto* button = background->Object().AddComponent<platform::Button>();
    auto* mode = background->Object().AddComponent<GameModeButton>();
    mode->ButtonImage = background;
    mode->ModeButton = button;
    // Title and counts are placed from the button's edges, so they follow its size: at height 190
    // they sit at 69 and -75, at height 150 at 49 and -55.
    mode->GameTitle = boxwidgets::Text(background->Object(), "Title", {0, size.y / 2 - 26}, {size.x - 10, 40}, "", 26);
    mode->PlayerCountText =
        boxwidgets::Text(background->Object(), "Counts", {0, -size.y / 2 + 20}, {size.x - 10, 30}, "", 20);
    auto* incompatible =
        boxwidgets::Text(background->Object(), "Incompatible", {0, 0}, {size.x - 10, 30}, "Not supported here", 18);
    incompatible->color = Color{0.7f, 0.1f, 0.1f, 1};
    mode->IncompatibleCPULabel = &incompatible->Object();
    // Both notices start hidden. The button keeps their objects, not their texts, so each can be
    // shown or hidden as a whole.
    incompatible->Object().SetActive(false);
    auto* noStream =
        boxwidgets::Text(background->Object(), "NoStream", {0, -18}, {size.x - 10, 26}, "No streaming", 16);
    mode->NoStreamSupportedLabel = &noStream->Object();
    noStream->Object().SetActive(false);
    mode->DescMover = card;
    return mode;
}

// Nests the parts in two levels: the place holds the picker, its texts and the slotted object,
// which in turn holds the slider and the notch host. Moving the slotted object therefore moves
// slider and notches together.
DropdownSlider* GridSizePicker(SceneObject& parent, Vector2 centre) {
    auto& place = boxwidgets::Place(parent, "GridSize", centre, {420, 70});
    auto* picker = place.Object().AddComponent<DropdownSlider>();
    auto* slottedObject = SceneObject::Create("Slotted", &place.Object());
    platform::RectTransform::Of(*slottedObject).SetAnchoredPosition({-60, -8});
    auto* slotted = slottedObject->AddComponent<SlottedSlider>();
    auto* sliderObject = SceneObject::Create("Slider", slottedObject);
    platform::RectTransform::Of(*sliderObject).SetSizeDelta({240, 16});
    slotted->Slider = sliderObject->AddComponent<platform::Slider>();
    slotted->ButtonHost = SceneObject::Create("Notches", slottedObject);
    // A notch is described by a name and a build function, so none exists until that function runs
    // on an object. Image and Button go on first and are present when SlottedSliderNotch is added.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                platform::RectTransform::Of(notch).SetSizeDelta({18, 18});
                                notch.AddComponent<platform::Image>()->color = kCheck;
                                notch.AddComponent<platform::Button>();
                                notch.AddComponent<SlottedSliderNotch>();
                            }};
    slotted->ButtonCount = 4;
    picker->SlottedSlider = slotted;
    picker->ValueText = boxwidgets::Text(place.Object(), "Value", {0, -14}, {200, 36}, "", 22);
    picker->LabelText = boxwidgets::Text(place.Object(), "Caption", {0, 22}, {400, 30}, "", 20);
    return picker;
}

}  // namespace

MatchSettingsPage BuildMatchSettingsPage(SceneObject& holder, SceneObject& parent,
                                         const MatchSettingsServices& services, LobbyPartyContext& party) {
    MatchSettingsPage page;
    // The controller takes the services by value, so a hook set on the caller's object after this
    // call does not reach it.
    page.options = holder.AddComponent<MatchOptions>(services);
    page.options->BindLobby(&party);

    auto* window = boxwidgets::Panel(parent, "MatchSettingsWindow", {0, 0}, {1200, 660}, boxwidgets::PanelColour());
    SceneObject& w = window->Object();
    auto* hub = w.AddComponent<ReadOnlyHub>();
    page.options->SettingsWindow = &w;
    page.options->ReadOnlyHub = hub;
    boxwidgets::Text(w, "Title", {0, 292}, {800, 56}, services.Text("MatchSettingsTitle"), 38);

    // Modes: the current one large, the others beside it.
    auto& modesArea = boxwidgets::Place(w, "Modes", {0, 150}, {1160, 200});
    auto* cardPanel = boxwidgets::Panel(w, "ModeCard", {0, 0}, {300, 110}, Color{0.15f, 0.17f, 0.22f, 0.95f});
    auto* card = cardPanel->Object().AddComponent<GameModeDescMover>();
    auto* cardTexts = cardPanel->Object().AddComponent<platform::CanvasGroup>();
    card->TextCanvasGroup = cardTexts;
    card->Title = boxwidgets::Text(cardPanel->Object(), "CardTitle", {0, 30}, {280, 36}, "", 24);
    card->Description = boxwidgets::Text(cardPanel->Object(), "CardDesc", {0, -18}, {280, 60}, "", 18);
    card->Title->color = card->Description->color = Color{1, 1, 1, 1};
    // Both checks ask through captured pointers on each call, so the card notices a new host or a
    // read-only switch made after the page was built.
    card->localUserIsHost = [options = page.options] { return options->LocalUserIsHost(); };
    card->pageReadOnly = [hub] { return hub->LastReadonlySetting(); };
    page.card = card;

    auto* switcherObject = SceneObject::Create("ModeSection", &w);
    auto* modes = switcherObject->AddComponent<GameModeSwitcher>(services);
    modes->Page = page.options;
    modes->DescMover = card;
    modes->ActiveButton = ModeButton(modesArea.Object(), "ActiveMode", {-400, 0}, {300, 190}, card);
    // One button for each other mode, the battle royale's among them.
    for (int i = 0; i < 4; ++i) {
        // The centres come out at -130, 70, 270 and 470. Buttons 190 wide leave gaps of 10, and
        // the last ends at 565, inside the area's edge at 580. The first starts at -225, clear of
        // the active button's end at -250.
        auto* button = ModeButton(modesArea.Object(), "Mode" + std::to_string(i),
                                  {-130.0f + 200.0f * static_cast<float>(i), 0}, {190, 150}, card);
        modes->InactiveButtons.emplace_back(button);
        // Only these four buttons enter the card's Parents; the active one refers to the card
        // through DescMover but is not in the list.
        card->Parents.emplace_back(button);
    }
    cardPanel->Object().SetActive(false);

    // Word source and topic.
    auto& words = boxwidgets::Place(w, "Words", {-330, -60}, {520, 190});
    // The two word-source toggles have a group of their own, apart from the modifiers' group, so a
    // choice in one does not disturb the other.
    auto* wordGroup = words.Object().AddComponent<platform::ToggleGroup>();
    modes->UseWordlist =
        LabelledToggle(words.Object(), "UseWordlist", {-120, 60}, services.Text("UseWordlist"), wordGroup);
    modes->UseOwnWords =
        LabelledToggle(words.Object(), "UseOwnWords", {-120, 10}, services.Text("UseOwnWords"), wordGroup);
    modes->WordlistButton =
        boxwidgets::TextButton(words.Object(), "Wordlist", {150, 60}, {200, 44}, services.Text("ChooseWordlist"), {});
    boxwidgets::Text(words.Object(), "TopicCaption", {-135, -40}, {250, 30}, services.Text("LobbyDrawingTopic"), 18);
    modes->LobbyTopicInputField = boxwidgets::TextInput(words.Object(), "Topic", {135, -40}, {240, 44});

    // Modifiers.
    auto* modifierObject = SceneObject::Create("ModifierSection", &w);
    auto* modifiers = modifierObject->AddComponent<GameModifierSettings>(services);
    auto& mods = boxwidgets::Place(w, "Modifiers", {300, -60}, {560, 190});
    auto* modGroup = mods.Object().AddComponent<platform::ToggleGroup>();
    // Having no modifier is a toggle in the group like the rest, so it can be picked the same way
    // as the others.
    modifiers->NonToggle =
        LabelledToggle(mods.Object(), "None", {-140, 60}, services.Text("NoGameModifierLabel"), modGroup);
    modifiers->InvisibleToggle =
        LabelledToggle(mods.Object(), "Invisible", {-140, 15}, services.Text("InvisibleLabel"), modGroup);
    modifiers->GravityToggle =
        LabelledToggle(mods.Object(), "Gravity", {-140, -30}, services.Text("GravityLabel"), modGroup);
    modifiers->PixelArtToggle =
        LabelledToggle(mods.Object(), "PixelArt", {-140, -75}, services.Text("PALabel"), modGroup);
    // Passed no group, so anonymous voting can be combined with whichever modifier is chosen.
    modifiers->AnonymousVoting =
        LabelledToggle(mods.Object(), "AnonVote", {150, 60}, services.Text("AnonymousVoting"), nullptr);
    auto* grid = GridSizePicker(mods.Object(), {150, -40});
    // The caption is looked up on each call through a reference, so the caller's services object
    // must live as long as the picker can ask.
    grid->Label = [&services] { return services.Text("PixelArtGridSize"); };
    modifiers->PixelArtGranularity = grid;
    auto* gridAvailable = grid->Object().AddComponent<SetUIUnavailable>();
    // This canvas group covers the grid picker alone, so marking the grid size unavailable leaves
    // the other modifiers as they are.
    gridAvailable->CanvasGroup = grid->Object().AddComponent<platform::CanvasGroup>();
    modifiers->PixelArtGridSizeAvailable = gridAvailable;
    // A second hub, on the picker itself, gives the modifier section a read-only switch for the
    // grid size apart from the window's.
    auto* gridHub = grid->Object().AddComponent<ReadOnlyHub>();
    modifiers->PixelArtGranularityReadOnly = gridHub;
    modes->ModifierSettings = modifiers;

    // The handler captures the controller's pointer and not the local page, which is gone once
    // this function returns.
    page.ok = boxwidgets::TextButton(w, "Ok", {180, -280}, {220, 60}, services.Text("SettingsOk"),
                                     [options = page.options] { options->Ok(); });
    page.cancel = boxwidgets::TextButton(w, "Cancel", {-180, -280}, {220, 60}, services.Text("SettingsCancel"),
                                         [options = page.options] { options->Cancel(); });
    page.options->SettingsCancelButton = page.cancel;
    // SectionsInApplyOrder reads these slots. Without them OK would still send the record, but
    // with no mode or modifier choice applied. The time, tool and streamer slots stay empty here
    // and are skipped.
    page.options->GameModeSwitcher = modes;
    page.options->GameModifierSettings = modifiers;
    page.modes = modes;
    page.modifiers = modifiers;
    // Hidden last, once everything is linked. Both sections are children of the window and become
    // inactive with it, so MatchOptionSegment::SetValues stores a record for them until the window
    // is opened.
    w.SetActive(false);
    return page;
}

}  // namespace scrivora
