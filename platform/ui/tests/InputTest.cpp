// Tests per-frame key and button states and the order of pointer events within a frame.
#include "platform/ui/Input.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace scrivora::platform {
namespace {

// Feeds scripted or hand-built events to Input one frame at a time and checks what it reports
// after each. Every Update takes the next frame from the script, so the blocks of expectations
// must stay in step with the NextFrame calls. Two kinds of state are told apart: what lasts until
// a release, such as held keys and touches, and what belongs to a single frame, such as presses,
// typed text, scrolling and pointer events.
TEST(Input, KeysAndButtonsDownHeldUpPerFrame) {
    ScriptedInputSource script;
    script.PressKey(KeyCode::LeftControl).PressKey(KeyCode::C).Type("c").NextFrame();
    script.PressKey(KeyCode::C).NextFrame();  // key repeat: still held, not a new press
    script.ReleaseKey(KeyCode::C).ReleaseKey(KeyCode::LeftControl).NextFrame();
    script.PressKey(KeyCode::Return).ReleaseKey(KeyCode::Return).NextFrame();  // within one frame
    Input input;

    input.Update(script);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input.GetKey(KeyCode::C));
    EXPECT_EQ(input.Modifiers(), unsigned(kModifierControl));
    EXPECT_EQ(input.InputString(), "c");

    input.Update(script);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input.GetKey(KeyCode::C));
    // Typed text lasts one frame, even while its key stays held.
    EXPECT_EQ(input.InputString(), "");

    input.Update(script);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::C));
    EXPECT_FALSE(input.GetKey(KeyCode::C));
    EXPECT_EQ(input.Modifiers(), unsigned(kModifierNone));

    input.Update(script);
    // A key tapped within one frame reports both down and up yet is not held, so a quick tap is
    // not lost between two updates.
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(input.GetKey(KeyCode::Return));

    input.Update(script);  // the script has run out: nothing new happens
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_EQ(input.KeyDisplayName(KeyCode::KeypadEnter), "Num Enter");
    // An empty name from the provider means it has none: Q becomes "A", while W falls back to the
    // built-in name.
    input.SetKeyNameProvider([](KeyCode k) { return k == KeyCode::Q ? std::string("A") : std::string(); });
    EXPECT_EQ(input.KeyDisplayName(KeyCode::Q), "A");
    EXPECT_EQ(input.KeyDisplayName(KeyCode::W), "W");
}

TEST(Input, PointerEventsOfAFrameKeepTheirOrderPositionsAndTimes) {
    Input input;
    const auto move = [](Vector2 at, double t) {
        return InputEvent{.kind = InputEventKind::MouseMove, .position = at, .time = t};
    };
    // Button events are given no position, so the positions expected below can only come from the
    // move before each of them.
    const auto button = [](InputEventKind kind, MouseButton b, double t) {
        return InputEvent{.kind = kind, .button = b, .time = t};
    };
    // Two strokes and a right click within one frame; the presses and releases come
    // where the pointer was when they happened, not where the frame left it.
    input.ApplyFrame({move({10, 10}, 1.000), button(InputEventKind::MouseDown, MouseButton::Left, 1.001),
                      move({40, 12}, 1.002), button(InputEventKind::MouseUp, MouseButton::Left, 1.003),
                      button(InputEventKind::MouseDown, MouseButton::Right, 1.004), move({90, 50}, 1.005),
                      button(InputEventKind::MouseDown, MouseButton::Left, 1.006), move({95, 80}, 1.007),
                      button(InputEventKind::MouseUp, MouseButton::Left, 1.008)});
    using K = PointerEventKind;
    // Nine events go in and eight come out: the right press at 1.004 is not a pointer event,
    // though the moves around it are kept.
    const std::vector<std::tuple<K, float, float, double>> expected{
        {K::Move, 10, 10, 1.000}, {K::Down, 10, 10, 1.001}, {K::Move, 40, 12, 1.002}, {K::Up, 40, 12, 1.003},
        {K::Move, 90, 50, 1.005}, {K::Down, 90, 50, 1.006}, {K::Move, 95, 80, 1.007}, {K::Up, 95, 80, 1.008}};
    // Stops the test on a size mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(input.PointerEvents().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PointerEvent& e = input.PointerEvents()[i];
        const auto& [kind, x, y, t] = expected[i];
        EXPECT_EQ(e.kind, kind) << i;
        EXPECT_EQ(e.position.x, x) << i;
        EXPECT_EQ(e.position.y, y) << i;
        EXPECT_EQ(e.time, t) << i;
    }
    // An empty frame clears the list, so the events of one frame are not seen again in the next.
    input.ApplyFrame({});
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST(Input, MouseWheelTouchAndPen) {
    ScriptedInputSource script;
    script.MoveMouse({10, 20})
        .PressMouse(MouseButton::Right)
        .Scroll({0, 1})
        .Scroll({0, 2})
        .Touch(InputEventKind::TouchBegan, 7, {1, 1})
        .Pen({3, 4}, 1.5f, true, true)
        .NextFrame();
    script.MoveMouse({15, 20}).ReleaseMouse(MouseButton::Right).NextFrame();
    script.Touch(InputEventKind::TouchMoved, 7, {4, 5}).NextFrame();
    script.Touch(InputEventKind::TouchEnded, 7, {4, 5}).Touch(InputEventKind::TouchMoved, 9, {0, 0}).NextFrame();
    script.NextFrame();
    Input input;

    input.Update(script);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    // Scrolls within a frame add up: 1 + 2 = 3.
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 3}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.Pen().pressure, 1.0f);  // clamped
    EXPECT_TRUE(input.Pen().inRange);

    input.Update(script);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    // The pointer went from x = 10 to x = 15 between the frames; the wheel total starts again from
    // zero.
    EXPECT_EQ(input.MouseDelta(), (Vector2{5, 0}));
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 0}));
    // Finger 7 sent no event in this frame. It stays in the list as stationary until its end is
    // reported.
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);

    input.Update(script);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    // Measured from where the finger was in the frame before: (4, 5) - (1, 1).
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vector2{3, 4}));

    input.Update(script);  // ended is reported once; a move of an unknown finger is ignored
    // The count of one also shows that finger 9, which never began, was not added.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.Update(script);
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace scrivora::platform
