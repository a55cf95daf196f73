// Builds the sketchbook scene in code: the matches tab and its viewer, side by side on desktop, one
// after the other on phones.
#include "sketchbook/book/SketchbookScene.h"

#include "drawing/elements/DrawableSurface.h"
#include "canvas/factory/OffscreenStrokeArea.h"
#include "ui/forms/FormsContext.h"
#include "canvas/layers/LayerButtonWidgets.h"
#include "canvas/palette/PaletteBuilder.h"
#include "canvas/layers/LayerToolHub.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "canvas/CanvasWorldArea.h"

#include "app/dialogs/BoxWidgets.h"
#include "menus/screens/MenuWidgetBuilders.h"
#include "sketchbook/book/SketchbookMatchesFilterPanel.h"
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace scrivora {
namespace {

using platform::SceneObject;

// Builds the sketchbook's object trees: the sketches tab, the matches tab with its viewer, and the
// full-screen sketch canvas. Each public builder places objects, adds components, wires their
// handles and click callbacks, and returns what the caller drives. In the two tabs the phone flag
// picks the component classes and the layout, and the common part is then filled in through the
// abstract base. Order counts: later siblings lie over earlier ones, and some steps read handles
// set before them. The canvas keeps its strokes in a world tree apart from the screen, and a small
// component switches the two together.
constexpr float kRowWidth = 380, kRowHeight = 40;

platform::Label* Caption(SceneObject& parent, const std::string& name, platform::Vector2 centre, platform::Vector2 size,
                         const std::string& text, float fontSize) {
    return PassiveCaption(parent, name, centre, size, text, fontSize);
}

// Height and font size are fixed, so callers vary just the width, which comes last, after the
// callback.
platform::Button* SmallButton(SceneObject& parent, const std::string& name, platform::Vector2 centre,
                              const std::string& text, std::function<void()> onClick, float width = 120) {
    return CaptionedButton(parent, name, centre, {width, 40}, text, std::move(onClick), 18);
}

// Makes one row of the matches list. The tab calls it through its row prototype, so the captions
// start empty and are left for the entry to fill. The callbacks hold the bare entry pointer, which
// works because the buttons sit on the entry's own object or under it and go away with it.
SavedMatchEntry* MakeRow(SceneObject& parent) {
    auto& row = boxwidgets::Place(parent, "SavedMatchEntry", {0, 0}, {kRowWidth, kRowHeight}).Object();
    auto* entry = row.AddComponent<SavedMatchEntry>();
    auto* background = row.AddComponent<platform::Image>();
    // One image has two uses: the entry's background and the graphic that makes the whole row
    // clickable.
    entry->Background = background;
    auto* button = row.AddComponent<platform::Button>();
    button->targetGraphic = background;
    button->onClick.Subscribe([entry] { entry->Click(); });
    entry->GameMode = Caption(row, "GameMode", {-130, 0}, {100, 34}, "", 18);
    entry->Wordlist = Caption(row, "Wordlist", {-10, 0}, {140, 34}, "", 18);
    entry->Date = Caption(row, "Date", {120, 0}, {110, 34}, "", 16);
    auto* tag = boxwidgets::TextButton(row, "Tag", {170, 0}, {30, 30}, "", [entry] { entry->Tag(); });
    // The filling covers the middle of the tag button, 18 of its 30 units, so it must not catch
    // the pointer, or clicks there would miss the button.
    auto* filling = boxwidgets::Panel(tag->Object(), "Filling", {0, 0}, {18, 18}, {0.95f, 0.75f, 0.1f, 1});
    filling->raycastTarget = false;
    entry->Filling = &filling->Object();
    return entry;
}

// A stepper with arrows at both ends. The arrows pass the current index plus or minus one without
// looking at the ends, so at index 0 the left one passes -1; keeping the index in range is up to
// Choose.
SBMChoice* Choice(SceneObject& parent, const std::string& name, platform::Vector2 centre, float width) {
    auto& object = boxwidgets::Place(parent, name, centre, {width, 34}).Object();
    auto* choice = object.AddComponent<SBMChoice>();
    boxwidgets::Panel(object, "BG", {0, 0}, {width, 34}, {0.9f, 0.9f, 0.95f, 1})->raycastTarget = false;
    // The 60 units taken off leave room for the arrows: at width 150 the text runs from -45 to 45,
    // and the left arrow from -74 to -46.
    choice->Text = Caption(object, "Text", {0, 0}, {width - 60, 30}, "", 16);
    boxwidgets::TextButton(object, "Prev", {-width / 2 + 15, 0}, {28, 28}, "<",
                           [choice] { choice->Choose(choice->Index() - 1); });
    boxwidgets::TextButton(object, "Next", {width / 2 - 15, 0}, {28, 28}, ">",
                           [choice] { choice->Choose(choice->Index() + 1); });
    return choice;
}

// A desktop drop-down: the field shows the choice; the list opens below it.
ZoDropdown* Dropdown(SceneObject& parent, const std::string& name, platform::Vector2 centre, float width) {
    auto& object = boxwidgets::Place(parent, name, centre, {width, 34}).Object();
    auto* background = object.AddComponent<platform::Image>();
    background->color = {0.9f, 0.9f, 0.95f, 1};
    auto* dropdown = object.AddComponent<ZoDropdown>();
    dropdown->targetGraphic = platform::Handle<platform::Graphic>(background);
    dropdown->TargetBG = background;
    dropdown->ActiveColor = {1, 1, 1, 1};
    // Copied from the image, so the background's colour must be set before this line; the field
    // then starts out in its inactive look.
    dropdown->InactiveColor = background->color;
    dropdown->captionText = Caption(object, "Label", {0, 0}, {width - 16, 30}, "", 16);
    auto& list = platform::RectTransform::Of(*SceneObject::Create("Template", &object));
    // Anchors on the field's bottom edge and a pivot at the list's top make it hang downwards. The
    // zero width delta keeps it as wide as the field, and the offset leaves a gap of 2 units.
    list.SetAnchors({0, 0}, {1, 0});
    list.SetPivot({0.5f, 1});
    list.SetAnchoredPosition({0, -2});
    list.SetSizeDelta({0, 150});
    // The list is just a pattern for the drop-down to open from, so it stays hidden itself.
    list.Object().SetActive(false);
    dropdown->Template = &list;
    dropdown->UseDynamicHeight = true;
    dropdown->LimitDynamicHeight = true;
    // The limit has room for six items of the height set below: 6 x 30 = 180.
    dropdown->MaxDynamicHeight = 180;
    dropdown->config.itemHeight = 30;
    dropdown->config.itemFontSize = 16;
    return dropdown;
}

// The chain's step slider: a track with one notch per step; a click on a notch or the
// track, or a drag, picks a step.
SlottedSlider* StepSlider(SceneObject& parent, const std::string& name, platform::Vector2 centre, float width) {
    auto& area = boxwidgets::Place(parent, name, centre, {width, 30}).Object();
    auto* slotted = area.AddComponent<SlottedSlider>();
    auto* track = boxwidgets::Panel(area, "Slider", {0, 0}, {width, 8}, {0.75f, 0.75f, 0.82f, 1});
    auto* slider = track->Object().AddComponent<platform::Slider>();
    slider->targetGraphic = platform::Handle<platform::Graphic>(track);
    // Steps are whole, so a drag between two notches settles on one of them.
    slider->SetWholeNumbers(true);
    // The callback belongs to the child slider but works on the component above it; going through
    // a handle makes it do nothing once that component is gone.
    platform::Handle<SlottedSlider> owner(slotted);
    slider->onValueChanged.Subscribe([owner](float) {
        if (auto* s = owner.Get()) s->SetValueBySlider();
    });
    slotted->Slider = slider;
    // Made after the track and with the same centre and size, so the notches lie over the track
    // and an offset in this host is the same offset along the track.
    slotted->ButtonHost = &boxwidgets::Place(area, "Notches", {0, 0}, {width, 8}).Object();
    // The builder for one notch. It hangs from the middle of the host's left edge with its own
    // left edge as pivot, so an x of 0 puts it at the start of the track. At 16 units high it
    // stands out 4 above and 4 below the 8-unit track, which makes it easier to hit.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                auto& rect = platform::RectTransform::Of(notch);
                                rect.SetAnchors({0, 0.5f}, {0, 0.5f});
                                rect.SetPivot({0, 0.5f});
                                rect.SetSizeDelta({16, 16});
                                notch.AddComponent<platform::Image>();
                                auto* button = notch.AddComponent<platform::Button>();
                                auto* marker = notch.AddComponent<SlottedSliderNotch>();
                                button->onClick.Subscribe([marker] { marker->Click(); });
                            }};
    slotted->NotchColor = {0.25f, 0.3f, 0.55f, 1};
    return slotted;
}

