// Drawing input against scripted devices: pen edges by pressure, the order of the touch
// sources, the device that answers release and position, and the screen margin.
#include <gtest/gtest.h>

#include "drawing/input/PlatformInputDevices.h"
#include "drawing/tests/DrawingTestRig.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {
namespace {

using Mode = DrawInput::InputMode;
using platform::Vector2;

// A test writes the scripted device state and then asks the input layer, which remembers the last
// device used and the pressure of the previous frame. That pressure moves on only when the rig
// finishes a frame, so several questions within one frame see the same edge.
struct DrawInputTest : ::testing::Test {
    testing::DrawingRig rig;
    DrawDeviceState& devices = rig.devices.state;
    DrawInput& input = rig.drawing.Input();

    // Pen and pointer get the same pressure because the layer takes the lower of the two. With the
    // pen alone the pressure would count as 0.
    void PenAt(float pressure, Vector2 position = {50, 60}) {
        devices.pen = DrawPen{position, pressure, true};
        devices.pointer = DrawPointerDevice{position, pressure};
    }
};

TEST_F(DrawInputTest, PenEdgesAreSeenOncePerFrameByEveryCaller) {
    PenAt(0.05f);  // exactly the cut-off: a start, but not held
    EXPECT_TRUE(input.PressureStartedThisFrame());
    EXPECT_TRUE(input.PressureStartedThisFrame());  // a second caller in the same frame
    EXPECT_TRUE(input.GetPrimaryDown());
    EXPECT_EQ(input.LastInputMode(), Mode::Pen);
    // A start accepts the cut-off value itself while holding needs more, so a pen resting at
    // exactly 0.05 begins a press without holding it.
    EXPECT_FALSE(input.GetPrimary());
    rig.Frame();  // the start pressure is recorded at the end of the frame
    EXPECT_FLOAT_EQ(input.LastFramePressure(), 0.05f);
}

TEST_F(DrawInputTest, AHeldPenStartsOnceAndEndsOnce) {
    // An edge compares this frame with the previous one: going from 0 to 0.5 starts, 0.5 to 0.7
    // merely holds, and 0.7 to 0 ends. The last row shows that the end is not reported a second
    // time.
    const struct {
        float pressure;
        bool started, held, ended;
    } frames[] = {
        {0.0f, false, false, false}, {0.5f, true, true, false},   {0.7f, false, true, false},
        {0.0f, false, false, true},  {0.0f, false, false, false},
    };
    int frame = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(frame++);
        PenAt(f.pressure);
        EXPECT_EQ(input.PressureStartedThisFrame(), f.started);
        // Asking again must not use up the edge, since several callers may ask in one frame.
        EXPECT_EQ(input.PressureStartedThisFrame(), f.started);
        EXPECT_EQ(input.GetPrimary(), f.held);
        EXPECT_EQ(input.PressureEndedThisFrame(), f.ended);
        EXPECT_EQ(input.PressureEndedThisFrame(), f.ended);
        // This makes the current pressure the previous one. Without it the third row would still
        // be compared with 0 and would start a second time.
        rig.Frame();
    }
}

TEST_F(DrawInputTest, AnyPressureIsTheLowerOfPointerAndPen) {
    EXPECT_EQ(input.GetAnyPressure(), 0);
    devices.pointer = DrawPointerDevice{{1, 1}, 0.8f};
    EXPECT_EQ(input.GetAnyPressure(), 0) << "no pen counts 0";
    devices.pen = DrawPen{{1, 1}, 0.3f, true};
    EXPECT_FLOAT_EQ(input.GetAnyPressure(), 0.3f);
    // The pen still reports 0.3, but the lower value wins, so a pen that is no longer the current
    // pointer cannot draw.
    devices.pointer->pressure = 0;  // the mouse moved last
    EXPECT_EQ(input.GetAnyPressure(), 0);
}

