// Hover effects: the entered state from pointer events, the timed fades, switching an
// effect off, and the exclusive hover helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "ui/hover/HoverHelper.h"
#include "ui/hover/OnHover.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using platform::Color;

// Hover components are driven by calling their pointer handlers directly and stepping frames of
// known length, so that each colour on the way can be worked out by hand. This subclass writes
// down the enter and exit hooks of the base state machine, which the fading effects build on. The
// effect tests then read the target image after each step, and the helper test checks the order in
// which a group's members are entered and left.
class CountingHover final : public OnHover {
public:
    std::string log;
    void MouseEnter() override { log += "E"; }
    void MouseExit() override { log += "X"; }
};

// Down counts as an enter and up as an exit. Entering is folded: in "ed" the second enter is
// dropped. Leaving is not: "xx" logs two exits, and "ud" logs an exit although nothing was entered
// before.
TEST(OnHover, PointerEventsFoldIntoOneEnteredState) {
    testing::KitFixture f;
    auto* hover = f.Make("h").AddComponent<CountingHover>();
    platform::PointerEventData e;
    struct Case {
        const char* steps;  // e enter, d down, u up, x exit
        const char* log;
    };
    for (const Case& c : {Case{"ed", "E"}, Case{"edu", "EX"}, Case{"eue", "EXE"}, Case{"xx", "XX"}, Case{"ud", "XE"},
                          Case{"exd", "EXE"}}) {
        hover->log.clear();
        // The cases share one component, so the state left by the previous one must be reset; the
        // second clear drops whatever the reset itself logs.
        hover->ResetAsExit();
        hover->log.clear();
        for (const char* s = c.steps; *s != '\0'; ++s) {
            if (*s == 'e') hover->OnPointerEnter(e);
            if (*s == 'd') hover->OnPointerDown(e);
            if (*s == 'u') hover->OnPointerUp(e);
            if (*s == 'x') hover->OnPointerExit(e);
        }
        EXPECT_EQ(hover->log, c.log) << c.steps;
    }
}

// Sets up a fade from alpha 1 to 0.5 over 0.1 s. The expected alpha at a progress p in seconds is
// therefore 1 - 0.5 * p / 0.1.
struct AlphaRig : testing::KitFixture {
    platform::Image* image = &ImageAt("target", Make("root"), {0, 0, 10, 10});
    OnHoverAlphaEffect* effect = nullptr;
    platform::PointerEventData e;
    AlphaRig() {
        auto& object = Make("hover");
        effect = object.AddComponent<OnHoverAlphaEffect>(kit);
        effect->Target = image;
        effect->HoverAlpha = 0.5f;
        effect->TransitionDuration = 0.1f;
    }
};

