// Builds the word-list window's filter widgets in code from the menus' filter controls.
#include "sketchbook/wordlists/WordlistFilterWidgets.h"

#include <memory>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "menus/filters/FilterMultiSelectToggle.h"
#include "menus/selectors/PopupDialogues.h"
#include "net/party/MatchEnums.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"

namespace scrivora::wordlistfilters {

// Assembles, from plain buttons, panels and labels, the controls that narrow a list of word lists:
// drop-down headers for the desktop, and a panel of switchable rows for the phone. A builder
// creates the scene objects, adds the filter component, connects its fields to the parts and
// returns it for further setup. The headers share one template and the rows one helper, and both
// take their option tiles from the same function, where an option is known by its index. Panels
// and pop-ups start inactive and are opened by clicks.
std::shared_ptr<const platform::Sprite> Solid(const char* name, platform::Color colour) {
    platform::RgbaImage pixel(1, 1);
    // Rounds to the nearest byte: 0.5 gives 128 and 1 gives 255, where a bare cast would turn 0.5
    // into 127. The channels must lie within 0 to 1, or the result does not fit a byte.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    pixel.pixels = {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
    return platform::Sprite::FromTexture(name, std::make_shared<platform::Texture>(std::move(pixel)));
}

namespace {

using platform::SceneObject;

constexpr float kHeaderHeight = 40;
const platform::Color kTileOff{0.86f, 0.88f, 0.93f, 1};
const platform::Color kTileOn{0.3f, 0.45f, 0.8f, 1};
const platform::Color kArrowSet{1, 0.85f, 0.35f, 1};


// The position in this list becomes the value of the language's tile, so the order of the table
// decides what a chosen index means.
std::vector<std::string> LanguageNames() {
    std::vector<std::string> names;
    for (const auto& [language, name] : EnumNames<Language>::kValues) names.emplace_back(name);
    return names;
}

// One on/off tile per option under `grid` (three columns, the first row at `top`), each
// standing for its index; clicking one also runs `after`.
void ChoiceTiles(SceneObject& grid, const std::vector<std::string>& names, const MenuWidgetServices& widgets,
                 std::function<void()> after, float top = 75) {
    // One pair of sprites serves the whole grid; each tile switches between the two.
    const auto off = Solid("TileOff", kTileOff);
    const auto on = Solid("TileOn", kTileOn);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Index 4 lands in the middle of the second row: x is 0, and y is 25 with the default top
        // of 75.
        const float x = -120.0f + 120.0f * static_cast<float>(i % 3);
        const float y = top - 50.0f * static_cast<float>(i / 3);
        platform::Label* text = nullptr;
        // Made without a click handler, since the handler needs the tile component that is added
        // further down.
        auto* button = boxwidgets::TextButton(grid, names[i], {x, y}, {112, 42}, names[i], nullptr, &text);
        text->SetFontSize(16);
        text->color = boxwidgets::InkColour();
        auto* image = button->Object().GetComponent<platform::Image>();
        // White leaves the colour to the sprite, so that swapping the sprite is enough to show the
        // state.
        image->color = platform::Color::White();
        image->SetSprite(off);
        auto* tile = button->Object().AddComponent<FilterMultiSelectToggle>(widgets);
        tile->Value = static_cast<std::int32_t>(i);
        tile->Background = image;
        tile->NotSelectedSprite = off;
        tile->SelectedSprite = on;
        // The handler keeps a handle, not the pointer, and looks it up on each click, so a tile
        // destroyed in the meantime is skipped.
        platform::Handle<FilterMultiSelectToggle> self(tile);
        button->onClick.Subscribe([self, after] {
            if (auto* t = self.Get()) t->Click();
            // Runs after the tile has changed, so it sees the new state; an empty function is
            // allowed.
            if (after) after();
        });
    }
}

// How far a header's text keeps from its sides: the arrow's width and inset, and a gap.
constexpr float kArrowClearance = 19;

// The header button with its arrow, the block that closes the panel when clicked beside
// it, and the panel (inactive) below the header.
template <typename Control>
Control& Header(SceneObject& bar, const std::string& name, float x, float width, const std::string& caption,
                platform::Vector2 panelSize, const MenuWidgetServices& widgets, FilterManager& manager,
                SceneObject*& panel) {
    platform::Label* label = nullptr;
    auto* header = boxwidgets::TextButton(bar, name, {x, 0}, {width, kHeaderHeight}, caption, nullptr, &label);
    label->SetFontSize(18);
    // One line that stops short of the arrow (a long typed part ends in "…"); the margins
    // are even, so a caption that fits stays centred where it was.
    auto& settings = label->EditSettings();
    settings.wrapping = false;
    settings.overflow = platform::TextOverflowMode::Ellipsis;
    // The arrow made below is 10 wide and centred 12 from the right edge, so it ends 17 inside it;
    // a margin of 19 leaves a gap of 2.
    settings.margins.left = settings.margins.right = kArrowClearance;
    auto* control = header->Object().AddComponent<Control>(widgets);
    control->FilterManager = &manager;
    control->HeaderText = label;
    control->Background = header->Object().GetComponent<platform::Image>();
    control->InactiveArrowColor = platform::Color::White();
    control->ActiveArrowColor = kArrowSet;
    auto* arrow =
        boxwidgets::Panel(header->Object(), "Arrow", {width / 2 - 12, 0}, {10, 10}, control->InactiveArrowColor);
    // Lets a click on the arrow fall through to the header button.
    arrow->raycastTarget = false;
    control->Arrow = arrow;
    platform::Handle<Control> self(control);
    // One handler serves both the header and the block around it, so a click beside the open panel
    // goes the same way as a second click on the header.
    const auto click = [self] {
        if (auto* c = self.Get()) c->Click();
    };
    // Large enough to reach past the screen from any header. It is created before the panel, which
    // as the later sibling lies on top and keeps its own clicks.
    platform::Button* block = boxwidgets::TextButton(header->Object(), "RaycastBlock", {0, 0}, {4000, 4000}, "", click);
    // Transparent but still there: the image is what catches the click.
    block->Object().GetComponent<platform::Image>()->color = {0, 0, 0, 0};
    // Left active, it would catch clicks meant for the rest of the window while the panel is
    // closed.
    block->Object().SetActive(false);
    control->RaycastBlock = &block->Object();
    // The panel hangs from the header's left edge.
    auto* extension = boxwidgets::Panel(header->Object(), "Extension",
                                        {panelSize.x / 2 - width / 2, -kHeaderHeight / 2 - 4 - panelSize.y / 2},
                                        panelSize, platform::Color::White());
    // The panel's offset lines up the left edges: for a 370 wide panel under a 130 wide header it
    // is 185 - 65 = 120, so both begin at -65. Its top lies 4 below the header.
    extension->Object().SetActive(false);
    control->Extension = &extension->Object();
    // Subscribed last, when the control has all its parts.
    header->onClick.Subscribe(click);
    panel = &extension->Object();
    return *control;
}

}  // namespace

