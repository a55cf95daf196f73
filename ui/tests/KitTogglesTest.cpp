// The click gate, on/off toggles with their effects and groups, and the two-option switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/helpers/Debounce.h"
#include "ui/hover/OnHover.h"
#include "ui/tests/KitFixture.h"
#include "ui/toggles/TCEffects.h"
#include "ui/toggles/ToggleClick.h"
#include "ui/toggles/TwoOptionToggle.h"

namespace scrivora {
namespace {

// A gate lets a call through when its interval has passed since the last accepted call, and
// toggles use one to ignore clicks that come too fast. A toggle that changes passes its state to
// its target objects and effects, and through its manager to the others in the group. The tests
// set the clock by hand and use recording effects, which show repeated notifications that the
// final state alone would hide. The two-option switch is checked through its state, its looks and
// a count of its change events.
TEST(Debounce, AClockSetBackAnHourDoesNotBlock) {
    double now = 7200;
    Debounce gate(100, [&] { return now; });
    EXPECT_TRUE(gate.CheckAllowed());
    // The last accepted call now lies an hour in the future. Waiting for 7200.1 would block for
    // that hour, so a clock that runs backwards lets the call through and the interval starts
    // again from 3600.
    now -= 3600;
    EXPECT_TRUE(gate.CheckAllowed());
    // 50 ms after the call accepted at 3600 is too early; another 50 ms completes the interval of
    // 100.
    now += 0.05;
    EXPECT_FALSE(gate.CheckAllowed());
    now += 0.05;
    EXPECT_TRUE(gate.CheckAllowed());
}

// The interval counts from the last accepted call. The refusal at 50 does not delay the call at
// 100, 199.9 is still 0.1 ms short, and exactly 200 is enough.
TEST(Debounce, RefusedCallsDoNotRestartTheInterval) {
    double now = 0;
    Debounce gate(100, [&] { return now; });
    struct Step {
        double ms;
        bool allowed;
    };
    for (const Step& s :
         {Step{0, true}, Step{50, false}, Step{100, true}, Step{150, false}, Step{199.9, false}, Step{200, true}}) {
        // The clock is read in seconds while the interval is given in milliseconds.
        now = s.ms / 1000.0;
        EXPECT_EQ(gate.CheckAllowed(), s.allowed) << s.ms;
    }
}

// Records what a toggle tells its effects.
class RecordingEffect final : public TCEffect {
public:
    std::vector<bool> told;
    void Toggle(bool active) override { told.push_back(active); }
};

// Builds toggles under a common parent, with the effect, the target page and the toggle itself
// stored under the same index in order of creation. group is declared before manager because
// members are initialised in that order and manager is added to group.
struct ToggleRig : testing::KitFixture {
    platform::SceneObject& group = Make("group");
    OnlyOneToggleClickManager* manager = group.AddComponent<OnlyOneToggleClickManager>();
    std::vector<ToggleClick*> toggles;
    std::vector<RecordingEffect*> effects;
    std::vector<platform::SceneObject*> targets;

