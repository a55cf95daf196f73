// Builds the moderation panel in code on its own overlay canvas, with the help pager's slider.
#include "match/moderation/ModerationPanelBuilder.h"

#include "app/dialogs/BoxWidgets.h"
#include "canvas/factory/OffscreenStrokeArea.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ConModElementEvader.h"
#include "match/moderation/ConModGuideControl.h"
#include "match/moderation/ContentModerationPanelHandles.h"
#include "match/moderation/ContentModerationPrompts.h"
#include "match/moderation/ConModText.h"
#include "match/MatchContext.h"
#include "match/moderation/ModerationStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "ui/forms/pickers/SlottedSlider.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// Assembles the moderation panel as a tree of objects under one root and connects its parts.
// BuildModerationPanel first creates the widgets on a canvas below the root, then adds the manager
// to the root itself, gives it and the two edit handles their references, and finally hides
// everything. Creation order matters twice: later siblings lie above earlier ones, and components
// that subscribe on being enabled are added to inactive objects so that their references can be
// set first. The BindModerationEvents overloads are separate from the panel and forward pointer
// events to a masked text or drawing.
constexpr Color kNormal{0.15f, 0.17f, 0.21f, 0.96f};
constexpr Color kEdit{0.18f, 0.33f, 0.55f, 0.96f};
constexpr Color kStreaming{0.40f, 0.26f, 0.66f, 0.96f};
constexpr Color kInk{0.97f, 0.97f, 0.97f, 1};
constexpr Color kHandle{1, 1, 1, 0.85f};
constexpr Color kPauseCover{0, 0, 0, 0.45f};