TEST(OnHoverAlphaEffect, FadesInAndOutOverTheTransition) {
    AlphaRig rig;
    // No frame has run yet, so the delta of this first step is 0 and alphas[0] is the look at zero
    // progress. The entries after it belong to one frame each.
    rig.effect->OnPointerEnter(rig.e);  // first step runs at once with this frame's delta
    std::vector<float> alphas{rig.image->color.a};
    for (int i = 0; i < 4; ++i) {
        rig.Frame(0.025);
        alphas.push_back(rig.image->color.a);
    }
    // Progress 0, 0.025, ... reaches the full look (0.5) at 0.1 s and stays there.
    EXPECT_FLOAT_EQ(alphas[1], 1 - 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(alphas[4], 0.5f);
    rig.Frame(0.025);
    EXPECT_FLOAT_EQ(rig.image->color.a, 0.5f);

    // Leaving steps at once with the last frame's delta of 0.025, so 0.075 of 0.1 is left and
    // alpha is 0.625. The next frame leaves 0.025, alpha 0.875; the one after would go below zero
    // and is held at the resting look.
    rig.effect->OnPointerExit(rig.e);  // first step at once: 0.1 - 0.025 left
    EXPECT_NEAR(rig.image->color.a, 1 - 0.5f * 0.75f, 1e-5);
    rig.Frame(0.05);
    EXPECT_NEAR(rig.image->color.a, 1 - 0.5f * 0.25f, 1e-5);
    rig.Frame(0.05);
    rig.Frame(0.05);
    EXPECT_FLOAT_EQ(rig.image->color.a, 1.0f);
}

// Fading out does not resume from where the fade in stood. It starts at the full 0.1, takes off
// the last delta of 0.05 and gives alpha 0.75; resuming from halfway would already be close to 1.
TEST(OnHoverAlphaEffect, LeavingHalfwayJumpsToFullThenTakesTheWholeFade) {
    AlphaRig rig;
    rig.Frame(0.01);
    rig.effect->OnPointerEnter(rig.e);
    rig.Frame(0.05);
    rig.effect->OnPointerExit(rig.e);  // fade-out starts at full progress, first step now
    EXPECT_NEAR(rig.image->color.a, 1 - 0.5f * (0.1f - 0.05f) / 0.1f, 1e-5);
}

TEST(OnHoverAlphaEffect, PausedGameFadesOnRealTime) {
    AlphaRig rig;
    bool paused = true;
    rig.kit.gamePaused = [&] { return paused; };
    // Time scale 0 stops game time, so the fade can only finish within these two frames of 0.05 s
    // if it counts real time while paused.
    rig.runtime.SetTimeScale(0);
    rig.Frame(0.01);
    rig.effect->OnPointerEnter(rig.e);
    rig.Frame(0.05);
    rig.Frame(0.05);
    EXPECT_FLOAT_EQ(rig.image->color.a, 0.5f);

    // Not paused: game time stands still at time scale 0, and so does the fade.
    paused = false;
    rig.effect->OnPointerExit(rig.e);
    // Read after the exit, so the step taken at once by OnPointerExit is already included and only
    // the following frame is judged.
    const float start = rig.image->color.a;
    rig.Frame(0.05);
    EXPECT_FLOAT_EQ(rig.image->color.a, start);
}

TEST(OnHoverAlphaEffect, DisablingAHoveredElementRestsAtOnceAndZeroDurationNeverApplies) {
    AlphaRig rig;
    rig.effect->OnPointerEnter(rig.e);
    rig.Frame(0.2);
    ASSERT_FLOAT_EQ(rig.image->color.a, 0.5f);
    // Disabling while hovered skips the fade out: the resting look is back without another frame,
    // and the entered state is cleared too, so a later enable starts fresh.
    rig.effect->SetEnabled(false);
    EXPECT_FLOAT_EQ(rig.image->color.a, 1.0f);
    EXPECT_FALSE(rig.effect->Entered());

    rig.effect->SetEnabled(true);
    // With a duration of 0 the hover look is not applied at all, rather than applied at once.
    rig.effect->TransitionDuration = 0;
    rig.effect->OnPointerEnter(rig.e);
    rig.Frame(0.2);
    EXPECT_FLOAT_EQ(rig.image->color.a, 1.0f);
}

TEST(MultipleOnHoverTints, SwitchedOffShowsTheDisabledColourAndDoesNotFade) {
    testing::KitFixture f;
    auto& root = f.Make("root");
    auto* image = &f.ImageAt("img", root, {0, 0, 5, 5});
    auto& object = f.Make("tint");
    // Inactive while the fields are filled in, because the origin colour is painted when the
    // component wakes and needs the targets by then.
    object.SetActive(false);
    auto* tints = object.AddComponent<MultipleOnHoverTints>(f.kit);
    tints->Targets = {image, nullptr};
    tints->Origin = {1, 0, 0, 1};
    tints->Target = {0, 0, 1, 1};
    tints->Disabled = {0.5f, 0.5f, 0.5f, 1};
    tints->UseDisabledColor = true;
    object.SetActive(true);  // created: the origin colour is set on its targets
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));

    platform::PointerEventData e;
    tints->OnPointerEnter(e);
    f.Frame(0.05);
    // Blue runs from 0 to 1 and is halfway after 0.05 s.
    EXPECT_NEAR(image->color.b, 0.5f, 1e-5);
    // Switching the effect off in mid fade shows the disabled colour at once. The running fade
    // must not paint over it, and later pointer events must not start a new one.
    tints->SetEffectActive(false);
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    tints->OnPointerExit(e);
    tints->OnPointerEnter(e);
    f.Frame(0.05);
    EXPECT_EQ(image->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

// Here each target brings its own pair of colours. With ResetOnDisable off, disabling after a
// completed fade leaves the hover colour in place; the entry with a null image is skipped.
TEST(MultipleOnHoverMultiTints, KeepsItsLookOnDisableWithoutReset) {
    testing::KitFixture f;
    auto& root = f.Make("root");
    auto* image = &f.ImageAt("img", root, {0, 0, 5, 5});
    auto* multi = f.Make("multi").AddComponent<MultipleOnHoverMultiTints>(f.kit);
    multi->ResetOnDisable = false;
    multi->Targets = {{image, {0, 0, 0, 1}, {1, 1, 1, 1}}, {nullptr, {}, {}}};
    platform::PointerEventData e;
    multi->OnPointerEnter(e);
    f.Frame(0.2);
    multi->SetEnabled(false);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

TEST(HoverHelper, EnteringOneLeavesTheOthersOfItsGroupAndDropsDestroyedOnes) {
    testing::KitFixture f;
    auto& group = f.Make("group");
    group.AddComponent<HoverHelperManager>();
    std::string log;
    std::vector<HoverHelper*> helpers;
    for (const char* name : {"a", "b", "c"}) {
        auto* helper = f.Make(name, &group).AddComponent<HoverHelper>();
        // The name is captured by value because the loop variable is gone by the time the callback
        // runs.
        helper->ActionsOnEnter.Subscribe([&log, name] { log += std::string(name) + "+"; });
        helper->ActionsOnExit.Subscribe([&log, name] { log += std::string(name) + "-"; });
        helpers.push_back(helper);
    }
    auto& shown = f.Make("shown");
    shown.SetActive(false);
    helpers[1]->Activates = {&shown};
    f.Frame();  // helpers start and register
    helpers[0]->HoverEnter();
    log.clear();
    helpers[1]->HoverEnter();
    // The entered helper runs its own actions first, then the others leave in the order they
    // registered. c gets an exit although it was not entered.
    EXPECT_EQ(log, "b+a-c-");
    EXPECT_TRUE(shown.ActiveSelf());

    // A destroyed helper drops out of the group, so the next enter must not reach it. Leaving b
    // also hides the object that b had shown.
    platform::SceneObject::DestroyImmediate(&helpers[2]->Object());
    log.clear();
    helpers[0]->HoverEnter();
    EXPECT_EQ(log, "a+b-");
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_EQ(group.GetComponent<HoverHelperManager>()->ChildCount(), 2u);
}

}  // namespace
}  // namespace scrivora