// One entry of a phone pop-up's choose dialogue (the creators caption and number it).
PU_ChooseItemDialogueEntry* ChooseEntry(SceneObject& host) {
    // Serves as the prototype for both phone creators, the players' and the rounds'. The button is
    // made without a callback because the entry that handles the click does not exist yet; the
    // click is subscribed at the end. TextButton fills the caption pointer, so it can be used from
    // the next statement on.
    platform::Label* caption = nullptr;
    auto* button = boxwidgets::TextButton(host, "Entry", {0, 0}, {260, 34}, "", nullptr, &caption);
    button->Object().GetComponent<platform::Image>()->color = {0.92f, 0.92f, 0.96f, 1};
    caption->color = boxwidgets::InkColour();
    caption->SetFontSize(18);
    auto* entry = button->Object().AddComponent<PU_ChooseItemDialogueEntry>();
    entry->Text = caption;
    // From the left edge at -130, the selection bar takes -128 to -120 and the head -113 to -83;
    // the glyph sits at the right, 109 to 123. All three let the pointer through, so the whole
    // entry stays one click target.
    auto* highlight = boxwidgets::Panel(button->Object(), "Selected", {-124, 0}, {8, 28}, boxwidgets::ButtonColour());
    highlight->raycastTarget = false;
    entry->Selected = &highlight->Object();
    auto* head = boxwidgets::Panel(button->Object(), "Head", {-98, 0}, {30, 30}, platform::Color::White());
    head->raycastTarget = false;
    entry->Image = head;
    auto* glyph = boxwidgets::Panel(button->Object(), "Glyph", {116, 0}, {14, 14}, boxwidgets::InkColour());
    glyph->raycastTarget = false;
    entry->Glyph = &glyph->Object();
    button->onClick.Subscribe([entry] { entry->Click(); });
    return entry;
}

// A phone pop-up: the field (a button showing the choice) opens its choose dialogue over
// the viewer; the dialogue's entries are made under `entries` and close with OK.
PopupSelectorText* PhonePopup(SceneObject& parent, SceneObject& viewer, const std::string& name,
                              platform::Vector2 centre, float width, SceneObject*& entries,
                              PU_ChooseItemDialogue*& dialogueOut) {
    // Builds two things in different places: the field under its selector, and the dialogue under
    // the viewer, where it has room for 300 x 400. The two are linked both ways. The caller gets
    // the entries' host and the dialogue through the last two parameters, since a creator still
    // has to be attached to them.
    platform::Label* shown = nullptr;
    auto* field = boxwidgets::TextButton(parent, name, centre, {width, 34}, "", nullptr, &shown);
    field->Object().GetComponent<platform::Image>()->color = {0.9f, 0.9f, 0.95f, 1};
    shown->color = boxwidgets::InkColour();
    shown->SetFontSize(16);
    auto* popup = field->Object().AddComponent<PopupSelectorText>(MenuWidgetServices{});
    // The choice depends on the match being viewed, so nothing is stored: the services are empty
    // and persistence is off. The default is index 0, the first entry.
    popup->PersistValues = false;
    popup->DefaultValues = {0};
    popup->TextField = shown;
    field->onClick.Subscribe([popup] { popup->Open(); });
    // Each phone selector adds its own dialogues to the same viewer under the same names, for
    // instance three called "PlayerPopDialogue". Reach them through the pointers kept here, not by
    // a search for the name.
    auto* box = boxwidgets::Panel(viewer, name + "Dialogue", {0, 0}, {300, 400}, boxwidgets::PanelColour());
    auto* dialogue = box->Object().AddComponent<PU_ChooseItemDialogue>();
    dialogue->HostPopupSelector = popup;
    popup->ChooseDialogue = dialogue;
    // The entries' host runs from 190 down to -140, and the OK button starts at -150, so the two
    // do not touch.
    entries = &boxwidgets::Place(box->Object(), "Entries", {0, 25}, {280, 330}).Object();
    platform::LinearLayoutSettings& column = entries->AddComponent<platform::VerticalLayoutGroup>()->Edit();
    column.spacing = 4;
    // The entries keep their own height of 34. With the spacing of 4, eight of them take 300 of
    // the host's 330 units; a ninth would need 338.
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    boxwidgets::TextButton(box->Object(), "Ok", {0, -170}, {120, 40}, "OK", [dialogue] { dialogue->Ok(); });
    box->Object().SetActive(false);
    dialogueOut = dialogue;
    return popup;
}