// Fills the parent less the margin on each side. With the anchors on opposite corners the size
// delta is relative to the parent, hence the negative doubled margin: 12 gives -24, so a 300 x 200
// parent leaves 276 x 176.
platform::RectTransform& Stretched(SceneObject& parent, const std::string& name, float margin = 0) {
    SceneObject* object = SceneObject::Create(name, &parent);
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({-2 * margin, -2 * margin});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// Both anchors are the same point, so the size is absolute and the position is the offset from
// that point of the parent. Unlike Stretched, the result keeps its size when the panel is resized.
platform::RectTransform& Anchored(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
    SceneObject* object = SceneObject::Create(name, &parent);
    auto& rect = platform::RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Labels made here show their text literally and do not catch the pointer, so a drag that starts
// on one reaches the move handle beneath.
platform::Label* InkLabel(SceneObject& object, float fontSize) {
    auto* label = object.AddComponent<platform::Label>();
    label->SetRichText(false);
    label->EditSettings().fontSize = fontSize;
    label->color = kInk;
    label->raycastTarget = false;
    return label;
}

// The help pager's slider between its buttons: one notch per page; a click on a notch or
// on the track, or a drag along it, picks a page.
SlottedSlider* HelpSlider(SceneObject& parent, int pages) {
    // The track spans -50 to 50 and fits between the page buttons, which sit at -90 and 90, are 44
    // wide and so end at -68 and 68.
    constexpr Vector2 kTrackSize{100, 8};
    constexpr float kNotchSize = 14;
    auto& area = Anchored(parent, "ConMod.HelpSlider", {0.5f, 0.5f}, {0, -62}, {kTrackSize.x, 30});
    auto* slotted = area.Object().AddComponent<SlottedSlider>();
    auto& track = Anchored(area.Object(), "Slider", {0.5f, 0.5f}, {0, 0}, kTrackSize);
    auto* trackImage = track.Object().AddComponent<platform::Image>();
    trackImage->color = kHandle;
    auto* slider = track.Object().AddComponent<platform::Slider>();
    slider->targetGraphic = platform::Handle<platform::Graphic>(trackImage);
    // Whole numbers keep a drag from stopping between two pages.
    slider->SetWholeNumbers(true);
    // The callback holds a handle, not a pointer, so a change that arrives after the slotted
    // slider is gone does nothing.
    platform::Handle<SlottedSlider> owner(slotted);
    slider->onValueChanged.Subscribe([owner](float) {
        if (auto* s = owner.Get()) s->SetValueBySlider();
    });
    slotted->Slider = slider;
    // Notches laid out from the track's left end to its right end.
    slotted->ButtonHost = &Anchored(area.Object(), "Notches", {0.5f, 0.5f}, {0, 0}, kTrackSize).Object();
    // A recipe that builds a single notch. Anchor and pivot both sit at the left middle, so a
    // notch's x is the distance from the left end of the host to the notch's left edge.
    slotted->ButtonProto = {"Notch", [](SceneObject& notch) {
                                auto& rect = platform::RectTransform::Of(notch);
                                rect.SetAnchors({0, 0.5f}, {0, 0.5f});
                                rect.SetPivot({0, 0.5f});
                                rect.SetSizeDelta({kNotchSize, kNotchSize});
                                auto* image = notch.AddComponent<platform::Image>();
                                auto* button = notch.AddComponent<platform::Button>();
                                button->targetGraphic = platform::Handle<platform::Graphic>(image);
                                // The marker component is added before the click is bound, and the
                                // handle lets a late click pass without effect.
                                platform::Handle<SlottedSliderNotch> marker(notch.AddComponent<SlottedSliderNotch>());
                                button->onClick.Subscribe([marker] {
                                    if (auto* m = marker.Get()) m->Click();
                                });
                            }};
    slotted->NotchColor = kInk;
    slotted->ButtonCount = pages;
    // Comes last, after the slider, host, prototype, colour and count have been set.
    slotted->CreateButtons();
    return slotted;
}

}  // namespace

// The references of the manager and the handles point into the tree built here, so widgets come
// first and wiring second. The returned struct hands out pointers to the parts; the objects
// themselves belong to the scene.
ModerationPanel BuildModerationPanel(platform::Runtime& runtime, MatchContext& match, ModerationHooks hooks,
                                     const ModerationPanelOptions& options) {
    auto text = [&](const std::string& key) { return UiTextOf(options.uiTexts, key); };
    ModerationStore& store = match.Moderation();
    // Copied now because hooks is moved into the manager further down. The prompts and the guide
    // get their click sound from this copy.
    std::function<void()> click = hooks.clickSound;
    ModerationPanel built;

    SceneObject* root = SceneObject::Create(runtime, "ContentModeration");
    // The manager's object stays active; its canvas is switched on only while it shows.
    SceneObject* canvasObject = &MakeScreenCanvas(runtime, "ConModCanvas", options.sortingOrder, root);

    // Starts from the placement kept in the store. The anchor is the canvas centre, so the stored
    // position is an offset from there, the same measure that the drag limits use.
    auto& panel = Anchored(*canvasObject, "Panel", {0.5f, 0.5f}, store.PanelPosition.Value(), store.PanelScale.Value());
    auto* background = panel.Object().AddComponent<platform::Image>();
    background->color = kNormal;

    // Edit mode: the whole panel is the move handle; the help sits above it.
    auto& moveArea = Stretched(panel.Object(), "MoveHandle");
    // Nearly invisible, but the image gives the pointer something to hit over the whole panel.
    moveArea.Object().AddComponent<platform::Image>()->color = Color{1, 1, 1, 0.04f};
    auto* drag = moveArea.Object().AddComponent<DragConModPanel>();

    auto& content = Stretched(panel.Object(), "ModerationText", 12);
    auto* moderationText = InkLabel(content.Object(), 26);
    moderationText->EditSettings().horizontal = platform::HorizontalAlignment::Center;
    moderationText->EditSettings().vertical = platform::VerticalAlignment::Middle;
    auto& lines = Stretched(panel.Object(), "ModerateLines", 8);
    // The strokes get a world area of their own, drawn into the panel's image (the
    // texture about twice the pixels of the default stroke area).
    SceneObject& strokeArea =
        OffscreenStrokeArea(*root, lines, {"ConModStrokeCamera", "ConModStrokeArea", {-10000, 0}, 640, 360});
    auto& pixelObject = Stretched(panel.Object(), "ModeratePixelArt", 8);
    auto* pixel = pixelObject.Object().AddComponent<platform::RawImage>();
    // The picture lies above the move handle and would otherwise catch its drags.
    pixel->raycastTarget = false;

    // The streaming drawer's prompts.
    auto& provideTextRect = Stretched(panel.Object(), "ProvideText");
    provideTextRect.Object().SetActive(false);  // subscribes when first shown, with its references set
    // On an active object OnEnabled would run at once, find empty references and still mark itself
    // as subscribed, leaving the buttons without handlers for good.
    auto* provideText = provideTextRect.Object().AddComponent<ConModProvideText>();
    provideText->clickSound = click;
    provideText->Input = boxwidgets::TextInput(provideTextRect.Object(), "ConMod.Input", {0, 30}, {280, 44});
    // No click handler is passed, because ConModProvideText subscribes to the button itself; one
    // given here would run in addition to Ok.
    provideText->SubmitButton = boxwidgets::TextButton(provideTextRect.Object(), "ConMod.Submit", {-60, -40}, {130, 44},
                                                       text("ConModSubmit"), {});
    provideText->RandomButton = boxwidgets::TextButton(provideTextRect.Object(), "ConMod.Random", {75, -40}, {120, 44},
                                                       text("ConModRandom"), {});
    auto& provideOptionsRect = Stretched(panel.Object(), "ProvideOptions");
    // This prompt has no enable step, so it can be added to an active object; its buttons are
    // connected directly below.
    auto* provideOptions = provideOptionsRect.Object().AddComponent<ConModProvideOptions>();
    provideOptions->clickSound = click;
    // The buttons sit at y = 55, 0 and -55, which leaves a gap of 9 between their heights of 46.
    // The count also fixes how many options Show needs.
    for (int i = 0; i < 3; ++i) {
        platform::Label* caption = nullptr;
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        boxwidgets::TextButton(
            provideOptionsRect.Object(), "ConMod.Option" + std::to_string(i),
            {0, 55.0f - 55.0f * static_cast<float>(i)}, {280, 46}, "",
            [provideOptions, i] { provideOptions->SendButton(static_cast<std::uint8_t>(i)); }, &caption);
        if (caption != nullptr) caption->SetRichText(false);
        // Added even when the caption is null, so that a label's position in the list stays equal
        // to the index its button sends.
        provideOptions->ButtonTexts.emplace_back(caption);
    }

    // Edit-mode help: the shortcut hint, the pages, the resize corner and the close button.
    auto& keyRect = Anchored(panel.Object(), "KeyText", {0.5f, 1}, {0, -20}, {240, 30});
    auto* keyText = InkLabel(keyRect.Object(), 15);
    keyText->EditSettings().horizontal = platform::HorizontalAlignment::Center;
    auto& pagesRect = Stretched(panel.Object(), "HelpPages", 36);
    pagesRect.Object().SetActive(false);  // subscribes when edit mode first shows it
    // Like the text prompt, added while its object is inactive, so the pages, buttons and slider
    // below are in place before it is first enabled.
    auto* guide = pagesRect.Object().AddComponent<ConModGuideControl>();
    guide->clickSound = click;
    for (int i = 0; i < 3; ++i) {
        auto& page = Stretched(pagesRect.Object(), "HelpPage" + std::to_string(i));
        auto* label = InkLabel(page.Object(), 17);
        // The texts come from the keys ConModHelp0 to ConModHelp2; another page needs a further
        // key and a higher loop limit.
        label->SetText(text("ConModHelp" + std::to_string(i)));
        label->EditSettings().horizontal = platform::HorizontalAlignment::Center;
        label->EditSettings().vertical = platform::VerticalAlignment::Middle;
        guide->Pages.emplace_back(&page.Object());
    }
    guide->LeftButton = boxwidgets::TextButton(pagesRect.Object(), "ConMod.HelpLeft", {-90, -62}, {44, 30}, "<", {});
    guide->RightButton = boxwidgets::TextButton(pagesRect.Object(), "ConMod.HelpRight", {90, -62}, {44, 30}, ">", {});
    // The notch count is read from the page list, so the slider has to be built after the loop
    // that fills it.
    guide->Slider = HelpSlider(pagesRect.Object(), static_cast<int>(guide->Pages.size()));

    // Anchored to the lower right corner. Half the size of 24 as the offset makes the square fill
    // the corner exactly, and it stays there while the panel changes size.
    auto& resizeRect = Anchored(panel.Object(), "ResizeHandle", {1, 0}, {-12, 12}, {24, 24});
    resizeRect.Object().AddComponent<platform::Image>()->color = kHandle;
    auto* scale = resizeRect.Object().AddComponent<ScaleConModPanel>();

    // The zero position is only a start value; the places for this button are given to the evader
    // below.
    auto* close = boxwidgets::TextButton(panel.Object(), "ConMod.Close", {0, 0}, {30, 30}, "x", {});
    auto* evader = panel.Object().AddComponent<ConModElementEvader>();
    evader->CloseButton = &platform::RectTransform::Of(close->Object());
    evader->Panel = &panel;
    evader->CloseButtonLeftPos = {18, -18};
    evader->CloseButtonRightPos = {-18, -18};
    // Off at rest: either edit handle switches it on when a drag begins and off when it ends.
    evader->SetEnabled(false);

    // Created after the other children, so it covers them all, and while it is active its image
    // takes the pointer instead of the controls below.
    auto& pauseRect = Stretched(panel.Object(), "PauseBlock");
    pauseRect.Object().AddComponent<platform::Image>()->color = kPauseCover;

    // Placed on the root, not on the canvas, so switching the canvas off does not deactivate the
    // manager. From here on hooks is moved from and must not be read.
    auto* manager = root->AddComponent<ContentModerationManager>(match, std::move(hooks));
    manager->Canvas = canvasObject;
    manager->ElementEvader = evader;
    manager->Panel = &panel;
    manager->PreviewPauseRaycastBlock = &pauseRect.Object();
    manager->KeyText = keyText;
    // The parts that belong to edit mode only, including both handles and the close button. A new
    // edit-mode widget has to be listed here as well.
    manager->HelpObjects = {&moveArea.Object(), &keyRect.Object(), &pagesRect.Object(), &resizeRect.Object(),
                            &close->Object()};
    manager->Background = background;
    // The three looks differ in colour alone; their sprites stay empty.
    manager->NormalSprite.color = kNormal;
    manager->EditSprite.color = kEdit;
    manager->TwitchSprite.color = kStreaming;
    manager->ModerationText = moderationText;
    manager->ModerateLines = &lines;
    // The strokes go into the separate world area, while ModerateLines above is the rectangle that
    // shows the resulting texture.
    manager->StrokeArea = &strokeArea;
    manager->ModeratePixelArt = pixel;
    manager->ProvideText = provideText;
    manager->ProvideOptions = provideOptions;
    // A plain pointer is enough, since the button is a descendant of the object that carries the
    // manager.
    close->onClick.Subscribe([manager] { manager->DeactivateEdit(); });

    drag->ContentModManager = manager;
    drag->ElementEvader = evader;
    drag->TargetTransform = &panel;
    // Offsets from the canvas centre, spanning 1280 x 720. A panel 400 wide can therefore have its
    // centre between x = -440 and 440.
    drag->LeftUpperBoundary = {-640, 360};
    drag->RightLowerBoundary = {640, -360};
    scale->ContentModManager = manager;
    scale->ElementEvader = evader;
    scale->TargetTransform = &panel;
    // Replaces the default minimum of 160. The limits apply to the width; the height follows from
    // the aspect ratio.
    scale->MinXSize = 200;
    scale->MaxXSize = 640;

    // Hidden until something is shown or edit mode starts (on a phone: for good).
    provideText->Hide();
    provideOptions->Hide();
    // Brings the panel into its state outside edit mode without a sound, once the manager's
    // references are set.
    manager->DeactivateEditNoSound();
    canvasObject->SetActive(false);

    built.manager = manager;
    built.drag = drag;
    built.scale = scale;
    built.guide = guide;
    built.close = close;
    return built;
}

// The handlers hold a handle, so the trigger may outlive the text element. Nothing here
// unsubscribes them, so bind a pair once: a second call would run each handler twice per event.
void BindModerationEvents(ConModText& element, platform::EventTrigger& trigger) {
    platform::Handle<ConModText> e(&element);
    trigger.onPointerEnter.Subscribe([e](platform::PointerEventData&) {
        if (auto* t = e.Get()) t->HoverEnter();
    });
    trigger.onPointerExit.Subscribe([e](platform::PointerEventData&) {
        if (auto* t = e.Get()) t->HoverExit();
    });
    trigger.onPointerClick.Subscribe([e](platform::PointerEventData&) {
        if (auto* t = e.Get()) t->UnblockText();
    });
}

// Same scheme for a drawing, where a click calls UnblockDrawing; the rule of binding a pair once
// holds here too.
void BindModerationEvents(ConModDrawing& element, platform::EventTrigger& trigger) {
    platform::Handle<ConModDrawing> e(&element);
    trigger.onPointerEnter.Subscribe([e](platform::PointerEventData&) {
        if (auto* d = e.Get()) d->HoverEnter();
    });
    trigger.onPointerExit.Subscribe([e](platform::PointerEventData&) {
        if (auto* d = e.Get()) d->HoverExit();
    });
    trigger.onPointerClick.Subscribe([e](platform::PointerEventData&) {
        if (auto* d = e.Get()) d->UnblockDrawing();
    });
}

}  // namespace scrivora
