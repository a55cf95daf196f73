// Two clients in one process: each drawing context keeps its own counter, current
// canvas, aspect-area cache, input mode, pen pressure and preference store.
#include <gtest/gtest.h>

#include "core/persistence/SharedSettings.h"
#include "drawing/tests/DrawingTestRig.h"

namespace scrivora {
namespace {

// Client `a` is changed in every way first, then `b` must still show its defaults.
TEST(DrawingContextTest, TwoClientsShareNothing) {
    testing::DrawingRig a;
    testing::DrawingRig b;
    testing::TestCanvas canvas(a.runtime, -9, 9, -5.15f, 5.15f);

    a.drawing.StrokeIds().IncreaseIfHigher(41);
    a.drawing.SetDrawModuleInstance(&canvas);
    a.drawing.Helpers().GetARcorrectedArea(a.Container({10, 10}), 16.0f / 9.0f);
    a.devices.state.pen = DrawPen{{5, 5}, 0.5f, true};
    a.devices.state.pointer = DrawPointerDevice{{5, 5}, 0.5f};
    EXPECT_TRUE(a.drawing.Input().GetPrimaryDown());
    // The pressure is recorded by a step at the end of the frame, so without this call
    // LastFramePressure() would not report 0.5.
    a.Frame();

    EXPECT_EQ(b.drawing.StrokeIds().LastIdentifier(), 0);
    EXPECT_EQ(b.drawing.DrawModuleInstance(), nullptr);
    EXPECT_EQ(b.drawing.AspectCache().Size(), 0u);
    EXPECT_EQ(b.drawing.Input().LastInputMode(), DrawInput::InputMode::Mouse);
    EXPECT_EQ(b.drawing.Input().LastFramePressure(), 0);
    EXPECT_FLOAT_EQ(a.drawing.Input().LastFramePressure(), 0.5f);

    a.drawing.Reset();
    EXPECT_EQ(a.drawing.StrokeIds().LastIdentifier(), 0);

    // Compares addresses: the context uses the store it was given, not a copy.
    EXPECT_EQ(&a.drawing.Preferences(), &a.preferences);
    // Both values are the opposite of what `b` reports by default, so a shared store would show
    // up.
    SharedSettings::UsePenPressure(a.preferences).SetValue(true);
    SharedSettings::HighLineQuality(a.preferences).SetValue(false);
    EXPECT_TRUE(a.drawing.UsePenPressure());
    EXPECT_FALSE(a.drawing.HighLineQuality());
    EXPECT_FALSE(b.drawing.UsePenPressure());
    EXPECT_TRUE(b.drawing.HighLineQuality());
}

// A press is still detected from the current device state, but the step that remembers the
// pressure never runs.
TEST(DrawingContextTest, WithoutARunnerThePressureEdgeIsNotRecorded) {
    platform::MemoryKeyValueStore preferences;
    ScriptedDrawDevices devices;
    testing::EndOfFrameTestHooks hooks;  // no runner: the step is dropped
    DrawingContext drawing(preferences, devices, hooks);
    devices.state.pen = DrawPen{{5, 5}, 0.5f, true};
    devices.state.pointer = DrawPointerDevice{{5, 5}, 0.5f};
    // The pen reports 0.5 while the remembered pressure is 0, which counts as a start.
    EXPECT_TRUE(drawing.Input().PressureStartedThisFrame());
    EXPECT_FALSE(hooks.IsPending("Pressure Start"));
    EXPECT_EQ(drawing.Input().LastFramePressure(), 0);
}

}  // namespace
}  // namespace scrivora