// Sizes the panel to the number of options. With none, the row count is 0 and the panel is an
// empty strip 10 high.
ToggleFilterControl& ChoiceHeader(SceneObject& bar, const std::string& name, float x, const std::string& caption,
                                  const std::vector<std::string>& options, const MenuWidgetServices& widgets,
                                  FilterManager& manager) {
    // Rows of three tiles, 50 apart.
    const float rows = static_cast<float>((options.size() + 2) / 3);
    SceneObject* panel = nullptr;
    auto& control =
        Header<ToggleFilterControl>(bar, name, x, 130, caption, {370, 50 * rows + 10}, widgets, manager, panel);
    auto* tiles = panel->AddComponent<FilterMultiSelectToggleManager>();
    control.MultiSelectToggleManager = tiles;
    // The first row's height centres the block: seven options make three rows in a panel 160 high,
    // at 50, 0 and -50.
    ChoiceTiles(*panel, options, widgets, {}, 25 * (rows - 1));
    // The tiles register when first shown; a stored choice may come before that.
    tiles->ForceRegister();
    return control;
}

ToggleFilterControl& LanguageHeader(SceneObject& bar, float x, const std::string& caption,
                                    const MenuWidgetServices& widgets, FilterManager& manager) {
    // The object name is part of the identifier under which the choice is stored, so renaming it
    // would lose the stored languages.
    return ChoiceHeader(bar, "Language", x, caption, LanguageNames(), widgets, manager);
}