// Builds the part the chain, sync and robot selectors share: title, player choice and rounds
// choice. The phone test is made at run time, so both branches are compiled for each T, and T must
// have the pop-up members as well as the drop-down ones. The callers add their own labels to the
// returned selector.
template <class T>
T& Selector(SceneObject& viewer, const std::string& name, bool phone) {
    auto& object = boxwidgets::Place(viewer, name, {0, -150}, {420, 120}).Object();
    auto* selector = object.AddComponent<T>();
    selector->Title = Caption(object, "Title", {-140, 45}, {140, 30}, "", 20);
    if (phone) {
        SceneObject* entries = nullptr;
        PU_ChooseItemDialogue* dialogue = nullptr;
        // Fills entries and dialogue for the players. The creator below must take both before the
        // rounds' pop-up is built, because that call overwrites the same two variables.
        selector->PlayerPop = PhonePopup(object, viewer, "PlayerPop", {20, 45}, 170, entries, dialogue);
        auto* players = object.AddComponent<PU_ChooseItemDialogueImageEntryCreator>();
        players->ChooseItemDialogue = dialogue;
        players->Parent = entries;
        players->Proto = ChooseEntry;
        selector->PlayerCreator = players;
        auto* rounds = PhonePopup(object, viewer, "RoundsPop", {140, 10}, 140, entries, dialogue);
        // The text after the number is held in a component of its own, given to the pop-up, which
        // shows it, and to the selector, so that the selector can reach it too.
        auto* postfix = rounds->Object().AddComponent<TextPostProcessorAddPostfix>();
        rounds->PostProcessor = postfix;
        selector->RoundsPop = rounds;
        selector->RoundsPopPostPro = postfix;
        auto* numbers = object.AddComponent<PU_ChooseItemDialogueEntryCreator>();
        numbers->ChooseItemDialogue = dialogue;
        numbers->Parent = entries;
        numbers->Proto = ChooseEntry;
        selector->RoundsCreator = numbers;
    } else {
        selector->Player = Dropdown(object, "Player", {20, 45}, 170);
        selector->Rounds = Dropdown(object, "Rounds", {140, 10}, 140);
    }
    // The selectors are all placed at the same spot in the viewer, so they start hidden and one at
    // a time can be shown.
    object.SetActive(false);
    return *selector;
}

// The phone viewer's sounds for its enlarged preview, kept with the viewer.
class PreviewForms final : public platform::Component {
public:
    FormsContext forms;
};

// The phone's enlarged preview: a panel over the right page (the viewer's page once the
// tab has slid) with its own stroke area, a close button, and the viewer's button that
// opens it with the drawing shown.
void BuildBigPreview(SceneObject& tab, SceneObject& viewer, MatchDisplayer_M& displayer,
                     const SketchbookServices& services) {
    // The forms context is a member of a component on the viewer, not a local, so it lasts as long
    // as the viewer. Its sounds are set before the preview is made from it.
    auto* holder = viewer.AddComponent<PreviewForms>();
    holder->forms.hooks.buttonClick = services.clickSound;
    holder->forms.hooks.buttonBack = services.backSound;
    // The tab's right page is centred at 450. Once the tab has slid to -450, the panel stands at
    // 450 - 450 = 0, the middle of the screen area.
    auto* panel = boxwidgets::Panel(tab, "BigPreview", {450, 0}, {880, 510}, boxwidgets::PanelColour());
    SceneObject& p = panel->Object();
    auto* frame = boxwidgets::Panel(p, "Frame", {0, -10}, {856, 482}, {1, 1, 1, 1});
    SceneObject& area = OffscreenStrokeArea(p, boxwidgets::Place(frame->Object(), "Lines", {0, 0}, {856, 482}),
                                            {"BigPreviewCamera", "BigPreviewArea", {-20300, 0}, 856, 482});
    // The helpers are dereferenced here, so the caller must have checked them for null, as
    // BuildViewer does.
    auto* preview = p.AddComponent<BigPreview>(holder->forms, *services.drawHelpers);
    preview->LineParent = &platform::RectTransform::Of(area);
    SmallButton(
        p, "ClosePreview", {415, 238}, "X", [preview] { preview->Close(); }, 40);
    p.SetActive(false);
    displayer.BigPreview = preview;
    // The callback holds a reference to the displayer, which is a component of the viewer that
    // also holds this button, so the two go away together.
    SmallButton(
        viewer, "BigPreviewButton", {200, 160}, "+", [&displayer] { displayer.ShowBigPreview(); }, 40);
}

