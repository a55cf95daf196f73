// The word-list window built in code: the three tabs (lists on the device, hub search,
// recent hub lists) with their rows, filters and buttons, and the receiver that shows one
// list: the editor on the desktop, the read-only viewer on phones (which offers no create
// button).
#include "app/dialogs/BoxWidgets.h"
#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/forms/sliders/SliderHelpers.h"
#include "ui/forms/sliders/SliderMouseWheel.h"
#include "sketchbook/wordlists/WordlistFilterWidgets.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/RemoteWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"
#include "sketchbook/wordlists/editor/WordlistEditor.h"

namespace scrivora {

namespace {

using platform::SceneObject;

// Builds the window's object tree under an inactive root and returns its manager.
// BuildWordlistWindow adds the manager early, because the tab builders draw services, form context
// and kit from it; the tabs follow, and last the editor or the viewer, whose subscribe buttons
// need the local browser. The helpers place widgets by centre and size and store them in the
// components' handles, while button callbacks call back into components of the same tree. One
// phone flag, read once, picks both the filter layout and the receiver.
constexpr float kTabWidth = 740, kTabHeight = 470;
// The rows fill the tab between the filter bar and the buttons.
constexpr float kRowsHeight = 320;

platform::Label* Caption(SceneObject& parent, const std::string& name, platform::Vector2 centre, platform::Vector2 size,
                         const std::string& text, float fontSize) {
    return PassiveCaption(parent, name, centre, size, text, fontSize);
}

// Height and font size are fixed and the width alone varies. The default of 130 suits the bottom
// rows, whose neighbouring buttons stand 140 apart: centres -290 and -150 leave a gap of 10.
platform::Button* SmallButton(SceneObject& parent, const std::string& name, platform::Vector2 centre,
                              const std::string& text, std::function<void()> onClick, float width = 130) {
    return CaptionedButton(parent, name, centre, {width, 44}, text, std::move(onClick), 20);
}

void ColumnLayout(SceneObject& rows) {
    auto* column = rows.AddComponent<platform::VerticalLayoutGroup>();
    auto& settings = column->Edit();
    settings.spacing = 4;
    // The rows keep the size they were built with: the layout only positions them, packed from the
    // top with 4 between them, and does not stretch them to fill the column.
    settings.childControlWidth = settings.childControlHeight = false;
    settings.childForceExpandWidth = settings.childForceExpandHeight = false;
    column->SetChildAlignment(platform::TextAnchor::UpperCenter);
}

// The hub's rows scroll: a masked view whose content grows with the rows; reaching the
// end of the scroll area is the bump that asks for the next page.
// A slider beside the rows: it follows the view both ways, the wheel over the rows moves
// it (the view itself leaves the wheel to it, so a popup's slider can take the wheel), and
// it hides while every row fits.
void RowsSlider(SceneObject& tab, platform::ScrollRect& scroll, platform::RectTransform& view,
                platform::RectTransform& rows, FormsContext& forms) {
    constexpr platform::Vector2 kTrack{8, kRowsHeight};
    // The track lies just outside the rows: its centre is 5 past their right edge and it is 8
    // wide, so it covers 1 to 9 beyond that edge.
    auto* track = boxwidgets::Panel(tab, "RowsSlider", {kWordlistRowWidth / 2 + 5, 20}, kTrack,
                                    platform::Color{0.85f, 0.87f, 0.92f, 1});
    auto* handle = boxwidgets::Panel(track->Object(), "Handle", {0, 0}, {kTrack.x, 48}, boxwidgets::ButtonColour());
    // The handle lets the pointer through to the track, which carries the slider and is its target
    // graphic.
    handle->raycastTarget = false;
    auto* slider = track->Object().AddComponent<platform::Slider>();
    slider->handleRect = &handle->GetRectTransform();
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slider->SetDirection(platform::SliderDirection::BottomToTop);
    slider->SetValue(1);  // the top, as the view starts
    auto* follow = view.Object().AddComponent<ScrollWithSlider>();
    follow->Rect = &scroll;
    follow->ScrollSlider = slider;
    // The component sits on the track, but its effective area is the view, so the wheel works over
    // the rows and not just over the narrow track.
    auto* wheel = track->Object().AddComponent<SliderMouseWheel>(forms, platform::Input::Main());
    wheel->EffectiveArea = &view;
    // With any other value the scroll view would answer the wheel as well, and one turn would be
    // applied by both it and the slider.
    scroll.scrollSensitivity = 0;
    // Placed on the view and not on the track, so that it is not switched off together with the
    // track it hides.
    auto* hide = view.Object().AddComponent<HideSliderByViewport>();
    hide->ViewPort = &view;
    hide->Entries = &rows;
    hide->Slider = &track->Object();
}

// Builds the scrolling variant of the rows' column and returns the content object, which the
// browser uses as the parent of its rows. `more` must already exist, since the scroll listener
// keeps a reference to it.
SceneObject& ScrolledRows(SceneObject& tab, ScrollEndBump& more, FormsContext& forms) {
    auto& view = boxwidgets::Place(tab, "RowsView", {0, 20}, {kWordlistRowWidth, kRowsHeight});
    view.Object().AddComponent<platform::RectMask>();
    SceneObject* content = SceneObject::Create("Rows", &view.Object());
    auto& rect = platform::RectTransform::Of(*content);
    // Anchored along the view's top edge with the pivot at the top, the content takes the view's
    // width and grows downwards as rows are added, so the first row stays put.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, kRowsHeight});
    rect.SetAnchoredPosition({0, 0});
    ColumnLayout(*content);
    // The fitter takes the height from the rows, so the kRowsHeight set above is just a starting
    // size.
    content->AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(platform::FitMode::PreferredSize);
    auto* scroll = view.Object().AddComponent<platform::ScrollRect>();
    scroll->content = &rect;
    scroll->horizontal = false;
    // 1 is the top: the end of the list is 0. Rows that fit the view have no end to reach.
    auto* viewRect = &view;
    scroll->onValueChanged.Subscribe([&more, &rect, viewRect](platform::Vector2 position) {
        // Content of 320 in the 320 high view stops here, while 324 goes on. Without this test, a
        // short list could report its end and ask for another page at once.
        if (rect.GetRect().Size().y <= viewRect->GetRect().Size().y) return;
        // Turns the position round so that it grows towards the end: 1 at the top gives 0, 0.25
        // gives 0.75, and 0 at the bottom gives 1.
        more.OnScrolled(1 - position.y);
    });
    RowsSlider(tab, *scroll, view, rect, forms);
    return *content;
}

// The rows' column: top to bottom in sibling order, inactive rows take no room.
SceneObject& RowsColumn(SceneObject& tab) {
    auto& rows = boxwidgets::Place(tab, "Rows", {0, 20}, {kWordlistRowWidth, kRowsHeight});
    ColumnLayout(rows.Object());
    return rows.Object();
}

platform::InputField* Field(SceneObject& parent, const std::string& name, platform::Vector2 centre,
                            platform::Vector2 size, float fontSize, bool multiLine = false) {
    auto* field = boxwidgets::TextInput(parent, name, centre, size, multiLine);
    // The font size belongs to the field's text label, so it is set there, provided the field has
    // one.
    if (auto* label = field->textComponent.Get()) label->SetFontSize(fontSize);
    return field;
}

using TextFn = std::function<std::string(const char*)>;

// The desktop filter bar: language, author, title and word-count drop-downs.
template <typename Manager>
SceneObject& FilterBar(SceneObject& tab, Manager& filters, const MenuWidgetServices& widgets, const TextFn& text) {
    // Works for the local and the hub filter manager alike, as both have these four handles under
    // the same names. The bar is returned so that the tab builder can raise it above rows and
    // buttons once those exist.
    auto& bar = boxwidgets::Place(tab, "Filters", {0, 225}, {kTabWidth, 40}).Object();
    filters.LanguageFilter = &wordlistfilters::LanguageHeader(bar, -300, text("Language"), widgets, filters);
    filters.AuthorFilter = &wordlistfilters::TextHeader(bar, "Author", -145, text("Author"), widgets, filters);
    filters.NameFilter = &wordlistfilters::TextHeader(bar, "Title", 35, text("Title"), widgets, filters);
    filters.WordFilter = &wordlistfilters::WordsHeader(bar, 190, text("MinWords"), widgets, filters);
    return bar;
}

// The phone's filter panel with its language, author, title and word-count rows.
template <typename Manager>
SceneObject& PhoneFilters(SceneObject& tab, Manager& filters, platform::Handle<ActivatableLabeledElement>& title,
                          const MenuWidgetServices& widgets, const TextFn& text) {
    // The title handle comes in as a parameter because the managers name it differently:
    // TitleFilter in the local one, NameFilter in the hub one. The rows stand 60 apart, from 150
    // down to -30. LanguageRow must add a child called LanguagePopup to the panel, as it is looked
    // up by that name and used straight away.
    SceneObject& panel = wordlistfilters::PhonePanel(tab, filters, text("Close"));
    filters.LanguageFilter = &wordlistfilters::LanguageRow(panel, 150, text("Language"), text("Ok"), widgets);
    filters.AuthorFilter = &wordlistfilters::TextRow(panel, "Author", 90, text("Author"), widgets);
    title = &wordlistfilters::TextRow(panel, "Title", 30, text("Title"), widgets);
    filters.WordFilter = &wordlistfilters::TextRow(panel, "Words", -30, text("MinWords"), widgets, true);
    // The pop-up lies over the rows.
    panel.FindChild("LanguagePopup")->SetAsLastSibling();
    return panel;
}

// The phone's sort by last edit: the newest first, or the oldest first.
TwoOptionToggle& SortToggle(SceneObject& tab, const UiKitContext& kit, const TextFn& text) {
    auto& place = boxwidgets::Place(tab, "SortToggle", {60, 225}, {240, 40}).Object();
    auto* toggle = place.AddComponent<TwoOptionToggle>(kit);
    toggle->SelectedBG = boxwidgets::ButtonColour();
    toggle->NotSelectedBG = {0.75f, 0.78f, 0.85f, 1};
    // Builds one half and files its button, background and label under option 1 or option 2,
    // depending on `first`. Halves 116 wide at -60 and 60 cover -118 to -2 and 2 to 118, which
    // leaves a gap of 4 inside the 240 wide place.
    const auto half = [&](const char* name, float x, const std::string& caption, bool first) {
        platform::Label* label = nullptr;
        auto* button = boxwidgets::TextButton(place, name, {x, 0}, {116, 38}, caption, nullptr, &label);
        label->SetFontSize(18);
        auto* image = button->Object().GetComponent<platform::Image>();
        image->color = toggle->NotSelectedBG;
        // The click goes through a handle, so it does nothing once the toggle is gone.
        platform::Handle<TwoOptionToggle> self(toggle);
        button->onClick.Subscribe([self, first] {
            if (auto* t = self.Get()) first ? t->Click1() : t->Click2();
        });
        (first ? toggle->B1 : toggle->B2) = button;
        (first ? toggle->Opt1BG : toggle->Opt2BG) = image;
        (first ? toggle->Opt1Text : toggle->Opt2Text) = label;
    };
    half("Newest", -60, text("Newest"), true);
    half("Oldest", 60, text("Oldest"), false);
    // Comes after both halves, so that the toggle's buttons, backgrounds and texts are all in
    // place when the first option is set.
    toggle->SetOpt1(false);
    return *toggle;
}

// Links browser and filter manager in both directions, then adds the buttons. The phone and
// desktop managers are different types, but either fits browser.FilterManager; just the phone has
// the sort toggle, and just the desktop the sort button.
void BuildLocalTab(SceneObject& tab, WordlistManager& manager, LocalWordlistBrowser& browser,
                   const std::function<std::string(const char*)>& text, bool phone) {
    // Set first, since the browser reaches the window's services through this pointer and gets
    // empty ones without it.
    browser.wordlistManager = &manager;
    browser.Parent = &RowsColumn(tab);
    const MenuWidgetServices& widgets = manager.Services().widgets;
    SceneObject* filterLayer = nullptr;
    if (phone) {
        auto* filters = tab.AddComponent<LocalWordlistFilterManager_M>();
        filters->LocalWordlistBrowser = &browser;
        browser.FilterManager = filters;
        SceneObject& panel = PhoneFilters(tab, *filters, filters->TitleFilter, widgets, text);
        filters->SortToggleControl = &SortToggle(tab, manager.Kit(), text);
        filterLayer = &panel;
    } else {
        auto* filters = tab.AddComponent<LocalWordlistFilterManager>();
        filters->LocalWordlistBrowser = &browser;
        browser.FilterManager = filters;
        SceneObject& filterRow = FilterBar(tab, *filters, widgets, text);
        auto* sort = SmallButton(
            tab, "SortLastEdited", {310, 225}, text("LastEdited"), [filters] { filters->SortLastEdited(); }, 110);
        // The sort button's own transform serves as the arrow, so whatever the filter manager does
        // to the arrow happens to the whole button.
        filters->ArrowLastEdited = &platform::RectTransform::Of(sort->Object());
        filterLayer = &filterRow;
    }

    auto* b = &browser;
    browser.ViewButton = SmallButton(tab, "View", {-290, -190}, text("View"), [b] { b->ViewSelectedList(); });
    // Edit lies exactly on View and runs the same action; it is switched off below so that the two
    // do not start out on top of each other.
    browser.EditButton = SmallButton(tab, "Edit", {-290, -190}, text("Edit"), [b] { b->ViewSelectedList(); });
    browser.DeleteButton = SmallButton(tab, "Delete", {-150, -190}, text("Delete"), [b] { b->DeleteSelectedList(); });
    browser.SelectButton = SmallButton(tab, "Select", {290, -190}, text("Select"), [b] { b->SelectList(); });
    auto* m = &manager;
    auto* create = SmallButton(tab, "Create", {150, -190}, text("CreateNew"), [m] { m->CreateNew(); });
    // Kept as a scene object so that BuildWordlistWindow can hide it on phones, where the receiver
    // starts no new list.
    browser.CreateButton = &create->Object();
    browser.EditorButtons.push_back(&browser.DeleteButton.Get()->Object());
    browser.EditButton.Get()->Object().SetActive(false);
    // Registered with the manager, whose OnStarted shows the Select buttons in the lobby and hides
    // them in the editor scene. A Select button left out of this list would stay visible there.
    manager.SelectButtons.push_back(&browser.SelectButton.Get()->Object());
    // Open drop-downs lie over the rows and buttons.
    filterLayer->SetAsLastSibling();
}

// Serves both hub tabs. With `search` true the rows scroll and a code row and full filters are
// added; with it false the rows stand in a plain column with a language filter alone. In that
// second case `browser` must really be a RecentWordlistBrowser, because it is cast to one without
// a check.
void BuildRemoteTab(SceneObject& tab, WordlistManager& manager, RemoteWordlistBrowser& browser,
                    const std::function<std::string(const char*)>& text, bool search, bool phone) {
    browser.wordlistManager = &manager;
    if (search) {
        // Added before the rows, because ScrolledRows needs the object its scroll listener reports
        // to.
        browser.ScrollToFetchMore = tab.AddComponent<ScrollEndBump>();
        browser.Parent = &ScrolledRows(tab, *browser.ScrollToFetchMore.Get(), manager.Forms());
    } else {
        browser.Parent = &RowsColumn(tab);
    }
    browser.NoListsFoundText = &Caption(tab, "NoListsFound", {0, 60}, {500, 40}, text("NoListsFound"), 22)->Object();
    browser.Loader = &boxwidgets::Panel(tab, "Loader", {0, 120}, {40, 40}, {0.3f, 0.45f, 0.8f, 1})->Object();
    // Loader and empty-result text both start hidden, so the tab claims neither a running request
    // nor a missing result before the browser has asked for anything.
    browser.Loader.Get()->SetActive(false);
    browser.NoListsFoundText.Get()->SetActive(false);
    auto* b = &browser;
    browser.ViewButton = SmallButton(tab, "View", {-290, -190}, text("View"), [b] { b->ViewSelectedList(); });
    browser.ReportButton = SmallButton(tab, "Report", {-150, -190}, text("Report"), [b] { b->ReportList(); });
    browser.SelectButton = SmallButton(tab, "Select", {290, -190}, text("Select"), [b] { b->SelectList(); });
    manager.SelectButtons.push_back(&browser.SelectButton.Get()->Object());
    const MenuWidgetServices& widgets = manager.Services().widgets;
    SceneObject* filterLayer = nullptr;
    // The recent tab ends in this branch and returns, so everything after it belongs to the search
    // tab.
    if (!search) {
        if (phone) {
            auto* filters = tab.AddComponent<RecentWordlistFilterManager_M>();
            filters->RecentWordlistBrowser = static_cast<RecentWordlistBrowser*>(&browser);
            SceneObject& panel = wordlistfilters::PhonePanel(tab, *filters, text("Close"));
            filters->LanguageFilter = &wordlistfilters::LanguageRow(panel, 150, text("Language"), text("Ok"), widgets);
            filterLayer = &panel;
        } else {
            auto* filters = tab.AddComponent<RecentWordlistFilterManager>();
            filters->RecentWordlistBrowser = static_cast<RecentWordlistBrowser*>(&browser);
            auto& filterRow = boxwidgets::Place(tab, "Filters", {0, 225}, {kTabWidth, 40}).Object();
            filters->LanguageFilter =
                &wordlistfilters::LanguageHeader(filterRow, -300, text("Language"), widgets, *filters);
            filterLayer = &filterRow;
        }
        filterLayer->SetAsLastSibling();
        return;
    }
    // The code of a list another player shared, between the buttons.
    auto& codeRow = boxwidgets::Place(tab, "UseCode", {70, -190}, {300, 44}).Object();
    // The row is centred at 70, so in tab coordinates the field covers -80 to 70, Ok 75 to 135 and
    // Paste 140 to 216. That just fits between Report, which ends at -85, and Select, which begins
    // at 225; a wider button here would overlap one of them.
    auto* dialogue = codeRow.AddComponent<WordlistUseCodeDialogue>();
    dialogue->CodeField = Field(codeRow, "CodeField", {-75, 0}, {150, 40}, 18);
    dialogue->Host = &browser;
    dialogue->clickSound = manager.Services().clickSound;
    dialogue->design = manager.Services().design;
    dialogue->OkButton = SmallButton(
        codeRow, "Ok", {35, 0}, text("Ok"), [dialogue] { dialogue->UseCode(); }, 60);
    SmallButton(
        codeRow, "Paste", {108, 0}, text("Paste"), [dialogue] { dialogue->PasteCode(); }, 76);
    if (phone) {
        auto* filters = tab.AddComponent<RemoteWordlistFilterManager_M>();
        filters->RemoteWordlistBrowser = &browser;
        SceneObject& panel = PhoneFilters(tab, *filters, filters->NameFilter, widgets, text);
        filterLayer = &panel;
    } else {
        auto* filters = tab.AddComponent<RemoteWordlistFilterManager>();
        filters->RemoteWordlistBrowser = &browser;
        SceneObject& filterRow = FilterBar(tab, *filters, widgets, text);
        filterLayer = &filterRow;
    }
    // Done last, after the code row and buttons were added, because a later sibling would be drawn
    // over an open drop-down.
    filterLayer->SetAsLastSibling();
}

WordlistCodeDialogue& CodeBox(SceneObject& parent, const std::string& name, platform::Vector2 centre,
                              const WordlistWindowServices& services) {
    auto& box = boxwidgets::Place(parent, name, centre, {260, 40}).Object();
    auto* dialogue = box.AddComponent<WordlistCodeDialogue>();
    auto* field = Field(box, "CodeField", {0, 0}, {260, 40}, 20);
    // The box displays a code for copying, so the player can select in it but not type; the copy
    // button is added by the caller, which gets the dialogue back for that purpose.
    field->readOnly = true;
    dialogue->CodeField = field;
    dialogue->clickSound = services.clickSound;
    return *dialogue;
}

WordlistSubscribeButtons& SubscribeRow(SceneObject& parent, platform::Vector2 centre,
                                       const WordlistWindowServices& services,
                                       const std::function<std::string(const char*)>& text) {
    auto& container = boxwidgets::Place(parent, "SubscribeButtons", centre, {700, 50}).Object();
    auto* buttons = container.AddComponent<WordlistSubscribeButtons>();
    // Keeps the address and not a copy, so `services` must outlive the row. The callers pass the
    // manager's own member, which lives in the same window.
    buttons->Services = &services;
    buttons->ButtonContainer = &container;
    buttons->SubscribeButton =
        &SmallButton(
             container, "Subscribe", {-200, 0}, text("Subscribe"), [buttons] { buttons->Subscribe(); }, 160)
             ->Object();
    // Occupies the same place as Subscribe, so the two have to be shown in turn.
    buttons->UnsubscribeButton =
        &SmallButton(
             container, "Unsubscribe", {-200, 0}, text("Unsubscribe"), [buttons] { buttons->Unsubscribe(); }, 160)
             ->Object();
    auto& code = CodeBox(container, "Code", {80, 0}, services);
    buttons->CodeDialogue = &code;
    SmallButton(
        container, "CopyCode", {280, 0}, text("CopyCode"), [d = &code] { d->CopyCode(); }, 120);
    return *buttons;
}

EditorContentWarning& Warning(SceneObject& parent, const std::string& name, platform::Vector2 centre) {
    auto* card = boxwidgets::Panel(parent, name, centre, {24, 24}, {0.96f, 0.66f, 0.18f, 1});
    card->raycastTarget = false;
    auto* warning = card->Object().AddComponent<EditorContentWarning>();
    warning->Card = card;
    auto* background = boxwidgets::Panel(card->Object(), "Background", {0, 0}, {12, 12}, {1, 1, 1, 0.6f});
    background->raycastTarget = false;
    warning->Background = background;
    // The marker starts hidden. Card and background both ignore the pointer, so a visible marker
    // does not block what lies beneath it.
    card->Object().SetActive(false);
    return *warning;
}

// The language of a list: one option per language, in the order of their numbers.
platform::Dropdown& LanguageDropdown(SceneObject& parent, platform::Vector2 centre) {
    auto* panel = boxwidgets::Panel(parent, "Language", centre, {200, 34}, {0.75f, 0.78f, 0.85f, 1});
    auto* dropdown = panel->Object().AddComponent<platform::Dropdown>();
    dropdown->captionText = boxwidgets::Text(panel->Object(), "Caption", {0, 0}, {190, 32}, "", 18);
    std::vector<std::string> names;
    // The names are taken as the enum table has them, without a UI text lookup. Reordering that
    // table would shift the options, so code that treats an option's index as a language depends
    // on its order.
    for (const auto& [language, name] : EnumNames<Language>::kValues) names.emplace_back(name);
    dropdown->AddOptions(names);
    dropdown->config.itemHeight = 30;
    dropdown->config.itemFontSize = 18;
    return *dropdown;
}

// Builds the editor panel and connects its parts: the counter reads the same input field as the
// editor, the buttons point back at the editor, and both button groups keep the address of
// `services`, which must therefore outlive the panel.
WordlistEditor& BuildEditor(SceneObject& root, const WordlistWindowServices& services,
                            const std::function<std::string(const char*)>& text) {
    auto* panel = boxwidgets::Panel(root, "WordlistEditor", {0, 0}, {820, 580}, boxwidgets::PanelColour());
    SceneObject& o = panel->Object();
    auto* editor = o.AddComponent<WordlistEditor>();
    editor->Services = &services;
    // The outline is made before the field, so the field lies on top of it. At 456 by 52 against
    // 450 by 46 it shows as a border 3 wide on each side; made afterwards it would cover the text.
    auto* titleOutline = boxwidgets::Panel(o, "TitleOutline", {-150, 230}, {456, 52}, {0.3f, 0.65f, 0.35f, 1});
    editor->TitleValidationImg = titleOutline;
    editor->Title = Field(o, "Title", {-150, 230}, {450, 46}, 22);
    editor->TitleContentFlag = &Warning(o, "TitleWarning", {100, 230});
    auto* descriptionOutline =
        boxwidgets::Panel(o, "DescriptionOutline", {-150, 170}, {456, 52}, {0.3f, 0.65f, 0.35f, 1});
    editor->DescriptionValidationImg = descriptionOutline;
    editor->Description = Field(o, "Description", {-150, 170}, {450, 46}, 18);
    editor->AuthorField = Caption(o, "Author", {250, 230}, {260, 40}, "", 18);
    editor->Language = &LanguageDropdown(o, {250, 128});
    editor->Words = Field(o, "Words", {-150, -40}, {450, 340}, 16, true);
    // The words field can hold far more lines than its 340 height shows, so the mask clips what
    // runs past its edges.
    editor->Words.Get()->Object().AddComponent<platform::RectMask>();
    editor->WordsContentFlag = &Warning(o, "WordsWarning", {100, 110});

    auto& counterObject = boxwidgets::Place(o, "WordCounter", {250, 170}, {200, 40}).Object();
    auto* counter = counterObject.AddComponent<EditorWordCounter>();
    auto* counterBg = boxwidgets::Panel(counterObject, "BG", {0, 0}, {200, 40}, {0.95f, 0.78f, 0.78f, 1});
    counterBg->raycastTarget = false;
    counter->BG = counterBg;
    counter->Text = Caption(counterObject, "Text", {0, 0}, {190, 36}, "0", 20);
    counter->WordInput = editor->Words;
    if (services.localiseSmart) {
        // The hook is copied into the lambda, so the counter does not depend on the `services`
        // reference. Without the hook, countText keeps its default.
        counter->countText = [smart = services.localiseSmart](std::size_t n) {
            return smart("EditorWordCount", {{"count", std::to_string(n)}});
        };
    }
    editor->WordCounter = counter;

    auto& buttonsObject = boxwidgets::Place(o, "EditorButtons", {250, -40}, {260, 300}).Object();
    auto* buttons = buttonsObject.AddComponent<WordlistEditorButtons>();
    buttons->Services = &services;
    buttons->Editor = editor;
    SmallButton(
        buttonsObject, "Save", {0, 120}, text("Save"), [buttons] { buttons->ButtonSave(); }, 200);
    buttons->PublishButton = SmallButton(
        buttonsObject, "Publish", {0, 66}, text("Publish"), [buttons] { buttons->Publish(); }, 200);
    // Shares the place of Publish, so the two have to be shown in turn. The column otherwise steps
    // down by 54: 120, 66, 12, -42, -96.
    buttons->UnpublishButton = SmallButton(
        buttonsObject, "Unpublish", {0, 66}, text("Unpublish"), [buttons] { buttons->Unpublish(); }, 200);
    buttons->UpdateButton = SmallButton(
        buttonsObject, "Update", {0, 12}, text("Update"), [buttons] { buttons->UpdateList(); }, 200);
    auto& code = CodeBox(buttonsObject, "Code", {0, -42}, services);
    buttons->CodeDialogue = &code;
    buttons->CopyCodeButton = SmallButton(
        buttonsObject, "CopyCode", {0, -96}, text("CopyCode"), [d = &code] { d->CopyCode(); }, 200);
    editor->EditorButtons = buttons;
    editor->SubscribeButtons = &SubscribeRow(o, {0, -250}, services, text);
    // Hides the editor panel alone; the window with its tabs stays open underneath.
    boxwidgets::TextButton(o, "Close", {370, 250}, {56, 56}, "X", [&o] { o.SetActive(false); });
    o.SetActive(false);
    return *editor;
}

// Builds the read-only counterpart of the editor: captions in place of input fields, and two pages
// chosen by tab buttons. It offers the same subscribe row, but nothing that saves or publishes.
WordlistViewer_M& BuildViewer(SceneObject& root, WordlistManager& manager, const WordlistWindowServices& services,
                              const std::function<std::string(const char*)>& text) {
    auto* panel = boxwidgets::Panel(root, "WordlistViewer_M", {0, 0}, {820, 580}, boxwidgets::PanelColour());
    SceneObject& o = panel->Object();
    auto* viewer = o.AddComponent<WordlistViewer_M>();
    viewer->Services = &services;
    auto* flag = boxwidgets::Panel(o, "Flag", {-360, 240}, {40, 28}, {0.6f, 0.7f, 0.85f, 1});
    flag->raycastTarget = false;
    viewer->Flag = flag;
    viewer->Title = Caption(o, "Title", {-80, 240}, {480, 44}, "", 26);
    viewer->Author = Caption(o, "Author", {250, 240}, {200, 40}, "", 18);
    viewer->WordCount = Caption(o, "WordCount", {250, 190}, {200, 40}, "", 18);
    // Two pages behind tabs: the description, and the words with their scroll slider.
    auto& descriptionPage = boxwidgets::Place(o, "DescriptionPage", {0, -30}, {740, 340}).Object();
    viewer->Description = Caption(descriptionPage, "Description", {0, 100}, {720, 120}, "", 20);
    auto& wordsPage = boxwidgets::Place(o, "WordsPage", {0, -30}, {740, 340}).Object();
    // Needed for scrolling: the words label is moved bodily, and the mask cuts off what leaves the
    // page.
    wordsPage.AddComponent<platform::RectMask>();
    auto* words = Caption(wordsPage, "Words", {-20, 0}, {680, 340}, "", 16);
    // Text starts at the label's top edge and overflows downwards, which the slider's arithmetic
    // below relies on.
    words->EditSettings().vertical = platform::VerticalAlignment::Top;
    viewer->Words = words;
    auto* track = boxwidgets::Panel(wordsPage, "WordsScroll", {355, 0}, {16, 330}, {0.85f, 0.87f, 0.92f, 1});
    auto* slider = track->Object().AddComponent<platform::Slider>();
    auto* handle = boxwidgets::Panel(track->Object(), "Handle", {0, 0}, {16, 40}, boxwidgets::ButtonColour());
    handle->raycastTarget = false;
    slider->handleRect = &platform::RectTransform::Of(handle->Object());
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    slider->SetDirection(platform::SliderDirection::TopToBottom);
    // 0 shows the first words; 1 the last ones.
    slider->onValueChanged.Subscribe([words](float value) {
        // The overflow is the part of the text that does not fit the 340 high page. A text 1000
        // high overflows by 660, so a value of 0.5 lifts it by 330 and 1 brings its end into view.
        // A text 200 high would give -140, which the maximum turns into 0, so it stays still.
        const float overflow = std::max(0.0f, words->PreferredHeight() - 340);
        platform::RectTransform::Of(words->Object()).SetAnchoredPosition({-20, value * overflow});
    });
    viewer->ResetSliders.emplace_back(slider);
    FormsContext& forms = manager.Forms();
    auto& tabs = boxwidgets::Place(o, "Tabs", {0, 170}, {400, 44}).Object();
    // Makes one tab button and its navigation component, which knows its page and its active and
    // inactive colours. Both tabs get the window's shared form context. Buttons 180 wide at -95
    // and 95 leave a gap of 10 between them.
    const auto tab = [&](const char* name, float x, const std::string& caption, SceneObject& page) {
        platform::Label* label = nullptr;
        auto* button = boxwidgets::TextButton(tabs, name, {x, 0}, {180, 40}, caption, nullptr, &label);
        label->SetFontSize(20);
        auto* nav = button->Object().AddComponent<NavButton_Mobile>(forms);
        nav->AssociatedPage = &page;
        nav->BG = platform::Handle<platform::Graphic>(button->Object().GetComponent<platform::Image>());
        nav->Text = platform::Handle<platform::Graphic>(label);
        nav->ActiveBGColor = boxwidgets::ButtonColour();
        nav->InactiveBGColor = {0.75f, 0.78f, 0.85f, 1};
        nav->ActiveTextColor = platform::Color::White();
        nav->InactiveTextColor = boxwidgets::InkColour();
        button->onClick.Subscribe([nav] { nav->Click(); });
        return nav;
    };
    // Just the description tab is kept by the viewer; the words tab works through its own click
    // handler.
    viewer->DescButton = tab("DescTab", -95, text("Description"), descriptionPage);
    tab("WordsTab", 95, text("Words"), wordsPage);
    viewer->SubscribeButtons = &SubscribeRow(o, {0, -250}, services, text);
    boxwidgets::TextButton(o, "Close", {370, 250}, {56, 56}, "X", [&o] { o.SetActive(false); });
    o.SetActive(false);
    return *viewer;
}

}  // namespace

WordlistManager& BuildWordlistWindow(SceneObject& parent, WordlistWindowServices services, bool inEditorContext) {
    auto& rootRect = boxwidgets::Place(parent, "WordlistWindow", {0, 0}, {1280, 720});
    SceneObject& root = rootRect.Object();
    // Switched off before components are added, so the manager does not start while its context
    // flag, handles and Select buttons are still unset.
    root.SetActive(false);
    // Sibling order sets the depth: cover at the back, then the blue background, then the panel.
    // The blue area is 860 by 620 against the panel's 820 by 580 and so shows as a border of 20
    // all round.
    auto* cover = boxwidgets::Cover(root);
    auto* blue = boxwidgets::Panel(root, "BlueBackground", {0, 0}, {860, 620}, {0.22f, 0.42f, 0.7f, 1});
    auto* panel = boxwidgets::Panel(root, "Panel", {0, 0}, {820, 580}, boxwidgets::PanelColour());
    auto* manager = root.AddComponent<WordlistManager>(std::move(services));
    manager->InEditorContext = inEditorContext;
    manager->RaycastBlock = &cover->Object();
    manager->BlueBackground = &blue->Object();
    // `services` was moved from above, so from here on the manager's copy is the one to read. The
    // editor or viewer keeps its address.
    const WordlistWindowServices& s = manager->Services();
    // Captures `s` by reference and is called just while the window is being built; the widgets
    // receive finished strings.
    const std::function<std::string(const char*)> text = [&s](const char* key) {
        return UiTextOf(s.rows.uiTexts, key);
    };
    SceneObject& p = panel->Object();
    Caption(p, "Title", {-230, 255}, {300, 50}, text("Wordlists"), 30);
    auto* close = boxwidgets::TextButton(p, "Close", {370, 255}, {50, 50}, "X",
                                         [manager] { manager->Object().SetActive(false); });
    manager->CornerCloseButton = &close->Object();

    auto& localTab = boxwidgets::Place(p, "LocalWordlist", {0, -20}, {kTabWidth, kTabHeight}).Object();
    auto& searchTab = boxwidgets::Place(p, "RemoteWordlist", {0, -20}, {kTabWidth, kTabHeight}).Object();
    auto& recentTab = boxwidgets::Place(p, "RecentWordlist", {0, -20}, {kTabWidth, kTabHeight}).Object();
    auto* local = localTab.AddComponent<LocalWordlistBrowser>();
    auto* search = searchTab.AddComponent<RemoteWordlistBrowser>();
    auto* recent = recentTab.AddComponent<RecentWordlistBrowser>();
    const bool phone = s.isMobile && s.isMobile();
    // The browsers exist before their tabs are filled, because the builders wire handles straight
    // into them and the button callbacks keep pointers to them.
    BuildLocalTab(localTab, *manager, *local, text, phone);
    BuildRemoteTab(searchTab, *manager, *search, text, true, phone);
    BuildRemoteTab(recentTab, *manager, *recent, text, false, phone);
    manager->LocalWordlist = local;
    manager->RemoteWordlist = search;
    manager->RemoteRecentWordlist = recent;
    // A hub tab loads when it is first shown.
    searchTab.SetActive(false);
    recentTab.SetActive(false);
    // The captured names are themselves references, so the copies of `show` held by the tab
    // buttons lead to the scene objects and stay usable after this function returns.
    const auto show = [&localTab, &searchTab, &recentTab](SceneObject* tab) {
        // Goes through all three tabs and compares each with the chosen one, so a click leaves
        // exactly one active whichever was open before.
        for (SceneObject* t : {&localTab, &searchTab, &recentTab}) t->SetActive(t == tab);
    };
    SmallButton(
        p, "TabLocal", {-20, 255}, text("MyWordlists"), [show, &localTab] { show(&localTab); }, 120);
    SmallButton(
        p, "TabSearch", {110, 255}, text("Search"), [show, &searchTab] { show(&searchTab); }, 120);
    SmallButton(
        p, "TabRecent", {240, 255}, text("Recent"), [show, &recentTab] { show(&recentTab); }, 120);

    if (phone) {
        auto& viewer = BuildViewer(root, *manager, s, text);
        // Links the subscribe buttons to the local browser of this window; SubscribeRow cannot do
        // so itself, as it is not given the browser.
        viewer.SubscribeButtons.Get()->LocalBrowser = local;
        manager->Editor = &viewer;
        // The viewer starts no new list.
        if (auto* create = local->CreateButton.Get()) create->SetActive(false);
        // Cleared after the button is hidden, so the browser has no handle left through which to
        // show it again.
        local->CreateButton = nullptr;
    } else {
        auto& editor = BuildEditor(root, s, text);
        editor.SubscribeButtons.Get()->LocalBrowser = local;
        // The editor has a second group of buttons, for saving and publishing, that needs the
        // local browser too; the viewer has no such group.
        editor.EditorButtons.Get()->LocalBrowser = local;
        manager->Editor = &editor;
    }
    // The window is still inactive at this point; the caller shows it through the manager's
    // object.
    return *manager;
}

}  // namespace scrivora