TEST_F(DrawInputTest, TouchSourcesAreAskedInOrder) {
    // A touch that began also counts as active, and a cancelled one counts as ended. In the case
    // with two sources the enhanced touch is only moving, so the start is found in the classic
    // list behind it.
    const struct {
        const char* name;
        bool enhanced;
        std::vector<DrawTouch> enhancedTouches, classic;
        std::optional<DrawTouch> screen;
        bool start, active, end;
    } cases[] = {
        {"nothing", false, {}, {}, std::nullopt, false, false, false},
        {"classic began", false, {}, {{{1, 1}, DrawTouchPhase::Began}}, std::nullopt, true, true, false},
        {"classic stationary", false, {}, {{{1, 1}, DrawTouchPhase::Stationary}}, std::nullopt, false, true, false},
        {"classic cancelled", false, {}, {{{1, 1}, DrawTouchPhase::Cancelled}}, std::nullopt, false, false, true},
        {"enhanced disabled", false, {{{1, 1}, DrawTouchPhase::Began}}, {}, std::nullopt, false, false, false},
        {"enhanced ended", true, {{{1, 1}, DrawTouchPhase::Ended}}, {}, std::nullopt, false, false, true},
        {"later source answers",
         true,
         {{{1, 1}, DrawTouchPhase::Moved}},
         {{{1, 1}, DrawTouchPhase::Began}},
         std::nullopt,
         true,
         true,
         false},
        {"screen idle counts as ended", false, {}, {}, DrawTouch{{0, 0}, DrawTouchPhase::None}, false, false, true},
        {"screen moved", false, {}, {}, DrawTouch{{3, 3}, DrawTouchPhase::Moved}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The devices are cleared for each case but no frame passes in between. The touch answers
        // therefore have to come from the current phases, not from a remembered state.
        devices = {};
        devices.enhancedTouchEnabled = c.enhanced;
        devices.enhancedTouches = c.enhancedTouches;
        devices.classicTouches = c.classic;
        devices.touchScreenPrimary = c.screen;
        EXPECT_EQ(input.TouchStartedThisFrame(), c.start);
        EXPECT_EQ(input.TouchActive(), c.active);
        EXPECT_EQ(input.TouchEndedThisFrame(), c.end);
    }
}

TEST_F(DrawInputTest, IdleTouchScreenReleasesEveryFrameInTouchMode) {
    devices.touchScreenPrimary = DrawTouch{{0, 0}, DrawTouchPhase::None};
    // Release is answered by the last device used, so the mode has to be touch before the idle
    // screen can report anything.
    input.UpdateCurrentInputMode(Mode::Touch);
    for (int i = 0; i < 3; ++i) {
        // No touch ever began here, yet the release repeats in each frame. Code that reacts to it
        // must cope with a release that has no press before it.
        EXPECT_TRUE(input.GetPrimaryUp());
        rig.Frame();
    }
}

TEST_F(DrawInputTest, MouseAfterTouchTakesOverRelease) {
    devices.classicTouches = {{{5, 5}, DrawTouchPhase::Began}};
    EXPECT_TRUE(input.GetPrimaryDown());
    EXPECT_EQ(input.LastInputMode(), Mode::Touch);
    devices.classicTouches = {{{5, 5}, DrawTouchPhase::Ended}};
    // The touch ends in the same frame in which the mouse button goes down. The press wins and
    // makes the mouse the current device.
    devices.mouse = DrawMouse{{7, 7}, true, true, false, false};
    EXPECT_TRUE(input.GetPrimaryDown());
    EXPECT_EQ(input.LastInputMode(), Mode::Mouse);
    devices.classicTouches.clear();
    devices.mouse = DrawMouse{{7, 7}, false, false, true, false};
    EXPECT_TRUE(input.GetPrimaryUp());
    devices.mouse->leftUp = false;
    devices.classicTouches = {{{5, 5}, DrawTouchPhase::Ended}};
    // The mouse has no release to report and the mode is still mouse, so the touch list is not
    // consulted.
    EXPECT_FALSE(input.GetPrimaryUp()) << "the ended touch no longer answers";
}

TEST_F(DrawInputTest, SecondaryIsTheRightMouseButton) {
    input.UpdateCurrentInputMode(Mode::Pen);
    // Without a mouse there is no secondary button, whatever the current mode is.
    EXPECT_FALSE(input.GetSecondaryDown());
    devices.mouse = DrawMouse{{1, 1}, false, false, false, true};
    EXPECT_TRUE(input.GetSecondaryDown());
    // A right click changes the current device as well, so later questions about release and
    // position go to the mouse.
    EXPECT_EQ(input.LastInputMode(), Mode::Mouse);
}

TEST_F(DrawInputTest, PositionFollowsTheLastDevice) {
    Vector2 p;
    // With no device at all the call reports failure and sets the position to zero.
    EXPECT_FALSE(input.PointerPositionScreen(p));
    EXPECT_EQ(p, (Vector2{0, 0}));

    devices.mouse = DrawMouse{{30, 40}};
    EXPECT_TRUE(input.PointerPositionScreen(p));
    EXPECT_EQ(p, (Vector2{30, 40}));

    // A pen out of range falls back to the current pointer.
    input.UpdateCurrentInputMode(Mode::Pen);
    devices.pen = DrawPen{{90, 90}, 0, false};
    devices.pointer = DrawPointerDevice{{35, 45}, 0};
    EXPECT_TRUE(input.PointerPositionScreen(p));
    EXPECT_EQ(p, (Vector2{35, 45}));
    // In range again, the pen answers for itself, although the pointer still reports another
    // place.
    devices.pen->inRange = true;
    EXPECT_TRUE(input.PointerPositionScreen(p));
    EXPECT_EQ(p, (Vector2{90, 90}));

    input.UpdateCurrentInputMode(Mode::Touch);
    // Mouse, pen and pointer are still present with other positions, so this shows that the mode
    // picks the source.
    devices.classicTouches = {{{11, 12}, DrawTouchPhase::Moved}};
    EXPECT_TRUE(input.PointerPositionScreen(p));
    EXPECT_EQ(p, (Vector2{11, 12}));
}

TEST_F(DrawInputTest, MouseOnScreenKeepsAOnePixelMargin) {
    platform::ScreenSettings::Main().SetSizePixels({200, 100});
    // On a screen 200 wide, x is accepted from 1 to 198, both included, so the first and the last
    // pixel column are outside. The same holds upwards, where 98 is the last accepted value of
    // 100.
    const struct {
        Vector2 at;
        bool onScreen;
    } cases[] = {{{0, 50}, false},  {{1, 50}, true},   {{198, 50}, true}, {{199, 50}, false},
                 {{100, 0}, false}, {{100, 98}, true}, {{100, 99}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x * 1000 + c.at.y);
        devices.mouse = DrawMouse{c.at};
        EXPECT_EQ(rig.drawing.Helpers().IsMouseOnScreen(), c.onScreen);
    }
    devices.mouse.reset();
    EXPECT_FALSE(rig.drawing.Helpers().IsMouseOnScreen());
}

// The same layer over the platform's input model, driven by its scripted source.
TEST_F(DrawInputTest, PlatformDevicesFeedTheSameRules) {
    platform::Input model;
    // The adapter reads from the model, so the model has to be updated before each set of
    // questions.
    PlatformInputDevices platformDevices(model);
    // This input layer is separate from the rig's own but uses the same frame hooks, so finishing
    // a rig frame records its pressure too.
    DrawInput onPlatform(platformDevices, rig.frameHooks);
    platform::ScriptedInputSource script;
    // Each call to NextFrame closes one scripted frame: a pen press, the pen lifted to zero
    // pressure, then a mouse press.
    script.Pen({20, 30}, 0.4f, true, true).NextFrame();
    script.Pen({21, 31}, 0.0f, true, false).NextFrame();
    script.MoveMouse({5, 6}).PressMouse().NextFrame();

    model.Update(script);
    EXPECT_TRUE(onPlatform.GetPrimaryDown());
    EXPECT_EQ(onPlatform.LastInputMode(), Mode::Pen);
    rig.Frame();
    model.Update(script);
    // The pressure went from 0.4 to 0 between the two updates, which is a release. The frame
    // finished in between is what stored the 0.4.
    EXPECT_TRUE(onPlatform.GetPrimaryUp());
    rig.Frame();
    model.Update(script);
    // The pen is still at zero, so the press below can come only from the mouse.
    EXPECT_FALSE(onPlatform.PressureStartedThisFrame());
    EXPECT_TRUE(onPlatform.GetPrimaryDown());
    EXPECT_EQ(onPlatform.LastInputMode(), Mode::Mouse);
}

}  // namespace
}  // namespace scrivora
