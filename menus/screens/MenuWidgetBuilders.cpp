// Builders of the menus' widgets from plain widgets: shortcut rows and popup selectors.
#include "menus/screens/MenuWidgetBuilders.h"

#include <tuple>

#include "app/dialogs/BoxWidgets.h"
#include "menus/selectors/PopupDialogues.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

using platform::Vector2;

// The default geometry fits the 760 wide row: the description spans -380 to -20, the key 0 to 260
// and the reset button 280 to 380. Whoever passes other values has to keep the parts apart, as
// nothing here checks it. The link component on the row gets each part as it is made, and both
// buttons call back into it.
KeyboardButtonLink* BuildShortcutRow(platform::SceneObject& parent, KeyboardConfiguration& config, ShortcutType action,
                                     Vector2 centre, const ShortcutRowGeometry& g) {
    const float height = g.size.y;
    auto& row = boxwidgets::Place(parent, EnumToString(action), centre, g.size);
    auto* link = row.Object().AddComponent<KeyboardButtonLink>(config);
    link->KeyLink = action;
    platform::Label* desc = boxwidgets::Text(row.Object(), "Desc", {g.descX, 0}, {g.descWidth, height}, "", g.font);
    desc->EditSettings().horizontal = platform::HorizontalAlignment::Left;
    boxwidgets::ShrinkToFit(*desc);
    link->DescText = desc;
    // Made before the key button so that it lies behind it. It is 20 wider and 10 taller than the
    // key, so a rim of 10 at the sides and 5 above and below shows when it is switched on.
    auto* focused =
        boxwidgets::Panel(row.Object(), "FocusedBG", {g.keyX, 0}, {g.keyWidth + 20, height}, {1, 0.85f, 0.35f, 1});
    focused->raycastTarget = false;
    focused->Object().SetActive(false);
    link->FocusedBG = &focused->Object();
    platform::Label* keyText = nullptr;
    // The button's label comes back through the last argument, which is how the link gets hold of
    // the text it has to change. The handlers keep a plain pointer to the link, which works
    // because the buttons are children of the row that carries it.
    auto* key = boxwidgets::TextButton(
        row.Object(), "Key", {g.keyX, 0}, {g.keyWidth, height - 10}, "", [link] { link->Record(); }, &keyText);
    key->Object().GetComponent<platform::Image>()->color = platform::Color::White();
    keyText->color = boxwidgets::InkColour();  // the key's name on its white field
    boxwidgets::ShrinkToFit(*keyText);
    link->KeyText = keyText;
    platform::Label* reset = nullptr;
    boxwidgets::TextButton(
        row.Object(), "Reset", {g.resetX, 0}, {g.resetWidth, height - 10}, "Reset", [link] { link->Reset(); }, &reset);
    boxwidgets::ShrinkToFit(*reset);
    return link;
}

void ApplyShortcutRows(KeyboardConfiguration& config) {
    const auto rows = config.Buttons;  // applying may not change the list, but stay safe
    for (KeyboardButtonLink* row : rows) row->Apply();
}

void DiscardShortcutRows(KeyboardConfiguration& config) {
    // A copy for the same reason as in ApplyShortcutRows. It protects the loop against a changing
    // list, not against rows destroyed on the way: the pointers in it must stay valid.
    const auto rows = config.Buttons;
    for (KeyboardButtonLink* row : rows) row->Discard();
}

