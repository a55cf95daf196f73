// One-purpose components: the click-outside block, the pointer-outside handler, the
// delayed button and the availability switch.
#include <gtest/gtest.h>

#include "ui/helpers/IDisabledInitialise.h"
#include "ui/helpers/SmallComponents.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

// These components act by themselves once time passes, the pointer moves or they start, so the
// tests set the inputs and count frames. Frame lengths are chosen to fall just before and just
// after each limit. Several of the components switch themselves off or remove themselves when
// done, and that end state is checked as well.
TEST(TransparentRaycastBlock, InterceptsReleasesOutsideTheWhiteListThenRests) {
    testing::KitFixture f;
    bool released = false;
    f.kit.primaryUp = [&] { return released; };
    auto& canvas = f.Canvas();
    auto& allowed = f.ImageAt("allowed", canvas, {0, 0, 100, 100});
    platform::Canvas::ForceUpdateCanvases();

    auto& object = f.Make("block");
    object.SetActive(false);
    auto* block = object.AddComponent<TransparentRaycastBlock>(f.kit);
    block->WhiteList = {&allowed.GetRectTransform()};
    block->TimeUntilActive = 1;
    int intercepts = 0;
    block->InterceptActions.Subscribe([&] { ++intercepts; });
    object.SetActive(true);

    // The release stays on for the rest of the test, so only the elapsed time and the pointer
    // position decide whether the block intercepts.
    released = true;
    f.pointer = platform::Vector2{500, 500};
    f.Frame(0.5);  // the first frame: game time starts
    f.Frame(0.5);  // not active yet
    EXPECT_EQ(intercepts, 0);
    // Passes the one second limit, and the release outside the white list is then taken once.
    // Intercepting starts the wait again, which is why the next frame of 0.1 s adds nothing.
    f.Frame(0.6);
    f.Frame(0.1);
    EXPECT_EQ(intercepts, 1);
    f.Frame(0.1);  // resting again
    EXPECT_EQ(intercepts, 1);
    f.Frame(1.0);
    f.pointer = platform::Vector2{50, 50};  // inside the white list: let through
    f.Frame(0.1);
    f.Frame(0.1);
    EXPECT_EQ(intercepts, 1);

    // An empty white list disables the block for good.
    auto& empty = f.Make("empty");
    empty.SetActive(false);
    auto* none = empty.AddComponent<TransparentRaycastBlock>(f.kit);
    // Waking with no white list is enough to switch the component off; no frame is needed.
    empty.SetActive(true);
    EXPECT_FALSE(none->Enabled());
}

// The panel covers x from 100 up to but not including 200, so 150 is inside and 200 already counts
// as left. TypeOfDisable::Disabled turns off the component only and leaves its object active.
TEST(PointerExitRectHandler, LeavingTheRectangleRunsTheActionsAndSwitchesOff) {
    testing::KitFixture f;
    auto& canvas = f.Canvas();
    auto& tracked = f.ImageAt("panel", canvas, {100, 100, 100, 100});
    platform::Canvas::ForceUpdateCanvases();
    auto& object = f.Make("handler");
    auto* handler = object.AddComponent<PointerExitRectHandler>(f.kit);
    handler->ToTrack = &tracked.GetRectTransform();
    handler->KindOfDisabled = PointerExitRectHandler::TypeOfDisable::Disabled;
    int runs = 0;
    handler->InterceptActions.Subscribe([&] { ++runs; });
    f.pointer = platform::Vector2{150, 150};
    f.Frame();
    EXPECT_EQ(runs, 0);
    f.pointer = platform::Vector2{200, 150};  // the right edge is outside
    f.Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handler->Enabled());
    EXPECT_TRUE(object.ActiveSelf());
}

TEST(DelayedInteractable, UsableAfterTheDelayOnce) {
    testing::KitFixture f;
    auto& object = f.Make("button");
    auto* button = object.AddComponent<platform::Button>();
    // Run before the component is added, so that its delay is measured from a clock that is
    // already going.
    f.Frame();  // game time starts
    object.AddComponent<DelayedInteractable>();
    // The button is locked as soon as the component is added, before its first frame.
    EXPECT_FALSE(button->Interactable());
    f.Frame(0.1);  // starts: waits 0.2 s from here
    f.Frame(0.15);
    EXPECT_FALSE(button->Interactable());
    // 0.15 + 0.06 is 0.21 s since the start, just past the 0.2 s delay.
    f.Frame(0.06);
    EXPECT_TRUE(button->Interactable());
}

TEST(SetUIUnavailable, GroupAndObjectsFollowAvailability) {
    testing::KitFixture f;
    auto& object = f.Make("option");
    auto* group = object.AddComponent<platform::CanvasGroup>();
    auto& overlay = f.Make("overlay");
    auto* unavailable = object.AddComponent<SetUIUnavailable>();
    unavailable->CanvasGroup = group;
    unavailable->DisableObjectsWhenUnavailable = {&overlay};
    // The canvas group and the listed objects are on while the option is unavailable and off while
    // it is available. Going through both values checks that the switch works in both directions.
    for (bool available : {false, true}) {
        unavailable->SetAvailable(available);
        EXPECT_EQ(group->Enabled(), !available);
        EXPECT_EQ(overlay.ActiveSelf(), !available);
    }
}

// Counts its calls, so a test can tell one set-up from a repeated one.
class CountsInitialise final : public platform::Component, public IDisabledInitialise {
public:
    int calls = 0;
    void InitialiseDisabled() override { ++calls; }
};

// The component reaches objects that cannot wake by themselves. It runs once and then removes
// itself but not its object, so the second frame must not raise the count; the null entry is
// skipped.
TEST(InitialiseDisabled, SetsUpComponentsOfInactiveObjectsThenGoes) {
    testing::KitFixture f;
    auto& hidden = f.Make("hidden");
    hidden.SetActive(false);
    auto* target = hidden.AddComponent<CountsInitialise>();
    auto& child = f.Make("child", &hidden);
    auto* notMine = child.AddComponent<CountsInitialise>();
    auto& object = f.Make("init");
    auto* init = object.AddComponent<InitialiseDisabled>();
    init->ToInitialise = {&hidden, nullptr};
    f.Frame();
    f.Frame();
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(notMine->calls, 0);  // children are not visited
    EXPECT_EQ(object.GetComponent<InitialiseDisabled>(), nullptr);
}

}  // namespace
}  // namespace scrivora