// Builds the panel that shows one match: the frame for the strokes at the top, and below it the
// selectors for the three kinds of match. The phone has two frame sizes and may have an enlarged
// preview; the desktop has a single frame. The selectors are attached to the displayer at the end,
// and the whole panel is returned hidden.
MatchDisplayer& BuildViewer(SceneObject& parent, const SketchbookServices& services, bool phone,
                            platform::Vector2 centre) {
    auto* panel = boxwidgets::Panel(parent, "MatchDisplayer", centre, {440, 470}, boxwidgets::PanelColour());
    SceneObject& o = panel->Object();
    MatchDisplayer* viewer = nullptr;
    if (phone) {
        auto* m = o.AddComponent<MatchDisplayer_M>();
        // Both frames have the same centre, so just one can show at a time. The viewer starts with
        // the medium one: LineParent points at its lines and the big frame is switched off below.
        auto* med = boxwidgets::Panel(o, "MedFrame", {0, 80}, {360, 203}, {1, 1, 1, 1});
        auto* big = boxwidgets::Panel(o, "BigFrame", {0, 80}, {420, 236}, {1, 1, 1, 1});
        m->MedFrameGO = &med->Object();
        m->BigFrameGO = &big->Object();
        // Strokes are world renderers: each frame shows a world area of its own through a
        // texture (the page would cover them otherwise).
        m->MedLineParent = &OffscreenStrokeArea(o, boxwidgets::Place(med->Object(), "Lines", {0, 0}, {360, 203}),
                                                {"MedLinesCamera", "MedLinesArea", {-20000, 0}, 720, 405});
        // Each area has its own place in the world, here 100 units from the medium one, so that
        // one frame's camera does not pick up the other's strokes. The last two figures are twice
        // the frame's sides: 840 x 472 for 420 x 236.
        m->BigLineParent = &OffscreenStrokeArea(o, boxwidgets::Place(big->Object(), "Lines", {0, 0}, {420, 236}),
                                                {"BigLinesCamera", "BigLinesArea", {-20100, 0}, 840, 472});
        m->LineParent = m->MedLineParent;
        big->Object().SetActive(false);
        // Without the drawing helpers neither the preview nor the button that opens it is built,
        // and the rest of the viewer works as usual.
        if (services.drawHelpers != nullptr) BuildBigPreview(parent, o, *m, services);
        viewer = m;
    } else {
        viewer = o.AddComponent<MatchDisplayer>();
        auto* frame = boxwidgets::Panel(o, "Frame", {0, 80}, {400, 225}, {1, 1, 1, 1});
        viewer->LineParent = &OffscreenStrokeArea(o, boxwidgets::Place(frame->Object(), "Lines", {0, 0}, {400, 225}),
                                                  {"LinesCamera", "LinesArea", {-20000, 0}, 800, 450});
    }
    // The viewer keeps the address, so the services must outlive it.
    viewer->Services = &services;

    // The chain is the one selector with a class of its own for phones. The cast to the base gives
    // both branches the same type, so the labels below are set once for both.
    auto& chain = phone ? static_cast<SBMSelectorChain&>(Selector<SBMSelectorChain_M>(o, "ChainSelector", true))
                        : Selector<SBMSelectorChain>(o, "ChainSelector", false);
    chain.PromptLabel = Caption(chain.Object(), "Prompt", {-100, -20}, {200, 26}, "", 16);
    chain.GuessLabel = Caption(chain.Object(), "Guess", {100, -20}, {200, 26}, "", 16);
    chain.DrawerNick = Caption(chain.Object(), "DrawerNick", {-100, -45}, {200, 26}, "", 14);
    chain.GuesserNick = Caption(chain.Object(), "GuesserNick", {100, -45}, {200, 26}, "", 14);
    // Asks for the real type instead of the flag, because the phone's members are reached through
    // the derived pointer.
    if (auto* m = dynamic_cast<SBMSelectorChain_M*>(&chain)) {
        auto& dots = boxwidgets::Place(chain.Object(), "PageDisplay", {-60, 10}, {160, 20}).Object();
        auto* pages = dots.AddComponent<PaginationPageDisplay>();
        pages->Parent = &dots;
        // Makes one dot per page with a darker centre. The centre is a separate object handed to
        // the entry, so the current page can be marked by switching it.
        pages->Proto = [](SceneObject& host) {
            auto* dot = boxwidgets::Panel(host, "Dot", {0, 0}, {12, 12}, {0.5f, 0.5f, 0.6f, 1});
            auto* entry = dot->Object().AddComponent<PaginationPageDisplayEntry>();
            entry->Selected =
                &boxwidgets::Panel(dot->Object(), "Selected", {0, 0}, {8, 8}, {0.1f, 0.1f, 0.2f, 1})->Object();
            return entry;
        };
        auto* column = dots.AddComponent<platform::VerticalLayoutGroup>();
        (void)column;
        m->PageDisplay = pages;
        // The arrows leave 15 units on either side of the dots: the dots' host runs from -140 to
        // 20, this button ends at -155 and the next one starts at 35.
        m->PrevButton =
            boxwidgets::TextButton(chain.Object(), "PrevStep", {-170, 10}, {30, 30}, "<", [m] { m->Previous(); });
        m->NextButton = boxwidgets::TextButton(chain.Object(), "NextStep", {50, 10}, {30, 30}, ">", [m] { m->Next(); });
    } else {
        // Stands at the same centre and width as the phone's dots, so the labels below fit both
        // layouts.
        chain.ChainStepSelector = StepSlider(chain.Object(), "ChainStepSelector", {-60, 10}, 160);
    }
    auto& sync = Selector<SBMSelectorSync>(o, "SyncSelector", phone);
    sync.WordLabel = Caption(sync.Object(), "Word", {0, -20}, {300, 26}, "", 16);
    auto& robot = Selector<SBMSelectorRobot>(o, "RobotSelector", phone);
    robot.WordLabel = Caption(robot.Object(), "Word", {-80, -20}, {200, 26}, "", 16);
    robot.ConfidenceLabel = Caption(robot.Object(), "Confidence", {100, -20}, {100, 26}, "", 16);
    // This mark and the next lie on the same spot, so one of them has to be switched off whenever
    // a result is shown.
    robot.Correct =
        &boxwidgets::Panel(robot.Object(), "Correct", {170, -20}, {20, 20}, {0.2f, 0.7f, 0.3f, 1})->Object();
    robot.Incorrect =
        &boxwidgets::Panel(robot.Object(), "Incorrect", {170, -20}, {20, 20}, {0.8f, 0.2f, 0.2f, 1})->Object();
    viewer->ChainSelector = &chain;
    viewer->SyncSelector = &sync;
    viewer->RobotSelector = &robot;
    o.SetActive(false);
    return *viewer;
}

constexpr float kCellWidth = 200, kCellHeight = 130;

// Makes one cell of the sketches grid, for the desktop's fixed cells and for the phone's prototype
// alike. The classes differ, but the parts are the same and are attached through the base.
SketchbookEntry* MakeCell(SceneObject& parent, bool phone) {
    auto* panel =
        boxwidgets::Panel(parent, "SketchbookEntry", {0, 0}, {kCellWidth, kCellHeight}, {0.95f, 0.94f, 0.9f, 1});
    SceneObject& cell = panel->Object();
    SketchbookEntry* entry = phone ? static_cast<SketchbookEntry*>(cell.AddComponent<SketchbookEntry_M>())
                                   : cell.AddComponent<SketchbookEntry>();
    entry->FontSizeForTitle = 18;
    auto* button = cell.AddComponent<platform::Button>();
    button->targetGraphic = panel;
    button->onClick.Subscribe([entry] { entry->Select(); });
    // The frame is 6 units larger than the cell, so 3 stand out on each side. It takes no clicks,
    // as that rim reaches into the gap between cells, and it is put first among the children so
    // that the content and the caption are drawn over it.
    auto* frame =
        boxwidgets::Panel(cell, "Selected", {0, 0}, {kCellWidth + 6, kCellHeight + 6}, {0.95f, 0.8f, 0.1f, 1});
    frame->raycastTarget = false;
    frame->Object().SetAsFirstSibling();
    entry->ActivateWhenSelected = &frame->Object();
    frame->Object().SetActive(false);
    auto& content = boxwidgets::Place(cell, "Content", {0, 0}, {kCellWidth, kCellHeight}).Object();
    entry->Content = &content;
    // The thumbnail spans -37.5 to 61.5 and the text under it -64 to -40, so they stay apart
    // within the cell's 130 units.
    auto& thumb = boxwidgets::Place(content, "Thumbnail", {0, 12}, {180, 99});
    auto* image = thumb.Object().AddComponent<platform::RawImage>();
    image->raycastTarget = false;
    entry->LineParent = image;
    entry->InfoText = Caption(content, "Info", {0, -52}, {190, 24}, "", 14);
    entry->InfoText.Get()->SetRichText(true);
    // Placed on the cell and not in its content, so it can show while the content is hidden.
    entry->NoContent = &Caption(cell, "NoContent", {0, 0}, {190, 30}, "", 16)->Object();
    // Comes last, when the parts are attached: a new cell is an empty slot until the tab fills it.
    entry->SetEmpty();
    return entry;
}

}  // namespace

