// The inactive look, the hold-to-confirm button and the tab buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/buttons/NavButtons.h"
#include "ui/buttons/ProgressButton.h"
#include "ui/buttons/SmallButtons.h"
#include "ui/buttons/ZoButtonInactive.h"
#include "ui/hover/OnHover.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using platform::Color;

// Exercises the kit's buttons against a stepped runtime: colour desaturation, the greyed inactive
// look, the hold-to-confirm button, tab groups and the small helpers around them. Rigs build the
// objects for the larger groups and count or log the events that are raised. Several components
// are configured while their object is inactive or before the first frame, since their settings
// must be in place when they start. Clicks are raised directly on the button or its event, while
// held input comes from the kit's pointer, primary and shortcut callbacks.
TEST(Desaturate, KeepsHueAndLightnessAndIsOpaque) {
    struct Case {
        Color in;
        float saturation;
        Color out;
    };
    // Lightness is the mean of the largest and smallest channel, and zero saturation sets all
    // three channels to it: pure red gives (1 + 0) / 2 = 0.5, and 0.8, 0.4, 0.4 gives 0.6. Blue at
    // saturation 1 and white at 0 stay as they are. The second case shows that an input alpha of
    // 0.3 comes out as 1.
    for (const Case& c : {Case{{1, 0, 0, 1}, 0, {0.5f, 0.5f, 0.5f, 1}}, Case{{1, 0, 0, 0.3f}, 0, {0.5f, 0.5f, 0.5f, 1}},
                          Case{{0, 0, 1, 1}, 1, {0, 0, 1, 1}}, Case{{1, 1, 1, 1}, 0, {1, 1, 1, 1}},
                          Case{{0.8f, 0.4f, 0.4f, 1}, 0, {0.6f, 0.6f, 0.6f, 1}}}) {
        const Color out = Desaturate(c.in, c.saturation);
        EXPECT_NEAR(out.r, c.out.r, 1e-5);
        EXPECT_NEAR(out.g, c.out.g, 1e-5);
        EXPECT_NEAR(out.b, c.out.b, 1e-5);
        EXPECT_EQ(out.a, 1.0f);
    }
}

// A button with two images, a hover effect and an object to hide, all wired to one
// ZoButtonInactive. The two counters show how often its events fired, which is how the tests tell
// an applied request from an ignored one.
struct InactiveRig : testing::KitFixture {
    platform::SceneObject& root = Make("root");
    platform::SceneObject& object = Make("button", &root);
    platform::Button* button = object.AddComponent<platform::Button>();
    platform::Image* image = &ImageAt("bg", root, {0, 0, 10, 10});
    platform::Image* extra = &ImageAt("extra", root, {0, 0, 10, 10});
    platform::SceneObject& hideMe = Make("hideMe");
    MultipleOnHoverTints* hover = nullptr;
    ZoButtonInactive* inactive = nullptr;
    int activated = 0, deactivated = 0;
    InactiveRig() {
        image->color = {1, 0, 0, 1};
        extra->color = {0, 0.5f, 0, 1};
        button->targetGraphic = image;
        hover = object.AddComponent<MultipleOnHoverTints>(kit);
        // The object is off while the component is added and filled in, so switching it on again
        // finds the targets and events already set.
        object.SetActive(false);
        inactive = object.AddComponent<ZoButtonInactive>();
        // The image is also the button's targetGraphic, so it is reachable twice. Its original red
        // must still come back after greying.
        inactive->AdditionalDesatTargets = {extra, image};
        inactive->AdditionalDeactivateTargets = {&hideMe};
        inactive->AdditionalOnActivateEvents.Subscribe([this] { ++activated; });
        inactive->AdditionalOnDeactivateEvents.Subscribe([this] { ++deactivated; });
        object.SetActive(true);
    }
};

