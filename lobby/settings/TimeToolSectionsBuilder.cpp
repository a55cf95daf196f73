// Builds the desktop time and tool sections in code with their notched pickers.
#include "lobby/settings/TimeToolSectionsBuilder.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/forms/pickers/SlottedSlider.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Assembles the scene objects of the desktop time and tool sections and connects them to the
// section components. BuildNotchedPicker() makes one picker, and BuildTimeAndToolSections() calls
// it four times, adds the toggle, infos and dropdowns, and stores the controls in the sections'
// handles. The pickers get notches but no options here; TimeSettings fills those in
// SetUpSection(), so the handles must be assigned before that runs and the notch counts must agree
// with its option lists.
constexpr Color kNotch{0.20f, 0.55f, 0.35f, 1};
constexpr Color kTrack{0.80f, 0.76f, 0.66f, 1};


// The options are added straight away from finished texts, and their order fixes the indices that
// ToolSettings interprets.
platform::Dropdown* Dropdown(SceneObject& parent, const std::string& name, Vector2 centre,
                             const std::vector<std::string>& options) {
    auto* panel = boxwidgets::Panel(parent, name, centre, {300, 44}, boxwidgets::ButtonColour());
    auto* dropdown = panel->Object().AddComponent<platform::Dropdown>();
    dropdown->captionText = boxwidgets::Text(panel->Object(), "Caption", {0, 0}, {280, 40}, "", 22);
    dropdown->AddOptions(options);
    return dropdown;
}

}  // namespace

// Nests the parts: the place holds the DropdownSlider, its child "Slotted" holds the
// SlottedSlider, and below that sit the slider with its track and the host of the notches. The
// picker is linked to the inner parts only after they are configured.
DropdownSlider* BuildNotchedPicker(SceneObject& parent, const std::string& name, Vector2 centre, int notches,
                                   bool typedNotch, const MatchSettingsServices& services,
                                   const std::string& captionKey) {
    auto& place = boxwidgets::Place(parent, name, centre, {370, 70});
    auto* picker = place.Object().AddComponent<DropdownSlider>(services.languageChanged);
    auto* slottedObject = SceneObject::Create("Slotted", &place.Object());
    platform::RectTransform::Of(*slottedObject).SetAnchoredPosition({-50, -8});
    auto* slotted = slottedObject->AddComponent<SlottedSlider>();
    auto* sliderObject = SceneObject::Create("Slider", slottedObject);
    platform::RectTransform::Of(*sliderObject).SetSizeDelta({230, 16});
    // The track the notches sit on.
    auto* track = sliderObject->AddComponent<platform::Image>();
    track->color = kTrack;
    slotted->Slider = sliderObject->AddComponent<platform::Slider>();
    // The track image doubles as the slider's target graphic.
    slotted->Slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slotted->ButtonHost = SceneObject::Create("Notches", slottedObject);
    // A recipe rather than a finished object: a name and a function that gives a notch object its
    // size, image, button and notch component.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                platform::RectTransform::Of(notch).SetSizeDelta({14, 14});
                                notch.AddComponent<platform::Image>()->color = kNotch;
                                notch.AddComponent<platform::Button>();
                                notch.AddComponent<SlottedSliderNotch>();
                            }};
    // Has to equal the number of options the section sets later.
    slotted->ButtonCount = notches;
    slotted->EditableNotch = typedNotch;
    // The last notch is the typed one: with 10 notches that is index 9, the second 9001 of the
    // time table. A choice by value finds the first 9001 at index 8, so index 9 stays free for
    // typed values.
    if (typedNotch) slotted->SpecialIndices = {notches - 1};
    picker->SlottedSlider = slotted;
    picker->ValueText = boxwidgets::Text(place.Object(), "Value", {120, -8}, {120, 36}, "", 20);
    picker->LabelText = boxwidgets::Text(place.Object(), "Caption", {0, 22}, {360, 30}, "", 20);
    if (typedNotch) {
        picker->InputField = boxwidgets::TextInput(place.Object(), "Typed", {120, -8}, {120, 36});
        // The typed field has the same position and size as the value text, so it starts hidden to
        // keep the two from overlapping.
        picker->InputField->Object().SetActive(false);
    }
    // The key is copied because the parameter may refer to a temporary string, as with the
    // literals passed below. The services are held by reference and must outlive the picker.
    picker->Label = [&services, captionKey] { return services.Text(captionKey); };
    return picker;
}

TimeToolSections BuildTimeAndToolSections(MatchSettingsPage& page, const MatchSettingsServices& services,
                                          SceneObject& parent, Vector2 centre) {
    TimeToolSections built;
    auto& area = boxwidgets::Place(parent, "TimeAndTools", centre, {1160, 250});
    SceneObject& a = area.Object();
    built.area = &a;

    auto* time = SceneObject::Create("TimeSection", &a)->AddComponent<TimeSettings>(services);
    // Five notches for the rounds 1 to 5.
    time->RoundCount = BuildNotchedPicker(a, "Rounds", {-390, 80}, 5, false, services, "RoundCount");
    // Thirteen notches for the lengths -6 to 6.
    time->ChainLength = BuildNotchedPicker(a, "ChainLength", {-390, 0}, 13, false, services, "ChainLength");
    // Ten notches for the ten entries of the time table; the same holds for the guessing time.
    time->RoundTime = BuildNotchedPicker(a, "DrawTime", {0, 80}, 10, true, services, "DrawTime");
    time->GuessTime = BuildNotchedPicker(a, "GuessTime", {0, 0}, 10, true, services, "GuessTime");
    auto& fast = boxwidgets::Place(a, "Fast", {-390, -80}, {300, 44});
    auto* box = boxwidgets::Panel(fast.Object(), "Box", {-120, 0}, {36, 36}, Color{0.93f, 0.90f, 0.82f, 1});
    auto* check = boxwidgets::Panel(box->Object(), "Check", {0, 0}, {22, 22}, kNotch);
    boxwidgets::Text(fast.Object(), "Label", {30, 0}, {220, 40}, services.Text("FastMode"), 22);
    // The toggle sits on the box, and the check mark inside it is the graphic that shows its
    // state.
    time->FastToggle = box->Object().AddComponent<platform::Toggle>();
    time->FastToggle->graphic = check;
    time->RoundInfo = boxwidgets::Text(a, "RoundInfo", {0, -80}, {160, 36}, "", 22);
    time->DrawTimeInfo = boxwidgets::Text(a, "DrawTimeInfo", {170, -80}, {160, 36}, "", 22);

    // ColorLocalize and BrushLocalize are left empty here, so LocalisersReady() finds nothing to
    // wait for.
    auto* tools = SceneObject::Create("ToolSection", &a)->AddComponent<ToolSettings>(services);
    // The order carries meaning: ToolSettings reads index 0 as the single colour and any other
    // index as RGB.
    tools->ColorDropdown =
        Dropdown(a, "ColorMode", {400, 60}, {services.Text("SingleColor"), services.Text("AllColors")});
    // Likewise, index 0 means one brush and index 1 several.
    tools->BrushDropdown =
        Dropdown(a, "Brush", {400, -10}, {services.Text("SingleBrush"), services.Text("MultipleBrushes")});

    // Needs page.options to be set already, as it is dereferenced without a check.
    page.options->TimeSettings = time;
    page.options->ToolSettings = tools;
    built.time = time;
    built.tools = tools;
    return built;
}

}  // namespace scrivora