// Builds the page of the user's own drawings. The grid and its cells come first, then what differs
// by platform, then the buttons and the create prompt, which both platforms share through the
// abstract tab. The tab keeps the addresses of the library and the services, so both must outlive
// it.
SBSketchesTab_Abstract& BuildSketchesTab(SceneObject& parent, SketchLibrary& library,
                                         const SketchbookServices& services, bool phone) {
    auto& tabObject = boxwidgets::Place(parent, "SketchesTab", {0, 0}, {900, 520}).Object();
    const auto text = [&services](const char* key) { return services.Text(key); };
    SBSketchesTab_Abstract* tab = nullptr;
    // Phones scroll the grid inside a masked view; the desktop page holds its 12 cells.
    platform::RectTransform* view = nullptr;
    platform::RectTransform* gridRect = nullptr;
    if (phone) {
        view = &boxwidgets::Place(tabObject, "Scrollview", {0, 20}, {860, 420});
        view->Object().AddComponent<platform::RectMask>();
        gridRect = &platform::RectTransform::Of(*SceneObject::Create("Entries", &view->Object()));
        // Stretched along the view's top edge with the pivot at the top, the grid grows downwards
        // as cells are added. The fitter then sets its height from the cells, replacing the 420
        // given here, and the view scrolls whatever is beyond its own height.
        gridRect->SetAnchors({0, 1}, {1, 1});
        gridRect->SetPivot({0.5f, 1});
        gridRect->SetSizeDelta({0, 420});
        gridRect->SetAnchoredPosition({0, 0});
        gridRect->Object().AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(
            platform::FitMode::PreferredSize);
        auto* scroll = view->Object().AddComponent<platform::ScrollRect>();
        scroll->content = gridRect;
        scroll->horizontal = false;
    } else {
        gridRect = &boxwidgets::Place(tabObject, "Entries", {0, 20}, {860, 420});
    }
    auto& grid = *gridRect;
    auto* layout = grid.Object().AddComponent<platform::GridLayoutGroup>();
    layout->Edit().cellSize = {kCellWidth, kCellHeight};
    layout->Edit().spacing = {12, 12};
    layout->Edit().constraint = platform::GridConstraint::FixedColumnCount;
    // Four columns take 4 x 200 + 3 x 12 = 836 of the 860 units. On the desktop, twelve cells make
    // three rows of 3 x 130 + 2 x 12 = 414, which fits the 420 without scrolling.
    layout->Edit().constraintCount = 4;
    if (phone) {
        auto* m = tabObject.AddComponent<SBSketchesTab_M>();
        m->EntriesHost = &grid.Object();
        m->Scrollview = &view->Object();
        m->Viewport = view;
        m->NoSketches = &Caption(tabObject, "NoSketches", {0, 60}, {400, 40}, text("NoSketches"), 20)->Object();
        // The phone gets a prototype instead of ready cells, so the tab can make as many as it
        // needs.
        m->EntryProto = [](SceneObject& host) { return MakeCell(host, true); };
        tab = m;
    } else {
        auto* d = tabObject.AddComponent<SBSketchesTab>();
        // The count has to agree with the pager's PageCapacity, which keeps its default of 12:
        // with fewer cells, part of a page would have no place to show.
        for (int i = 0; i < 12; ++i) d->SketchbookEntries.emplace_back(MakeCell(grid.Object(), false));
        auto& pagerObject = boxwidgets::Place(tabObject, "Pagination", {0, -230}, {300, 40}).Object();
        auto* pager = pagerObject.AddComponent<SBPagination>();
        pager->PageCounter = Caption(pagerObject, "PageCounter", {0, 0}, {120, 40}, "", 20);
        pager->PageCounter.Get()->SetRichText(true);
        // The pager holds the button's object, not the button, because its refresh hides the whole
        // arrow when there is no page on that side.
        pager->LeftButton = &SmallButton(
                                 pagerObject, "Left", {-110, 0}, "<", [pager] { pager->Left(); }, 40)
                                 ->Object();
        pager->RightButton = &SmallButton(
                                  pagerObject, "Right", {110, 0}, ">", [pager] { pager->Right(); }, 40)
                                  ->Object();
        d->Pagination = pager;
        d->PageDisplay = &pagerObject;
        d->SaveAsSVGButton = SmallButton(
            tabObject, "SaveSvg", {400, -230}, text("SaveSvg"), [d] { d->SaveSvg(); }, 90);
        SmallButton(
            tabObject, "SavePng", {300, -230}, text("SavePng"), [d] { d->SavePng(); }, 90);
        // The shared list takes this desktop button here; Edit, Duplicate and Delete join it below
        // for both platforms.
        d->InactiveWhenNoneSelected.push_back(d->SaveAsSVGButton);
        tab = d;
    }
    tab->Library = &library;
    tab->Services = &services;
    auto* t = tab;
    tab->InactiveWhenNoneSelected.push_back(SmallButton(
        tabObject, "Edit", {-400, -230}, text("Edit"), [t] { t->Edit(); }, 90));
    tab->InactiveWhenNoneSelected.push_back(SmallButton(
        tabObject, "Duplicate", {-300, -230}, text("Duplicate"), [t] { t->Duplicate(); }, 90));
    tab->InactiveWhenNoneSelected.push_back(SmallButton(
        tabObject, "Delete", {-200, -230}, text("Delete"), [t] { t->Delete(); }, 90));
    // Made after the grid and the buttons above, so the prompt lies over them when it opens.
    // Either choice hides it before the sketch is created, so it does not stay open over the page.
    auto* prompt = boxwidgets::Panel(tabObject, "CreatePrompt", {0, 0}, {360, 160}, boxwidgets::PanelColour());
    SmallButton(prompt->Object(), "CreateNormal", {-80, 0}, text("Normal"), [t, prompt] {
        prompt->Object().SetActive(false);
        t->CreateNormal();
    });
    SmallButton(prompt->Object(), "CreatePixelArt", {80, 0}, text("PixelArt"), [t, prompt] {
        prompt->Object().SetActive(false);
        t->CreatePixelArt();
    });
    // Stands under the pixel art button, at the same x of 80, since the block size matters for
    // that choice alone.
    tab->PixelArtGranularitySlider = Choice(prompt->Object(), "Granularity", {80, -50}, 150);
    prompt->Object().SetActive(false);
    tab->CreatePrompt = &prompt->Object();
    SmallButton(
        tabObject, "Create", {200, 245}, text("Create"), [t] { t->Create(); }, 90);
    return *tab;
}