    ToggleClick& Add(const std::string& name, bool inGroup = true) {
        auto& object = Make(name, &group);
        object.SetActive(false);
        auto* effect = object.AddComponent<RecordingEffect>();
        auto* toggle = object.AddComponent<ToggleClick>(kit);
        auto& target = Make(name + "-page");
        target.SetActive(false);
        toggle->Target = {&target};
        if (inGroup) toggle->Manager = manager;
        object.SetActive(true);  // wakes: registers, collects effects, makes its gate
        toggles.push_back(toggle);
        effects.push_back(effect);
        targets.push_back(&target);
        return *toggle;
    }
};

TEST(ToggleClick, ClicksCloserThanTheDebounceAreIgnored) {
    ToggleRig rig;
    auto& t = rig.Add("t", false);
    struct Step {
        double advance;
        bool toggled;
    };
    // 50 ms after an accepted click: ignored; 150 ms: taken.
    for (const Step& s : {Step{0, true}, Step{0.05, true}, Step{0.1, false}, Step{0.15, true}}) {
        rig.clock->Advance(s.advance);
        t.Toggle();
        EXPECT_EQ(t.Toggled, s.toggled) << s.advance;
        EXPECT_EQ(rig.targets[0]->ActiveSelf(), s.toggled);
    }
    // Four clicks but three entries, because an ignored click does not reach the effects.
    EXPECT_EQ(rig.effects[0]->told, (std::vector<bool>{true, false, true}));
}

TEST(ToggleClick, GatedOnTheMonotonicClockNotTheWallClock) {
    // The gate reads the runtime's monotonic clock: a wall clock set back an hour does
    // not reach it, so the next click after the interval is taken.
    ToggleRig rig;
    auto& t = rig.Add("t", false);
    rig.clock->Advance(3600);
    t.Toggle();
    rig.clock->Advance(0.15);
    t.Toggle();
    EXPECT_FALSE(t.Toggled);
    EXPECT_EQ(rig.effects[0]->told.size(), 2u);
}

// Turning one on tells each of the others to go off, even those that are off already, so an effect
// may hear false several times in a row. Turning one off tells nobody else, so a group can end up
// with none on.
TEST(ToggleClick, AGroupKeepsOneOn) {
    ToggleRig rig;
    auto& a = rig.Add("a");
    auto& b = rig.Add("b");
    auto& c = rig.Add("c");
    EXPECT_EQ(rig.manager->Count(), 3u);
    a.ForceToggleOn();
    b.Toggle();  // on by a click: A and C off (C re-applied off although already off)
    EXPECT_TRUE(b.Toggled);
    EXPECT_FALSE(a.Toggled);
    EXPECT_FALSE(rig.targets[0]->ActiveSelf());
    EXPECT_TRUE(rig.targets[1]->ActiveSelf());
    EXPECT_EQ(rig.effects[0]->told, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.effects[2]->told, (std::vector<bool>{false, false}));  // by A's force, then B

    // b's own gate took a click just before, so its interval has to pass before the next one
    // counts.
    rig.clock->Advance(0.2);
    b.Toggle();  // off by a click: nobody else is told
    EXPECT_EQ(rig.effects[0]->told.size(), 2u);
    EXPECT_EQ(rig.effects[2]->told.size(), 2u);

    // Forcing an already-on toggle still turns the others off and re-applies its effects.
    c.ForceToggleOn();
    // Forcing is not held back by the gate: both calls run at the same clock time and both take
    // effect. That brings a's record to four entries: on, off by b, and off twice by c.
    c.ForceToggleOn();
    EXPECT_EQ(rig.effects[2]->told, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(rig.effects[0]->told.size(), 4u);

    // A destroyed toggle leaves its manager, so the group does not go on telling a dead component.
    platform::SceneObject::DestroyImmediate(&a.Object());
    EXPECT_EQ(rig.manager->Count(), 2u);
}

TEST(TCEffects, EachEffectFollowsTheToggle) {
    testing::KitFixture f;
    auto& canvasObject = f.Make("canvas");
    auto* canvas = canvasObject.AddComponent<platform::Canvas>();
    auto& object = f.Make("fx");
    auto* order = object.AddComponent<TCCanvasOrder>();
    order->TargetCanvas = canvas;
    order->ActiveOrder = 7;
    order->InactiveOrder = 2;
    auto* sorting = object.AddComponent<TCCanvasOverrideSorting>();
    sorting->TargetCanvas = canvas;
    // Reverses this effect: override sorting is on while the toggle is off.
    sorting->SortingOnWhenToggled = false;
    auto& on = f.Make("on");
    auto& off = f.Make("off");
    auto* objects = object.AddComponent<TCSceneObject>();
    objects->GOsActiveWhenToggled = {&on, nullptr};
    objects->GOsInactiveWhenToggled = {&off};
    for (bool active : {true, false}) {
        // The effects are collected through their common base, as their concrete types do not
        // matter to the caller. Going on and then off checks that each one also undoes its change.
        for (auto* effect : object.GetComponents<TCEffect>()) effect->Toggle(active);
        EXPECT_EQ(canvas->SortingOrder(), active ? 7 : 2);
        EXPECT_EQ(canvas->OverrideSorting(), !active);
        EXPECT_EQ(on.ActiveSelf(), active);
        EXPECT_EQ(off.ActiveSelf(), !active);
    }
}

// Wires up both halves of the switch and counts OnValueChanged, so a test can tell a silent change
// from an announced one.
struct TwoOptionRig : testing::KitFixture {
    platform::SceneObject& root = Make("switch");
    TwoOptionToggle* toggle = root.AddComponent<TwoOptionToggle>(kit);
    int changes = 0;
    TwoOptionRig() {
        toggle->B1 = Make("b1", &root).AddComponent<platform::Button>();
        toggle->B2 = Make("b2", &root).AddComponent<platform::Button>();
        toggle->Opt1BG = &ImageAt("bg1", root, {0, 0, 10, 10});
        toggle->Opt2BG = &ImageAt("bg2", root, {10, 0, 10, 10});
        toggle->SelectedBG = {0, 1, 0, 1};
        toggle->NotSelectedBG = {0.2f, 0.2f, 0.2f, 1};
        toggle->Opt1Text = Make("t1", &root).AddComponent<platform::Label>();
        toggle->Opt2Text = Make("t2", &root).AddComponent<platform::Label>();
        toggle->Opt1Text->SetText("Locked");
        toggle->Opt2Text->SetText("Open");
        toggle->ReadOnlyText = Make("ro", &root).AddComponent<platform::Label>();
        toggle->OnValueChanged.Subscribe([this] { ++changes; });
    }
};

TEST(TwoOptionToggle, ChoosingAnOptionAndItsNotifications) {
    TwoOptionRig rig;
    auto* t = rig.toggle;
    t->DeselectBoth();  // already none: nothing
    EXPECT_EQ(rig.changes, 0);

    // Passing false changes the state and the looks without raising the event. The chosen half's
    // button is disabled and the other stays enabled, while the read-only label copies the chosen
    // option's text.
    t->SetOpt2(false);
    EXPECT_EQ(t->State, TwoOptionToggleState::Opt2);
    EXPECT_EQ(rig.changes, 0);
    EXPECT_EQ(t->Opt2BG->color, t->SelectedBG);
    EXPECT_EQ(t->Opt1BG->color, t->NotSelectedBG);
    EXPECT_FALSE(t->B2->Enabled());
    EXPECT_TRUE(t->B1->Enabled());
    EXPECT_EQ(t->ReadOnlyText->Text(), "Open");

    t->Click2();  // the chosen half: nothing
    EXPECT_EQ(rig.changes, 0);
    t->Click1();
    EXPECT_EQ(t->State, TwoOptionToggleState::Opt1);
    EXPECT_EQ(rig.changes, 1);
    t->Set(TwoOptionToggleState::Opt2);
    EXPECT_EQ(rig.changes, 2);
    // Set ignores None and keeps Opt2. The DeselectBoth below raises an event, which it does not
    // do when nothing is chosen.
    t->Set(TwoOptionToggleState::None);
    EXPECT_EQ(rig.changes, 2);

    t->DeselectBoth();
    EXPECT_EQ(t->State, TwoOptionToggleState::None);
    EXPECT_EQ(rig.changes, 3);
    EXPECT_TRUE(t->B1->Enabled() && t->B2->Enabled());
    EXPECT_EQ(t->ReadOnlyText->Text(), "");

    t->SetInteractable(false);
    EXPECT_FALSE(t->Interactable());
    // The switch counts as interactable as soon as one of its halves is, so enabling B2 alone is
    // enough.
    t->B2->SetInteractable(true);
    EXPECT_TRUE(t->Interactable());
}

}  // namespace
}  // namespace scrivora

namespace scrivora {
namespace {

// When toggled on, the tint rests at B and hovers to A; when off, it is the other way round. The
// effect only rewrites the two colours of the hover component it points to, so it can sit on a
// different object.
TEST(TCHoverTint, SwapsTheRestAndHoverColours) {
    testing::KitFixture f;
    auto* tints = f.Make("hover").AddComponent<MultipleOnHoverTints>(f.kit);
    auto* effect = f.Make("fx").AddComponent<TCHoverTint>();
    effect->A = {1, 0, 0, 1};
    effect->B = {0, 0, 1, 1};
    effect->Target = tints;
    effect->Toggle(true);
    EXPECT_EQ(tints->Origin, effect->B);
    EXPECT_EQ(tints->Target, effect->A);
    effect->Toggle(false);
    EXPECT_EQ(tints->Origin, effect->A);
    EXPECT_EQ(tints->Target, effect->B);
}

}  // namespace
}  // namespace scrivora