TextFilterControl& TextHeader(SceneObject& bar, const std::string& name, float x, const std::string& caption,
                              const MenuWidgetServices& widgets, FilterManager& manager, float width) {
    SceneObject* panel = nullptr;
    auto& control = Header<TextFilterControl>(bar, name, x, width, caption, {240, 60}, widgets, manager, panel);
    // Captures the caption by value, because the control calls this long after the caller's string
    // may be gone.
    control.HeaderLocText = [caption] { return caption; };
    auto* field = boxwidgets::TextInput(*panel, "Field", {0, 0}, {220, 44});
    if (auto* text = field->textComponent.Get()) text->SetFontSize(18);
    field->characterLimit = 40;
    control.InputField = field;
    return control;
}

// The slider's lowest position doubles as "no filter": the control starts at that value and is
// told to treat it as inactive.
NumberFilterControl& WordsHeader(SceneObject& bar, float x, const std::string& caption,
                                 const MenuWidgetServices& widgets, FilterManager& manager) {
    SceneObject* panel = nullptr;
    auto& control = Header<NumberFilterControl>(bar, "Words", x, 130, caption, {260, 70}, widgets, manager, panel);
    control.Value = kLeastWords;
    control.NumberUsedAsFilterInactive = kLeastWords;
    auto* track = boxwidgets::Panel(*panel, "Slider", {-30, 0}, {170, 14}, kTileOff);
    auto* slider = track->Object().AddComponent<platform::Slider>();
    auto* fill = boxwidgets::Panel(track->Object(), "Fill", {0, 0}, {0, 0}, kTileOn);
    // Fill and handle let the pointer through, so a press on them reaches the track that carries
    // the slider.
    fill->raycastTarget = false;
    auto& fillRect = platform::RectTransform::Of(fill->Object());
    fillRect.SetAnchors({0, 0}, {1, 1});
    // With a size delta of zero the fill is exactly as large as the span between its anchors.
    fillRect.SetSizeDelta({0, 0});
    fillRect.SetAnchoredPosition({0, 0});
    auto* handle = boxwidgets::Panel(track->Object(), "Handle", {0, 0}, {16, 30}, boxwidgets::ButtonColour());
    handle->raycastTarget = false;
    slider->fillRect = &fillRect;
    slider->handleRect = &platform::RectTransform::Of(handle->Object());
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slider->SetMinValue(static_cast<float>(kLeastWords));
    slider->SetMaxValue(static_cast<float>(kMostWords));
    // Word counts are integers, so the slider moves from 80 to 500 in whole steps.
    slider->SetWholeNumbers(true);
    control.Slider = slider;
    // Shows the starting value before the slider has been moved.
    auto* number = PassiveCaption(*panel, "Number", {95, 0}, {60, 40}, std::to_string(kLeastWords), 18);
    number->color = boxwidgets::InkColour();
    control.NumberText = number;
    return control;
}