// Makes the platform's tab and filter manager first, then fills in the common part through their
// abstract bases, then adds the viewer and the buttons, and builds the filters at the end. The
// returned parts are plain pointers to components that live on the scene's objects, so they last
// no longer than the tab.
SketchbookMatchesParts BuildMatchesTab(SceneObject& parent, MatchDAO& archive, const SketchbookServices& services,
                                       SaveDuplicateFn saveDuplicate, ChainGifExport* gif, bool phone) {
    auto& tabObject = boxwidgets::Place(parent, "MatchesTab", {0, 0}, {900, 520}).Object();
    const auto text = [&services](const char* key) { return services.Text(key); };
    SketchbookMatchesParts parts;
    SBMatchesTab_Abstract* tab = nullptr;
    SBMatchesFilterManagerAbstract* filters = nullptr;
    if (phone) {
        auto* m = tabObject.AddComponent<SBMatchesTab_M>();
        auto* f = tabObject.AddComponent<SBMatchesFilterManager_M>();
        // The manager points at its tab and, further down, the tab at its manager. The filter
        // panel follows this link to find the rows.
        f->MatchesHost = m;
        m->NoMatches = &Caption(tabObject, "NoMatches", {-220, 60}, {380, 40}, text("NoMatches"), 20)->Object();
        m->LeftPagePos = {0, 0};
        // Sliding the tab by -450 brings the viewer from 230 to -220, the place where the rows
        // stood.
        m->RightPagePos = {-450, 0};
        tab = m;
        filters = f;
    } else {
        auto* d = tabObject.AddComponent<SBMatchesTab>();
        auto* f = tabObject.AddComponent<SBMatchesFilterManager>();
        f->MatchesHost = d;
        auto* sortDate = SmallButton(tabObject, "SortDate", {-120, 220}, text("LastEdited"), [f] { f->SortDate(); });
        auto* sortBookmarked =
            SmallButton(tabObject, "SortBookmarked", {-300, 220}, text("Bookmarked"), [f] { f->SortBookmarked(); });
        f->ArrowLastEdited = &boxwidgets::Place(sortDate->Object(), "Arrow", {50, 0}, {12, 12});
        f->ArrowBookmarked = &boxwidgets::Place(sortBookmarked->Object(), "Arrow", {50, 0}, {12, 12});
        // Has the same centre as the viewer, which starts hidden, so the caption fills the right
        // side until a match is selected.
        d->NoMatchSelected =
            &Caption(tabObject, "NoMatchSelected", {230, 0}, {400, 40}, text("NoMatchSelected"), 20)->Object();
        tab = d;
        filters = f;
    }
    tab->Archive = &archive;
    tab->Services = &services;
    tab->SketchesTab = std::move(saveDuplicate);
    tab->GifExporter = gif;
    tab->FilterManager = filters;
    auto& rows = boxwidgets::Place(tabObject, "Rows", {-220, -20}, {kRowWidth, 420});
    auto* column = rows.Object().AddComponent<platform::VerticalLayoutGroup>();
    auto& settings = column->Edit();
    settings.spacing = 4;
    // The rows keep their own size of 380 x 40. With the spacing of 4, nine rows take 392 of the
    // 420 units and a tenth would need 436.
    settings.childControlWidth = settings.childControlHeight = false;
    settings.childForceExpandWidth = settings.childForceExpandHeight = false;
    column->SetChildAlignment(platform::TextAnchor::UpperCenter);
    // Must be set before the phone's filter panel is built, because that reads Parent to attach
    // the delayed layout refresh to the rows.
    tab->Parent = &rows.Object();
    tab->SavedMatchEntryProto = [](SceneObject& p) { return MakeRow(p); };

    MatchDisplayer& viewer = BuildViewer(tabObject, services, phone, {230, 0});
    tab->MatchSelectedInfo = &viewer;
    // The two export buttons sit in the viewer and are stored there, but their clicks go to the
    // tab, which has the archive and the exporter. The bare tab pointer holds, since the viewer is
    // a child of the tab's object.
    viewer.SketchbookExport = SmallButton(
        viewer.Object(), "SketchbookExport", {-140, 215}, text("SaveToSketchbook"), [tab] { tab->SaveToSketchbook(); },
        130);
    viewer.GifExport = SmallButton(
        viewer.Object(), "GifExport", {140, 215}, text("GifExport"), [tab] { tab->GifExport(); }, 130);
    tab->DeleteButton = SmallButton(tabObject, "Delete", {-340, -250}, text("Delete"), [tab] { tab->Delete(); });
    // Shares its place and its callback with the button below. Both toggle the selected match's
    // bookmark, and the one that fits its state is the one to show.
    tab->BookmarkButton =
        SmallButton(tabObject, "Bookmark", {-200, -250}, text("Bookmark"), [tab] { tab->ToggleBookmark(); });
    tab->UnbookmarkButton =
        SmallButton(tabObject, "Unbookmark", {-200, -250}, text("Unbookmark"), [tab] { tab->ToggleBookmark(); });
    // The buttons that write files exist on the desktop alone; the phone branch adds the way into
    // the viewer and back out of it.
    if (auto* d = dynamic_cast<SBMatchesTab*>(tab)) {
        SmallButton(
            viewer.Object(), "SavePng", {-140, -215}, text("SavePng"), [d] { d->SaveAsPng(); }, 130);
        d->SaveAsSVGButton = SmallButton(
            viewer.Object(), "SaveSvg", {0, -215}, text("SaveSvg"), [d] { d->SaveAsSvg(); }, 130);
        SmallButton(
            viewer.Object(), "ExportAll", {140, -215}, text("ExportAll"), [d] { d->ExportAll(); }, 130);
        // Above the sort buttons; built last, so its panels open over the rows and the viewer.
        BuildMatchesFilterBar(tabObject, *static_cast<SBMatchesFilterManager*>(filters), services, {-220, 268});
    } else if (auto* m = dynamic_cast<SBMatchesTab_M*>(tab)) {
        m->ViewButton = SmallButton(tabObject, "View", {-80, -250}, text("View"), [m] { m->View(); });
        m->RightPageContent = &viewer.Object();
        SmallButton(
            tabObject, "Exit", {400, 230}, "X", [m] { m->SplitExitButton(); }, 40);
        // The cast holds because the branch that made the phone tab also made this manager type.
        // Built last, so the panel opens over the rows, the viewer and the buttons.
        BuildMatchesFilterPanel(tabObject, *static_cast<SBMatchesFilterManager_M*>(filters), services, {-120, 235});
    }
    parts.tab = tab;
    parts.viewer = &viewer;
    parts.filters = filters;
    return parts;
}

}  // namespace scrivora