TEST(ZoButtonInactive, GreysOnceAndEventsFireOncePerChange) {
    InactiveRig rig;
    platform::PointerEventData e;
    // The pointer enters first, so that the later check on Entered() shows the hover being ended
    // and not merely absent.
    rig.hover->OnPointerEnter(e);
    ASSERT_TRUE(rig.hover->Entered());

    rig.inactive->SetInteractable(false);
    // The repeated request changes nothing, hence a count of one below.
    rig.inactive->SetInteractable(false);
    EXPECT_EQ(rig.deactivated, 1);
    EXPECT_FALSE(rig.button->Interactable());
    EXPECT_EQ(rig.image->color, (Color{0.5f, 0.5f, 0.5f, 1}));  // pure red to grey
    // Green at 0.5 has lightness (0.5 + 0) / 2 = 0.25, and grey puts that value in each channel.
    EXPECT_NEAR(rig.extra->color.g, 0.25f, 1e-5);
    EXPECT_NEAR(rig.extra->color.r, 0.25f, 1e-5);
    EXPECT_FALSE(rig.hideMe.ActiveSelf());
    EXPECT_FALSE(rig.hover->Entered());
    EXPECT_FALSE(rig.hover->Enabled());
    ASSERT_NE(rig.inactive->Group(), nullptr);
    EXPECT_TRUE(rig.inactive->Group()->Enabled());
    EXPECT_FLOAT_EQ(rig.inactive->Group()->alpha, 0.5f);

    rig.inactive->SetInteractable(true);
    rig.inactive->SetInteractable(true);
    EXPECT_EQ(rig.activated, 1);
    // The colours return exactly, which needs the originals to be kept: the greyed values hold no
    // hue to rebuild them from.
    EXPECT_EQ(rig.image->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rig.extra->color, (Color{0, 0.5f, 0, 1}));
    EXPECT_TRUE(rig.hover->Enabled());
    // Here the group is only switched off. SetActive in the next test removes it from the object.
    EXPECT_FALSE(rig.inactive->Group()->Enabled());
}

TEST(ZoButtonInactive, RestoreThenSwitchRecreatesTheCanvasGroup) {
    InactiveRig rig;
    rig.inactive->SetInteractable(false);
    rig.inactive->SetActive();  // "Restore"
    EXPECT_TRUE(rig.button->Interactable());
    EXPECT_EQ(rig.object.GetComponent<platform::CanvasGroup>(), nullptr);

    rig.inactive->SetInteractable(false);
    auto* group = rig.object.GetComponent<platform::CanvasGroup>();
    // The group was destroyed by the restore, so greying again has to create a new one and not use
    // a stored pointer to the old.
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Enabled());
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    // "Set InActive" forgets the state: the request is applied again.
    rig.inactive->SetInActive();
    // The three are the first request, the one after the restore, and SetInActive, which counts
    // although the button was already inactive.
    EXPECT_EQ(rig.deactivated, 3);
}

TEST(ZoButtonHelper, SwitchesThroughTheInactiveLook) {
    InactiveRig rig;
    EXPECT_TRUE(ZoButtonHelper::SetZoInteractable(*rig.button, false));
    EXPECT_EQ(rig.deactivated, 1);
    testing::KitFixture other;
    auto* plain = other.Make("plain").AddComponent<platform::Button>();
    // Without a ZoButtonInactive on its object the helper returns false and leaves the button
    // interactable, so a caller has to handle that case itself.
    EXPECT_FALSE(ZoButtonHelper::SetZoInteractable(*plain, false));
    EXPECT_TRUE(plain->Interactable());
}