PopupSelectorText* BuildTextPopup(platform::SceneObject& parent, const std::string& name, Vector2 centre,
                                  std::vector<std::string> captions, std::vector<std::int32_t> defaults,
                                  MenuWidgetServices services) {
    auto& field = boxwidgets::Place(parent, name, centre, {420, 56});
    auto* popup = field.Object().AddComponent<PopupSelectorText>(services);
    // The defaults are not needed again and are moved, but the captions are copied: their count
    // and texts are still read below for the dialogue.
    popup->DefaultValues = std::move(defaults);
    popup->StaticMap = captions;
    platform::Label* text = nullptr;
    auto* open = boxwidgets::TextButton(
        field.Object(), "Field", {0, 0}, {280, 50}, "", [popup] { popup->Open(); }, &text);
    open->Object().GetComponent<platform::Image>()->color = platform::Color::White();
    text->color = boxwidgets::InkColour();
    popup->TextField = text;
    // The arrows span 154 to 206 on either side of the centre, between the field button's edge at
    // 140 and the end of the 420 wide field at 210. The sign of the step decides both the object
    // name and the method called.
    for (const auto& [label, x, step] : {std::tuple{"<", -180.0f, -1}, std::tuple{">", 180.0f, 1}}) {
        auto* button = boxwidgets::TextButton(field.Object(), step < 0 ? "Prev" : "Next", {x, 0}, {52, 50}, label,
                                              [popup, step = step] {
                                                  if (step < 0) popup->PrevValue();
                                                  else
                                                      popup->NextValue();
                                              });
        button->Object().AddComponent<ZoButtonInactive>();
        popup->AdditionalButtons.emplace_back(button);
    }

    // The dialogue opens below the field, one entry per caption.
    const float entryHeight = 48;
    // Three captions give 48 * 3 + 80 = 224. The box is then centred at -28 - 112 = -140, so its
    // top meets the field's lower edge at -28. The entries sit at 82, 34 and -14, and OK at -82.
    // With no captions the box is 80 high and holds only OK.
    const float height = entryHeight * static_cast<float>(captions.size()) + 80;
    auto* box =
        boxwidgets::Panel(field.Object(), "Dialogue", {0, -28 - height / 2}, {300, height}, boxwidgets::PanelColour());
    auto* dialogue = box->Object().AddComponent<PU_ChooseItemDialogue>();
    dialogue->HostPopupSelector = popup;
    popup->ChooseDialogue = dialogue;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const float y = height / 2 - 30 - entryHeight * static_cast<float>(i);
        platform::Label* caption = nullptr;
        auto* button = boxwidgets::TextButton(box->Object(), "Entry", {0, y}, {280, entryHeight - 4}, captions[i],
                                              nullptr, &caption);
        button->Object().GetComponent<platform::Image>()->color = {0.92f, 0.92f, 0.96f, 1};
        auto* entry = button->Object().AddComponent<PU_ChooseItemDialogueEntry>();
        // The index is the caption's place in the list, so reordering the captions changes which
        // one a given index stands for.
        entry->Index = static_cast<std::int32_t>(i);
        entry->HostDialogue = dialogue;
        entry->Text = caption;
        auto* highlight = boxwidgets::Panel(button->Object(), "Selected", {-132, 0}, {8, entryHeight - 8},
                                            boxwidgets::ButtonColour());
        highlight->raycastTarget = false;
        entry->Selected = &highlight->Object();
        auto* glyph = boxwidgets::Panel(button->Object(), "Glyph", {124, 0}, {16, 16}, boxwidgets::InkColour());
        glyph->raycastTarget = false;
        entry->Glyph = &glyph->Object();
        // Subscribed only now because the entry component sits on the button and so did not exist
        // when the button was made; hence the null handler above.
        button->onClick.Subscribe([entry] { entry->Click(); });
        dialogue->Children.emplace_back(entry);
    }
    boxwidgets::TextButton(box->Object(), "Ok", {0, -height / 2 + 30}, {120, 44}, "OK", [dialogue] { dialogue->Ok(); });
    box->Object().SetActive(false);
    // Added last, when the popup has its captions, defaults, text field and dialogue; the stored
    // selection is loaded when this component starts, not during the build.
    field.Object().AddComponent<LoadSelectionOnStart>()->Popup = popup;
    return popup;
}

InputfieldNumberFilterControl* BuildNumberFieldFilter(platform::SceneObject& parent, const std::string& name,
                                                      Vector2 centre, const std::string& caption,
                                                      MenuWidgetServices services) {
    // The header is made without a handler because the control that handles its click is a
    // component on the header itself; the click is subscribed right after.
    auto* header = boxwidgets::TextButton(parent, name, centre, {300, 56}, caption, nullptr);
    auto* control = header->Object().AddComponent<InputfieldNumberFilterControl>(services);
    header->onClick.Subscribe([control] { control->Click(); });
    control->Background = header->Object().GetComponent<platform::Image>();
    control->InactiveArrowColor = platform::Color::White();
    control->ActiveArrowColor = {1, 0.85f, 0.35f, 1};
    auto* arrow = boxwidgets::Panel(header->Object(), "Arrow", {125, 0}, {18, 18}, platform::Color::White());
    arrow->raycastTarget = false;
    control->Arrow = arrow;
    // Centred at -78 and 100 high, the panel's top meets the header's lower edge at -28. As a
    // child of the header it moves along with it.
    auto* panel = boxwidgets::Panel(header->Object(), "Extension", {0, -78}, {300, 100}, boxwidgets::PanelColour());
    control->InputField = boxwidgets::TextInput(panel->Object(), "Field", {0, 0}, {260, 56});
    control->Extension = &panel->Object();
    panel->Object().SetActive(false);
    return control;
}

}  // namespace scrivora