namespace scrivora {
namespace {

using platform::SceneObject;
using platform::Vector2;

// The sketch canvas's screen at the 1280 x 720 reference: the drawing area (16:9) at the
// left, the buttons in a column at the right, the layer buttons above the area.
constexpr Vector2 kCanvasCentre{-110, 10};
// With the centre above, the area runs from -590 to 370 across and from -260 to 280 upwards.
constexpr Vector2 kCanvasSize{960, 540};
// The column of buttons at the right (its centre and width).
constexpr float kColumnX = 505, kColumnWidth = 220;
constexpr platform::Color kTable{0.90f, 0.88f, 0.84f, 1};
constexpr platform::Color kPixelBackdrop{0.80f, 0.80f, 0.84f, 1};
// Square blocks: the default grid (44 x 22) fills most of the area's width.
constexpr Vector2 kPixelCell{21, 21};

// While the canvas's screen shows, its world objects show and the page under it hides
// (the page's panels would cover the strokes); hidden, the other way round.
class SketchCanvasCover final : public platform::Component {
public:
    // World is the tree with the strokes, Covered the page under the screen. An empty handle is
    // skipped, so the canvas can also run with no page under it.
    platform::Handle<SceneObject> World, Covered;

protected:
    void OnEnabled() override { Apply(true); }
    void OnDisabled() override { Apply(false); }

private:
    void Apply(bool shown) {
        if (auto* world = World.Get()) world->SetActive(shown);
        if (auto* covered = Covered.Get()) covered->SetActive(!shown);
    }
};

// A world object of the canvas (surface or layer), 16 x 9 until the area places it.
SceneObject& WorldChild(SceneObject& parent, const std::string& name) {
    // The size keeps the paper's 16:9 shape, so the object has sensible proportions even before
    // PlaceCanvas has run.
    auto* object = SceneObject::Create(name, &parent);
    platform::RectTransform::Of(*object).SetSizeDelta({16, 9});
    return *object;
}

}  // namespace

// Builds the whole drawing screen and returns it hidden. The world tree, the canvas component and
// its callbacks come first, then the pixel grid, the layer buttons, the column of buttons, the
// tool bar, the palette and the exit prompt. The cover component is added last, when the world and
// the page it switches are known.
SketchbookDrawModule& BuildSketchCanvas(SceneObject& screenRoot, SceneObject* covered, SketchCanvasDeps deps) {
    platform::Runtime& runtime = screenRoot.GetRuntime();
    const auto text = [&services = deps.services](const char* key) { return services.Text(key); };
    SceneObject& screen = boxwidgets::Place(screenRoot, "SketchCanvasScreen", {0, 0}, {1280, 720}).Object();
    // The table around the paper: four panels leave the drawing area open to the world.
    const float left = kCanvasCentre.x - kCanvasSize.x / 2, right = kCanvasCentre.x + kCanvasSize.x / 2;
    const float bottom = kCanvasCentre.y - kCanvasSize.y / 2, top = kCanvasCentre.y + kCanvasSize.y / 2;
    // Takes a panel's edges and turns them into centre and size: the right piece, from 370 to 640,
    // gets centre 505 and width 270. That centre is also the x of the button column, so the
    // buttons stand in the middle of it.
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        boxwidgets::Panel(screen, name, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, kTable)->raycastTarget =
            false;
    };
    // The side pieces take the full height and the other two just the width between them, so the
    // four meet without overlapping.
    piece("TableLeft", -640, left, -360, 360);
    piece("TableRight", right, 640, -360, 360);
    piece("TableTop", left, right, top, 360);
    piece("TableBottom", left, right, -360, bottom);
    // An empty rectangle that draws nothing itself; it marks where the surface, the layers and the
    // pixel grid belong.
    auto& area = boxwidgets::Place(screen, "SketchCanvas.Area", kCanvasCentre, kCanvasSize);

    // The surface and the layers are world objects under one parent, shown with the screen.
    auto& world = *SceneObject::Create(runtime, "SketchCanvasWorld");
    platform::RectTransform::Of(world).SetSizeDelta({0, 0});
    auto* surface = WorldChild(world, "SketchSurface").AddComponent<DrawableSurface>();
    std::vector<SceneObject*> layers;
    for (int i = 0; i < 3; ++i) layers.push_back(&WorldChild(world, "SketchLayer" + std::to_string(i)));

    // Setup gets the middle one of the three layers, so the layers must exist before it is called;
    // the full list and the surface follow.
    auto* canvas = screen.AddComponent<SketchbookDrawModule>();
    canvas->Setup(
        deps.drawing, deps.canvasServices, deps.accolades, [&clock = deps.clock] { return clock.UnscaledTime(); },
        *layers[1]);
    canvas->InitLayers(layers);
    canvas->SetSurface(surface);
    // The world is a root of its own and not a child of the screen, so it can go away separately.
    // The callbacks therefore hold handles and look the objects up on each call.
    const platform::Handle<platform::RectTransform> areaHandle(&area);
    const platform::Handle<DrawableSurface> surfaceHandle(surface);
    std::vector<platform::Handle<SceneObject>> layerHandles(layers.begin(), layers.end());
    // Surface and layers are fitted to the same rectangle, so a stroke lies at the same spot on
    // each of them. It has to run again when the area moves or changes size.
    canvas->PlaceCanvas = [areaHandle, surfaceHandle, layerHandles] {
        if (DrawableSurface* s = surfaceHandle.Get()) FitToWorldBox(areaHandle.Get(), &s->Object());
        for (const auto& layer : layerHandles) FitToWorldBox(areaHandle.Get(), layer.Get());
    };
    // The bare canvas pointer is enough here, as the callback is stored in the canvas itself.
    canvas->PointerOverSurface = [canvas, surfaceHandle](Vector2& p) {
        return PointerOverSurface(*canvas, surfaceHandle.Get(), p);
    };