PhoneFilterButton PhonePanel(SceneObject& tab, FilterManager& manager, const std::string& closeCaption,
                             platform::Vector2 buttonCentre) {
    auto* panel = boxwidgets::Panel(tab, "FilterPanel", {0, 0}, {740, 470}, boxwidgets::PanelColour());
    SceneObject& p = panel->Object();
    // The panel may outlive the manager; closing it then just hides it.
    platform::Handle<FilterManager> filters(&manager);
    platform::Label* closeLabel = nullptr;
    boxwidgets::TextButton(
        p, "Close", {0, -190}, {200, 44}, closeCaption,
        [filters, &p] {
            // Changes in the rows take effect here, in one go, and not while the panel is open.
            p.SetActive(false);
            if (auto* m = filters.Get()) m->ApplyFilters();
        },
        &closeLabel);
    closeLabel->SetFontSize(20);
    p.SetActive(false);
    auto* button = boxwidgets::TextButton(tab, "FilterButton", buttonCentre, {120, 40}, "", [&p] {
        p.SetActive(true);
        // Brings the panel in front of siblings added after it, the filter button among them.
        p.SetAsLastSibling();
    });
    SceneObject& b = button->Object();
    // The button's own label is not needed, as the count gets a label of its own. This runs before
    // that one is added, so the search cannot hit it; true includes inactive objects.
    if (auto* label = b.GetComponentInChildren<platform::Label>(true)) label->Object().SetActive(false);
    auto* glyph = boxwidgets::Panel(b, "Glyph", {-30, 0}, {30, 30}, platform::Color::White());
    glyph->raycastTarget = false;
    // The initializers follow the order of the struct's fields. The struct holds references, so it
    // must not be used once the tab's objects are destroyed.
    PhoneFilterButton parts{p, *glyph, *PassiveCaption(b, "FilterText", {20, 0}, {60, 36}, "", 18),
                            Solid("NoFilters", kNoFiltersColour), Solid("Filters", kFiltersColour)};
    glyph->SetSprite(parts.noFilters);
    return parts;
}

SceneObject& PhonePanel(SceneObject& tab, HasFilterButtonManager& manager, const std::string& closeCaption) {
    // The cast picks the overload for a plain FilterManager; without it the call would resolve to
    // this same function.
    PhoneFilterButton parts = PhonePanel(tab, static_cast<FilterManager&>(manager), closeCaption);
    manager.Glyph = &parts.glyph;
    manager.FilterText = &parts.text;
    manager.HasNoFiltersGlyph = parts.noFilters;
    manager.HasFiltersGlyph = parts.filters;
    return parts.panel;
}

namespace {

// The row with its switch; the value part goes to the right of the caption.
ActivatableLabeledElement& Row(SceneObject& panel, const std::string& name, float y, const std::string& caption,
                               const MenuWidgetServices& widgets, SceneObject*& row) {
    row = &boxwidgets::Place(panel, name, {0, y}, {560, 50}).Object();
    // The store keeps the on/off flag; the value part, if the row has one, is added by the caller
    // through the row pointer.
    auto* element = row->AddComponent<ActivatableLabeledElement>(widgets.Store());
    auto* box = boxwidgets::Panel(*row, "Switch", {-250, 0}, {36, 36}, kTileOff);
    auto* check = boxwidgets::Panel(box->Object(), "Check", {0, 0}, {22, 22}, kTileOn);
    // The check mark covers the middle of the box and would otherwise take the tap meant for the
    // toggle.
    check->raycastTarget = false;
    auto* toggle = box->Object().AddComponent<platform::Toggle>();
    toggle->graphic = platform::Handle<platform::Graphic>(check);
    toggle->targetGraphic = platform::Handle<platform::Graphic>(box);
    element->Toggle = toggle;
    // The parts share the 560 wide row without overlap: the switch spans -268 to -232, the caption
    // -225 to -75, and a field added by the callers -40 to 260.
    auto* label = PassiveCaption(*row, "Caption", {-150, 0}, {150, 44}, caption, 20);
    label->color = boxwidgets::InkColour();
    return *element;
}

}  // namespace

