// The wait for several steps, the layout shuffle, the start-state switch and the
// developer diagnostics.
#include <gtest/gtest.h>

#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/helpers/DiagnosticComponents.h"
#include "ui/helpers/SmallComponents.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

// Checks the waiting helper, the layout shuffle, the start-state switch and the logging components
// on small scenes. The bare component here exists only to start timed steps on. Time moves only
// through Frame, so the waits are exact, and the log texts are compared by prefix or fragment.
class Host final : public platform::Component {};

platform::TimedStep WaitFor(double seconds) { co_await platform::WaitSeconds(seconds); }

TEST(WaitForAll, ResumesOnlyAfterTheLastStepEnded) {
    testing::KitFixture f;
    f.Frame();
    auto* host = f.Make("host").AddComponent<Host>();
    // An empty set has nothing to wait for and is finished at once.
    WaitForAll none({});
    EXPECT_FALSE(none.KeepWaiting());

    WaitForAll all({host->StartStep(WaitFor(0.1)), host->StartStep(WaitFor(0.3))});
    EXPECT_TRUE(all.KeepWaiting());
    // At 0.2 s the first step has ended, but the 0.3 s one still holds the wait. The next frame
    // brings the total to 0.4 s.
    f.Frame(0.2);
    EXPECT_TRUE(all.KeepWaiting());
    f.Frame(0.2);
    f.Frame(0.01);
    EXPECT_FALSE(all.KeepWaiting());
}

TEST(ReverseArrangementShuffler, ReversesAboveOneHalf) {
    // The comparison is strict: exactly 0.5 keeps the order and 0.51 reverses it.
    for (const auto& [value, reversed] : {std::pair{0.5f, false}, std::pair{0.51f, true}}) {
        testing::KitFixture f;
        auto& object = f.Make("list");
        auto* group = object.AddComponent<platform::VerticalLayoutGroup>();
        // The random source is passed in as a function, which makes the outcome fixed. The value
        // is copied into the lambda because a structured binding can't be captured directly before
        // C++20.
        object.AddComponent<ReverseArrangementShuffler>([v = value] { return v; })->layoutGroup = group;
        f.Frame();
        EXPECT_EQ(group->Get().reverseArrangement, reversed) << value;
    }
}

TEST(SetObjectStateOnPlay, BothFlagsFalseDeactivatesAtLoad) {
    testing::KitFixture f;
    auto& object = f.Make("thing");
    object.SetActive(false);
    auto* state = object.AddComponent<SetObjectStateOnPlay>();
    state->StateInPlayer = false;
    state->StateInEditor = false;
    // The flags are set while the object is off, so this activation is the one that reads them and
    // turns the object off again.
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(FindRaycastTargetsHere, LogsTheHitsAtItsPosition) {
    testing::KitFixture f;
    auto& canvas = f.Canvas();
    auto& image = f.ImageAt("panel", canvas, {0, 0, 100, 100});
    platform::Canvas::ForceUpdateCanvases();
    auto* here = image.Object().AddComponent<FindRaycastTargetsHere>();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // What follows the 1 is left open.
    EXPECT_EQ(here->LogAllRaycastable().rfind("Raycasttargets at pos: 1", 0), 0u);
}

TEST(RectBoundaryLogger, NamesTheObjectItsCornersAndItsRect) {
    testing::KitFixture f;
    auto& canvas = f.Canvas();
    auto& image = f.ImageAt("panel", canvas, {0, 0, 100, 50});
    platform::Canvas::ForceUpdateCanvases();
    const std::string line = image.Object().AddComponent<RectBoundaryLogger>()->LogBoundaries();
    EXPECT_EQ(line.rfind("panel corners: (", 0), 0u) << line;
    EXPECT_NE(line.find("w 100.000000, h 50.000000"), std::string::npos) << line;
}

}  // namespace
}  // namespace scrivora