    // Pixel art: a backdrop over the area, the frame around the grid, then the grid.
    auto* backdrop = boxwidgets::Panel(area.Object(), "PixelArtBG", {0, 0}, kCanvasSize, kPixelBackdrop);
    backdrop->raycastTarget = false;
    canvas->PixelArtBG = &backdrop->Object();
    auto* gridFrame =
        boxwidgets::Panel(area.Object(), "PixelArtDrawingAreaBG", {0, 0}, kCanvasSize, boxwidgets::InkColour());
    gridFrame->raycastTarget = false;
    canvas->PixelArtDrawingAreaBG = &platform::RectTransform::Of(gridFrame->Object());
    // At 21 units a block, the 44 x 22 grid measures 924 x 462 and leaves a margin inside the 960
    // x 540 area. Both panels behind it are hidden below, as the canvas opens without pixel art.
    canvas->PixelDrawModule = &BuildPixelArtDrawModule(screen, area.Object(), kPixelCell);
    backdrop->Object().SetActive(false);
    gridFrame->Object().SetActive(false);

    // Runs from 283 to 323 in height, just above the area's top edge at 280, and ends 10 units
    // short of its right edge.
    auto& layerTools = boxwidgets::Place(screen, "LayerToolHolder", {260, 303}, {200, 40});
    boxwidgets::Fill(BuildLayerButtons(layerTools.Object(), *canvas, 1).hub->Object());
    canvas->LayerToolHolder = &layerTools.Object();

    const platform::Handle<SketchbookDrawModule> handle(canvas);
    // Places one button in the column. The callers step y by 70, which leaves 14 units between
    // buttons of 56; the larger step before Undo sets the history pair apart.
    auto button = [&](const char* name, float y, const std::string& caption, std::function<void()> click) {
        return CaptionedButton(screen, name, {kColumnX, y}, {kColumnWidth, 56}, caption, std::move(click), 20);
    };
    button("SketchCanvas.Save", 200, text("Save"), [handle] {
        if (auto* c = handle.Get()) c->Save();
    });
    button("SketchCanvas.SaveAndExit", 130, text("SketchbookSaveAndExit"), [handle] {
        if (auto* c = handle.Get()) c->SaveAndExit();
    });
    button("SketchCanvas.Duplicate", 60, text("Duplicate"), [handle] {
        if (auto* c = handle.Get()) c->SaveDuplicate();
    });
    button("SketchCanvas.Exit", -10, text("SketchbookExit"), [handle] {
        if (auto* c = handle.Get()) c->Exit();
    });
    // Undo and redo belong to the tool bar, which handles their clicks and greys them out
    // when the history has nothing to undo or redo.
    platform::Button* undo = button("SketchCanvas.Undo", -110, text("UndoStroke"), nullptr);
    platform::Button* redo = button("SketchCanvas.Redo", -180, text("RedoStroke"), nullptr);
    // The tool toggles along the top left, the brush size above the buttons' column and
    // the colour picker under it (positions from the screen's lower left).
    ToolBarLayout tools;
    // The layout counts from the lower left corner, so 640 is added to an x and 360 to a y
    // measured from the centre. The area's left edge of -590 becomes 50, and its top of 280
    // becomes 640, which puts the toggles 18 above it.
    tools.togglesOrigin = {left + 640, 658};
    // 505 - 110 + 640 = 1035, the left edge of the buttons' column, so the slider and the picker
    // line up with the buttons.
    constexpr float columnLeft = kColumnX - kColumnWidth / 2 + 640;
    tools.sliderOrigin = {columnLeft, 650};
    tools.sliderWidth = kColumnWidth;
    tools.pickerOrigin = {columnLeft, 8};
    // Starting at 8, the picker ends at 148, just under the Redo button, whose lower edge is at
    // -180 - 28 + 360 = 152.
    tools.pickerSize = {kColumnWidth, 140};
    // Needs both history buttons, so it has to follow the column above.
    canvas->ToolBar = &BuildToolBar(screen, *canvas, tools, text, deps.services.Mobile(), undo, redo);
    // The colours along the bottom, under the drawing area (from the screen's lower left);
    // the palette follows the colours the tool bar stores, so it is attached after it.
    if (deps.palette != nullptr) {
        PaletteLayout palette;
        // The cells reach from 22 to 62, under the drawing area, whose lower edge is at -260 + 360
        // = 100.
        palette.origin = {left + 640, 22};
        palette.cellSize = 40;
        palette.spacing = 8;
        // BuildPalette can come back without a manager, and then there is nothing to attach.
        if (PaletteManager* manager = BuildPalette(screen, *deps.palette, palette).manager) manager->Attach(*canvas);
    }

    // The exit prompt over the screen: save and leave, leave without saving, or go on drawing.
    auto* prompt = boxwidgets::Panel(screen, "SketchCanvas.ExitPrompt", {0, 0}, {520, 240}, boxwidgets::PanelColour());
    SceneObject& promptObject = prompt->Object();
    PassiveCaption(promptObject, "Question", {0, 60}, {480, 60}, text("ReallyExit"), 24);
    const platform::Handle<SceneObject> promptHandle(&promptObject);
    CaptionedButton(
        promptObject, "SaveAndExit", {-170, -50}, {150, 50}, text("SketchbookSaveAndExit"),
        [handle] {
            if (auto* c = handle.Get()) c->SaveAndExit();
        },
        18);
    // Leaves through the tab without a save, so the strokes since the last save are dropped. If
    // the canvas has no tab, the click does nothing.
    CaptionedButton(
        promptObject, "Discard", {0, -50}, {150, 50}, text("SketchbookDiscard"),
        [handle] {
            if (auto* c = handle.Get())
                if (auto* tab = c->SketchesTab()) tab->HideDrawModule();
        },
        18);
    // Hides just the prompt and leaves the canvas as it was, so drawing goes on where it stopped.
    CaptionedButton(
        promptObject, "KeepDrawing", {170, -50}, {150, 50}, text("SketchbookKeepDrawing"),
        [promptHandle] {
            if (auto* p = promptHandle.Get()) p->SetActive(false);
        },
        18);
    promptObject.SetActive(false);
    canvas->ExitPrompt = &promptObject;

    auto* cover = screen.AddComponent<SketchCanvasCover>();
    // Both handles must be set before the screen is switched off below: that step runs OnDisabled,
    // which hides the world and shows the page. With the handles still empty, the strokes would
    // stay visible under a hidden screen.
    cover->World = &world;
    cover->Covered = covered;
    screen.SetActive(false);
    return *canvas;
}

}  // namespace scrivora
