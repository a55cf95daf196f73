// Phone page tabs, the player-tab button, slide-show buttons and the dated object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/SceneObject.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "ui/forms/rows/SmallControls.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;

// Shared by the tab and slide-show tests. The checks compare for equality, so the controls must
// apply the colours unchanged.
const Color kOn{1, 1, 0, 1};
const Color kOff{0.3f, 0.3f, 0.3f, 1};

TEST(NavButton_Mobile, TheActiveTabStartsItsPageAndAClickSwitchesSiblings) {
    FormsContext context;
    testsupport::SteppedRuntime frames;
    int clicks = 0;
    context.hooks.buttonClick = [&] { ++clicks; };
    // The tabs are children of one bar, which is what makes them siblings; a click on one changes
    // the others through it.
    SceneObject* bar = SceneObject::Create("Tabs");
    std::vector<NavButton_Mobile*> tabs;
    std::vector<SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        SceneObject* tabObject = SceneObject::Create("Tab", bar);
        // Switched off before its component is added, yet its page must be hidden as well, so that
        // cannot depend on this tab being active.
        if (i == 2) tabObject->SetActive(false);  // inactive siblings count too
        auto* tab = tabObject->AddComponent<NavButton_Mobile>(context);
        pages.push_back(SceneObject::Create("Page"));
        tab->AssociatedPage = pages.back();
        tab->BG = tabObject->AddComponent<platform::Image>();
        tab->ActiveBGColor = kOn;
        tab->InactiveBGColor = kOff;
        tab->IsActive = i == 1;
        tabs.push_back(tab);
    }
    // Starting up shows the page of the tab marked active and hides the other two, without the
    // click sound.
    frames.Frame();
    EXPECT_TRUE(pages[1]->ActiveSelf());
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[2]->ActiveSelf());
    EXPECT_EQ(clicks, 0);

    tabs[0]->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FALSE(pages[1]->ActiveSelf());
    EXPECT_EQ(tabs[0]->BG->color, kOn);
    EXPECT_EQ(tabs[1]->BG->color, kOff);
    EXPECT_TRUE(tabs[1]->IsActive);  // clicks do not change the start choice
}

TEST(ToggleTabViaButton_M, ShowsTheButtonOfTheNewStateWithItsSound) {
    FormsContext context;
    testsupport::SteppedRuntime frames;
    bool open = false;
    int clicks = 0, backs = 0;
    // Flips the state and returns the new one. The button goes by this answer, so the hook must
    // report the state after the change and not before it.
    context.hooks.toggleTabMenu = [&] { return open = !open; };
    context.hooks.buttonClick = [&] { ++clicks; };
    context.hooks.buttonBack = [&] { ++backs; };
    auto* button = SceneObject::Create("Toggle")->AddComponent<ToggleTabViaButton_M>(context);
    button->TabClosedButton = SceneObject::Create("Closed");
    button->TabOpenButton = SceneObject::Create("Open");
    button->ToggleTab();
    EXPECT_FALSE(button->TabClosedButton->ActiveSelf());
    EXPECT_TRUE(button->TabOpenButton->ActiveSelf());
    EXPECT_EQ(clicks, 1);
    // The second press closes the menu, so the closed button returns and the back sound plays
    // instead of the click.
    button->ToggleTab();
    EXPECT_TRUE(button->TabClosedButton->ActiveSelf());
    EXPECT_EQ(backs, 1);
}

TEST(SlideShowControlButton, LooksAndInteractableFollowTheFlag) {
    testsupport::SteppedRuntime frames;
    SceneObject* object = SceneObject::Create("Next");
    auto* control = object->AddComponent<SlideShowControlButton>();
    control->Button = object->AddComponent<platform::Button>();
    control->BG = SceneObject::Create("BG", object)->AddComponent<platform::Image>();
    control->Glyph = SceneObject::Create("Glyph", object)->AddComponent<platform::Image>();
    // Only the two colours checked below are set: the background while enabled and the glyph while
    // disabled.
    control->ActiveButtonBackgroundColor = kOn;
    control->InactiveButtonGlyphColor = kOff;
    control->SetEnabled(true);
    EXPECT_EQ(control->BG->color, kOn);
    EXPECT_TRUE(control->Button->Interactable());
    control->SetEnabled(false);
    EXPECT_EQ(control->Glyph->color, kOff);
    EXPECT_FALSE(control->Button->Interactable());
    EXPECT_FALSE(control->IsEnabled());
}

TEST(DisableAfterTime, HidesItsObjectOnlyAfterTheLocalDate) {
    testsupport::SteppedRuntime frames;
    const DisableAfterTime::LocalDateTime date{2026, 12, 24, 18, 0, 0};
    const auto moment = DisableAfterTime::ToTimePoint(date);
    // One second on either side of the date pins the turning point: just before it the object
    // stays, just after it the object goes.
    for (const auto& [offset, stays] :
         {std::pair{std::chrono::seconds(-1), true}, std::pair{std::chrono::seconds(1), false}}) {
        SceneObject* object = SceneObject::Create("Banner");
        // The component asks this function for the time. Each object gets its own fixed moment, so
        // the result does not depend on the day the test runs.
        auto* component = object->AddComponent<DisableAfterTime>([t = moment + offset] { return t; });
        component->disableAfter = date;
        // The object is hidden, or left alone, when this first frame runs, so the date has to be
        // set before it.
        frames.Frame();
        EXPECT_EQ(object->ActiveSelf(), stays);
    }
}

}  // namespace
}  // namespace scrivora