ActivatableLabeledElement& TextRow(SceneObject& panel, const std::string& name, float y, const std::string& caption,
                                   const MenuWidgetServices& widgets, bool digits) {
    SceneObject* row = nullptr;
    auto& element = Row(panel, name, y, caption, widgets, row);
    auto* value = row->AddComponent<ActivatableLabeledElementInpF>(widgets);
    auto* field = boxwidgets::TextInput(*row, "Field", {110, 0}, {300, 44});
    if (auto* text = field->textComponent.Get()) text->SetFontSize(18);
    // Nine digits keep the number within 32 bits: 999,999,999 fits, while ten digits could pass
    // 2,147,483,647.
    field->characterLimit = digits ? 9 : 40;
    if (digits) field->contentType = platform::ContentType::IntegerNumber;
    value->InputField = field;
    platform::Handle<ActivatableLabeledElementInpF> self(value);
    // Saves when editing ends, not on each keystroke.
    field->onEndEdit.Subscribe([self](const std::string&) {
        if (auto* v = self.Get()) v->SaveData();
    });
    element.ValueElem = value;
    return element;
}

ActivatableLabeledElement& SwitchRow(SceneObject& panel, const std::string& name, float y, const std::string& caption,
                                     const MenuWidgetServices& widgets) {
    SceneObject* row = nullptr;
    // The row pointer is dropped and no value element is set, so the flag alone is the filter.
    return Row(panel, name, y, caption, widgets, row);
}

ActivatableLabeledElement& ChoiceRow(SceneObject& panel, const std::string& name, float y, const std::string& caption,
                                     const std::vector<std::string>& options, const std::string& okCaption,
                                     const MenuWidgetServices& widgets) {
    SceneObject* row = nullptr;
    auto& element = Row(panel, name, y, caption, widgets, row);
    auto* value = row->AddComponent<ActivatableLabeledElementPopup>();
    auto* popup = row->AddComponent<PopupSelectorText>(widgets);
    // The selector turns indexes into names with the same list that the tiles are made from, so
    // index i means the same option in both.
    popup->StaticMap = options;
    popup->Separator = ", ";
    platform::Label* shown = nullptr;
    auto* open = boxwidgets::TextButton(
        *row, "Field", {110, 0}, {300, 44}, "", [popup] { popup->Open(); }, &shown);
    open->Object().GetComponent<platform::Image>()->color = platform::Color::White();
    shown->color = boxwidgets::InkColour();
    shown->SetFontSize(16);
    popup->TextField = shown;
    value->Popup = popup;
    element.ValueElem = value;

    // The pop-up covers the filter panel: the option tiles and OK.
    auto* box = boxwidgets::Panel(panel, name + "Popup", {0, 0}, {400, 300}, boxwidgets::PanelColour());
    auto* dialogue = box->Object().AddComponent<PU_MultiSelectDialogue>();
    // Selector and dialogue refer to each other: the selector opens the dialogue, and the dialogue
    // hands the choice back on OK.
    dialogue->HostPopupSelector = popup;
    auto* tiles = box->Object().AddComponent<FilterMultiSelectToggleManager>();
    dialogue->MultiSelectToggle = tiles;
    popup->ChooseDialogue = dialogue;
    // The default top gives rows at 75, 25, -25 and -75, so four rows, or twelve options, fit into
    // the height of 210.
    auto& grid = boxwidgets::Place(box->Object(), "Tiles", {0, 30}, {370, 210}).Object();
    ChoiceTiles(grid, options, widgets, {});
    // Done while the box is still active, so that a stored choice finds its tiles before the
    // pop-up has been opened.
    tiles->ForceRegister();
    boxwidgets::TextButton(box->Object(), "Ok", {0, -120}, {140, 44}, okCaption, [dialogue] { dialogue->Ok(); });
    box->Object().SetActive(false);
    return element;
}

ActivatableLabeledElement& LanguageRow(SceneObject& panel, float y, const std::string& caption,
                                       const std::string& okCaption, const MenuWidgetServices& widgets) {
    return ChoiceRow(panel, "Language", y, caption, LanguageNames(), okCaption, widgets);
}

}  // namespace scrivora::wordlistfilters