TEST(ZoButtonInactive_MultiTarget, GreysEachTargetWithItsOwnValues) {
    testing::KitFixture f;
    auto& root = f.Make("root");
    auto& object = f.Make("button", &root);
    object.AddComponent<platform::Button>();
    auto* a = &f.ImageAt("a", root, {0, 0, 1, 1});
    auto* b = &f.ImageAt("b", root, {0, 0, 1, 1});
    a->color = {1, 0, 0, 1};
    b->color = {0, 0, 1, 1};
    object.SetActive(false);
    auto* multi = object.AddComponent<ZoButtonInactive_MultiTarget>();
    multi->DesatTargets = {a, b};
    // Saturation and Transparency match DesatTargets by index: a gets 0 and 0.3, b gets 1 and 0.7.
    // Full saturation leaves b blue, so only its group's alpha changes.
    multi->Saturation = {0, 1};
    multi->Transparency = {0.3f, 0.7f};
    object.SetActive(true);
    multi->SetInteractable(false);
    EXPECT_EQ(a->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(b->color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(b->Object().GetComponent<platform::CanvasGroup>()->alpha, 0.7f);
    EXPECT_TRUE(a->Object().GetComponent<platform::CanvasGroup>()->Enabled());
    multi->DestroyCanvasGroups();
    EXPECT_EQ(a->Object().GetComponent<platform::CanvasGroup>(), nullptr);
}

// The declaration order matters: the canvas must exist before FullScreen() and the ring use it,
// and the button's object before its face. The pointer starts on the face with the primary button
// held, so a test only has to call Click to begin a hold.
struct ProgressRig : testing::KitFixture {
    platform::SceneObject& canvas = Canvas();
    platform::SceneObject& object = FullScreen();
    platform::Image* face = &ImageAt("face", object, {100, 100, 50, 50});
    platform::Image* ring = &ImageAt("ring", canvas, {0, 0, 1, 1});
    ProgressButton* button = object.AddComponent<ProgressButton>(kit);
    std::vector<std::string> log;
    bool shortcut = false;
    // The button spans the screen but takes no hits itself: its face does.
    platform::SceneObject& FullScreen() {
        auto& image = ImageAt("clear", canvas, {0, 0, 800, 600});
        image.raycastTarget = false;
        return image.Object();
    }
    ProgressRig() {
        ring->raycastTarget = false;
        button->WaitRing = ring;
        button->ThenExecute.Subscribe([this] { log.push_back("execute"); });
        button->OnProgressStartSound.Subscribe([this] { log.push_back("start"); });
        button->OnProgressStopSound.Subscribe([this] { log.push_back("stop"); });
        button->OnExecuteSound.Subscribe([this] { log.push_back("executeSound"); });
        // The shortcut's number is ignored, so one flag answers for whichever shortcut the button
        // asks about.
        kit.shortcutHeld = [this](int) { return shortcut; };
        pointer = platform::Vector2{120, 120};
        primary = true;
        // Updates the canvases now, because a test asks for PointerOverButton() before it has run
        // a frame.
        platform::Canvas::ForceUpdateCanvases();
    }
};

TEST(ProgressButton, HeldAtSixtyFramesExecutesOnTheFramePastTheRequiredTime) {
    ProgressRig rig;
    ASSERT_TRUE(rig.button->PointerOverButton());
    rig.Frame();
    rig.button->Click();
    int frames = 0;
    // A finished hold logs four entries. The cap of 100 frames ends the loop if the hold doesn't
    // complete.
    while (rig.log.size() < 4 && frames < 100) {
        rig.Frame();
        ++frames;
    }
    // 60 steps of 1/60 s sum to 1 s at best; the first sum past 1 s is the 61st step.
    EXPECT_EQ(frames, 61);
    // The action runs before the stop sound, and the execute sound comes last.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start", "execute", "stop", "executeSound"}));
    EXPECT_FALSE(rig.button->IsPressed());
    EXPECT_FALSE(rig.ring->Object().ActiveSelf());
    EXPECT_EQ(rig.ring->FillAmount(), 0.0f);
}

TEST(ProgressButton, ReleasingOrLeavingCancels) {
    ProgressRig rig;
    rig.Frame();
    rig.button->Click();
    for (int i = 0; i < 30; ++i) rig.Frame();
    // Thirty frames of 1/60 s are 0.5 s of the required 1 s, so the ring is half full.
    EXPECT_NEAR(rig.ring->FillAmount(), 0.5f, 1e-4);
    EXPECT_TRUE(rig.ring->Object().ActiveSelf());
    rig.primary = false;
    rig.Frame();
    // Start and stop without execute: a cancelled hold still raises the stop sound.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start", "stop"}));
    EXPECT_FALSE(rig.ring->Object().ActiveSelf());
    EXPECT_EQ(rig.ring->FillAmount(), 0.0f);

    // Pressed and moved off while held: cancelled.
    rig.primary = true;
    rig.button->Click();
    // One frame is held on the face first, so the next one tests leaving and not a press that
    // began outside.
    rig.Frame();
    // This point is still inside the 800 x 600 button object, but off its 50 x 50 face. Only the
    // face takes hits, so it counts as outside.
    rig.pointer = platform::Vector2{500, 500};
    rig.Frame();
    EXPECT_FALSE(rig.button->IsPressed());
}

TEST(ProgressButton, AShortcutHoldsItOffTheButtonAndDisablingCancels) {
    ProgressRig rig;
    rig.button->UsesShortCut = true;
    rig.primary = false;
    rig.shortcut = true;
    // Pointer off the face and primary released: the shortcut alone must keep the hold going.
    rig.pointer = platform::Vector2{500, 500};
    rig.Frame();
    rig.button->ActivateViaShortcut();
    EXPECT_TRUE(rig.button->TriggeredViaShortcut());
    // Ten frames are about 0.17 s, well short of the required second, so the button is still
    // filling when it is disabled.
    for (int i = 0; i < 10; ++i) rig.Frame();
    EXPECT_TRUE(rig.button->WasFilling());
    // Disabling drops the press and the fill within the call, with no frame needed.
    rig.button->SetEnabled(false);
    EXPECT_FALSE(rig.button->IsPressed());
    EXPECT_FALSE(rig.button->WasFilling());
    rig.button->Click();  // disabled: no press
    EXPECT_FALSE(rig.button->IsPressed());
}

// Three tabs with a page each, the first one active. Each tab needs the other two as neighbours,
// because the clicked tab is the one that switches them off.
struct TabRig : testing::KitFixture {
    std::vector<ClipNavButton*> tabs;
    std::vector<platform::SceneObject*> pages;
    TabRig() {
        auto& strip = Make("strip");
        for (const char* name : {"one", "two", "three"}) {
            auto& object = Make(name, &strip);
            auto* tab = object.AddComponent<ClipNavButton>(kit);
            tab->Button = object.AddComponent<platform::Button>();
            tab->Background = &ImageAt(std::string(name) + "-bg", object, {0, 0, 10, 10});
            tab->ActiveColor = {1, 1, 1, 1};
            tab->InactiveColor = {0, 0, 0, 1};
            auto& page = Make(std::string(name) + "-page");
            tab->AssociatedPage = &page;
            tabs.push_back(tab);
            pages.push_back(&page);
        }
        // Linked in a second pass, once all three tabs exist. A tab is left out of its own list,
        // so it doesn't switch itself off.
        for (auto* tab : tabs)
            for (auto* other : tabs)
                if (other != tab) tab->Neighbours.emplace_back(other);
        // Must be set before the frame below, in which the tabs start and show or hide their
        // pages.
        tabs[0]->Active = true;
        Frame();  // tabs start
    }
};

TEST(ClipNavButton, ClickingATabShowsOnlyItsPage) {
    TabRig rig;
    EXPECT_TRUE(rig.pages[0]->ActiveSelf());
    EXPECT_FALSE(rig.pages[1]->ActiveSelf());
    // The active tab's button is disabled while its page shows, and enabled again when another tab
    // takes over.
    EXPECT_FALSE(rig.tabs[0]->Button->Enabled());
    // Raises the click event directly, with no pointer or hit test involved.
    rig.tabs[1]->Button->onClick();
    EXPECT_EQ(rig.pages[0]->ActiveSelf(), false);
    EXPECT_EQ(rig.pages[1]->ActiveSelf(), true);
    EXPECT_EQ(rig.pages[2]->ActiveSelf(), false);
    EXPECT_TRUE(rig.tabs[1]->Active);
    EXPECT_FALSE(rig.tabs[0]->Active || rig.tabs[2]->Active);
    EXPECT_EQ(rig.tabs[1]->Background->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(rig.tabs[0]->Background->color, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(rig.tabs[0]->Button->Enabled());
}

TEST(SideNavButton, StartingActiveRaisesItsClickAndKeepsNeighboursInactive) {
    testing::KitFixture f;
    auto& a = f.Make("a");
    auto& b = f.Make("b");
    auto* first = a.AddComponent<SideNavButton>(f.kit);
    auto* second = b.AddComponent<SideNavButton>(f.kit);
    first->Button = a.AddComponent<platform::Button>();
    second->Button = b.AddComponent<platform::Button>();
    first->Glyph = &f.ImageAt("glyph", a, {0, 0, 1, 1});
    first->ActiveFontColor = {1, 0, 0, 1};
    first->Neighbours = {second};
    // The link goes both ways, so whichever of the two is clicked can deactivate the other.
    second->Neighbours = {first};
    first->Active = true;
    int clicks = 0;
    // Subscribed before the frame, since the active button raises its click while starting.
    first->OnClick.Subscribe([&] { ++clicks; });
    f.Frame();
    EXPECT_EQ(clicks, 1);
    // The active font colour is applied through the button's normal colour.
    EXPECT_EQ(first->Button->Colors().normalColor, (Color{1, 0, 0, 1}));
    second->Button->onClick();
    EXPECT_FALSE(first->Active);
    EXPECT_TRUE(second->Active);
    EXPECT_TRUE(first->Button->Enabled());
}

TEST(ChangeLayerOnTab, FollowsTheTabMenu) {
    testing::KitFixture f;
    auto& object = f.Make("hud");
    auto* canvas = object.AddComponent<platform::Canvas>();
    auto* change = object.AddComponent<ChangeLayerOnTab>(f.kit);
    change->SortingLayerIdTabActive = "AboveTab";
    change->SortingLayerIdTabInactive = "Default";
    // The component listens from the moment it is added, so the layer changes within this call and
    // no frame is run.
    f.kit.tabMenuChanged(true);
    EXPECT_EQ(canvas->SortingLayerName(), "AboveTab");
    f.kit.tabMenuChanged(false);
    EXPECT_EQ(canvas->SortingLayerName(), "Default");
    platform::SceneObject::DestroyImmediate(&object);
    // The kit outlives the object, so the handler has to be removed on destruction. One left
    // behind would be called for a destroyed component.
    EXPECT_TRUE(f.kit.tabMenuChanged.Empty());
}

TEST(ButtonWithSelector, ScalesUpWhileSelected) {
    testing::KitFixture f;
    auto& object = f.Make("b");
    object.AddComponent<platform::Button>();
    auto* selector = object.AddComponent<ButtonWithSelector>();
    auto& mark = f.Make("mark");
    selector->Selector = &mark;
    selector->ScaleUpWhenSelect = true;
    selector->SetSelectorActive(true);
    EXPECT_TRUE(mark.ActiveSelf());
    // Selecting scales the button's own rect to 1.2, not the mark's, and deselecting returns it to
    // 1.
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(object).LocalScale().x, 1.2f);
    selector->SetSelectorActive(false);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(object).LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

TEST(ClipNavButtonAffects, TheActiveTabEscapesTheStripsClipping) {
    testing::KitFixture f;
    auto& tab = f.Make("tab");
    auto* label = f.Make("label", &tab).AddComponent<platform::Label>();
    auto& hiddenChild = f.Make("hidden", &tab);
    auto* hiddenImage = hiddenChild.AddComponent<platform::Image>();
    // Switched off before the image affect is added, to prove that the search for graphics
    // includes inactive children.
    hiddenChild.SetActive(false);
    tab.AddComponent<ClipNavButtonAffectImage>();
    auto* mask = f.Make("strip").AddComponent<platform::RectMask>();
    auto* maskAffect = tab.AddComponent<ClipNavButtonAffectMask>();
    maskAffect->Mask = mask;
    auto* canvas = tab.AddComponent<platform::Canvas>();
    auto* canvasAffect = tab.AddComponent<ClipNavButtonAffectCanvas>();
    canvasAffect->Canvas = canvas;
    // Active comes first, so the second pass checks that each setting is put back and not just
    // left at its default.
    for (bool active : {true, false}) {
        // Looking up by the base type finds the image, mask and canvas affects together.
        for (auto* affect : tab.GetComponents<ClipNavButtonAffect>()) affect->SetNavButtonActive(active);
        EXPECT_EQ(label->maskable, !active);
        EXPECT_EQ(hiddenImage->maskable, !active);  // inactive graphics are collected too
        EXPECT_EQ(mask->Enabled(), !active);
        // The active tab draws in its own sorting order of 100, above the strip, and returns to 0
        // without an override.
        EXPECT_EQ(canvas->SortingOrder(), active ? 100 : 0);
        EXPECT_EQ(canvas->OverrideSorting(), active);
    }
}

}  // namespace
}  // namespace scrivora
